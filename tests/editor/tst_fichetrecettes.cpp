/*
 * Drives the recipe card window over an OpenRecipeBook holding two recipes. Card either puts the
 * recipe "Tarte" into edit state or appends a new recipe with fixed dates and ratings, then shows
 * and activates the window. Tests work the card through the mouse, keys, actions and modal
 * dialogs, each answered by a DialogAnswer, FileDialogAnswer or PreviewAnswer set up before the
 * step that opens it. They then check the recipes dataset's state and fields, the rich text
 * editors' content and formats, the status bars, and what the print preview showed. Destroying the
 * window is the step that drops an edit the card left open.
 */
#include "editor/FicheRecettes.h"

#include "Application.h"
#include "FileDialogAnswers.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "OpenRecipeBook.h"
#include "PreviewAnswer.h"
#include "UserInput.h"

#include "controls/HintStatusBar.h"
#include "controls/MyControl.h"
#include "controls/MyDBImage.h"
#include "controls/MyRichEdit.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "editor/ColourBox.h"
#include "editor/IndentRuler.h"
#include "richtext/RtfReader.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <optional>

using namespace Qt::StringLiterals;
using richedit::CharacterFormat;
using richedit::Numbering;
using richedit::ParagraphAlignment;
using richedit::ParagraphFormat;

namespace {

// The creation and last-change day given to a new recipe; a posted new recipe keeps it, and a US
// locale shows it as "1/2/20".
const QDate callersDay(2020, 1, 2);

// The text of a field's content as the rich text layer reads it.
QString textOf(const QByteArray &content)
{
    QTextDocument document;
    if (richtext::readRtf(content, document))
        return QString::fromUtf8(content);
    return document.toPlainText();
}

/// The recipe card on a book of two recipes, "Clafoutis" and "Tarte", shown on an existing
/// recipe put into edit state or on a new one, as the management window hands them over.
struct Card
{
    enum class Recipe { Tarte, New };

    // The book has one family holding two recipes. The window has no parent and is owned by the
    // unique_ptr, so a test can destroy it with reset() and then look at the dataset.
    explicit Card(Recipe recipe = Recipe::Tarte, const QByteArray &ingredients = {})
        : book({{u"Desserts"_s, {u"Clafoutis"_s, u"Tarte"_s}}})
        , window(std::make_unique<editor::TFrmFicheRecettes>(book.dm, book.printerChoice, nullptr))
    {
        dataset::QueryDataset &recipes = book.dm.IBRECETTES;
        // A new recipe is appended with both dates, a family key and both ratings already filled,
        // so only the description is left to type.
        if (recipe == Recipe::New) {
            recipes.append();
            recipes.fieldByName(u"DATE_CREATION"_s).setValue(callersDay);
            recipes.fieldByName(u"DATE_DERN_MODIF"_s).setValue(callersDay);
            recipes.fieldByName(u"IDFAMILLE"_s).setValue(1.0);
            recipes.fieldByName(u"QUALITE"_s).setValue(1);
            recipes.fieldByName(u"DIFFICULTE"_s).setValue(1);
        } else {
            // An existing recipe is located by description and put into edit state before the
            // window exists, so the card opens on a record already being edited.
            recipes.locate(u"DESCRIPTION"_s, u"Tarte"_s);
            recipes.edit();
        }
        // Content set before show(), so the card opens on it, as
        // theIngredientsToolbarShowsItsCaretAtOpening needs.
        if (!ingredients.isEmpty())
            recipes.fieldByName(u"INGREDIENTS"_s).setValue(ingredients);
        // Exposure and activation let focus, keys and shortcuts reach the card.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
    }

    // A missing control aborts the whole test run instead of failing one check, so a renamed
    // control cannot pass unnoticed.
    template <class Control> Control *find(const QString &name) const
    {
        auto *control = window->findChild<Control *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    // The card's buttons are TMyControl widgets, clicked at their centre.
    void click(const QString &button)
    {
        QTest::mouseClick(find<controls::TMyControl>(button), Qt::LeftButton);
    }
    QAction *action(const QString &name) const { return find<QAction>(name); }
    controls::TMyRichEdit *ingredients() const
    {
        return find<controls::TMyRichEdit>(u"EditIngredients"_s);
    }
    controls::TMyRichEdit *preparation() const
    {
        return find<controls::TMyRichEdit>(u"EditPreparation"_s);
    }
    dataset::QueryDataset &recipes() { return book.dm.IBRECETTES; }
    dataset::Field &field(const QString &name) { return recipes().fieldByName(name); }

    // Typed as a keyboard does it, accents and all.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar character : text)
            QTest::sendKeyEvent(
                QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }

    // Declared before the window, so the window is destroyed first, while the datasets it is bound
    // to still exist.
    OpenRecipeBook book;
    std::unique_ptr<editor::TFrmFicheRecettes> window;
};

} // namespace

class TestFicheRecettes : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheIngredientsWithTheFocusInTheDescription()
    {
        Card card;
        QCOMPARE(card.window->windowTitle(), u"Fiche Recettes"_s);
        QCOMPARE(card.window->size(), QSize(757, 566));
        QCOMPARE(card.find<QTabWidget>(u"PgeControl"_s)->currentWidget()->objectName(),
            u"PgeIngredients"_s);
        QTRY_COMPARE(QApplication::focusWidget(), card.find<dbwidgets::DBEdit>(u"DBDescription"_s));
        QCOMPARE(card.find<dbwidgets::DBEdit>(u"DBDescription"_s)->text(), u"Tarte"_s);
        QCOMPARE(card.find<controls::HintStatusBar>(u"StatusBar1"_s)->panelText(0),
            u"Ligne:   1   Col:   1"_s);
    }

