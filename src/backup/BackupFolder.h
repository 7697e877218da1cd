#pragma once

#include "firebird/Attachment.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace backup {

/// The backups of a local book, in the folder "backups" beside it: one made at each exit after
/// which something was committed, named with its date and time, the last ten kept.
class BackupFolder
{
public:
    static constexpr int kept = 10;
    /// A book larger than this is backed up by the engine, in gbak format, instead of copied:
    /// without its indexes and free pages the backup is a fraction of the file, and ten of them
    /// still fit where ten copies would fill a disk.
    static constexpr qint64 defaultLargestCopied = 200LL * 1024 * 1024;

    explicit BackupFolder(const QString &bookPath, qint64 largestCopied = defaultLargestCopied);

    QString path() const { return m_folder; }

    /// Backs the book up: its file must be closed, so that the copy is consistent. The oldest
    /// backups beyond ten are removed once the new one is whole. Returns the new backup's
    /// path; throws foundation::Error saying why it failed, the earlier backups left as they
    /// were.
    QString backUp(const QDateTime &now, const fb::Credentials &credentials) const;

    /// The backups of this book, oldest first.
    QStringList backups() const;

private:
    QString backupName(const QDateTime &now, const QString &extension) const;
    void removeOldest() const;

    QString m_bookPath;
    qint64 m_largestCopied;
    QString m_folder;
    QString m_bookName;
};

} // namespace backup
