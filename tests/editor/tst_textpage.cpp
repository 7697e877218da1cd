/*
 * Drives the formatting toolbar, ruler and status bar of a rich-text recipe page over its editor,
 * with a memory dataset holding the INGREDIENTS memo. It checks both directions: moving the caret
 * sets the controls without touching the text, and using a control changes the format of the
 * selection or paragraph. Page builds the dataset, data source and page, shows the page and makes
 * it the active window so that keystrokes and clicks reach it. Tests write paragraphs separated by
 * \r, set formats through CharacterFormat and ParagraphFormat, then find controls by object name
 * and compare what they show or what the editor reports.
 */
#include "editor/TextPage.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "UserInput.h"

#include "controls/HintStatusBar.h"
#include "controls/MyRichEdit.h"
#include "dataset/MemoryDataset.h"
#include "editor/ColourBox.h"
#include "editor/IndentRuler.h"
#include "guard/GuardedApplication.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using richedit::CharacterFormat;
using richedit::Numbering;
using richedit::ParagraphAlignment;
using richedit::ParagraphFormat;

namespace {

/// The ingredients page alone, shown and active, on a new recipe kept in memory, as the recipe
/// card's caller hands it over.
struct Page
{
    // The field is added before open and a record appended, so the editor has a record being
    // edited to write into; setActiveWindow lets the tests' key clicks reach focused controls.
    Page()
    {
        recipes.addField(u"INGREDIENTS"_s, dataset::FieldKind::Memo);
        source.setDataset(&recipes);
        recipes.open();
        recipes.append();
        page.resize(721, 336);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::setActiveWindow(&page);
    }

    // Finds a child of the given type by object name; a missing or differently typed one ends the
    // run with qFatal.
    template <class Control> Control *find(const QString &name) const
    {
        auto *control = page.findChild<Control *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    controls::TMyRichEdit *editor() const { return page.editor(); }

    dataset::MemoryDataset recipes;
    dataset::DataSource source;
    // Built last, from the data source declared above it, and so destroyed first.
    editor::TextPage page{editor::FormattingToolBar::Page::Ingredients, &source};
};

} // namespace

class TestTextPage : public QObject
{
    Q_OBJECT

private slots:
    void theToolbarFollowsTheCaretAndChangesNothing()
    {
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Simple\rGras rouge"_s);
        // Selects from offset 7, past "Simple" and its \r, for 10 characters: the whole of "Gras
        // rouge".
        editor->setSelection(7, 10);
        CharacterFormat character;
        character.bold = true;
        character.colour = QColor(Qt::red);
        character.pointSize = 12;
        editor->setCharacterFormat(character);
        ParagraphFormat paragraph;
        paragraph.alignment = ParagraphAlignment::Center;
        paragraph.numbering = Numbering::Bullets;
        editor->setParagraphFormat(paragraph);
        // The format is reset so the second call carries only the indents; the alignment and
        // bullets set before must survive it, as the checks below show.
        paragraph = {};
        // Indents are in twentieths of a point, so 200 is 10 points.
        paragraph.firstLineIndent = 200;
        paragraph.leftIndent = 200;
        editor->setParagraphFormat(paragraph);
        editor->setSelection(0, 0);

        // The content is taken with the caret away from the formatted line, and then the caret
        // moves into it: the toolbar must follow with no textChanged signal and no change to the
        // streamed content.
        const QByteArray before = editor->streamOut();
        QSignalSpy changes(editor, &QTextEdit::textChanged);
        editor->setSelection(9, 0);
        QVERIFY(page.find<QToolButton>(u"BoldButton1"_s)->isChecked());
        QVERIFY(!page.find<QToolButton>(u"ItalicButton1"_s)->isChecked());
        QVERIFY(!page.find<QToolButton>(u"UnderlineButton1"_s)->isChecked());
        QCOMPARE(page.find<editor::ColourBox>(u"ColorButton1"_s)->currentText(), u"Red"_s);
        QCOMPARE(page.find<QLineEdit>(u"FontSize1"_s)->text(), u"12"_s);
        QVERIFY(page.find<QToolButton>(u"CenterAlign1"_s)->isChecked());
        QVERIFY(!page.find<QToolButton>(u"LeftAlign1"_s)->isChecked());
        QVERIFY(page.find<QToolButton>(u"BulletsButton1"_s)->isChecked());
        // 10 points from the left, the following lines 10 more: trunc(10 × 4 ÷ 3) − 4 + 6.
        QCOMPARE(page.find<editor::RulerMarker>(u"FirstInd1"_s)->x(), 15);
        // The left marker stands at the first-line indent plus the left one, 20 points: trunc(20 ×
        // 4 ÷ 3) − 4 + 6 = 28.
        QCOMPARE(page.find<editor::RulerMarker>(u"LeftInd1"_s)->x(), 28);
        QCOMPARE(page.find<editor::RulerMarker>(u"RightInd1"_s)->x(), 705);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(editor->streamOut(), before);
    }

