/*
 * Tests the program's main window against a scratch recipe book: start-up failures and their
 * messages, a clean start, layout, menus, buttons and shortcuts, the quit confirmation and when
 * posted work is committed. It also covers the small windows, the web links, the help window and
 * the printer choice handed to previews. Most tests build a StartedProgram, whose members come up
 * in declaration order, so the database and data module exist before the window opens on the
 * book's folder. Each dialog the window opens modally is met by an answer object set up before the
 * command that opens it. Work is posted but left in the open transaction, and tests count rows in
 * the database to learn whether a step committed.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "Main.h"
#include "ModalAnswer.h"
#include "Quitter.h"
#include "ScratchDatabase.h"

#include "controls/ModalForm.h"
#include "controls/MyControl.h"
#include "controls/MyLabel.h"

#include "RecipeDatabase.h"
#include "data/DataModule.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "manage/TableauRecettes.h"
#include "report/preview/PreviewWindow.h"
#include "report/preview/PrinterChoice.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <optional>

#include <csignal>

namespace {

// The %1 is filled with the folder's path only when the expected message is compared; this
// message, the two built on it and the unreadable-file message carry it.
const QString missingMessage = QStringLiteral("Impossible de trouver : %1/RECETTES.GDB.");
const QString folderMessage = missingMessage
    + QStringLiteral("\nC'est un dossier, et non un livre de recettes.");
const QString notADatabaseMessage = QStringLiteral(
    "Impossible d'ouvrir : %1/RECETTES.GDB.\nCe fichier n'est pas un livre de recettes : ce "
    "n'est pas une base de données FireBird.");
const QString engineMessage = QStringLiteral(
    "le moteur de base de données FireBird n'est pas installé.");
const QString tableMessage = QStringLiteral("Erreur en ouverture d'une table de recettes.gdb.");
// The header page of a database with the engine's default page size.
constexpr qint64 firstPageBytes = 8192;

// Runs each statement in a transaction of its own and commits it before the next starts, so a
// later statement works on what the earlier one changed, as the drop and then add of a column
// needs.
void run(fb::Attachment &attachment, const QStringList &statements)
{
    for (const QString &sql : statements) {
        auto transaction = fb::Transaction::start(attachment);
        fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
        transaction.commit();
    }
}

/// Two families, each with one recipe; "Entrees" comes first by name. Their keys are far
/// above what the generators will draw.
class RecipeBook : public ScratchDatabase
{
public:
    // Each insert runs and commits on its own before any window opens the book.
    RecipeBook()
    {
        auto attachment = attach();
        run(attachment,
            {
                QStringLiteral("insert into FAMILLE values (101, 'Tartes')"),
                QStringLiteral("insert into FAMILLE values (102, 'Entrees')"),
                QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values "
                               "(101, 101, 'Tarte aux pommes')"),
                QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values "
                               "(102, 102, 'Veloute')"),
            });
    }
};

/// The main window started on a recipe book, as the program does it.
struct StartedProgram
{
    // The body runs after every member is built, the window included, so any start-up message has
    // already been answered. Its text is kept for the test to report, and the answer is dropped
    // before the tests open their own dialogs.
    StartedProgram()
    {
        startupFailure = startupMessage->text();
        startupMessage.reset();
    }

    RecipeBook database;
    // Declared before the window, which is given it, so it is built first and destroyed after the
    // window.
    data::TDM dm;
    // Answers a start-up message, should one come, so that a broken start fails the test
    // instead of waiting for a click; gone once the window stands, so that it takes no
    // later dialog.
    std::optional<MessageBoxAnswer> startupMessage{std::in_place};
    report::PrinterChoice printerChoice;
    // The window gets the data module, the printer choice and the book's folder, all of which are
    // built before it.
    app::TFrmMain window{dm, printerChoice, database.folder()};
    QString startupFailure;
};

/// A family added and posted, not committed: the work a close must not lose or commit too soon.
const QString addedFamily = QStringLiteral("Soupes");
const QString addedFamilyRows = QStringLiteral("select * from FAMILLE where FAMILLE = 'Soupes'");

// Appends and posts the family without committing, so it sits only in the data module's open
// transaction until something commits.
void addFamily(data::TDM &dm)
{
    dm.IBFAMILLE.append();
    dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(addedFamily);
    dm.IBFAMILLE.post();
}

/// Answers the quit confirmation with the button of that name, or with its close box.
DialogAnswer<app::TFrmQuitter> answerQuitConfirmation(const QString &button)
{
    // The lambda copies the button name; an empty name closes the confirmation as its close box
    // would, which everyCloseAsksFirst treats as a refusal.
    return DialogAnswer<app::TFrmQuitter>([button](app::TFrmQuitter &dialog) {
        if (button.isEmpty())
            dialog.close();
        else
            QTest::mouseClick(dialog.findChild<controls::TMyControl *>(button), Qt::LeftButton);
    });
}

// Delivers pending deleteLater requests at once, so windows closed that way are really gone before
// a test looks for them among the children.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A command reachable by a tool button of that name is run by clicking the button; otherwise the
// action of that name is triggered directly.
void runCommand(app::TFrmMain &window, const QString &name)
{
    if (auto *button = window.findChild<QToolButton *>(name))
        QTest::mouseClick(button, Qt::LeftButton);
    else
        window.findChild<QAction *>(name)->trigger();
}

// Maps each action to its text, with a separator shown as a dash, so menus compare as plain string
// lists.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions)
        result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

/// Stands in for xdg-open, through which the web browser is started: a script of that name
/// alone on the search path, which keeps the addresses it is given, runs the given commands in
/// its folder and ends with the given status; or, with no status, no xdg-open at all.
class FakeOpener
{
public:
    // The script appends its first argument as a line to the addresses file, changes to the
    // folder, runs the given commands and exits with the status. The search path is then set to
    // the folder alone, so with no script no xdg-open can be found. A failed QVERIFY leaves the
    // constructor early and marks the test failed.
    explicit FakeOpener(std::optional<int> exitStatus, const QString &commands = {})
    {
        if (exitStatus) {
            QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(
                QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\ncd '%2'\n%3\nexit %4\n")
                    .arg(addressesFile(), m_folder.path(), commands, QString::number(*exitStatus))
                    .toLocal8Bit());
            script.close();
            QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    // Restores the search path read when the object was built, before the constructor body
    // replaced it.
    ~FakeOpener() { qputenv("PATH", m_searchPath); }

    // Reads back one address per line and skips empty pieces, so the newline the script writes
    // after each address adds nothing: two addresses split into three pieces, the last one empty,
    // and give two URLs. No file means the script never ran, and the list is empty.
    QList<QUrl> opened() const
    {
        QList<QUrl> addresses;
        QFile file(addressesFile());
        if (file.open(QIODevice::ReadOnly)) {
            const auto lines = file.readAll().split('\n');
            for (const QByteArray &line : lines) {
                if (!line.isEmpty())
                    addresses.append(QUrl::fromEncoded(line));
            }
        }
        return addresses;
    }

    QString filePath(const QString &name) const { return m_folder.filePath(name); }

private:
    QString addressesFile() const { return filePath(QStringLiteral("opened")); }

    const QByteArray m_searchPath = qgetenv("PATH");
    QTemporaryDir m_folder;
};

/// Chooses an item of the "&?" menu with the mouse, as the user does.
void chooseInHelpMenu(app::TFrmMain &window, const QString &name)
{
    // Clicks the menu's title at the centre of its place on the bar, waits until the menu is on
    // screen, then clicks the item at the centre of its place in the menu, so the path a user's
    // click takes is the one exercised.
    QMenuBar *bar = window.menuBar();
    auto *menu = window.findChild<QMenu *>(QStringLiteral("N2"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    auto *item = window.findChild<QAction *>(name);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

} // namespace

class TestMain : public QObject
{
    Q_OBJECT

private slots:
    void startupFailuresEndTheProgramWithTheirMessage_data()
    {
        // Each row names what lies at RECETTES.GDB and the statements run on a fresh book first;
        // the book rows show that a missing table, a missing column and a changed column all give
        // the same table message.
        QTest::addColumn<QString>("fileInPlace");
        QTest::addColumn<QStringList>("alterations");
        QTest::addColumn<QString>("message");

        QTest::newRow("no file") << "none" << QStringList() << missingMessage;
        QTest::newRow("a folder in its place") << "folder" << QStringList() << folderMessage;
        QTest::newRow("not a database") << "garbage" << QStringList() << notADatabaseMessage;
        // A Firebird database by its first page, which the engine still refuses: the engine is
        // then the likeliest cause.
        QTest::newRow("a database cut short") << "cut short" << QStringList() << engineMessage;
        QTest::newRow("missing table")
            << "database" << QStringList{QStringLiteral("drop table DIFFICULTE")} << tableMessage;
        QTest::newRow("missing column")
            << "database" << QStringList{QStringLiteral("alter table QUALITE drop CRITERE")}
            << tableMessage;
        QTest::newRow("column of another kind")
            << "database"
            << QStringList{QStringLiteral("alter table RECETTES drop QUALITE"),
                   QStringLiteral("alter table RECETTES add QUALITE varchar(10)")}
            << tableMessage;
    }

    void startupFailuresEndTheProgramWithTheirMessage()
    {
        QFETCH(QString, fileInPlace);
        QFETCH(QStringList, alterations);
        QFETCH(QString, message);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("RECETTES.GDB"));
        // Builds the case the row chooses; "none" matches no branch, so the folder stays empty.
        if (fileInPlace == u"folder") {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("RECETTES.GDB")));
        } else if (fileInPlace == u"garbage") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Seed 1 makes the 4096 bytes the same on every run.
            QRandomGenerator bytes(1);
            for (int i = 0; i < 4096; ++i)
                file.putChar(char(bytes.bounded(256)));
        } else if (fileInPlace == u"database") {
            auto attachment = RecipeDatabase::create(path);
            run(attachment, alterations);
        } else if (fileInPlace == u"cut short") {
            RecipeDatabase::create(path);
            // Truncates the new database to its header page, so the file still starts as a
            // database but has nothing after it.
            QVERIFY(QFile::resize(path, firstPageBytes));
        }

        data::TDM dm;
        report::PrinterChoice printerChoice;
        // Set up before the window, because building the window is what shows the failure message.
        MessageBoxAnswer answer;
        app::TFrmMain window(dm, printerChoice, folder.path());

        QVERIFY(answer.answered());
        // A message with %1 is compared with the folder's path filled in: for a folder /tmp/x,
        // missingMessage reads Impossible de trouver : /tmp/x/RECETTES.GDB.
        QCOMPARE(answer.text(), message.contains(u"%1") ? message.arg(folder.path()) : message);
        QCOMPARE(answer.title(), QStringLiteral("Cuisinotte"));
        QCOMPARE(answer.icon(), QMessageBox::NoIcon);
        QVERIFY(window.terminationRequested());
        QVERIFY(!window.isVisible());
        // Only when there is nothing to open is the connection required to be absent; the other
        // rows are not checked for it.
        if (message == missingMessage || message == folderMessage)
            QVERIFY(!dm.IBDatabase.isConnected());
    }

    void startsOnAWorkingDatabase()
    {
        StartedProgram program;
        data::TDM &dm = program.dm;

        QVERIFY2(program.startupFailure.isEmpty(), qPrintable(program.startupFailure));
        QVERIFY(!program.window.terminationRequested());
        // A good start leaves the transaction active, the four tables browsing and the memory
        // dataset inserting. Each table is on its first row by name: Entrees before Tartes, with
        // Entrees' recipe Veloute.
        QVERIFY(dm.IBTransaction.isActive());
        const QList<const dataset::Dataset *> datasets{
            &dm.IBFAMILLE, &dm.IBRECETTES, &dm.IBQUALITE, &dm.IBDIFFICULTE};
        for (const dataset::Dataset *dataset : datasets)
            QCOMPARE(dataset->state(), dataset::DatasetState::Browse);
        QCOMPARE(dm.dxMemData.state(), dataset::DatasetState::Insert);
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString(),
            QStringLiteral("Entrees"));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString(),
            QStringLiteral("Veloute"));
    }

    void theRecipeManagementCommandCommits_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Gestion des Recettes menu") << "GestiondesRecettes1";
        QTest::newRow("Gestion button") << "SpeedButton2";
    }

    void theRecipeManagementCommandCommits()
    {
        QFETCH(QString, command);

        StartedProgram program;
        data::TDM &dm = program.dm;
        // Points the memory dataset at family 101, posts Soupes and moves to the last row, checked
        // to be Soupes; its key is kept to check that the memory dataset follows it after the
        // command.
        dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(101.0);
        dm.IBFAMILLE.append();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Soupes"));
        dm.IBFAMILLE.post();
        dm.IBFAMILLE.last();
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString(),
            QStringLiteral("Soupes"));
        const double soupesKey = dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat();

        // The recipe management window opens on the family that is current, and is closed.
        QString shownFamily;
        // Set up before the command; records the family the management window shows, then closes
        // it with its close button.
        DialogAnswer<manage::TFrmTableauRecettes> management(
            [&shownFamily](manage::TFrmTableauRecettes &window) {
                shownFamily = window.findChild<dbwidgets::DBLookupComboBox *>()->text();
                QTest::mouseClick(
                    window.findChild<controls::TMyControl *>(QStringLiteral("BtnFermer")),
                    Qt::LeftButton);
            });
        runCommand(program.window, command);
        QVERIFY(management.answered());
        QCOMPARE(shownFamily, QStringLiteral("Soupes"));

        const QString soupes = QStringLiteral(
            "select IDFAMILLE from FAMILLE where FAMILLE = 'Soupes'");
        // The posted family reached the database, so opening management committed the transaction.
        QCOMPARE(program.database.countRows(soupes), 1);
        // Re-read from the start: the first family by name and its first recipe.
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString(),
            QStringLiteral("Entrees"));
        // bof() confirms that the re-read left the family table on its first row.
        QVERIFY(dm.IBFAMILLE.bof());
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString(),
            QStringLiteral("Veloute"));
        QVERIFY(dm.IBQUALITE.isActive());
        QVERIFY(dm.IBDIFFICULTE.isActive());
        QCOMPARE(dm.dxMemData.state(), dataset::DatasetState::Insert);
        // The memory dataset's family key now holds the key of the family that was current when
        // the command ran, not 101.
        QCOMPARE(dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).asFloat(), soupesKey);
    }

    void windowHasItsSizeAndTheLineFollowsItsWidth()
    {
        StartedProgram program;
        app::TFrmMain &window = program.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(window.windowTitle(), QStringLiteral("Cuisinotte"));
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("MyPanel1"));
        QCOMPARE(window.centralWidget()->size(), QSize(722, 463));
        QCOMPARE(window.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(window.font().pixelSize(), 11);

        auto *line = window.findChild<QWidget *>(QStringLiteral("Shape1"));
        QCOMPARE(line->geometry(), QRect(8, 80, 705, 1));
        // Widening by 100 widens the line from 705 to 805 while its position stays at (8, 80);
        // QTRY waits for the layout to catch up.
        window.resize(window.width() + 100, window.height() + 50);
        QTRY_COMPARE(line->geometry(), QRect(8, 80, 805, 1));
    }

    void menuHoldsEveryCommandInOrder()
    {
        StartedProgram program;
        QMenuBar *bar = program.window.menuBar();

        // Every title of the bar and of the two menus is checked in order, separators included.
        QCOMPARE(captions(bar->actions()),
            (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Gestion des Recettes"),
                QStringLiteral("&Visualisation"), QStringLiteral("&Note"), QStringLiteral("&Info"),
                QStringLiteral("&?")}));
        QCOMPARE(captions(program.window.findChild<QMenu *>(QStringLiteral("Fichier1"))->actions()),
            (QStringList{QStringLiteral("&Configurer l'impression"), QStringLiteral("-"),
                QStringLiteral("&Importer des recettes..."),
                QStringLiteral("&Exporter des recettes..."), QStringLiteral("-"),
                QStringLiteral("&Sauvegarder le livre..."),
                QStringLiteral("&Restaurer un livre..."), QStringLiteral("-"),
                QStringLiteral("&Quitter")}));
        QCOMPARE(captions(program.window.findChild<QMenu *>(QStringLiteral("N2"))->actions()),
            (QStringList{QStringLiteral("&Aide"), QStringLiteral("-"),
                QStringLiteral("Site Internet Quenelog"), QStringLiteral("Accès au Forum"),
                QStringLiteral("-"), QStringLiteral("A propos de Cuisinotte")}));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("Quitter") << "SpeedButton1"
                                 << "&Quitter"
                                 << "Quitter l'application" << QRect(11, 7, 55, 65);
        QTest::newRow("Gestion") << "SpeedButton2"
                                 << "&Gestion"
                                 << "Gestion des recettes" << QRect(107, 7, 55, 65);
        QTest::newRow("Visualisation") << "SpeedButton3"
                                       << "&Visualisation"
                                       << "Visualisation des recettes" << QRect(179, 7, 70, 65);
        QTest::newRow("Aide") << "SpeedButton4"
                              << "&Aide"
                              << "Aide en ligne" << QRect(291, 7, 55, 65);
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QRect, geometry);

        StartedProgram program;
        auto *button = program.window.findChild<QToolButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), geometry);

        // The black background of the picture is see-through, its subject is not.
        const QImage picture = button->icon().pixmap(48, 48).toImage();
        QCOMPARE(picture.size(), QSize(48, 48));
        QCOMPARE(qAlpha(picture.pixel(0, 47)), 0);
        QCOMPARE(qAlpha(picture.pixel(24, 24)), 255);
    }

    void everyAltKeyHasOneOwner()
    {
        StartedProgram program;
        // Collects the Alt key of each menu title from its mnemonic and the shortcut of each tool
        // button that has one. Each key must appear exactly once, and Alt+Q and Alt+A must both be
        // present.
        QList<QKeySequence> keys;
        const auto menus = program.window.menuBar()->actions();
        for (const QAction *action : menus)
            keys.append(QKeySequence::mnemonic(action->text()));
        const auto buttons = program.window.findChildren<QToolButton *>();
        for (const QToolButton *button : buttons) {
            if (!button->shortcut().isEmpty())
                keys.append(button->shortcut());
        }
        for (const QKeySequence &key : std::as_const(keys))
            QVERIFY2(keys.count(key) == 1, qPrintable(key.toString()));
        QVERIFY(keys.contains(QKeySequence(Qt::ALT | Qt::Key_Q)));
        QVERIFY(keys.contains(QKeySequence(Qt::ALT | Qt::Key_A)));
    }

    void titleLinesPaintTheirFrontOverTheirShadow()
    {
        StartedProgram program;
        // The shadow colour comes from the window's tool-tip background, so it follows the palette
        // instead of a fixed value.
        const QColor shadow = program.window.palette().color(QPalette::ToolTipBase);
        const QColor navy(0x00, 0x00, 0x80);
        // Each front label sits a few pixels right of its shadow: (-48, 119) against (-42, 119) is
        // 6 to the right, and (-61, 209) against (-54, 210) is 7 right and 1 down.
        const struct
        {
            QRect geometry;
            QColor colour;
        } expected[] = {
            {QRect(-48, 119, 795, 135), shadow},
            {QRect(-55, 291, 793, 94), shadow},
            {QRect(-42, 119, 769, 135), navy},
            {QRect(-47, 291, 763, 94), navy},
            {QRect(-61, 209, 799, 135), shadow},
            {QRect(-54, 210, 769, 135), navy},
        };

        // Children paint in the order of creation.
        const auto labels = program.window.centralWidget()->findChildren<controls::TMyLabel *>(
            Qt::FindDirectChildrenOnly);
        QCOMPARE(labels.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const controls::TMyLabel *label = labels[i];
            // The names MyLabel1 to MyLabel6 in order confirm that the children are listed as they
            // were created.
            QCOMPARE(label->objectName(), QStringLiteral("MyLabel%1").arg(i + 1));
            QCOMPARE(label->geometry(), expected[i].geometry);
            QCOMPARE(label->palette().color(QPalette::WindowText), expected[i].colour);
            QCOMPARE(label->font().family(), QStringLiteral("Comic Sans MS"));
            QCOMPARE(label->font().pixelSize(), 64);
            QVERIFY(label->font().bold() && label->font().italic());
            QVERIFY(label->transparent() && !label->autoSize());
            QCOMPARE(label->alignment(), Qt::AlignHCenter);
        }
        // Each front label carries the text of the shadow it stands on.
        QCOMPARE(labels[2]->caption(), labels[0]->caption());
        QCOMPARE(labels[3]->caption(), labels[1]->caption());
        QCOMPARE(labels[5]->caption(), labels[4]->caption());
        QVERIFY(labels[4]->caption().contains(QStringLiteral("Cuisinotte")));
    }

    // The close box and Alt+F4 come as a close event; the menu item and the door button ask
    // the window to close.
    void everyCloseAsksFirst_data()
    {
        // An empty command closes the window directly, and an empty answer closes the confirmation
        // by its close box.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");

        QTest::newRow("close box, Ok") << ""
                                       << "BtnQuitter" << true;
        QTest::newRow("Quitter menu, Ok") << "Quitter1"
                                          << "BtnQuitter" << true;
        QTest::newRow("door button, Ok") << "SpeedButton1"
                                         << "BtnQuitter" << true;
        QTest::newRow("close box, Annuler") << ""
                                            << "BtnAnnuler" << false;
        QTest::newRow("Quitter menu, Annuler") << "Quitter1"
                                               << "BtnAnnuler" << false;
        QTest::newRow("door button, Annuler") << "SpeedButton1"
                                              << "BtnAnnuler" << false;
        QTest::newRow("close box of the confirmation") << ""
                                                       << "" << false;
    }

    void everyCloseAsksFirst()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(bool, closes);

        StartedProgram program;
        program.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        auto confirmation = answerQuitConfirmation(answer);
        if (command.isEmpty())
            program.window.close();
        else
            runCommand(program.window, command);

        QVERIFY(confirmation.answered());
        // The window stays visible exactly when the answer refused the close.
        QCOMPARE(program.window.isVisible(), !closes);
        runDeferredDeletes();
        // Whatever the answer, the confirmation is deleted once the deferred deletes run.
        QVERIFY(program.window.findChildren<app::TFrmQuitter *>().isEmpty());
    }

    void cancellingTheCloseKeepsEverythingAsItWas()
    {
        StartedProgram program;
        data::TDM &dm = program.dm;
        // Posts a new family, then moves back to Tartes and sets the memory dataset's key to it,
        // so the test can see that a cancelled close disturbs neither the current rows nor the
        // open transaction.
        addFamily(dm);
        QVERIFY(dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), 101.0));
        dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(101.0);
        program.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));

        auto confirmation = answerQuitConfirmation(QStringLiteral("BtnAnnuler"));
        program.window.close();
        QVERIFY(confirmation.answered());

        QVERIFY(program.window.isVisible());
        QCOMPARE(dm.IBFAMILLE.state(), dataset::DatasetState::Browse);
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString(),
            QStringLiteral("Tartes"));
        QCOMPARE(dm.IBRECETTES.state(), dataset::DatasetState::Browse);
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString(),
            QStringLiteral("Tarte aux pommes"));
        QCOMPARE(dm.dxMemData.state(), dataset::DatasetState::Insert);
        QCOMPARE(dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).asFloat(), 101.0);
        QVERIFY(dm.IBTransaction.isActive());
        // Nothing was committed: the posted family is still not in the database.
        QCOMPARE(program.database.countRows(addedFamilyRows), 0);
    }

    void okEndsTheProgramAndItsWorkIsCommittedAtExit()
    {
        // Builds its own members in a scope instead of a StartedProgram, so the window and the
        // data module can end inside the test while the database outlives them and can be counted.
        RecipeBook database;
        {
            data::TDM dm;
            report::PrinterChoice printerChoice;
            std::optional<MessageBoxAnswer> startupMessage{std::in_place};
            app::TFrmMain window(dm, printerChoice, database.folder());
            startupMessage.reset();
            QVERIFY(!window.terminationRequested());
            addFamily(dm);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));

            auto confirmation = answerQuitConfirmation(QStringLiteral("BtnQuitter"));
            window.close();
            QVERIFY(confirmation.answered());
            QVERIFY(!window.isVisible());
            // Closing with OK commits nothing yet: the posted family is still absent while the
            // window exists.
            QCOMPARE(database.countRows(addedFamilyRows), 0);
        } // the main window goes, then the data module, as at the program's end
        QCOMPARE(database.countRows(addedFamilyRows), 1);
    }

    void smallWindowsOpenAndCloseCommittingNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("windowClass");

        QTest::newRow("Note") << "Note1"
                              << "app::TFrmNote";
        QTest::newRow("Info") << "Info1"
                              << "app::TFrmInformation";
        QTest::newRow("A propos de Cuisinotte") << "Apropos1"
                                                << "app::TfrmAProposDe";
        QTest::newRow("Visualisation menu") << "Visualisation1"
                                            << "viewer::TFrmFicheVisualisation";
        QTest::newRow("Visualisation button") << "SpeedButton3"
                                              << "viewer::TFrmFicheVisualisation";
    }

    void smallWindowsOpenAndCloseCommittingNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, windowClass);

        StartedProgram program;
        data::TDM &dm = program.dm;
        // The note is read from the program's folder, as the database is.
        QFile note(program.database.folder() + QStringLiteral("/note.rtf"));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("Une note");
        note.close();
        // Besides the note file beside the database, a family is posted and Tartes made current,
        // so the small window's effect on both can be checked after it closes.
        addFamily(dm);
        QVERIFY(dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), 101.0));

        QString noteShown;
        // Declines any modal window of another class. For the awaited one it records the note's
        // text or the viewer's family in noteShown, then clicks whichever close button the window
        // has, MyButton1 or BtnFermer.
        ModalAnswer answer([&](QWidget *dialog) {
            if (QString::fromLatin1(dialog->metaObject()->className()) != windowClass)
                return false;
            if (auto *text = dialog->findChild<QTextEdit *>(QStringLiteral("RichEdit1")))
                noteShown = text->toPlainText();
            // The viewer shows the family that was current.
            if (auto *family = dialog->findChild<dbwidgets::DBLookupComboBox *>())
                noteShown = family->text();
            auto *close = dialog->findChild<controls::TMyControl *>(QStringLiteral("MyButton1"));
            if (!close)
                close = dialog->findChild<controls::TMyControl *>(QStringLiteral("BtnFermer"));
            QTest::mouseClick(close, Qt::LeftButton);
            return true;
        });
        runCommand(program.window, command);
        QVERIFY(answer.answered());
        if (command == u"Note1")
            QCOMPARE(noteShown, QStringLiteral("Une note"));
        if (windowClass == u"viewer::TFrmFicheVisualisation")
            QCOMPARE(noteShown, QStringLiteral("Tartes"));

        runDeferredDeletes();
        // After the deferred deletes, no modal form stays under the main window, the transaction
        // is still open, Tartes is still current and the posted family is still uncommitted.
        QVERIFY(program.window.findChildren<controls::ModalForm *>().isEmpty());
        QVERIFY(dm.IBTransaction.isActive());
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString(),
            QStringLiteral("Tartes"));
        QCOMPARE(program.database.countRows(addedFamilyRows), 0);
    }

    // The browser is started through xdg-open, which finds out only after it has started
    // whether there is a browser to run: its failure comes once the command is over.
    void webLinksOpenTheBrowserOrSayWhyNot_data()
    {
        // A status of 0 is a successful open; 3 and 4 are the statuses expected to give the two
        // reasons; no status leaves no xdg-open on the path.
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::optional<int>>("openerStatus");
        QTest::addColumn<QString>("reason");

        QTest::newRow("site opened") << "SiteQuenelog" << std::optional(0) << "";
        QTest::newRow("forum opened") << "AccesForum" << std::optional(0) << "";
        QTest::newRow("site, no browser installed")
            << "SiteQuenelog" << std::optional(3) << "aucun navigateur Internet n'a été trouvé";
        QTest::newRow("forum, the browser fails")
            << "AccesForum" << std::optional(4) << "le navigateur Internet n'a pas pu être lancé";
        QTest::newRow("site, no xdg-open")
            << "SiteQuenelog" << std::optional<int>()
            << "xdg-open, qui lance le navigateur Internet, est introuvable";
    }

    void webLinksOpenTheBrowserOrSayWhyNot()
    {
        QFETCH(QString, command);
        QFETCH(std::optional<int>, openerStatus);
        QFETCH(QString, reason);

        StartedProgram program;
        program.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&program.window));
        // The search path stays replaced until opener is destroyed at the end of the test.
        FakeOpener opener(openerStatus);
        MessageBoxWatcher boxes;

        chooseInHelpMenu(program.window, command);
        // Waits until the window has no QProcess child left, which is when the opener has ended
        // and any failure has been reported.
        QTRY_VERIFY(program.window.findChildren<QProcess *>().isEmpty());

        const QUrl page = command == u"AccesForum"
            ? QUrl(QStringLiteral("https://www.quenelog.fr/Forum/"))
            : QUrl(QStringLiteral("https://www.quenelog.fr/"));
        // With no script there is no address file, so only a present opener is checked for the
        // page it was given.
        if (openerStatus)
            QCOMPARE(opener.opened(), QList<QUrl>{page});
        if (reason.isEmpty()) {
            QCOMPARE(boxes.texts(), QStringList());
        } else {
            QCOMPARE(boxes.texts().size(), 1);
            // A failure gives exactly one message, and it names both the page and the reason.
            QVERIFY2(
                boxes.texts()[0].contains(page.toString()) && boxes.texts()[0].contains(reason),
                qPrintable(boxes.texts()[0]));
        }
        QVERIFY(program.window.isVisible());
    }

    // Without a desktop environment xdg-open runs the browser and waits for it to be closed.
    void aBrowserStillOpenWhenTheProgramEndsStaysOpen()
    {
        // The script starts a long sleep in the background as the browser, writes its process id
        // to a file named browser and waits for it, so xdg-open is still running when the program
        // ends.
        FakeOpener opener(0, QStringLiteral("/bin/sleep 600 &\necho $! > browser\nwait"));
        MessageBoxWatcher boxes;
        qint64 browser = 0;
        {
            StartedProgram program;
            program.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&program.window));
            chooseInHelpMenu(program.window, QStringLiteral("SiteQuenelog"));
            // QTRY polls this until the script has written the id; the id is kept in browser for
            // use after the scope ends.
            const auto browserStarted = [&opener, &browser] {
                QFile pidFile(opener.filePath(QStringLiteral("browser")));
                if (pidFile.open(QIODevice::ReadOnly))
                    browser = pidFile.readAll().trimmed().toLongLong();
                return browser > 0;
            };
            QTRY_VERIFY(browserStarted());
        }
        // The sleep is killed whatever the outcome once the program has ended; signal 0 then only
        // probes that the process is still alive.
        const auto closeBrowser = qScopeGuard([browser] { ::kill(pid_t(browser), SIGKILL); });
        QCOMPARE(::kill(pid_t(browser), 0), 0);
        // Lets any message that the ending of the program could have queued show up before
        // checking that none did.
        QCoreApplication::processEvents();
        QCOMPARE(boxes.texts(), QStringList());
    }

    // The help opens beside the program on its contents, or tells what is wrong with its file;
    // the main window goes on taking commands meanwhile.
    void helpOpensBesideTheProgramOnItsContents_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("fileDelivered");
        QTest::newRow("Aide menu") << "Aide1" << true;
        QTest::newRow("Aide button") << "SpeedButton4" << true;
        QTest::newRow("no help file") << "Aide1" << false;
    }
    void helpOpensBesideTheProgramOnItsContents()
    {
        QFETCH(QString, command);
        QFETCH(bool, fileDelivered);

        StartedProgram program;
        // The help file is looked up in the book's folder; the last row leaves it absent.
        const QString helpFile = program.database.folder() + QStringLiteral("/Cuisinotte.hlp");
        if (fileDelivered)
            QVERIFY(QFile::copy(
                QStringLiteral(CUISINOTTE_SOURCE_DIR "/delivered/Cuisinotte.hlp"), helpFile));
        program.window.show();

        runCommand(program.window, command);
        // Finds the help window among the application's top-level windows by its object name.
        QWidget *help = nullptr;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            if (window->objectName() == u"HelpWindow")
                help = window;
        }
        QVERIFY(help);
        // The guard deletes the help window when the test ends, whatever the outcome.
        const auto closeHelp = qScopeGuard([help] { delete help; });
        QVERIFY(help->isVisible());
        // Neither the help nor any other window is modal, so the main window keeps taking
        // commands.
        QVERIFY(!help->isModal() && !QApplication::activeModalWidget());
        auto *message = help->findChild<QLabel *>(QStringLiteral("Message"));
        if (fileDelivered) {
            QVERIFY(!message->isVisible());
            QCOMPARE(help->findChild<QListWidget *>(QStringLiteral("Contents"))->currentRow(), 0);
        } else {
            QVERIFY(message->text().contains(helpFile));
        }
    }

    // It chooses the printer and the paper, prints nothing, and offers no copies, page ranges or
    // two-sided printing, which the reports do not honour: it says OK. It opens on the choice
    // the previews print on.
    void printerSetupWorksOnTheApplicationPrinter()
    {
        // Remembers a Letter printer so the dialog can be seen to open on it rather than on A4,
        // which shownPaper starts as.
        StartedProgram program;
        QPrinter letter;
        letter.setPageSize(QPageSize(QPageSize::Letter));
        program.printerChoice.remember(letter);
        QPageSize::PageSizeId shownPaper = QPageSize::A4;
        QStringList buttons;
        ModalAnswer answer([&](QWidget *dialog) {
            auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
            if (!printDialog)
                return false;
            shownPaper = printDialog->printer()->pageLayout().pageSize().id();
            // Counts only the buttons visible within the dialog; two are expected, one of them
            // reading OK.
            for (QAbstractButton *button : printDialog->findChild<QDialogButtonBox *>()->buttons())
                if (button->isVisibleTo(printDialog))
                    buttons << button->text();
            // Rejected so that nothing changes after the paper and buttons are read.
            printDialog->reject();
            return true;
        });

        runCommand(program.window, QStringLiteral("Configurerlimpression1"));

        QVERIFY(answer.answered());
        QCOMPARE(shownPaper, QPageSize::Letter);
        QCOMPARE(buttons.size(), 2);
        QVERIFY2(buttons.contains(QStringLiteral("OK")), qPrintable(buttons.join(u", ")));
    }

    // The windows it opens hand on the choice the set-up keeps to the previews they show.
    void theWindowsItOpensPrintOnItsPrinterChoice_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("printButton");
        QTest::newRow("management, family list") << "GestiondesRecettes1"
                                                 << "BtnImprimerTheme";
        QTest::newRow("viewer, recipe card") << "Visualisation1"
                                             << "BtnImprimer";
    }

    void theWindowsItOpensPrintOnItsPrinterChoice()
    {
        QFETCH(QString, command);
        QFETCH(QString, printButton);
        StartedProgram program;
        QPrinter letter;
        letter.setPageSize(QPageSize(QPageSize::Letter));
        program.printerChoice.remember(letter);
        QPageSize::PageSizeId previewPaper = QPageSize::A4;
        // Declines windows without the row's print button. In the awaited window, the preview
        // answer is set up before the print click so that it meets the preview, which records its
        // printer's paper and closes. The window is then closed, and the result tells whether the
        // preview came.
        ModalAnswer opened([&](QWidget *window) {
            auto *print = window->findChild<controls::TMyControl *>(printButton);
            if (!print)
                return false;
            DialogAnswer<report::PreviewWindow> preview(
                [&previewPaper](report::PreviewWindow &shown) {
                    previewPaper = shown.printer().pageLayout().pageSize().id();
                    shown.close();
                });
            QTest::mouseClick(print, Qt::LeftButton);
            QTest::mouseClick(
                window->findChild<controls::TMyControl *>(QStringLiteral("BtnFermer")),
                Qt::LeftButton);
            return preview.answered();
        });

        runCommand(program.window, command);

        QVERIFY(opened.answered());
        QCOMPARE(previewPaper, QPageSize::Letter);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestMain)

#include "tst_main.moc"
