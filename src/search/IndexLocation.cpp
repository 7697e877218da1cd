/*
 * Picks the folder of a book's index. It is the book's absolute path with ".index" added when that
 * spot can be written; otherwise it is a name in the user's cache, made from the book's file name
 * and a hash of its full path.
 */
#include "IndexLocation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace search::IndexLocation {

QString besideBook(const QString &bookPath)
{
    return QFileInfo(bookPath).absoluteFilePath() + QStringLiteral(".index");
}

QString forBook(const QString &bookPath)
{
    const QString beside = besideBook(bookPath);
    const QFileInfo existing(beside);
    // An index folder that already exists must itself be writable; when there is none, the book's
    // folder must be writable so the index can be made there.
    if (existing.isDir() ? existing.isWritable() : QFileInfo(existing.absolutePath()).isWritable())
        return beside;
    const QFileInfo book(bookPath);
    // Two books of the same name in two folders must not share an index.
    const QByteArray pathHash = QCryptographicHash::hash(
        book.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
                                    .toHex()
                                    .left(16);
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/search/") + book.fileName() + u'-' + QString::fromLatin1(pathHash)
        + QStringLiteral(".index");
}

} // namespace search::IndexLocation
