#include "MainBlock.h"

#include "Application.h"
#include "BookChoice.h"
#include "CommandLine.h"
#include "Main.h"
#include "ProgramFiles.h"
#include "TerminationSignals.h"

#include "backup/BackupFolder.h"
#include "backup/FailureNote.h"
#include "controls/WindowsFonts.h"
#include "data/DataModule.h"
#include "firebird/Client.h"
#include "firebird/DatabaseAddress.h"
#include "firebird/Error.h"
#include "guard/ErrorBox.h"
#include "guard/ErrorGuard.h"

#include <QAction>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>

namespace app {

namespace MainBlock {

namespace {

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

// Returns the exit code when the command line ends the program before it starts.
std::optional<int> answer(const CommandLine &commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::Print:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    return std::nullopt;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/cuisinotte");
}

// A lost connection to the server cannot be mended from here: the server rolls the uncommitted
// work back, and the program ends instead of failing at every command.
QString connectionLostMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const fb::Error &lost) {
        if (lost.isConnectionLost()) {
            return QStringLiteral("La connexion au livre de recettes est perdue :\n%1\n\n"
                                  "Cuisinotte va s'arrêter. Les changements qui n'étaient pas "
                                  "encore enregistrés sont annulés ; le livre reste intact.")
                .arg(lost.message());
        }
    } catch (...) {
    }
    return {};
}

// What the user hears about once the main window is up.
void greet(TFrmMain &frmMain, bool newUserBook, const std::optional<QString> &failedBackup)
{
    if (failedBackup) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Cuisinotte"),
            QStringLiteral("La dernière sauvegarde du livre, à la fermeture de Cuisinotte, a "
                           "échoué :\n%1")
                .arg(*failedBackup),
            QMessageBox::Ok, &frmMain);
        box.exec();
    }
    if (newUserBook) {
        if (auto *note = frmMain.findChild<QAction *>(QStringLiteral("Note1")))
            note->trigger();
    }
}

// The book is closed by now, so its file is consistent. A book on a server is the server's to
// back up.
void backUpAtExit(const QString &book, const backup::FailureNote &failureNote)
{
    if (fb::DatabaseAddress(book).isRemote())
        return;
    try {
        backup::BackupFolder(book).backUp(QDateTime::currentDateTime(), data::bookCredentials());
    } catch (const std::exception &error) {
        failureNote.record(QString::fromUtf8(error.what()));
    }
}

} // namespace

int run(int argc, char *argv[], const Options &options)
{
    // Asking for the help or the version needs no screen, so it is answered before the
    // application object connects to one.
    if (options.readCommandLine) {
        const CommandLine early = CommandLine::parse(argumentsOf(argc, argv));
        if (early.action == CommandLine::Action::Print)
            return *answer(early);
    }

    Application application(argc, argv);
    CommandLine commandLine;
    commandLine.book = options.book;
    if (options.readCommandLine) {
        // Qt's own options (-platform, -style...) are gone from the arguments by now.
        commandLine = CommandLine::parse(QCoreApplication::arguments());
        if (const auto exitCode = answer(commandLine))
            return *exitCode;
    }

    const ProgramFiles installation(QCoreApplication::applicationDirPath());
    fb::Client::useConfigurationRoot(options.engineConfigurationFolder.isEmpty()
            ? installation.engineConfigurationFolder()
            : options.engineConfigurationFolder);
    controls::WindowsFonts::substitute();
    const ProgramFiles files(options.applicationFolder.isEmpty()
            ? QCoreApplication::applicationDirPath()
            : options.applicationFolder);
    const backup::FailureNote failureNote(userDataFolder());
    guard::setEndingErrors(connectionLostMessage);
    try {
        // Before the database engine starts, which finds them in place.
        TerminationSignals::catchSignals();
        const BookChoice choice = BookChoice::choose(commandLine.book, files, userDataFolder());
        data::TDM dm;
        int exitCode = 0;
        {
            // The main window goes before the data module closes the book.
            TFrmMain frmMain(dm, application.printerChoice(),
                files.deliveredFolder(QStringLiteral("note.rtf")), choice.book);
            if (frmMain.terminationRequested())
                return 0;
            // Logging out or being told to stop ends the program as a normal exit does: the
            // windows close and the work is committed. Not through quit(), which asks every
            // window to close and so would wait for the quit confirmation that nobody is there
            // to answer.
            TerminationSignals::deliverTo([] { QCoreApplication::exit(0); });
            if (options.beforeShow)
                options.beforeShow(frmMain, dm);
            frmMain.show();
            QMetaObject::invokeMethod(
                &frmMain,
                [&frmMain, newUserBook = choice.newUserBook, failed = failureNote.take()] {
                    guard::run([&] { greet(frmMain, newUserBook, failed); });
                },
                Qt::QueuedConnection);
            exitCode = application.exec();
        }
        // Commits the work, then closes the book; a failed commit rolls back without a word,
        // as it always has.
        try {
            dm.IBDatabase.disconnect();
        } catch (const std::exception &) {
            return exitCode;
        }
        if (dm.IBDatabase.hasCommittedChanges())
            backUpAtExit(choice.book, failureNote);
        return exitCode;
    } catch (const std::exception &error) {
        // Outside the event loop there is no handler to stop; the program cannot go on.
        guard::ErrorBox::show(nullptr, QString::fromUtf8(error.what()));
        return 1;
    }
}

} // namespace MainBlock

} // namespace app
