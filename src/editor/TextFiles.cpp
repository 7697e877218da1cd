/*
 * Guards, reads and writes whole recipe text files and prepares their file dialogs, turning every
 * failure into a foundation::Error that carries a message for the user. checkSize lets a caller
 * refuse an oversized file before changing anything; read applies the same maxSize limit again
 * while reading, so a file that grows between the two calls is still refused with the same
 * message.
 */
#include "TextFiles.h"

#include "dialogs/FileDialogs.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QFileDialog>
#include <QFileInfo>

namespace editor {

namespace TextFiles {
namespace {

[[noreturn]] void failTooLarge(const QString &fileName)
{
    // The %2 is maxSize in whole megabytes: 32 * 1024 * 1024 / (1024 * 1024) gives 32. The path is
    // shown with the platform's separators.
    throw foundation::Error(QStringLiteral("Le fichier « %1 » est trop grand pour être un texte de "
                                           "recette : une recette tient en %2 Mo au plus.")
                                .arg(QDir::toNativeSeparators(fileName))
                                .arg(maxSize / (1024 * 1024)));
}

[[noreturn]] void failToOpen(const QString &fileName, const QString &reason)
{
    throw foundation::Error(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(fileName), reason));
}

} // namespace

void checkSize(const QString &fileName)
{
    const QFileInfo file(fileName);
    // Only an existing regular file is measured; a missing path or a folder passes this check and
    // leaves any error to the read.
    if (file.isFile() && file.size() > maxSize)
        failTooLarge(fileName);
}

QByteArray read(const QString &fileName)
{
    QByteArray content;
    if (const std::optional<foundation::ReadFailure> failure = foundation::readWholeFile(
            fileName, maxSize, content)) {
        // A size failure gets the same message as checkSize; any other failure carries the reason
        // the reader gave.
        if (failure->cause == foundation::ReadFailure::Cause::TooLarge)
            failTooLarge(fileName);
        failToOpen(fileName, failure->reason);
    }
    return content;
}

void write(const QString &fileName, const QByteArray &content)
{
    if (const std::optional<QString> failure = foundation::writeWholeFile(fileName, content))
        throw foundation::Error(QStringLiteral("Cannot create file \"%1\". %2")
                                    .arg(QDir::toNativeSeparators(fileName), *failure));
}

void setUpDialog(QFileDialog &dialog, const QString &directory)
{
    dialogs::setUpFileDialog(
        dialog, {QStringLiteral("Fichiers texte (*.TXT)")}, QStringLiteral("txt"));
    dialog.setDirectory(directory);
}

} // namespace TextFiles

} // namespace editor
