#include "TextFiles.h"

#include "FileDialogs.h"

#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace TextFiles {
namespace {

[[noreturn]] void failTooLarge(const QString &fileName)
{
    throw foundation::Error(
        QStringLiteral("Le fichier « %1 » est trop grand pour être un texte de recette : une recette tient en %2 Mo au plus.")
            .arg(QDir::toNativeSeparators(fileName))
            .arg(maxSize / (1024 * 1024)));
}

[[noreturn]] void failToOpen(const QFile &file)
{
    throw foundation::Error(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}

} // namespace

void checkSize(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (file.isFile() && file.size() > maxSize)
        failTooLarge(fileName);
}

QByteArray read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        failToOpen(file);
    // One byte more than the largest text tells a file that grows as it is read (a device) from
    // one that fits.
    QByteArray content = file.read(maxSize + 1);
    if (content.size() > maxSize)
        failTooLarge(fileName);
    if (file.error() != QFile::NoError)
        failToOpen(file);
    return content;
}

void write(const QString &fileName, const QByteArray &content)
{
    if (const std::optional<QString> failure = foundation::writeWholeFile(fileName, content))
        throw foundation::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), *failure));
}

void setUpDialog(QFileDialog &dialog, const QString &directory)
{
    setUpFileDialog(dialog, {QStringLiteral("Fichiers texte (*.TXT)")}, QStringLiteral("txt"));
    dialog.setDirectory(directory);
}

} // namespace TextFiles
