/*
 * Makes dated backups of a book file in a "backups" folder beside it and keeps only the newest of
 * them. backUp makes a plain copy or an engine backup, depending on the book's size. It writes
 * through a save file that replaces nothing until it is whole, then calls removeOldest.
 * removeOldest relies on backups() listing both kinds oldest first.
 */
#include "BackupFolder.h"

#include "firebird/DatabaseAddress.h"
#include "firebird/Error.h"
#include "firebird/ServiceManager.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace backup {

namespace {

const QString copyExtension = QStringLiteral("GDB");
const QString engineBackupExtension = QStringLiteral("FBK");
// The copy reads a mebibyte at a time, so a large book is never held whole in memory.
constexpr qint64 copyBlock = 1024 * 1024;

[[noreturn]] void fail(const QString &backupPath, const QString &reason)
{
    throw foundation::Error(QStringLiteral("La sauvegarde « %1 » n'a pas pu être faite : %2")
                                .arg(QDir::toNativeSeparators(backupPath), reason));
}

// Each failure throws through fail and leaves the save file uncommitted, so the partial copy is
// discarded when the file goes out of scope.
void copyWhole(const QString &source, QSaveFile &target)
{
    QFile book(source);
    if (!book.open(QIODevice::ReadOnly))
        fail(target.fileName(), book.errorString());
    while (!book.atEnd()) {
        const QByteArray block = book.read(copyBlock);
        if (block.isEmpty() && book.error() != QFileDevice::NoError)
            fail(target.fileName(), book.errorString());
        if (target.write(block) != block.size())
            fail(target.fileName(), target.errorString());
    }
}

} // namespace

BackupFolder::BackupFolder(const QString &bookPath, qint64 largestCopied)
    : m_bookPath(bookPath)
    , m_largestCopied(largestCopied)
    , m_folder(QFileInfo(bookPath).absolutePath() + QStringLiteral("/backups"))
    , m_bookName(QFileInfo(bookPath).completeBaseName())
{
}

QString BackupFolder::backupName(const QDateTime &now, const QString &extension) const
{
    // The date first, so that the names sort in the order the backups were made.
    return m_folder + u'/' + m_bookName + u'-' + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"))
        + u'.' + extension;
}

QString BackupFolder::backUp(const QDateTime &now, const fb::Credentials &credentials) const
{
    // The comparison is strict: a book of exactly largestCopied bytes is still copied.
    const bool large = QFileInfo(m_bookPath).size() > m_largestCopied;
    const QString target = backupName(now, large ? engineBackupExtension : copyExtension);
    if (!QDir().mkpath(m_folder))
        fail(target,
            QStringLiteral("impossible de créer le dossier %1.")
                .arg(QDir::toNativeSeparators(m_folder)));
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        fail(target, file.errorString());
    if (large) {
        try {
            const fb::DatabaseAddress book(m_bookPath);
            fb::ServiceManager::attach(book, credentials).backup(book.path(), file);
        } catch (const fb::Error &error) {
            // The half-written engine backup is cancelled before throwing, so it can never be
            // committed.
            file.cancelWriting();
            fail(target, error.message());
        }
    } else {
        copyWhole(m_bookPath, file);
    }
    if (!foundation::commitWhole(file))
        fail(target, file.errorString());
    // Trimming comes after the commit, so the new backup counts among the ten kept.
    removeOldest();
    return target;
}

QStringList BackupFolder::backups() const
{
    const QStringList names = QDir(m_folder).entryList(
        {m_bookName + QStringLiteral("-*.") + copyExtension,
            m_bookName + QStringLiteral("-*.") + engineBackupExtension},
        QDir::Files, QDir::Name);
    QStringList paths;
    for (const QString &name : names)
        paths.append(m_folder + u'/' + name);
    // Both kinds together, by the date in their names.
    std::sort(paths.begin(), paths.end(), [](const QString &left, const QString &right) {
        // completeBaseName drops only the extension, so a GDB and an FBK backup compare on the
        // book name and the fixed-width time alone.
        return QFileInfo(left).completeBaseName() < QFileInfo(right).completeBaseName();
    });
    return paths;
}

void BackupFolder::removeOldest() const
{
    const QStringList all = backups();
    // With fewer than kept backups the bound is negative and nothing is removed; with twelve,
    // indexes 0 and 1, the two oldest, go.
    for (qsizetype index = 0; index < all.size() - kept; ++index)
        QFile::remove(all.at(index));
}

} // namespace backup
