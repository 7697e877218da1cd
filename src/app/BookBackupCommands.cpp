/*
 * Holds the book's save and restore commands. Both ask for files through QFileDialog, and both
 * treat an empty choice as a cancel. saveBook has the service manager write a backup into a
 * QSaveFile, which replaces the target only once it is committed. restoreBook checks the user's
 * choices and hands them to restore. restore first tries a plain copy, then a service-manager
 * restore. On every failure after the copy, nothing is left at the new path.
 */
#include "BookBackupCommands.h"

#include "data/DataModule.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/OverwriteQuestion.h"
#include "firebird/DatabaseAddress.h"
#include "firebird/Error.h"
#include "firebird/ServiceManager.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSaveFile>

namespace app::BookBackupCommands {

namespace {

const QString backupFilter = QStringLiteral("Sauvegarde du livre (*.fbk)");
const QString bookFilter = QStringLiteral("Livre de recettes (*.gdb)");
const QString anyFilter = QStringLiteral("Tous les fichiers (*)");

// Gives an empty string when the dialog is cancelled or returns no file.
QString chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void tell(QWidget *parent, const QString &message)
{
    QMessageBox box(
        QMessageBox::Information, QStringLiteral("Cuisinotte"), message, QMessageBox::Ok, parent);
    box.exec();
}

// A file copied from a book opens as one; a gbak backup does not, and is restored instead.
bool opensAsBook(const QString &path)
{
    // Only whether open throws matters here; the attachment is not kept.
    try {
        fb::Attachment::open(path, data::bookCredentials());
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

} // namespace

void saveBook(QWidget *parent, data::TDM &dm)
{
    QFileDialog dialog(parent, QStringLiteral("Sauvegarder le livre"));
    dialog.setObjectName(QStringLiteral("SaveDialogLivre"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialogs::setUpFileDialog(dialog, {backupFilter, anyFilter}, QStringLiteral("fbk"));
    const QString target = chosenFile(dialog);
    if (target.isEmpty())
        return;
    // The overwrite question is asked here. If the user says no, nothing is written.
    if (QFileInfo::exists(target) && !dialogs::confirmOverwrite(parent, target))
        return;

    const fb::DatabaseAddress book(dm.IBDatabase.databaseName());
    // Until it is committed, the backup goes to a temporary file. On any failure cancelWriting
    // discards it, so a file already at target stays as it was.
    QSaveFile file(target);
    try {
        if (!file.open(QIODevice::WriteOnly))
            throw foundation::Error(file.errorString());
        fb::ServiceManager::attach(book, data::bookCredentials()).backup(book.path(), file);
        if (!foundation::commitWhole(file))
            throw foundation::Error(file.errorString());
    } catch (const foundation::Error &error) {
        file.cancelWriting();
        // The message names the target and the underlying reason.
        throw foundation::Error(QStringLiteral("La sauvegarde du livre dans « %1 » a échoué :\n%2")
                                    .arg(nativePath(target), error.message()));
    }
    tell(parent, QStringLiteral("Le livre est sauvegardé dans « %1 ».").arg(nativePath(target)));
}

void restore(const QString &source, const QString &newBook)
{
    // Each failure after the copy goes through this lambda, which removes newBook before the error
    // is thrown.
    const auto failed = [&](const QString &reason) {
        QFile::remove(newBook);
        return foundation::Error(
            QStringLiteral("Le livre « %1 » n'a pas pu être restauré depuis « %2 » :\n%3")
                .arg(nativePath(newBook), nativePath(source), reason));
    };
    // Refusing an existing file first means that failed() can only ever remove a file this
    // function made.
    if (QFileInfo::exists(newBook))
        throw foundation::Error(
            QStringLiteral("Le livre « %1 » existe déjà : un livre est toujours restauré dans "
                           "un nouveau fichier.")
                .arg(nativePath(newBook)));
    if (!QFile::copy(source, newBook))
        throw failed(QStringLiteral("copie impossible."));
    // The copy keeps the source's permissions. A read-only backup would otherwise give a book the
    // engine cannot open, because the engine writes to a book as soon as it opens it.
    QFile(newBook).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A copy that opens means the source was a book, not a gbak backup. Restoring it is then
    // complete.
    if (opensAsBook(newBook))
        return;
    // The copy is removed so that the restore starts with no file at newBook.
    QFile::remove(newBook);
    try {
        fb::ServiceManager::attach(fb::DatabaseAddress(newBook), data::bookCredentials())
            .restore(source, newBook);
    } catch (const fb::Error &error) {
        throw failed(error.message());
    }
    // A restore that reported no error is still checked by opening its result.
    if (!opensAsBook(newBook))
        throw failed(QStringLiteral("le fichier restauré ne s'ouvre pas."));
}

void restoreBook(QWidget *parent, const QString &openBook)
{
    QFileDialog openDialog(parent, QStringLiteral("Restaurer un livre"));
    openDialog.setObjectName(QStringLiteral("OpenDialogSauvegarde"));
    openDialog.setAcceptMode(QFileDialog::AcceptOpen);
    openDialog.setFileMode(QFileDialog::ExistingFile);
    dialogs::setUpFileDialog(openDialog, {backupFilter, bookFilter, anyFilter}, QString());
    const QString source = chosenFile(openDialog);
    if (source.isEmpty())
        return;

    QFileDialog saveDialog(parent, QStringLiteral("Nouveau livre restauré"));
    saveDialog.setObjectName(QStringLiteral("SaveDialogLivreRestaure"));
    saveDialog.setAcceptMode(QFileDialog::AcceptSave);
    // Overwriting is left to this function: restore refuses any existing file in any case.
    dialogs::setUpFileDialog(saveDialog, {bookFilter}, QStringLiteral("gdb"),
        dialogs::OverwriteConfirmation::ByTheCaller);
    const QString newBook = chosenFile(saveDialog);
    if (newBook.isEmpty())
        return;
    // Absolute paths are compared so that a relative name for the open book is caught too. This
    // case gets its own message instead of the generic one about an existing file.
    if (QFileInfo(newBook).absoluteFilePath() == QFileInfo(openBook).absoluteFilePath())
        throw foundation::Error(
            QStringLiteral("Le livre ouvert ne peut pas être remplacé : choisissez un nouveau "
                           "fichier pour le livre restauré."));
    restore(source, newBook);

    QMessageBox question(QMessageBox::Question, QStringLiteral("Cuisinotte"),
        QStringLiteral("Le livre « %1 » est restauré.\nL'ouvrir dans une autre fenêtre de "
                       "Cuisinotte ?")
            .arg(nativePath(newBook)),
        QMessageBox::Yes | QMessageBox::No, parent);
    // The new book is passed as the only positional argument, which CommandLine::parse takes as
    // the book to open.
    if (question.exec() == QMessageBox::Yes)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {newBook});
}

} // namespace app::BookBackupCommands
