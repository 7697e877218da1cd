/*
 * Drives the main window's backup and restore commands through its File menu, on a scratch recipe
 * book holding two families and three recipes. DialogsInTurn answers the file dialogs and message
 * boxes each command opens, strictly in the order given. A step that does not match the dialog on
 * screen leaves the count of answered steps short, and the tests check that count. The backup and
 * restore results are then checked by counting rows in the restored and open books. One temporary
 * folder is shared by every test of the object, so each test writes under its own file names.
 */
#include "Application.h"
#include "BookBackupCommands.h"
#include "GuiTestMain.h"
#include "Main.h"
#include "ModalAnswer.h"
#include "ScratchDatabase.h"
#include "UserInput.h"

#include "data/DataModule.h"
#include "firebird/DatabaseAddress.h"
#include "firebird/ServiceManager.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "foundation/Error.h"
#include "report/preview/PrinterChoice.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <list>

using namespace Qt::StringLiterals;

namespace {

/// A book of two families and three recipes.
class RecipeBook : public ScratchDatabase
{
public:
    RecipeBook()
    {
        // Both inserts and the commit go through one attachment and one transaction; the rows are
        // only committed once every statement has run.
        auto attachment = attach();
        auto transaction = fb::Transaction::start(attachment);
        for (const QString &sql :
            {u"insert into FAMILLE values (101, 'Tartes')"_s,
                u"insert into FAMILLE values (102, 'Soupes')"_s,
                u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (1, 101, 'Tarte')"_s,
                u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (2, 101, 'Tatin')"_s,
                u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (3, 102, 'Velouté')"_s})
            fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
        transaction.commit();
    }
};

using Step = std::function<bool(QWidget *dialog)>;

/// Answers the dialogs a command opens one after the other, each step the next dialog.
class DialogsInTurn
{
public:
    // The first answer is registered here, so the object must exist before the command that opens
    // the first dialog is chosen.
    explicit DialogsInTurn(QList<Step> steps)
        : m_steps(std::move(steps))
    {
        answerNext();
    }

    int answered() const { return m_answered; }

    // Makes a step that matches only a file dialog; it selects the path and accepts, whether the
    // path exists or not.
    static Step file(const QString &path)
    {
        return [path](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog)
                return false;
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
            return true;
        };
    }
    /// Presses the button of the message box, and adds what the box said to messages.
    static Step box(QMessageBox::StandardButton button, QStringList &messages)
    {
        // The list is held by reference, so it must outlive every dialog this step may answer.
        return [&messages, button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            // A box that lacks the wanted button is not this step's dialog, so the step declines
            // it and stays unanswered.
            if (!box || !box->button(button))
                return false;
            messages.append(box->text());
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            return true;
        };
    }

private:
    // Registers an answer only for the current step. When that step succeeds, the answer counts it
    // and registers the next one. Each later dialog is therefore matched only after the earlier
    // one was handled. Once every step is answered, nothing more is registered.
    void answerNext()
    {
        if (m_answered == m_steps.size())
            return;
        // The lambda captures this, so the object must neither move nor be copied while its
        // answers are registered.
        m_answers.emplace_back([this](QWidget *dialog) {
            const bool done = m_steps.at(m_answered)(dialog);
            if (done) {
                ++m_answered;
                answerNext();
            }
            return done;
        });
    }

    QList<Step> m_steps;
    // A std::list never moves its elements when more are added, so an answer registered earlier
    // stays where it is while a later one is added.
    std::list<ModalAnswer> m_answers;
    int m_answered = 0;
};

/// Chooses an item of the "&Fichier" menu with the mouse, as the user does.
void chooseInFileMenu(app::TFrmMain &window, const QString &name)
{
    chooseInMenu(window, u"Fichier1"_s, name);
}

} // namespace

/// The main window's commands that back the open book up and restore a backup.
class TestBookBackupCommands : public QObject
{
    Q_OBJECT

    struct OpenBook
    {
        // Members are built in declaration order, so the book, data module and printer choice
        // exist before the constructor makes the window from them. They are destroyed in reverse,
        // so the window goes first.
        RecipeBook book;
        data::TDM dm;
        report::PrinterChoice printerChoice;
        std::unique_ptr<app::TFrmMain> window;

        OpenBook()
        {
            window = std::make_unique<app::TFrmMain>(dm, printerChoice, book.folder(), book.path());
            window->show();
            // QVERIFY returns from the constructor on failure; the failure is still recorded for
            // the running test.
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
    };

    QTemporaryDir folder;

private slots:
    void theFileMenuHasTheBooksCommandsBeforeQuitting()
    {
        OpenBook program;
        QStringList captions;
        for (const QAction *action : program.window->findChild<QMenu *>(u"Fichier1"_s)->actions())
            captions.append(action->isSeparator() ? u"-"_s : action->text());
        // Separators are recorded as "-", and only the last four entries are compared, so items
        // earlier in the menu can change freely.
        QCOMPARE(captions.mid(captions.size() - 4),
            (QStringList{u"&Sauvegarder le livre..."_s, u"&Restaurer un livre..."_s, u"-"_s,
                u"&Quitter"_s}));
    }