    // An existing recipe takes today as its last change, a new one keeps its caller's day; the
    // list is read again and stands on the recipe in its place by description.
    void okPostsTheRecipeAndTheListStandsOnIt_data()
    {
        QTest::addColumn<Card::Recipe>("recipe");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QDate>("lastChange");
        QTest::addColumn<int>("place");
        QTest::newRow("existing, unchanged")
            << Card::Recipe::Tarte << QString() << QDate::currentDate() << 1;
        // The list is in description order, so "Tarte" stands at place 1 after "Clafoutis", and a
        // new "Madeleine" also lands at place 1, between the two.
        QTest::newRow("new") << Card::Recipe::New << u"Madeleine"_s << callersDay << 1;
    }
    void okPostsTheRecipeAndTheListStandsOnIt()
    {
        QFETCH(Card::Recipe, recipe);
        QFETCH(QString, description);
        QFETCH(QDate, lastChange);
        QFETCH(int, place);
        Card card(recipe);
        // An empty description types nothing, so the existing recipe is posted as it was.
        Card::type(card.find<dbwidgets::DBEdit>(u"DBDescription"_s), description);
        card.click(u"BtnOk"_s);
        QCOMPARE(card.window->result(), int(QDialog::Accepted));
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Browse);
        QCOMPARE(card.field(u"DESCRIPTION"_s).asString(),
            description.isEmpty() ? u"Tarte"_s : description);
        QCOMPARE(card.field(u"DATE_DERN_MODIF"_s).asDate(), lastChange);
        QCOMPARE(card.recipes().recordIndex(), place);
        // A positive IDRECETTE shows that the post gave the record a key.
        QVERIFY(card.field(u"IDRECETTE"_s).asFloat() > 0);
        // The book lists one more title only when a new recipe was posted.
        QCOMPARE(card.book.recipeTitles().size(), recipe == Card::Recipe::New ? 3 : 2);
    }

    // A missing description stops OK with a message, and the card stays open in Insert state with
    // the calories already typed. A second OK, once a description is there, posts everything.
    void anEmptyDescriptionKeepsTheCardOpenWithWhatWasTyped()
    {
        Card card(Card::Recipe::New);
        Card::type(card.find<dbwidgets::DBEdit>(u"DBEdit1"_s), u"300 kcal"_s);
        // Collects the texts of the message boxes shown while it lives.
        MessageBoxWatcher boxes;
        card.click(u"BtnOk"_s);
        QCOMPARE(boxes.texts(), QStringList{u"Field 'Description' must have a value"_s});
        QVERIFY(card.window->isVisible());
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Insert);
        QCOMPARE(card.find<dbwidgets::DBEdit>(u"DBEdit1"_s)->text(), u"300 kcal"_s);

        Card::type(card.find<dbwidgets::DBEdit>(u"DBDescription"_s), u"Brioche"_s);
        card.click(u"BtnOk"_s);
        QCOMPARE(card.window->result(), int(QDialog::Accepted));
        QCOMPARE(card.field(u"CALORIES"_s).asString(), u"300 kcal"_s);
    }

    void cancelDropsEveryChange()
    {
        Card card;
        auto *description = card.find<dbwidgets::DBEdit>(u"DBDescription"_s);
        // The click and End put the caret after "Tarte", so the record later reads "Tarte fine".
        QTest::mouseClick(description, Qt::LeftButton);
        QTest::keyClick(description, Qt::Key_End);
        Card::type(description, u" fine"_s);
        writeParagraphs(card.ingredients(), u"Farine"_s);
        card.click(u"Btnannuler"_s);
        QCOMPARE(card.window->result(), int(QDialog::Rejected));
        QVERIFY(!card.window->isVisible());
        // Closed, not yet destroyed: the changes are still in the record.
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Edit);
        QCOMPARE(card.field(u"DESCRIPTION"_s).asString(), u"Tarte fine"_s);
        card.window.reset();
        // Destroying the window cancels the edit: the old description comes back, and INGREDIENTS
        // is null again, as it was before.
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Browse);
        QCOMPARE(card.field(u"DESCRIPTION"_s).asString(), u"Tarte"_s);
        QVERIFY(card.field(u"INGREDIENTS"_s).isNull());
    }

    // The card prints the recipe as the window shows it, texts and ratings not posted yet
    // included; the row stays in edit state, and the rating boxes still name the recipe's
    // ratings although the report searched their lookups.
    void printingShowsTheRecordAsTheWindowShowsIt()
    {
        // Ratings 3 and 4 are set straight on the record, not through the boxes, and the preview
        // must name them "Bonne" and "Moyenne".
        Card card;
        card.field(u"QUALITE"_s).setValue(3);
        card.field(u"DIFFICULTE"_s).setValue(4);
        writeParagraphs(card.ingredients(), u"Sel"_s);
        PreviewAnswer preview;
        card.click(u"MyButton1"_s);
        QVERIFY(preview.answered());
        for (const QString &text :
            {u"Fiche Recette"_s, u"Tarte"_s, u"Sel"_s, u"Bonne"_s, u"Moyenne"_s})
            QVERIFY2(preview.texts().contains(text), qPrintable(text));
        // The text in the editor is handed to the field for the print, without a post, and the
        // record stays in Edit state.
        QCOMPARE(textOf(card.field(u"INGREDIENTS"_s).asBytes()), u"Sel"_s);
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Edit);
        QCOMPARE(
            card.find<dbwidgets::DBLookupComboBox>(u"DBLookupComboBox1"_s)->text(), u"Bonne"_s);
        QCOMPARE(
            card.find<dbwidgets::DBLookupComboBox>(u"DBLookupComboBox2"_s)->text(), u"Moyenne"_s);
        // The preview took the activation; this platform has no window manager to give it back.
        QApplication::setActiveWindow(card.window.get());
        QTRY_COMPARE(QApplication::focusWidget(), card.ingredients());
    }

    // A word selected with the mouse and formatted from the toolbar stays selected and takes the
    // format; back in the text, Ctrl+Z takes the format back. Working the toolbar takes the
    // focus from the text, which hands its content to the record and must not be read back.
    void theToolbarFormatsTheWordSelectedWithTheMouse_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("undos");
        // Typing the size "14" applies 1 and then 14, one format step per character, so it takes
        // two undos to come back.
        QTest::newRow("colour list") << "ColorButton1"
                                     << "Red" << 1;
        QTest::newRow("typeface list") << "FontName1"
                                       << "Comic Sans MS" << 1;
        QTest::newRow("size box") << "FontSize1"
                                  << "14" << 2; // 1 point, then 14
    }
    void theToolbarFormatsTheWordSelectedWithTheMouse()
    {
        QFETCH(QString, control);
        QFETCH(QString, choice);
        QFETCH(int, undos);
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Sucre glace"_s);
        // The editor's content before formatting, compared at the end against what the undos
        // leave.
        const QByteArray unformatted = editor->streamOut();
        // Offset 8 lies inside "glace" in "Sucre glace", so the double click selects that word.
        doubleClickWord(editor, 8);
        QCOMPARE(editor->textCursor().selectedText(), u"glace"_s);

        // The colour and typeface controls are combo boxes; the size is a line edit, selected
        // whole with Ctrl+A before the new size is typed.
        if (auto *list = card.window->findChild<QComboBox *>(control)) {
            chooseWithTheMouse(list, choice);
        } else {
            auto *size = card.find<QLineEdit>(control);
            QTest::mouseClick(size, Qt::LeftButton);
            QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size, choice);
        }
        // The toolbar now has the focus, and the editor must keep its selection through the loss
        // of focus.
        QVERIFY(!editor->hasFocus());
        QCOMPARE(editor->textCursor().selectedText(), u"glace"_s);
        const CharacterFormat chosen = editor->characterFormat();
        if (control == u"ColorButton1")
            QCOMPARE(chosen.colour, QColor(Qt::red));
        else if (control == u"FontName1")
            QCOMPARE(chosen.typeface, choice);
        else
            QCOMPARE(chosen.pointSize, choice.toInt());
        QVERIFY(editor->streamOut() != unformatted);

        // Clicking back into the text must neither reload it from the record nor clear its undo
        // steps.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(editor->hasFocus());
        for (int undo = 0; undo < undos; ++undo)
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->streamOut(), unformatted);
    }

    // Each page has its own ruler and text. Dragging the FirstInd marker, pressed at x 45 and
    // released at x 5, while the preparation page is shown sets that text's first-line indent to
    // 30 * 20 and leaves the ingredients at 0.
    void eachRulerSetsItsOwnPagesText()
    {
        Card card;
        writeParagraphs(card.ingredients(), u"Sucre"_s);
        card.click(u"BtnPreparation"_s);
        writeParagraphs(card.preparation(), u"Mélanger"_s);
        auto *marker = card.find<editor::RulerMarker>(u"FirstInd"_s);
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(5 + 40, 4));
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(5, 4));
        QCOMPARE(card.preparation()->paragraphFormat().firstLineIndent, 30 * 20);
        QCOMPARE(card.ingredients()->paragraphFormat().firstLineIndent, 0);
    }

    // A text page picked by its tab after the illustration shows its own text's attributes,
    // and the text commands act on that text.
    void aPageShowsItsOwnTextsAttributes()
    {
        // The ingredients are made italic and the caret is put at offset 1, inside the italic
        // word, before moving through the other two pages.
        Card card;
        controls::TMyRichEdit *ingredients = card.ingredients();
        writeParagraphs(ingredients, u"Penché"_s);
        ingredients->setSelection(0, 6);
        CharacterFormat italic;
        italic.italic = true;
        ingredients->setCharacterFormat(italic);
        ingredients->setSelection(1, 0);
        card.click(u"BtnPreparation"_s);
        writeParagraphs(card.preparation(), u"Droit"_s);
        card.click(u"BtnIllustration"_s);

        auto *tabs = card.find<QTabWidget>(u"PgeControl"_s)->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        QCOMPARE(card.find<QTabWidget>(u"PgeControl"_s)->currentIndex(), 0);
        // The controls named with a trailing 1 belong to the ingredients page and the others to
        // the preparation page, so each tab is checked against its own toolbar.
        QVERIFY(card.find<QToolButton>(u"ItalicButton1"_s)->isChecked());
        // The new command acts only on the page shown, so the preparation text "Droit" survives
        // it.
        card.action(u"FileNewCmd"_s)->trigger();
        QCOMPARE(ingredients->toPlainText(), QString());

        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(card.find<QTabWidget>(u"PgeControl"_s)->currentIndex(), 1);
        QVERIFY(!card.find<QToolButton>(u"ItalicButton"_s)->isChecked());
        QCOMPARE(card.preparation()->toPlainText(), u"Droit"_s);
    }

    // What is typed first in a new recipe's text is kept in the default format, exactly: the
    // record holds it, and the card prints it, as MS Sans Serif, bold, navy, 8 points.
    void theFirstCharactersTypedTakeTheDefaultFormat()
    {
        Card card(Card::Recipe::New);
        card.click(u"BtnPreparation"_s);
        writeParagraphs(card.preparation(), u"Bonjour"_s);
        // updateRecord hands the editor's content to the field without posting, so the stored
        // format can be read back.
        card.recipes().updateRecord();
        QTextDocument stored;
        // readRtf returns false when it reads the content; position 1 then gives the format of the
        // first character typed.
        QVERIFY(!richtext::readRtf(card.field(u"PREPARATION"_s).asBytes(), stored));
        QTextCursor typed(&stored);
        typed.setPosition(1);
        const QTextCharFormat format = typed.charFormat();
        QCOMPARE(format.fontFamilies().toStringList().value(0), u"MS Sans Serif"_s);
        QCOMPARE(format.fontPointSize(), 8.0);
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        QCOMPARE(format.fontItalic(), false);
        QCOMPARE(format.foreground().color(), QColor(0x00, 0x00, 0x80));
    }

    // "&Nouveau" empties the text, and what is typed next takes the default format, whatever the
    // caret stood in.
    void fileNewStartsAgainInTheDefaultFormat()
    {
        // The whole word is given another typeface, colour and weight, and the caret is left at
        // its end, where new typing would carry that format.
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Titre"_s);
        editor->setSelection(0, 5);
        CharacterFormat title;
        title.typeface = u"Comic Sans MS"_s;
        title.colour = QColor(Qt::red);
        title.bold = false;
        editor->setCharacterFormat(title);
        editor->setSelection(5, 0);
        card.action(u"FileNewCmd"_s)->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        Card::type(editor, u"Sel"_s);
        editor->setSelection(0, 3);
        const CharacterFormat typed = editor->characterFormat();
        QCOMPARE(typed.typeface, u"MS Sans Serif"_s);
        QCOMPARE(typed.pointSize, 8);
        QCOMPARE(typed.bold, true);
        QCOMPARE(typed.colour, QColor(0x00, 0x00, 0x80));
    }

    // The long part of a hint goes to the status bar of the page in use, the short one is the
    // tooltip; leaving the control brings the panels back.
    void hintsShowInTheStatusBarOfThePageInUse_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("statusBar");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("shown");
        // The ingredients page's controls report to StatusBar1 and the preparation page's to
        // StatusBar. For the font name, the short tooltip differs from the long status text; for
        // the others both texts are the same.
        QTest::newRow("font name") << "FontName1"
                                   << "StatusBar1"
                                   << "Nom de fonte"
                                   << "Sélectionner le nom de la fonte";
        QTest::newRow("bold") << "BoldButton"
                              << "StatusBar"
                              << "Gras"
                              << "Gras";
        QTest::newRow("new, preparation") << "NewButton"
                                          << "StatusBar"
                                          << "Nouveau ou remise à blanc des notes existantes"
                                          << "Nouveau ou remise à blanc des notes existantes";
        QTest::newRow("page button") << "BtnIllustration"
                                     << "StatusBar1"
                                     << "Voir la page Illustration"
                                     << "Voir la page Illustration";
    }
    void hintsShowInTheStatusBarOfThePageInUse()
    {
        QFETCH(QString, control);
        QFETCH(QString, statusBar);
        QFETCH(QString, tooltip);
        QFETCH(QString, shown);
        Card card;
        // Rows for the preparation page's status bar switch to that page first.
        if (statusBar == u"StatusBar")
            card.click(u"BtnPreparation"_s);
        auto *widget = card.find<QWidget>(control);
        auto *bar = card.find<controls::HintStatusBar>(statusBar);
        QCOMPARE(widget->toolTip(), tooltip);
        // Enter and Leave are sent straight to the control instead of moving the mouse, so the
        // hint shows no matter where the pointer stands.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(widget, &enter);
        QCOMPARE(bar->currentMessage(), shown);
        QVERIFY(bar->showsHint());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
        QVERIFY(!bar->showsHint());
    }

    void editCommandsAreGreyedWhenTheyCannotRun()
    {
        // Emptying the clipboard first keeps Paste disabled at the start.
        QGuiApplication::clipboard()->clear();
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        editor->setFocus();
        QVERIFY(!card.action(u"EditCutCmd"_s)->isEnabled());
        QVERIFY(!card.action(u"EditCopyCmd"_s)->isEnabled());
        QVERIFY(!card.action(u"EditPasteCmd"_s)->isEnabled());
        QVERIFY(!card.action(u"EditUndoCmd"_s)->isEnabled());
        // Typing enables Undo, a selection enables Cut and Copy, and copying fills the clipboard,
        // which enables Paste.
        Card::type(editor, u"Sel"_s);
        QVERIFY(card.action(u"EditUndoCmd"_s)->isEnabled());
        editor->setSelection(0, 3);
        QVERIFY(card.action(u"EditCutCmd"_s)->isEnabled());
        QVERIFY(card.action(u"EditCopyCmd"_s)->isEnabled());
        card.action(u"EditCopyCmd"_s)->trigger();
        QVERIFY(card.action(u"EditPasteCmd"_s)->isEnabled());
        QVERIFY(card.action(u"FileNewCmd"_s)->isEnabled());
    }

    // The actions have the first claim on their keys on every page; a disabled one leaves the
    // key to the focused control.
    void shortcutsGoToTheEnabledActionsFirst()
    {
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Beurre"_s);
        editor->setSelection(0, 6);
        QSignalSpy copies(card.action(u"EditCopyCmd"_s), &QAction::triggered);
        QSignalSpy pastes(card.action(u"EditPasteCmd"_s), &QAction::triggered);
        QSignalSpy undos(card.action(u"EditUndoCmd"_s), &QAction::triggered);
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 1);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pastes.size(), 1);
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undos.size(), 1);

        // On the illustration page the keys still act on the text, out of sight.
        card.click(u"BtnIllustration"_s);
        editor->setSelection(0, 6);
        QTest::keyClick(card.window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 2);

        // With an empty selection Copy is disabled, so Ctrl+C no longer triggers it and the count
        // stays at 2.
        editor->setSelection(0, 0);
        QTest::keyClick(card.window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copies.size(), 2);
    }

    void saveThenOpenGivesBackTheSameText()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"notes.txt"_s);
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Sucre glace"_s);
        editor->setSelection(0, 5);
        CharacterFormat format;
        format.typeface = u"Comic Sans MS"_s;
        format.colour = QColor(Qt::red);
        format.italic = true;
        editor->setCharacterFormat(format);
        // Snapshot of the formatted text, which the reopened file must reproduce byte for byte.
        const QByteArray saved = editor->streamOut();
        {
            FileDialogAnswer answer(fileName);
            card.action(u"FileSaveCmd"_s)->trigger();
            QVERIFY(answer.answered());
        }
        // The saved file is RTF, not plain text.
        QVERIFY(fileContent(fileName).startsWith("{\\rtf"));
        card.action(u"FileNewCmd"_s)->trigger();
        QCOMPARE(editor->toPlainText(), QString());
        {
            FileDialogAnswer answer(fileName);
            card.action(u"FileOpenCmd"_s)->trigger();
            QVERIFY(answer.answered());
        }
        QCOMPARE(editor->streamOut(), saved);
        editor->setSelection(0, 5);
        QCOMPARE(editor->characterFormat().typeface, u"Comic Sans MS"_s);
        QCOMPARE(editor->characterFormat().italic, true);
    }

    // Read as plain text, written into the record at the next write; Annuler drops it.
    void aPlainTextFileLoadsAsText()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"courses.TXT"_s);
        // CRLF line ends come back as "\n" in the editor.
        writeFile(fileName, "Première ligne\r\nDeuxième ligne\r\n");
        Card card;
        {
            FileDialogAnswer answer(fileName);
            card.action(u"FileOpenCmd"_s)->trigger();
            QVERIFY(answer.answered());
        }
        QCOMPARE(card.ingredients()->toPlainText(), u"Première ligne\nDeuxième ligne\n"_s);
        // The dialog took the activation; this platform has no window manager to give it back.
        QApplication::setActiveWindow(card.window.get());
        QTRY_COMPARE(QApplication::focusWidget(), card.ingredients());
        {
            // Printing hands the loaded text to the field, which textOf then reads back. Annuler
            // followed by destroying the window leaves the field null again.
            PreviewAnswer preview;
            card.click(u"MyButton1"_s);
            QVERIFY(preview.answered());
        }
        QCOMPARE(
            textOf(card.field(u"INGREDIENTS"_s).asBytes()), u"Première ligne\nDeuxième ligne\n"_s);
        card.click(u"Btnannuler"_s);
        card.window.reset();
        QVERIFY(card.field(u"INGREDIENTS"_s).isNull());
    }

    // A file that cannot be read leaves the text emptied; one too large for a recipe is refused
    // before anything changes; bytes that are no text load as the text they make.
    void filesThatAreNoRecipeText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // An absent file gives an open error and leaves the editor empty. A 33 MiB file gets a
        // message that it is too large, and the editor keeps "Sucre". Binary bytes give no message
        // and load as text starting with \x1\x2\x3.
        QTest::newRow("absent") << "absent"
                                << "Cannot open file \"%1\". "
                                << "";
        QTest::newRow("too large") << "large"
                                   << "Le fichier « %1 » est trop grand"
                                   << "Sucre";
        QTest::newRow("binary") << "binary"
                                << ""
                                << "\x1\x2\x3";
    }
    void filesThatAreNoRecipeText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QTemporaryDir folder;
        // The file for "absent" is never written, so opening it fails.
        const QString fileName = folder.filePath(kind + u".txt"_s);
        if (kind == u"large") {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing creates the 33 MiB file without writing any content into it.
            QVERIFY(file.resize(33 * 1024 * 1024));
        } else if (kind == u"binary") {
            writeFile(fileName, QByteArray("\x01\x02\x03\x00\xff", 5));
        }
        Card card;
        writeParagraphs(card.ingredients(), u"Sucre"_s);
        MessageBoxWatcher boxes;
        FileDialogAnswer answer(fileName);
        card.action(u"FileOpenCmd"_s)->trigger();
        QVERIFY(answer.answered());
        if (message.isEmpty()) {
            QVERIFY(boxes.texts().isEmpty());
            QVERIFY2(card.ingredients()->toPlainText().startsWith(text),
                qPrintable(card.ingredients()->toPlainText()));
        } else {
            QCOMPARE(boxes.texts().size(), 1);
            // Only the start of the message is compared, with the file name filled in, so any text
            // after it may vary.
            QVERIFY2(boxes.texts().constFirst().startsWith(message.arg(fileName)),
                qPrintable(boxes.texts().constFirst()));
            QCOMPARE(card.ingredients()->toPlainText(), text);
        }
    }

    void theOverwriteQuestionDecides_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("yes") << "&Yes" << true;
        QTest::newRow("no") << "&No" << false;
        QTest::newRow("cancel") << "Cancel" << false;
    }
    void theOverwriteQuestionDecides()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"notes.txt"_s);
        writeFile(fileName, "ancien");
        Card card;
        writeParagraphs(card.ingredients(), u"Nouveau"_s);
        QString question;
        QString caption;
        // The save dialog is answered with a file that already exists, so the card's own overwrite
        // question follows.
        FileDialogAnswer dialog(fileName);
        DialogAnswer<QMessageBox> confirm([&](QMessageBox &box) {
            question = box.text();
            caption = box.windowTitle();
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == answer)
                    button->click();
            }
        });
        card.action(u"FileSaveAsCmd"_s)->trigger();
        // The question may come after the dialog has returned, so the check polls. Only "&Yes"
        // replaces "ancien"; "&No" and "Cancel" leave the file as it was.
        QTRY_VERIFY(confirm.answered());
        QCOMPARE(caption, u"Confirm"_s);
        QCOMPARE(question, u"OK pour écraser %1"_s.arg(fileName));
        QCOMPARE(fileContent(fileName) != "ancien", replaced);
    }

    void theDialogsShowTextFilesInAnyLetterCase()
    {
        QTemporaryDir folder;
        for (const QString &name : {u"notes.txt"_s, u"RECETTE.TXT"_s, u"image.jpg"_s})
            writeFile(folder.filePath(name), "x");
        Card card;
        // Only the two text files pass the first filter, whatever their letter case; the jpg is
        // hidden.
        DialogView view(folder.path(), 2);
        card.action(u"FileOpenCmd"_s)->trigger();
        QVERIFY(view.answered());
        QCOMPARE(view.shown, (QStringList{u"RECETTE.TXT"_s, u"notes.txt"_s}));
        QCOMPARE(view.suffix, u"txt"_s);
    }

    void droppedFilesLoadTheFirstOnly()
    {
        QTemporaryDir folder;
        QList<QUrl> urls;
        for (const QString &name : {u"un.txt"_s, u"deux.txt"_s, u"trois.txt"_s}) {
            writeFile(folder.filePath(name), name.toUtf8());
            urls.append(QUrl::fromLocalFile(folder.filePath(name)));
        }
        Card card;
        QMimeData files;
        files.setUrls(urls);
        QWidget *target = card.ingredients()->viewport();
        // The viewport must accept the drag before the drop is sent. Of three dropped files only
        // "un.txt" loads, its content being its own name.
        QDragEnterEvent enter(
            QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QCOMPARE(card.ingredients()->toPlainText(), u"un.txt"_s);
    }

    // The buttons have the first claim on their letters: Alt+I prints, and never shows the
    // illustration page, whose tab carries the letter too.
    void altLettersGoToTheButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("Alt+L") << int(Qt::Key_L) << "PgeIllustration";
        QTest::newRow("Alt+P") << int(Qt::Key_P) << "PgePreparation";
        QTest::newRow("Alt+I") << int(Qt::Key_I) << "PgeIngredients";
    }
    void altLettersGoToTheButtons()
    {
        QFETCH(int, key);
        QFETCH(QString, page);
        Card card;
        QSignalSpy prints(
            card.find<controls::TMyControl>(u"MyButton1"_s), &controls::TMyControl::clicked);
        // The preview answer is armed only when a print is expected.
        std::optional<PreviewAnswer> preview;
        if (key == Qt::Key_I)
            preview.emplace();
        QTest::keyClick(
            card.find<dbwidgets::DBEdit>(u"DBDescription"_s), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(card.find<QTabWidget>(u"PgeControl"_s)->currentWidget()->objectName(), page);
        QCOMPARE(prints.size(), key == Qt::Key_I ? 1 : 0);
        QCOMPARE(preview && preview->answered(), key == Qt::Key_I);
    }

    // The illustration page.

    void nouveauEmptiesTheIllustrationOfTheRecipeBeingWritten_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Annuler") << "Btnannuler" << true;
        QTest::newRow("Ok") << "BtnOk" << false;
    }
    void nouveauEmptiesTheIllustrationOfTheRecipeBeingWritten()
    {
        QFETCH(QString, button);
        QFETCH(bool, kept);
        const QByteArray jpeg = jpegOf(QSize(8, 8));
        Card card;
        card.field(u"IMAGE"_s).setValue(jpeg);
        // Posting and editing again puts the picture into the stored record, so the clearing
        // afterwards is an unposted change.
        card.recipes().post();
        card.recipes().edit();
        // The command empties both the IMAGE field and the picture shown.
        card.action(u"MenuItem2"_s)->trigger();
        QVERIFY(card.field(u"IMAGE"_s).isNull());
        QVERIFY(card.find<controls::TMyDBImage>(u"MyDBImage"_s)->picture().isEmpty());
        card.click(button);
        card.window.reset();
        // The record is located again after the window is gone, so IMAGE is read from the recipe
        // itself: Annuler keeps the stored picture, and OK posts it empty.
        QVERIFY(card.recipes().locate(u"DESCRIPTION"_s, u"Tarte"_s));
        QCOMPARE(card.field(u"IMAGE"_s).asBytes(), kept ? jpeg : QByteArray());
    }

    // On the illustration page the edit keys stay the text's: they leave the picture alone.
    void theKeysLeaveTheIllustrationAlone()
    {
        // The picture is set on the record, and Ctrl+X sent to the window on the illustration page
        // must leave its bytes unchanged.
        const QByteArray jpeg = jpegOf(QSize(20, 10));
        Card card;
        card.field(u"IMAGE"_s).setValue(jpeg);
        card.click(u"BtnIllustration"_s);
        QTest::keyClick(card.window.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(card.field(u"IMAGE"_s).asBytes(), jpeg);
    }

    // The illustration page's print button prints the recipe, as the window's own button does.
    void theIllustrationPagePrintsTheRecipe()
    {
        Card card;
        card.click(u"BtnIllustration"_s);
        PreviewAnswer preview;
        // Printing from this page leaves the record in Edit state.
        QTest::mouseClick(card.find<QToolButton>(u"ToolButton7"_s), Qt::LeftButton);
        QVERIFY(preview.answered());
        QVERIFY(preview.texts().contains(u"Tarte"_s));
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Edit);
    }

    // Nothing typed is lost by a slip of the mouse: the close box asks first when the recipe was
    // changed, and closes at once when it was not. "&Annuler" and Alt+X drop the changes at once.
    // Escape belongs to the fields, where it takes the typing back, and never closes the card.
    void closingAsksBeforeDroppingChanges_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("answer"); // the button of the question; none asked when empty
        QTest::addColumn<bool>("closes");
        // The close box asks only when the text changed, and "&Non" keeps the card open. Annuler
        // and Alt+X close with no question. Escape never closes.
        QTest::newRow("close box, unchanged") << "close box" << false << "" << true;
        QTest::newRow("close box, changed, Oui") << "close box" << true << "&Oui" << true;
        QTest::newRow("close box, changed, Non") << "close box" << true << "&Non" << false;
        QTest::newRow("Annuler, changed") << "Btnannuler" << true << "" << true;
        QTest::newRow("Alt+X, changed") << "Alt+X" << true << "" << true;
        QTest::newRow("Escape, changed") << "Escape" << true << "" << false;
    }
    void closingAsksBeforeDroppingChanges()
    {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        // Clicking into the text gives it the focus, so the typing lands there.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        if (changed)
            Card::type(editor, u"Farine"_s); // still in the text, not yet in the record

        QString question;
        // A question is answered only for rows that expect one; in the other rows the watcher must
        // collect no message box at all.
        std::optional<DialogAnswer<QMessageBox>> asked;
        if (!answer.isEmpty()) {
            asked.emplace([&](QMessageBox &box) {
                question = box.text();
                for (QAbstractButton *button : box.buttons()) {
                    if (button->text() == answer)
                        button->click();
                }
            });
        }
        MessageBoxWatcher boxes;
        if (how == u"close box")
            pressCloseBox(card.window.get());
        else if (how == u"Alt+X")
            QTest::keyClick(editor, Qt::Key_X, Qt::AltModifier);
        else if (how == u"Escape")
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            card.click(how);

        if (asked) {
            QTRY_VERIFY(asked->answered());
            QCOMPARE(question, u"Abandonner les modifications de cette recette ?"_s);
        } else {
            QCOMPARE(boxes.texts(), QStringList());
        }
        QCOMPARE(card.window->isVisible(), !closes);
        // Every row leaves the record in Edit state: closing neither posts nor cancels it. Only
        // destroying the window cancels the edit and leaves INGREDIENTS null.
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Edit);
        if (closes) {
            QCOMPARE(card.window->result(), int(QDialog::Rejected));
            card.window.reset();
            QVERIFY(card.field(u"INGREDIENTS"_s).isNull());
        } else if (how != u"Escape") {
            QCOMPARE(editor->toPlainText(), u"Farine"_s);
        }
    }

    // The edit keys typed in a short field are that field's: they cut, copy, paste and undo
    // there, and leave the text of the page alone.
    void theEditKeysInAShortFieldActOnIt_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("description") << "DBDescription";
        QTest::newRow("calories") << "DBEdit1";
        QTest::newRow("typeface") << "FontName1";
        QTest::newRow("size") << "FontSize1";
    }
    void theEditKeysInAShortFieldActOnIt()
    {
        QFETCH(QString, box);
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Beurre"_s);
        editor->setSelection(0, 6);
        QList<QSignalSpy *> commands;
        for (const QString &name :
            {u"EditCutCmd"_s, u"EditCopyCmd"_s, u"EditPasteCmd"_s, u"EditUndoCmd"_s})
            commands.append(new QSignalSpy(card.action(name), &QAction::triggered));
        const auto freeSpies = qScopeGuard([&commands] { qDeleteAll(commands); });

        QWidget *control = card.find<QWidget>(box);
        // The click at x 8, halfway down, lands inside the field's editable part.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        QTRY_COMPARE(QApplication::focusWidget(), control);
        // Select all, type "12", copy, paste at the end to get "1212", undo back to "12", then cut
        // everything; every step must act on this field alone.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, u"12"_s);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"12"_s);
        QTest::keyClick(control, Qt::Key_End);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        // The typeface box is a combo box and has no QLineEdit to cast to, so its current text is
        // read instead.
        const auto shown = [control] {
            auto *line = qobject_cast<QLineEdit *>(control);
            return line ? line->text() : qobject_cast<QComboBox *>(control)->currentText();
        };
        QCOMPARE(shown(), u"1212"_s);
        QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown(), u"12"_s);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(shown(), QString());

        // None of the card's four edit actions may have fired, and the ingredients text keeps both
        // its content and its selection.
        for (const QSignalSpy *command : std::as_const(commands))
            QCOMPARE(command->size(), 0);
        QCOMPARE(editor->toPlainText(), u"Beurre"_s);
        QCOMPARE(editor->textCursor().selectedText(), u"Beurre"_s);
    }

    // The field that has the focus is printed as it shows, though no focus move has handed it to
    // the record yet; the text keeps its selection through the print.
    void printingTakesWhatTheFocusedFieldShows_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        QTest::newRow("description") << "DBDescription"
                                     << " fine"
                                     << "Tarte fine";
        QTest::newRow("calories") << "DBEdit1"
                                  << "250 kcal"
                                  << "250 kcal";
    }
    void printingTakesWhatTheFocusedFieldShows()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        Card card;
        controls::TMyRichEdit *editor = card.ingredients();
        writeParagraphs(editor, u"Sel fin"_s);
        // Offset 5 lies in "fin" of "Sel fin", which the double click selects and which the print
        // must not clear.
        doubleClickWord(editor, 5);
        auto *field = card.find<dbwidgets::DBEdit>(box);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_End);
        Card::type(field, typed);

        PreviewAnswer preview;
        card.click(u"MyButton1"_s);
        QVERIFY(preview.answered());
        // On failure the message lists every text the preview showed.
        QVERIFY2(preview.texts().contains(printed), qPrintable(preview.texts().join(u" | ")));
        QVERIFY(preview.texts().contains(u"Sel fin"_s));
        QCOMPARE(card.recipes().state(), dataset::DatasetState::Edit);
        QCOMPARE(editor->textCursor().selectedText(), u"fin"_s);
    }

    // Both days in the system's short format, as the printed card shows them.
    void theDaysShowInTheSystemsShortFormat()
    {
        // The default locale is saved and restored by the scope guard even if a check fails.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        Card card(Card::Recipe::New);
        // US short format is month/day/two-digit year, so 2 January 2020 shows as "1/2/20" in both
        // date fields.
        QCOMPARE(card.find<dbwidgets::DBEdit>(u"DBEdit2"_s)->text(), u"1/2/20"_s);
        QCOMPARE(card.find<dbwidgets::DBEdit>(u"DBEdit3"_s)->text(), u"1/2/20"_s);
    }

    // The toolbar of the page the card opens on shows the attributes at that page's own caret.
    void theIngredientsToolbarShowsItsCaretAtOpening()
    {
        // The RTF makes "Sel" Comic Sans MS, size 24 half-points, which is 12 points, colour table
        // entry 1 (pure red) and bold. The toolbar must show those four attributes for the caret
        // at opening.
        Card card(Card::Recipe::Tarte,
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Comic Sans MS;}}{\\colortbl;\\red255\\green0\\blue0;}"
            "\\f0\\fs24\\cf1\\b Sel\\par}");
        QCOMPARE(card.find<QComboBox>(u"FontName1"_s)->currentText(), u"Comic Sans MS"_s);
        QCOMPARE(card.find<QLineEdit>(u"FontSize1"_s)->text(), u"12"_s);
        QCOMPARE(card.find<editor::ColourBox>(u"ColorButton1"_s)->currentText(), u"Red"_s);
        QVERIFY(card.find<QToolButton>(u"BoldButton1"_s)->isChecked());
    }
};

// This executable runs under the program's own app::Application instead of the guarded one.
CUISINOTTE_GUI_TEST_MAIN(app::Application, TestFicheRecettes)

#include "tst_fichetrecettes.moc"
