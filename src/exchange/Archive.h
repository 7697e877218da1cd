#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

typedef struct zip zip_t;

namespace exchange {

/// The most one entry of an archive may expand to.
inline constexpr qint64 maxEntryBytes = 64 * 1024 * 1024;
/// The most all the entries of an archive, and of the archives inside it, may expand to.
inline constexpr qint64 maxExpandedBytes = 1024 * 1024 * 1024;

struct ArchiveEntry
{
    /// The name as the archive gives it, folders separated by "/".
    QString name;
    /// The size the archive declares, which a hostile archive may understate.
    qint64 declaredSize = 0;
    quint64 index = 0;
};

/// A zip archive read entry by entry, within limits checked before anything is allocated: an
/// archive that declares more than its budget is refused when opened, an entry that declares or
/// expands to more than maxEntryBytes when read, and reading stops once the entries read have
/// expanded to the budget, since the sizes declared can lie. A damaged archive gives an error,
/// never a crash.
class Archive
{
public:
    explicit Archive(qint64 expansionBudget = maxExpandedBytes);
    ~Archive();
    Archive(Archive &&) noexcept;
    Archive &operator=(Archive &&) noexcept;
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    /// Opens the archive file named; gives a French sentence when it cannot be read as one.
    [[nodiscard]] std::optional<QString> open(const QString &path);
    /// Opens an archive held in memory, an entry of another archive for instance.
    [[nodiscard]] std::optional<QString> openData(QByteArray data);

    /// An archive to be opened inside this one: what its entries expand to is taken from this
    /// one's budget, so that nesting archives does not multiply the limit.
    Archive nested() const;

    /// The entries that are files, in the archive's order (folders are left out).
    const QList<ArchiveEntry> &entries() const { return m_entries; }
    /// The entry of that name, when there is one.
    const ArchiveEntry *find(const QString &name) const;

    /// Reads the entry whole into content; gives a French sentence when its name leads out of
    /// the archive, it is over the limits, or it is damaged.
    [[nodiscard]] std::optional<QString> read(const ArchiveEntry &entry, QByteArray &content);

    /// Whether an entry of that name stays inside the folder it is extracted into: no "..",
    /// no absolute name, no drive letter, backslashes counted as separators.
    static bool isSafeName(const QString &name);

private:
    std::optional<QString> listEntries();
    void close();

    zip_t *m_zip = nullptr;
    QByteArray m_data;
    QList<ArchiveEntry> m_entries;
    std::shared_ptr<qint64> m_budgetLeft;
};

} // namespace exchange
