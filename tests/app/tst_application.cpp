/*
 * GUI tests checking that the dialogs the program opens show no text that Qt left in English. Each
 * test opens a window and runs the command that brings a dialog up; a ModalAnswer catches that
 * dialog, reads it with textsShown and closes it. verifyFrench then fails when no dialog came, or
 * when any text matches the qtEnglish list once bareText has stripped it, ignoring case. The tests
 * cover the recipe card's file and font dialogs, the preview's save, open and printer set-up
 * dialogs, the main window's printer set-up, and the message boxes.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "Main.h"
#include "ModalAnswer.h"
#include "OpenRecipeBook.h"
#include "ScratchDatabase.h"
#include "SteppedPages.h"

#include "editor/FicheRecettes.h"
#include "guard/ErrorBox.h"
#include "report/preview/PreviewWindow.h"
#include "report/preview/PrinterChoice.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

/// What Qt's dialogs and standard buttons say when nobody has translated them; words that French
/// writes the same ("OK", "Type", "Options", "Copies", "Portrait", "Normal") are left out.
const QStringList qtEnglish = {
    // Message boxes and button boxes.
    QStringLiteral("Yes"),
    QStringLiteral("No"),
    QStringLiteral("Cancel"),
    QStringLiteral("Close"),
    QStringLiteral("Apply"),
    QStringLiteral("Reset"),
    QStringLiteral("Help"),
    QStringLiteral("Discard"),
    QStringLiteral("Abort"),
    QStringLiteral("Retry"),
    QStringLiteral("Ignore"),
    QStringLiteral("Yes to All"),
    QStringLiteral("No to All"),
    QStringLiteral("Save All"),
    QStringLiteral("Restore Defaults"),
    QStringLiteral("Show Details"),
    QStringLiteral("Hide Details"),
    // File dialogs.
    QStringLiteral("Open"),
    QStringLiteral("Save"),
    QStringLiteral("Save As"),
    QStringLiteral("Choose"),
    QStringLiteral("Look in"),
    QStringLiteral("File name"),
    QStringLiteral("Files of type"),
    QStringLiteral("Back"),
    QStringLiteral("Forward"),
    QStringLiteral("Parent Directory"),
    QStringLiteral("Create New Folder"),
    QStringLiteral("List View"),
    QStringLiteral("Detail View"),
    QStringLiteral("Name"),
    QStringLiteral("Size"),
    QStringLiteral("Kind"),
    QStringLiteral("Date Modified"),
    QStringLiteral("Directory"),
    QStringLiteral("Recent Places"),
    QStringLiteral("My Computer"),
    QStringLiteral("Computer"),
    // The font dialog.
    QStringLiteral("Select Font"),
    QStringLiteral("Font"),
    QStringLiteral("Font style"),
    QStringLiteral("Effects"),
    QStringLiteral("Strikeout"),
    QStringLiteral("Underline"),
    QStringLiteral("Sample"),
    QStringLiteral("Writing System"),
    QStringLiteral("Any"),
    QStringLiteral("Bold"),
    QStringLiteral("Italic"),
    // The print and page set-up dialogs.
    QStringLiteral("Print"),
    QStringLiteral("Page Setup"),
    QStringLiteral("Printer"),
    QStringLiteral("Properties"),
    QStringLiteral("Location"),
    QStringLiteral("Output file"),
    QStringLiteral("Print range"),
    QStringLiteral("Print all"),
    QStringLiteral("All"),
    QStringLiteral("Pages from"),
    QStringLiteral("Current Page"),
    QStringLiteral("Selection"),
    QStringLiteral("Collate"),
    QStringLiteral("Reverse"),
    QStringLiteral("Paper"),
    QStringLiteral("Page size"),
    QStringLiteral("Paper source"),
    QStringLiteral("Landscape"),
    QStringLiteral("Reverse landscape"),
    QStringLiteral("Reverse portrait"),
    QStringLiteral("Margins"),
    QStringLiteral("Width"),
    QStringLiteral("Height"),
    QStringLiteral("Units"),
    QStringLiteral("Duplex Printing"),
    QStringLiteral("None"),
    QStringLiteral("Long side"),
    QStringLiteral("Short side"),
    QStringLiteral("Color Mode"),
    QStringLiteral("Color"),
    QStringLiteral("Grayscale"),
    QStringLiteral("Page Layout"),
    QStringLiteral("Pages per sheet"),
    QStringLiteral("Page order"),
    QStringLiteral("Advanced"),
    QStringLiteral("Job"),
    QStringLiteral("Print to File (PDF)"),
    QStringLiteral("Left to Right, Top to Bottom"),
};

/// The text as the word list holds it: without its accelerator mark, colon or ellipsis.
QString bareText(QString text)
{
    // For example, "&Save As..." loses its & to give "Save As...", then its three dots, which
    // leaves "Save As", a word of the list.
    text.remove(u'&');
    text = text.trimmed();
    // A run of any mix of colons, dots and ellipses is stripped, so "File name:" becomes "File
    // name".
    while (text.endsWith(u':') || text.endsWith(u'.') || text.endsWith(u'\u2026'))
        text.chop(1);
    // Trimming again handles a space left before a colon, as in "Nom :", which becomes "Nom".
    return text.trimmed();
}

/// What the user reads in a window: its title, and the texts of its visible buttons (their
/// tooltips too), labels, group boxes, tabs and column headings.
QStringList textsShown(const QWidget &window)
{
    // Only visible widgets count, so texts hidden behind an options button are read only once a
    // test has shown them.
    QStringList texts{window.windowTitle()};
    const auto buttons = window.findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        // An empty tooltip adds an empty string, which can never match, since the word list holds
        // no empty entry.
        if (button->isVisible())
            texts << button->text() << button->toolTip();
    }
    const auto labels = window.findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->isVisible())
            texts << label->text();
    }
    const auto groups = window.findChildren<QGroupBox *>();
    for (const QGroupBox *group : groups) {
        if (group->isVisible())
            texts << group->title();
    }
    const auto tabBars = window.findChildren<QTabBar *>();
    for (const QTabBar *tabBar : tabBars) {
        // The isVisible test sits in the loop condition, so a hidden tab bar adds none of its
        // tabs.
        for (int tab = 0; tabBar->isVisible() && tab < tabBar->count(); ++tab)
            texts << tabBar->tabText(tab);
    }
    const auto headers = window.findChildren<QHeaderView *>();
    for (const QHeaderView *header : headers) {
        // A header without a model adds nothing, and hidden sections are skipped; each heading is
        // read in the header's own orientation, with the default display role.
        for (int section = 0; header->isVisible() && header->model() && section < header->count();
             ++section) {
            if (!header->isSectionHidden(section))
                texts << header->model()->headerData(section, header->orientation()).toString();
        }
    }
    return texts;
}

/// Runs the command, reads the dialog it opens, once the user has looked into it, and closes it.
QStringList textsOfDialogOpenedBy(
    const std::function<void()> &command, const std::function<void(QWidget &)> &lookInto = {})
{
    QStringList texts;
    // lookInto runs before the texts are read, so whatever it reveals is checked too; the dialog
    // is then closed, which lets the command return.
    ModalAnswer answer([&texts, &lookInto](QWidget *dialog) {
        if (lookInto)
            lookInto(*dialog);
        texts = textsShown(*dialog);
        dialog->close();
        return true;
    });
    command();
    // When no dialog was answered, the result is empty, and verifyFrench reports this as "no
    // dialog came".
    return answer.answered() ? texts : QStringList();
}

/// The dialog's texts that Qt left in English.
QStringList englishAmong(const QStringList &texts)
{
    QStringList english;
    for (const QString &text : texts) {
        // The comparison ignores case, so "CANCEL" or "cancel" is caught just like "Cancel".
        if (qtEnglish.contains(bareText(text), Qt::CaseInsensitive))
            english.append(text);
    }
    return english;
}

void verifyFrench(const QStringList &texts)
{
    // An empty list is checked first, so a command that opens nothing fails instead of passing
    // with no English found.
    QVERIFY2(!texts.isEmpty(), "no dialog came");
    const QStringList english = englishAmong(texts);
    QVERIFY2(english.isEmpty(),
        qPrintable(QStringLiteral("left in English: ") + english.join(QStringLiteral(" | "))));
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    // The file dialogs, the font dialog and the overwrite question of the recipe card; the
    // question's own buttons are the card's, not Qt's.
    void recipeCardDialogsSpeakFrench_data()
    {
        // Each row names the object name of a QAction of the card, which the test finds with
        // findChild.
        QTest::addColumn<QString>("command");
        QTest::newRow("text, open") << "FileOpenCmd";
        QTest::newRow("text, save as") << "FileSaveAsCmd";
        QTest::newRow("font") << "EditFontCmd";
        QTest::newRow("illustration, open") << "FileOpenIllustration";
        QTest::newRow("illustration, save as") << "MenuItem4";
    }

    void recipeCardDialogsSpeakFrench()
    {
        QFETCH(QString, command);
        // The book holds a single family, Desserts, with a single recipe, and its recipe dataset
        // is put in edit state before the card shows.
        OpenRecipeBook book({{QStringLiteral("Desserts"), {QStringLiteral("Tarte")}}});
        editor::TFrmFicheRecettes card(book.dm, book.printerChoice, nullptr);
        book.dm.IBRECETTES.edit();
        card.show();
        // The test waits until the card is exposed, so that each dialog opens over a window
        // already shown.
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *action = card.findChild<QAction *>(command);
        QVERIFY(action);

        verifyFrench(textsOfDialogOpenedBy([action] { action->trigger(); }));
    }

    // Setting the printer up shows the print dialog, or says that there is no printer.
    void previewDialogsSpeakFrench_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("save") << "Save";
        QTest::newRow("open") << "Open";
        QTest::newRow("printer set-up") << "PrinterSetup";
    }

    void previewDialogsSpeakFrench()
    {
        // Each row names the object name of a tool button in the preview.
        QFETCH(QString, button);
        report::ReportDocument document;
        document.addPage();
        report::PrinterChoice choice;
        report::PreviewWindow preview(
            builtPages(document), QStringLiteral("Fiche"), QStringLiteral("Cuisinotte"), choice);
        QStringList texts;
        // The preview runs modally, so the answer does the work inside exec: it waits for the
        // document to have pages, clicks the button, reads the dialog this opens, then closes the
        // preview so that exec returns.
        DialogAnswer<report::PreviewWindow> answer([&button, &texts](report::PreviewWindow &shown) {
            QTRY_VERIFY(shown.document().pageCount() > 0);
            auto *toolButton = shown.findChild<QToolButton *>(button);
            texts = textsOfDialogOpenedBy(
                [toolButton] { QTest::mouseClick(toolButton, Qt::LeftButton); });
            shown.close();
        });
        preview.exec();
        QVERIFY(answer.answered());

        verifyFrench(texts);
    }

    void printerSetUpSpeaksFrench()
    {
        ScratchDatabase database;
        data::TDM dm;
        report::PrinterChoice choice;
        // The main window opens on the scratch database folder, so that its printer set-up command
        // can be triggered.
        app::TFrmMain window(dm, choice, database.folder());
        auto *command = window.findChild<QAction *>(QStringLiteral("Configurerlimpression1"));
        // With its copies, duplex and colour options shown, as "Options >>" shows them.
        const auto showOptions = [](QWidget &dialog) {
            const auto buttons = dialog.findChildren<QAbstractButton *>();
            for (QAbstractButton *button : buttons) {
                if (button->isVisible() && button->text().endsWith(QStringLiteral(">>")))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        };

        verifyFrench(textsOfDialogOpenedBy([command] { command->trigger(); }, showOptions));
    }

    void messageBoxesSpeakFrench()
    {
        QTemporaryDir noRecipeBook;
        data::TDM dm;
        report::PrinterChoice choice;
        // The window is built inside the command on an empty folder, so the message box it raises
        // during construction is the dialog read; the window is destroyed when the lambda ends.
        verifyFrench(
            textsOfDialogOpenedBy([&] { app::TFrmMain window(dm, choice, noRecipeBook.path()); }));
        // The error box is shown without a parent, on its own.
        verifyFrench(textsOfDialogOpenedBy(
            [] { guard::ErrorBox::show(nullptr, QStringLiteral("La base est fermée.")); }));
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestApplication)

#include "tst_application.moc"
