#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

namespace exchange {

/// Where the imported recipes go: each into the family named by its first category (created
/// when the book has none of that name), or all into one family of the book.
struct ImportTarget
{
    enum class Kind { FamiliesFromCategories, OneFamily };
    Kind kind = Kind::FamiliesFromCategories;
    /// The book's IDFAMILLE, for OneFamily.
    double familyKey = 0;
    /// The family's name, for the report.
    QString familyName;
};

/// What the progress window shows while an import runs.
struct ImportProgress
{
    int recipesRead = 0;
    QString currentFile;
};

/// One line of the import report.
struct ImportLine
{
    enum class Kind { Imported, Skipped, Refused };
    Kind kind = Kind::Imported;
    QString family;
    QString title;
    /// The file, and the line or entry in it (Origin::text()).
    QString where;
    /// Why it was skipped or refused, or what was changed in an imported recipe (a title cut,
    /// a letter replaced); a French sentence, empty when there is nothing to say.
    QString reason;
};

struct ImportReport
{
    /// The skipped and refused records, and the imported ones that were changed on the way in.
    QList<ImportLine> lines;
    int imported = 0;
    int skipped = 0;
    int refused = 0;
    /// How many recipes went into each family, by family name.
    QMap<QString, int> importedByFamily;
    /// True when at least one of the files named could be read.
    bool anyFileRead = false;
    bool cancelled = false;
    /// Set when the import failed as a whole (the book could not be written); the book is then
    /// as it was before.
    std::optional<QString> failure;
};

/// Imports files, folders and archives into a recipe book, all or nothing: on an attachment and
/// in a transaction of its own, committed at the end only when not cancelled and not failed.
/// run() may be called on any thread; it reports progress through the callback (on that thread)
/// and stops at the next record once cancel is set. The files are read on a second thread of its
/// own, a few records ahead of the writing.
class ImportJob
{
public:
    ImportJob(QString databasePath, QStringList paths, ImportTarget target, bool dryRun = false);

    /// Each line as it is decided, the plain imported ones included, which the report does
    /// not keep (a book of a quarter of a million recipes would make it large): for the
    /// command-line tool, which prints every one.
    void setLineListener(std::function<void(const ImportLine &)> listener);

    ImportReport run(const std::function<void(const ImportProgress &)> &progress,
        const std::atomic_bool &cancel);

private:
    QString m_databasePath;
    QStringList m_paths;
    ImportTarget m_target;
    bool m_dryRun;
    std::function<void(const ImportLine &)> m_lineListener;
};

} // namespace exchange