    void theSizeBoxSizesTheSelectionAtEveryKeystroke()
    {
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre"_s);
        editor->setSelection(0, 5);
        auto *size = page.find<QLineEdit>(u"FontSize1"_s);
        size->setFocus();
        size->selectAll();
        // Every keystroke applies the box's text at once. Emptied, the selection reads 8 points;
        // typing 1 gives 1, then 4 gives 14; emptied again, the size stays 14.
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(editor->characterFormat().pointSize, 8);
        QTest::keyClick(size, Qt::Key_1);
        QCOMPARE(editor->characterFormat().pointSize, 1);
        QTest::keyClick(size, Qt::Key_4);
        QCOMPARE(editor->characterFormat().pointSize, 14);
        size->selectAll();
        QTest::keyClick(size, Qt::Key_Backspace);
        QCOMPARE(editor->characterFormat().pointSize, 14);

        // A letter is refused with a message box, which the watcher collects, and the size is left
        // unchanged.
        MessageBoxWatcher boxes;
        QTest::keyClick(size, Qt::Key_A);
        QCOMPARE(boxes.texts(), QStringList{u"'a' is not a valid integer value"_s});
        QCOMPARE(editor->characterFormat().pointSize, 14);
    }

    // A typeface is taken with the colour the list shows.
    void aTypefaceComesWithTheColourShown()
    {
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre"_s);
        editor->setSelection(0, 5);
        auto *colours = page.find<editor::ColourBox>(u"ColorButton1"_s);
        {
            // The blocker keeps the colour box from recolouring the selection, so it only shows
            // green, and the typeface chosen next carries that colour.
            const QSignalBlocker quiet(colours);
            colours->setColour(QColor(0x00, 0x80, 0x00));
        }
        auto *names = page.find<QComboBox>(u"FontName1"_s);
        chooseWithTheMouse(names, u"Comic Sans MS"_s);
        QCOMPARE(editor->characterFormat().typeface, u"Comic Sans MS"_s);
        QCOMPARE(editor->characterFormat().colour, QColor(0x00, 0x80, 0x00));

        // A name typed that is no entry of the list changes nothing, Enter included, and does
        // not become an entry.
        const int entries = names->count();
        // Ctrl+A selects the box's edit text, so the typed name replaces it.
        QTest::keyClick(names, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(names, u"Pas une fonte"_s);
        QTest::keyClick(names, Qt::Key_Return);
        QCOMPARE(editor->characterFormat().typeface, u"Comic Sans MS"_s);
        // By default an editable QComboBox adds typed text as a new entry on Enter; the count
        // checks that this page's box does not.
        QCOMPARE(names->count(), entries);
    }

    void bulletsComeWithRoomAndGoWithIt()
    {
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre"_s);
        auto *bullets = page.find<QToolButton>(u"BulletsButton1"_s);
        QTest::mouseClick(bullets, Qt::LeftButton);
        QCOMPARE(editor->paragraphFormat().numbering, Numbering::Bullets);
        // The value is in twentieths of a point: bullets bring a 10-point left indent, and taking
        // them off brings it back to 0.
        QCOMPARE(editor->paragraphFormat().leftIndent, 200);
        QTest::mouseClick(bullets, Qt::LeftButton);
        QCOMPARE(editor->paragraphFormat().numbering, Numbering::None);
        QCOMPARE(editor->paragraphFormat().leftIndent, 0);
    }

    // The worked values: a marker dropped where it stands gives back its indent; the first-line
    // marker dragged 20 pixels from 0 makes 15 points, the following lines staying put.
    void theRulerSetsTheIndentsWhereTheMarkersAreDropped_data()
    {
        // shownAt follows the formula given in theToolbarFollowsTheCaretAndChangesNothing: 36
        // points give trunc(36 × 4 ÷ 3) − 4 + 6 = 50, and 0 points give 2. The left marker stands
        // at first-line plus left, so with left 0 it also sits at 50. Dragging the first-line
        // marker alone to 15 points sets the left indent to −15, which keeps the following lines
        // at 0.
        QTest::addColumn<QString>("marker");
        QTest::addColumn<int>("firstLine"); // points, before
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("drag"); // pixels
        QTest::addColumn<int>("shownAt");
        QTest::addColumn<QList<int>>("indents"); // first-line, left, right, in points, after
        QTest::newRow("first-line at 36 points")
            << "FirstInd1" << 36 << 0 << 0 << 50 << QList<int>{36, 0, 0};
        QTest::newRow("left with the first line at 36")
            << "LeftInd1" << 36 << 0 << 0 << 50 << QList<int>{36, 0, 0};
        QTest::newRow("right at 0") << "RightInd1" << 0 << 0 << 0 << 705 << QList<int>{0, 0, 0};
        QTest::newRow("first-line dragged 20 pixels")
            << "FirstInd1" << 0 << 0 << 20 << 2 << QList<int>{15, -15, 0};
    }
    void theRulerSetsTheIndentsWhereTheMarkersAreDropped()
    {
        QFETCH(QString, marker);
        QFETCH(int, firstLine);
        QFETCH(int, right);
        QFETCH(int, drag);
        QFETCH(int, shownAt);
        QFETCH(QList<int>, indents);
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre"_s);
        ParagraphFormat paragraph;
        // Points are stored as twentieths of a point, hence × 20 here and ÷ 20 when the indents
        // are read back.
        paragraph.firstLineIndent = firstLine * 20;
        paragraph.leftIndent = 0;
        paragraph.rightIndent = right * 20;
        editor->setParagraphFormat(paragraph);
        // The caret is put inside the paragraph so the ruler shows its indents.
        editor->setSelection(1, 0);

        auto *dragged = page.find<editor::RulerMarker>(marker);
        QCOMPARE(dragged->x(), shownAt);
        // The press, move and release all happen 4 pixels down, at the marker's horizontal middle.
        const QPoint centre(dragged->width() / 2, 4);
        QTest::mousePress(dragged, Qt::LeftButton, {}, centre);
        // The move is built by hand so that it reports the left button as held; the marker must
        // follow it by exactly drag pixels before the release.
        QMouseEvent move(QEvent::MouseMove, centre + QPoint(drag, 0),
            dragged->mapToGlobal(centre + QPoint(drag, 0)), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(dragged, &move);
        QCOMPARE(dragged->x(), shownAt + drag);
        QTest::mouseRelease(dragged, Qt::LeftButton, {}, centre);

        const ParagraphFormat after = editor->paragraphFormat();
        QCOMPARE((QList<int>{
                     *after.firstLineIndent / 20, *after.leftIndent / 20, *after.rightIndent / 20}),
            indents);
    }

    // The caret's line and column, counted from 1, in the page's own status bar.
    void theStatusBarShowsTheCaret()
    {
        Page page;
        writeParagraphs(page.editor(), u"Sel\rPoivre"_s);
        auto *statusBar = page.find<controls::HintStatusBar>(u"StatusBar1"_s);
        QCOMPARE(statusBar->panelText(0), u"Ligne:   1   Col:   1"_s);
        QTest::keyClick(page.editor(), Qt::Key_Down);
        QTest::keyClick(page.editor(), Qt::Key_Right);
        QCOMPARE(statusBar->panelText(0), u"Ligne:   2   Col:   2"_s);
    }

    // The toggles of the toolbar, clicked with the mouse on a selected word, set its style and
    // take it off again; the other styles stay as they were.
    void theStyleButtonsToggleTheSelectionsStyle_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("bold") << "BoldButton1";
        QTest::newRow("italic") << "ItalicButton1";
        QTest::newRow("underline") << "UnderlineButton1";
    }
    void theStyleButtonsToggleTheSelectionsStyle()
    {
        QFETCH(QString, button);
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre glace"_s);
        editor->setSelection(0, 11);
        CharacterFormat plain;
        plain.bold = false;
        // The whole text is set to bold off first, so the selection starts from a known bold
        // state.
        editor->setCharacterFormat(plain);
        // Double-clicking at offset 1 selects the word "Sucre".
        doubleClickWord(editor, 1);
        const auto style = [&] {
            const CharacterFormat format = editor->characterFormat();
            return QList<bool>{*format.bold, *format.italic, *format.underline};
        };
        const QList<bool> before = style();
        QList<bool> styled = before;
        // Only the clicked button's entry among bold, italic and underline is expected to turn on.
        styled[button == u"BoldButton1" ? 0 : button == u"ItalicButton1" ? 1 : 2] = true;

        auto *toggle = page.find<QToolButton>(button);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(toggle->isChecked());
        QCOMPARE(style(), styled);
        // Clicking the button does not lose the editor's selection.
        QCOMPARE(editor->textCursor().selectedText(), u"Sucre"_s);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(style(), before);
    }

    void theAlignmentButtonsAlignTheParagraph_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ParagraphAlignment>("alignment");
        QTest::newRow("centre") << "CenterAlign1" << ParagraphAlignment::Center;
        QTest::newRow("right") << "RightAlign1" << ParagraphAlignment::Right;
        QTest::newRow("left") << "LeftAlign1" << ParagraphAlignment::Left;
    }
    void theAlignmentButtonsAlignTheParagraph()
    {
        QFETCH(QString, button);
        QFETCH(ParagraphAlignment, alignment);
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre"_s);
        ParagraphFormat justified;
        // The paragraph starts justified, so each button must change the alignment instead of
        // finding it already set.
        justified.alignment = ParagraphAlignment::Justify;
        editor->setParagraphFormat(justified);
        QTest::mouseClick(page.find<QToolButton>(button), Qt::LeftButton);
        QCOMPARE(editor->paragraphFormat().alignment, alignment);
    }