    void aBackupMadeWhileTheBookIsOpenRestoresEveryRecipe()
    {
        OpenBook program;
        const QString backup = folder.filePath(u"livre.fbk"_s);
        QStringList said;
        DialogsInTurn saving(
            {DialogsInTurn::file(backup), DialogsInTurn::box(QMessageBox::Ok, said)});
        chooseInFileMenu(*program.window, u"Sauvegarderlelivre1"_s);
        QCOMPARE(saving.answered(), 2);
        // The message must name the exact backup path chosen in the file dialog.
        QCOMPARE(said, QStringList{u"Le livre est sauvegardé dans « %1 »."_s.arg(backup)});

        // "Non" to opening the new book keeps this copy of the program as it is.
        const QString restored = folder.filePath(u"RESTAURE.GDB"_s);
        said.clear();
        // Restoring asks three things in turn: which backup to read, where to write the new book,
        // and whether to open it.
        DialogsInTurn restoring({DialogsInTurn::file(backup), DialogsInTurn::file(restored),
            DialogsInTurn::box(QMessageBox::No, said)});
        chooseInFileMenu(*program.window, u"Restaurerunlivre1"_s);
        QCOMPARE(restoring.answered(), 3);
        QVERIFY(said.value(0).startsWith(u"Le livre « %1 » est restauré."_s.arg(restored)));
        // The restored book and the still-open original must both hold all three recipes.
        QCOMPARE(countRows(restored, u"select * from RECETTES"_s), 3);
        QCOMPARE(program.book.countRows(u"select * from RECETTES"_s), 3);
    }

    void aBackupThatFailsSaysWhyAndWritesNothing()
    {
        OpenBook program;
        // The folder "absent" is never created, so writing the backup there must fail.
        const QString target = folder.filePath(u"absent/livre.fbk"_s);
        DialogsInTurn answers({DialogsInTurn::file(target)});
        MessageBoxWatcher boxes;
        chooseInFileMenu(*program.window, u"Sauvegarderlelivre1"_s);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().constFirst().startsWith(
                     u"La sauvegarde du livre dans « %1 » a échoué"_s.arg(target)),
            qPrintable(boxes.texts().constFirst()));
        // The failed backup must leave no partial file behind.
        QVERIFY(!QFile::exists(target));
    }

    void theOpenBookIsNeverRestoredOver()
    {
        OpenBook program;
        const QString copy = folder.filePath(u"copie.gdb"_s);
        QVERIFY(QFile::copy(program.book.path(), copy));
        DialogsInTurn answers(
            {DialogsInTurn::file(copy), DialogsInTurn::file(program.book.path())});
        MessageBoxWatcher boxes;
        chooseInFileMenu(*program.window, u"Restaurerunlivre1"_s);
        QCOMPARE(answers.answered(), 2);
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(
            boxes.texts().constFirst().startsWith(u"Le livre ouvert ne peut pas être remplacé"_s),
            qPrintable(boxes.texts().constFirst()));
        // The refusal leaves the open book with its three recipes.
        QCOMPARE(program.book.countRows(u"select * from RECETTES"_s), 3);
    }

    void anOlderCopyOrABackupBecomesANewBook_data()
    {
        QTest::addColumn<bool>("engineBackup");
        QTest::newRow("a copy of the book") << false;
        QTest::newRow("a backup in gbak format") << true;
    }
    void anOlderCopyOrABackupBecomesANewBook()
    {
        // Each row restores either a plain copy of the book or a backup the engine wrote through
        // its service manager, so restore must accept both.
        QFETCH(bool, engineBackup);
        RecipeBook book;
        QTemporaryDir here;
        QString source = here.filePath(u"ancien.gdb"_s);
        QVERIFY(QFile::copy(book.path(), source));
        if (engineBackup) {
            const QString made = here.filePath(u"ancien.fbk"_s);
            QFile file(made);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const fb::DatabaseAddress address(source);
            fb::ServiceManager::attach(address, data::bookCredentials())
                .backup(address.path(), file);
            file.close();
            source = made;
        }
        const QString restored = here.filePath(engineBackup ? u"B.GDB"_s : u"A.GDB"_s);
        app::BookBackupCommands::restore(source, restored);
        QCOMPARE(countRows(restored, u"select * from RECETTES"_s), 3);
        // The first restore created the target, so restoring onto it again must throw rather than
        // overwrite it.
        QVERIFY_THROWS_EXCEPTION(
            foundation::Error, app::BookBackupCommands::restore(source, restored));
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestBookBackupCommands)

#include "tst_bookbackupcommands.moc"
