#pragma once

#include "RecipeText.h"

#include <QString>

#include <memory>
#include <unordered_map>

namespace search {

/// The index of a book, open for writing: one program at a time (Xapian's own lock). Which
/// version of each recipe it holds is read once when it opens, then kept up to date here.
class IndexWriter
{
public:
    /// How the folder was found.
    enum class Opening {
        Opened,
        Created,
        /// It could not be read: it was emptied, and everything is to be indexed again.
        RebuiltDamaged,
        /// It was written by another version of the index: emptied as well.
        RebuiltOtherFormat,
    };

    /// Raised when the way recipes are indexed changes: an index of another format is rebuilt.
    static constexpr int format = 3;

    /// Whether the versions the index holds are read when it opens: a whole pass needs them,
    /// the indexing of one recipe does not, and on a large book reading them takes longer than
    /// the rest of its work.
    enum class Versions { Read, NotNeeded };

    /// Throws IndexLocked when another program holds the index, IndexError when the folder
    /// can be neither read nor made anew.
    explicit IndexWriter(const QString &folder, Versions versions = Versions::Read);
    ~IndexWriter();

    Opening opening() const { return m_opening; }
    /// Opened with Versions::NotNeeded, only those put since.
    const std::unordered_map<double, qint64> &versions() const { return m_versions; }

    /// Adds the recipe, or replaces the version the index held. Throws IndexError.
    void put(const RecipeText &recipe);
    void remove(double key);
    /// Makes what was put and removed visible to readers; throws IndexError (a full disk...),
    /// and what was committed before stays.
    void commit();

private:
    void open(Versions versions);
    void recreate();
    void readVersions();

    QString m_folder;
    Opening m_opening = Opening::Opened;
    struct Database;
    std::unique_ptr<Database> m_database;
    std::unordered_map<double, qint64> m_versions;
    bool m_versionsRead = false;
};

} // namespace search