    // The caret moved into a paragraph puts its alignment's button down, alone; a justified
    // paragraph, which has no button, leaves them as they were.
    void theAlignmentButtonDownIsTheParagraphs_data()
    {
        QTest::addColumn<ParagraphAlignment>("alignment");
        QTest::addColumn<QString>("buttonDown");
        QTest::newRow("left") << ParagraphAlignment::Left << "LeftAlign1";
        QTest::newRow("centre") << ParagraphAlignment::Center << "CenterAlign1";
        QTest::newRow("right") << ParagraphAlignment::Right << "RightAlign1";
        QTest::newRow("justified") << ParagraphAlignment::Justify << "CenterAlign1";
    }
    void theAlignmentButtonDownIsTheParagraphs()
    {
        QFETCH(ParagraphAlignment, alignment);
        QFETCH(QString, buttonDown);
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre\rFarine"_s);
        ParagraphFormat paragraph;
        paragraph.alignment = ParagraphAlignment::Center;
        editor->setParagraphFormat(paragraph);
        // Offset 6 is the start of "Farine", after "Sucre" and its \r.
        editor->setSelection(6, 0);
        paragraph.alignment = alignment;
        editor->setParagraphFormat(paragraph);
        editor->setSelection(0, 0);
        QVERIFY(page.find<QToolButton>(u"CenterAlign1"_s)->isChecked());

        // In the second paragraph exactly one button is down. It is the one for that paragraph's
        // alignment, or CenterAlign1 still down from the first paragraph when the second is
        // justified.
        editor->setSelection(6, 0);
        QStringList down;
        for (const QString &button : {u"LeftAlign1"_s, u"CenterAlign1"_s, u"RightAlign1"_s})
            if (page.find<QToolButton>(button)->isChecked())
                down << button;
        QCOMPARE(down, QStringList{buttonDown});
    }

    // A colour picked with the mouse colours the selection, and the record is told of it.
    void aColourPickedColoursTheSelection()
    {
        Page page;
        controls::TMyRichEdit *editor = page.editor();
        writeParagraphs(editor, u"Sucre glace"_s);
        // Posting and then editing again makes the colour change start from a stored record, so
        // the second post shows that the change reached the field.
        page.recipes.post();
        page.recipes.edit();
        // Offset 8 falls within "glace", which the double-click selects.
        doubleClickWord(editor, 8);
        chooseWithTheMouse(page.find<editor::ColourBox>(u"ColorButton1"_s), u"Green"_s);
        QCOMPARE(editor->textCursor().selectedText(), u"glace"_s);
        QCOMPARE(editor->characterFormat().colour, QColor(0x00, 0x80, 0x00));
        page.recipes.post();
        // The memo is stored as RTF, and its colour table holds the chosen green, 128 in its green
        // component.
        QVERIFY(page.recipes.fieldByName(u"INGREDIENTS"_s).asBytes().contains("\\green128"));
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestTextPage)

#include "tst_textpage.moc"
