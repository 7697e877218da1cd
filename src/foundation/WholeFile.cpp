#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace foundation {

std::optional<ReadFailure> readWholeFile(const QString &path, qint64 maxBytes, QByteArray &content)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        return ReadFailure{ReadFailure::Cause::NotARegularFile,
            QStringLiteral("Ce n'est pas un fichier ordinaire.")};
    // A folder, like a missing file, is refused by the opening, in the system's words.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadFailure{
            info.isDir() ? ReadFailure::Cause::NotARegularFile : ReadFailure::Cause::CannotOpen,
            file.errorString()};
    if (file.size() > maxBytes)
        return ReadFailure{ReadFailure::Cause::TooLarge, {}};
    // One byte more than the file had tells a file that grew since from one read whole.
    QByteArray read = file.read(std::min(file.size(), maxBytes) + 1);
    if (file.error() != QFile::NoError)
        return ReadFailure{ReadFailure::Cause::CannotRead, file.errorString()};
    if (read.size() > maxBytes)
        return ReadFailure{ReadFailure::Cause::TooLarge, {}};
    content = std::move(read);
    return std::nullopt;
}

// A file left uncommitted is dropped with the QSaveFile, and keeps the error that stopped it.
bool commitWhole(QSaveFile &file)
{
    return file.flush() && file.commit();
}

std::optional<QString> writeWholeFile(const QString &fileName, QByteArrayView content)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)
        && file.write(content.data(), content.size()) == content.size() && commitWhole(file))
        return std::nullopt;
    return file.errorString();
}

} // namespace foundation
