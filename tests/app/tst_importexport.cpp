/*
 * Drives import and export end to end through the main window, against a scratch database seeded
 * with two families and one recipe in each. Each test first sets up the answers to the modal
 * windows it expects: the file dialog, the import window, the report and the closing message box.
 * It then chooses the menu item or drops files on the window, and checks both what those windows
 * showed and the rows now in the database. The answer objects watch the active modal widget from
 * the event loop, so they must exist before the call that opens the windows. The menu-driven tests
 * check answered() right after the menu choice, while the drop tests wait for it with QTRY_VERIFY.
 */
#include "Application.h"
#include "ExchangeDialogAnswers.h"
#include "ExportWindow.h"
#include "GuiTestMain.h"
#include "ImportReport.h"
#include "ImportWindow.h"
#include "Main.h"
#include "ModalAnswer.h"
#include "ScratchDatabase.h"
#include "UserInput.h"

#include "data/DataModule.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "report/preview/PrinterChoice.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

/// Two families, "Tartes" and "Entrees", a recipe each.
class RecipeBook : public ScratchDatabase
{
public:
    // The statements run in list order, families before recipes, so the IDFAMILLE values 101 and
    // 102 given to the recipes already name rows in FAMILLE.
    RecipeBook()
    {
        auto attachment = attach();
        const QStringList statements{
            u"insert into FAMILLE values (101, 'Tartes')"_s,
            u"insert into FAMILLE values (102, 'Entrees')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (101, 101, 'Tarte aux pommes')"_s,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (102, 102, 'Veloute')"_s,
        };
        for (const QString &sql : statements) {
            // Each statement gets its own transaction, committed before the next one starts, so
            // the seed is in the database before the main window opens on it.
            auto transaction = fb::Transaction::start(attachment);
            fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
            transaction.commit();
        }
    }
};

// Members are built in declaration order. The database comes first because the window is given its
// folder, then the data module and printer choice that the window's initializer takes.
struct StartedProgram
{
    RecipeBook database;
    data::TDM dm;
    report::PrinterChoice printerChoice;
    app::TFrmMain window{dm, printerChoice, database.folder()};

    /// The main window is on screen, where the user reaches its menu.
    StartedProgram()
    {
        window.show();
        // If the window is never exposed, only a warning is printed and the test goes on, so a
        // later check is what fails.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("The main window was not shown.");
    }

    /// The family names the main window's own dataset holds, read without moving it.
    QStringList familyNames()
    {
        // The column index is looked up once by field name, then reused for every row.
        const int field = dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).index();
        QStringList names;
        // The loop asks for one row index after another and stops at the first for which fetchUpTo
        // returns false, so the names come in the dataset's own row order.
        for (int row = 0; dm.IBFAMILLE.fetchUpTo(row); ++row)
            names.append(dm.IBFAMILLE.valueAt(row, field).toString());
        return names;
    }
};

/// Two schema.org recipes in one file, as a recipe site's export gives them.
const QByteArray twoRecipes =
    "[\n"
    "  {\"@context\": \"https://schema.org\", \"@type\": \"Recipe\", \"name\": \"Soupe de "
    "potiron\",\n"
    "   \"recipeCategory\": \"Soupes\", \"recipeIngredient\": [\"1 potiron\", \"1 l de "
    "bouillon\"],\n"
    "   \"recipeInstructions\": [\"Couper le potiron.\", \"Cuire 30 min.\"]},\n"
    "  {\"@context\": \"https://schema.org\", \"@type\": \"Recipe\", \"name\": \"Tarte fine\",\n"
    "   \"recipeCategory\": \"Tartes\", \"recipeIngredient\": [\"1 pâte feuilletée\", \"3 "
    "pommes\"],\n"
    "   \"recipeInstructions\": \"Étaler, garnir, cuire.\"}\n"
    "]\n";

// Returns the path whether or not the file could be opened and written.
QString writeRecipes(const QTemporaryDir &folder)
{
    const QString fileName = folder.filePath(u"recettes.json"_s);
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(twoRecipes);
    return fileName;
}

/// Acts on the window of that class once it is the modal window, however many other modal
/// windows come first (the progress window before the report).
template <class Window> class AnswerWhenShown : public QObject
{
public:
    // The first check is scheduled from the constructor, so the object starts watching as soon as
    // it exists, before the action that opens any window.
    explicit AnswerWhenShown(std::function<void(Window &)> action)
        : m_action(std::move(action))
    {
        poll();
    }

    bool answered() const { return m_answered; }

private:
    void poll()
    {
        // A zero-delay timer runs the check on the next event-loop pass, including the nested loop
        // of a modal window. With this object as context, a pending check is dropped once the
        // answer object is destroyed.
        QTimer::singleShot(0, this, [this] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            // Any other modal window, or none, just schedules another check. Polling goes on until
            // a window of the wanted class is active and stops after the one answer.
            if (!window) {
                poll();
                return;
            }
            // Set before the action runs, because the action may itself block inside another modal
            // window, such as the report opened after the import window's OK.
            m_answered = true;
            m_action(*window);
        });
    }

    // Run once, on the first modal window of the class.
    std::function<void(Window &)> m_action;
    bool m_answered = false;
};

/// Chooses an item of the "&Fichier" menu with the mouse, as the user does.
void chooseInFileMenu(app::TFrmMain &window, const QString &name)
{
    // The menu is named by its object name "Fichier1", not by its text.
    chooseInMenu(window, u"Fichier1"_s, name);
}

