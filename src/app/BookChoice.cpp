#include "BookChoice.h"

#include "firebird/DatabaseAddress.h"
#include "foundation/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

namespace {

// Copies the template under a temporary name and renames it only once whole, so that a failed
// copy never leaves a damaged book that the next start would take for the user's.
void makeUserBook(const QString &bookTemplate, const QString &book)
{
    if (!QFileInfo(bookTemplate).isFile()) {
        throw foundation::Error(
            QStringLiteral("Le modèle du livre de recettes est introuvable : %1.\n"
                           "L'installation de Cuisinotte est incomplète ; aucun livre n'a été "
                           "créé.")
                .arg(QDir::toNativeSeparators(bookTemplate)));
    }
    const QString folder = QFileInfo(book).absolutePath();
    const QString partial = book + QStringLiteral(".partiel");
    QFile::remove(partial);
    if (!QDir().mkpath(folder) || !QFile::copy(bookTemplate, partial)
        || !QFile(partial).setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup)
        || !QFile::rename(partial, book)) {
        QFile::remove(partial);
        throw foundation::Error(QStringLiteral("Impossible de créer le livre de recettes : %1.")
                                    .arg(QDir::toNativeSeparators(book)));
    }
}

} // namespace

BookChoice BookChoice::choose(
    const QString &commandLineBook, const ProgramFiles &files, const QString &userDataFolder)
{
    if (!commandLineBook.isEmpty()) {
        // A local path is made absolute, so that the backups and the messages name it whole.
        if (fb::DatabaseAddress(commandLineBook).isRemote())
            return {commandLineBook, false};
        return {QFileInfo(commandLineBook).absoluteFilePath(), false};
    }
    if (QFileInfo::exists(files.portableBook()))
        return {files.portableBook(), false};
    const QString userBook = userDataFolder + u'/' + ProgramFiles::bookFileName;
    if (QFileInfo::exists(userBook))
        return {userBook, false};
    makeUserBook(files.bookTemplate(), userBook);
    return {userBook, true};
}

} // namespace app