/// Reads the report's summary, then closes it.
struct ReportAnswer : AnswerWhenShown<app::TFrmRapportImportation>
{
    // The summary is copied before the report is closed, so it can still be checked after the
    // window is gone. It stays empty if no report appeared.
    ReportAnswer()
        : AnswerWhenShown<app::TFrmRapportImportation>([this](app::TFrmRapportImportation &report) {
            summary = report.findChild<QLabel *>(u"LabelResume"_s)->text();
            clickButton(&report, u"BtnFermer"_s);
        })
    {
    }

    QString summary;
};

// Sends a drag-enter and then a drop, both at the centre of the window, carrying one local-file
// URL for each path.
void dropOn(QWidget &window, const QStringList &paths)
{
    // Lives on the stack for the whole function, since sendEvent delivers each event before it
    // returns.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // If the window refuses the drag, the failure is recorded and the helper returns without
    // sending the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

// Recipes in and out of the book through the main window, with the real import and export.
class TestImportExport : public QObject
{
    Q_OBJECT

private slots:
    // The file dialog is answered by typing the file's name, and the import window notes the paths
    // it received before OK. The report then names both families: Soupes is new and Tartes already
    // existed.
    void recipesImportedShowAtOnceInTheirFamilies()
    {
        StartedProgram program;
        QTemporaryDir folder;
        const QString recipes = writeRecipes(folder);

        TypedFileDialogAnswer files(folder.path(), u"recettes.json"_s);
        QStringList named;
        AnswerWhenShown<app::TFrmImportation> where([&named](app::TFrmImportation &window) {
            named = window.paths();
            clickButton(&window, u"BtnOk"_s);
        });
        ReportAnswer report;
        chooseInFileMenu(program.window, u"Importerdesrecettes1"_s);

        QVERIFY(files.answered());
        QVERIFY(where.answered());
        QCOMPARE(named, QStringList{recipes});
        QVERIFY(report.answered());
        QCOMPARE(report.summary,
            u"2 recettes importées dans les familles « Soupes » (1), « Tartes » (1)."_s);
        // Two seeded recipes plus the two read from the file make 4.
        QCOMPARE(program.database.countRows(u"select * from RECETTES"_s), 4);
        // The main window's book was read again: the new family is in it.
        QCOMPARE(program.familyNames(), (QStringList{u"Entrees"_s, u"Soupes"_s, u"Tartes"_s}));
    }

    // The same folder is dropped twice, each time with every recipe sent to Entrees. The first
    // drop imports both recipes; the second finds both already present and imports none.
    void filesDroppedGoIntoTheFamilyChosenAndComeOnlyOnce()
    {
        StartedProgram program;
        QTemporaryDir folder;
        writeRecipes(folder);

        // Fresh answer objects are made on each pass before the drop, because the previous pass's
        // objects are destroyed at the end of its iteration.
        for (const QString expected : {u"2 recettes importées dans la famille « Entrees » (2)."_s,
                 u"Aucune recette importée.\n2 recettes déjà présentes, non importées."_s}) {
            ReportAnswer report;
            AnswerWhenShown<app::TFrmImportation> where([](app::TFrmImportation &window) {
                QTest::mouseClick(
                    window.findChild<QRadioButton *>(u"RadioFamille"_s), Qt::LeftButton);
                chooseFamily(window, u"Entrees"_s);
                clickButton(&window, u"BtnOk"_s);
            });
            // The folder is dropped rather than the file inside it.
            dropOn(program.window, {folder.path()});
            QTRY_VERIFY(report.answered());
            QCOMPARE(report.summary, expected);
        }
        // Veloute, seeded in family 102, plus the two recipes from the first drop make 3. The
        // second drop added nothing.
        QCOMPARE(program.database.countRows(u"select * from RECETTES where IDFAMILLE = 102"_s), 3);
    }

    // Cancelling the import window must leave the book as seeded and open no report.
    void annulerInTheImportWindowReadsNothing()
    {
        StartedProgram program;
        QTemporaryDir folder;
        const QString recipes = writeRecipes(folder);
        AnswerWhenShown<app::TFrmImportation> where(
            [](app::TFrmImportation &window) { clickButton(&window, u"BtnAnnuler"_s); });
        dropOn(program.window, {recipes});
        QTRY_VERIFY(where.answered());
        // Waits until no modal window is left, so nothing opened after the cancel is still up.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Only the two seeded recipes remain.
        QCOMPARE(program.database.countRows(u"select * from RECETTES"_s), 2);
    }

    void theBookIsExportedWhereTheUserSays()
    {
        StartedProgram program;
        QTemporaryDir folder;

        // The file dialog's answer is made once the window before it is answered: it takes the
        // first modal window it sees.
        std::optional<TypedFileDialogAnswer> file;
        AnswerWhenShown<app::TFrmExportation> what([&](app::TFrmExportation &window) {
            // The name is typed without an extension, and the output is expected as livre.json.
            file.emplace(folder.path(), u"livre"_s);
            clickButton(&window, u"BtnOk"_s);
        });
        QString message;
        AnswerWhenShown<QMessageBox> end([&message](QMessageBox &box) {
            message = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        chooseInFileMenu(program.window, u"Exporterdesrecettes1"_s);

        QVERIFY(what.answered());
        QVERIFY(file && file->answered());
        QVERIFY(end.answered());
        const QString output = folder.filePath(u"livre.json"_s);
        // The two recipes written are the two seeded ones. The path is the one built from the
        // folder and the completed name.
        QCOMPARE(message, u"Exportation terminée : 2 recettes écrites dans « %1 »."_s.arg(output));
        // Only checks that something was written, not what.
        QVERIFY(QFile(output).size() > 0);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestImportExport)

#include "tst_importexport.moc"
