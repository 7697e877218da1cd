/*
 * Tests RichEdit's behaviour against that of a rich edit control. Selections and line lookups
 * count a paragraph end as one position. Character and paragraph formats are read and set through
 * optional fields, where an unset field means "mixed" or "leave alone". Bullets and tab stops are
 * checked against pixels on screen and on a 600-dpi page. Text is streamed in and out as RTF or
 * plain text, and the tests also cover clipboard formats and paste rules, read-only mode, the
 * formatting rectangle, and splitting the text into pages. The helpers at the top build clipboard
 * data, blank pages of a given resolution and ink searches over images. init empties the clipboard
 * before each test, and Filling functions let one data-driven test fill the control either from
 * RTF or through the formatting calls.
 */
#include "richedit/RichEdit.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"
#include "richtext/Bullets.h"
#include "richtext/RichTextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextList>

#include <functional>
#include <memory>

using namespace richedit;
using namespace richtext;
using namespace Qt::StringLiterals;

// Registered so that the data-driven tests can carry these types, fill functions included, in
// QTest columns.
Q_DECLARE_METATYPE(richedit::ParagraphFormat)
Q_DECLARE_METATYPE(richedit::ShownAs)
Q_DECLARE_METATYPE(richtext::ParagraphIndents)

using Filling = std::function<void(richedit::RichEdit &)>;
Q_DECLARE_METATYPE(Filling)

namespace {

// Counts the entry points a data binding overrides to run its own work first.
class InterceptingRichEdit : public RichEdit
{
public:
    // Each override counts the call, then forwards to RichEdit so the cut or paste still happens;
    // the tests check that shortcuts and menu actions all arrive here.
    void cutToClipboard() override
    {
        ++cuts;
        RichEdit::cutToClipboard();
    }
    void pasteFromClipboard() override
    {
        ++pastes;
        RichEdit::pasteFromClipboard();
    }

    int cuts = 0;
    int pastes = 0;
};

// Matches the action's full text, mnemonic ampersand included, and returns null when no action has
// it.
QAction *actionNamed(QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void putOnClipboard(const QString &text, const QByteArray &rtf = {})
{
    // setMimeData hands the QMimeData to the clipboard, which takes ownership of it, so it is
    // allocated here and never deleted.
    auto *data = new QMimeData;
    data->setText(text);
    // An empty rtf argument leaves out the text/rtf format, giving plain text alone.
    if (!rtf.isEmpty())
        data->setData(u"text/rtf"_s, rtf);
    QGuiApplication::clipboard()->setMimeData(data);
}

QImage blankPage(int dotsPerInch, const QSize &size)
{
    QImage page(size, QImage::Format_ARGB32);
    page.fill(Qt::white);
    // QImage stores resolution per metre: 600 dpi is 600 / 0.0254 ≈ 23622 dots per metre, and 96
    // dpi rounds to 3780.
    page.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    page.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    return page;
}

bool hasInk(const QImage &page, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Any pixel that is not pure white counts, anti-aliased edges included.
            if (page.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

// The smallest rectangle holding the dark pixels of the area; empty when it has none.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect ink;
    // Clipping to the image keeps pixel() inside it when the area comes from layout coordinates.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            // A grey level under 160 counts as dark, leaving out light anti-aliasing fringes.
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Where the first line of the paragraph is in the control, its left edge where its text starts.
QRectF firstLineOf(const RichEdit &edit, const QTextBlock &block)
{
    // Called only so that the document layout lays the block out, so that its QTextLayout has
    // lines before lineAt(0) reads them.
    edit.document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout *layout = block.layout();
    const QTextLine line = layout->lineAt(0);
    // cursorToX(0) is where the first character starts within the line, past any indent or bullet
    // room, and the layout's position turns it into control coordinates.
    return {layout->position().x() + line.cursorToX(0), layout->position().y() + line.y(),
        line.width(), line.height()};
}

// A document of one paragraph, in 12-point Arial.
QByteArray oneParagraph(const QByteArray &body, const QByteArray &header = {})
{
    // \fs counts half points, so \fs24 is 12 points; the header goes before the font table, where
    // document-wide words such as \deftab are read.
    return "{\\rtf1\\ansi\\deff0" + header + "{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + body
        + "\\par}";
}

// Two paragraphs: the first centred and red, with "Tarte" bold; the second at \li720. Several
// tests below rely on these formats.
const QByteArray sampleRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs24\\cf1\\b Tarte\\b0  aux pommes\\par\\pard\\li720 Pommes\\par}";

} // namespace

class TestRichEdit : public QObject

{
    Q_OBJECT

private slots:
    void init();

    void selection_data();
    void selection();
    void selectionKeepsCharactersWhole_data();
    void selectionKeepsCharactersWhole();
    void linesAsLaidOut();

    void characterFormatOfSelection();
    void characterFormatOfMixedSelection();
    void typingAttributes();
    void paragraphIndentsInTwips_data();
    void paragraphIndentsInTwips();
    void paragraphFormatOfSeveralParagraphs();
    void bulletsMakeAndLeaveAList();
    void bulletIsDrawnWhereTheIndentsPlaceIt_data();
    void bulletIsDrawnWhereTheIndentsPlaceIt();
    void backspaceTakesTheBulletAndItsRoom();
    void typedWordIsUndoneAtOnce_data();
    void typedWordIsUndoneAtOnce();
    void tabStopsAreThoseOfTheDocument_data();
    void tabStopsAreThoseOfTheDocument();

    void streamInReplacesAndCountsAsOneChange();
    void streamInOfBadRtfChangesNothing();
    void bytesAreShownAsRtfOrElsePlainText_data();
    void bytesAreShownAsRtfOrElsePlainText();
    void plainTextDecoding_data();
    void plainTextDecoding();
    void plainTextTakesTypingAttributes();
    void streamOutAsPlainText();
    void undoAfterEdits();

    void copyOffersRtfAndPlainText();
    void pasteOfRtfKeepsFormats();
    void copyAndPasteMoveParagraphEndsOnly_data();
    void copyAndPasteMoveParagraphEndsOnly();
    void pasteOfPlainTextTakesTypingAttributes();
    void cutAndPasteGoThroughTheEntryPoints();
    void readOnlyAllowsOnlySelectingAndCopying();
    void filesAreNotPasted();
    void plainTextModeDropsFormatting();

    void formattingRectanglePlacesTheText();
    void renderRangeSplitsAcrossPages();
    void renderRangeScalesToTheDevice();
    void renderRangeMovesPastALineTallerThanThePage();
};

void TestRichEdit::init()
{
    // Stops a copy made by one test from being pasted by the next.
    QGuiApplication::clipboard()->clear();
}

void TestRichEdit::selection_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");

    // "abc\ndef": the paragraph end counts as one character, as in a rich edit control.
    QTest::newRow("caret") << 2 << 0 << 2 << 0;
    // In "abc\ndef", positions 2 to 4 are c, the paragraph end and d; the whole text is 7
    // positions long.
    QTest::newRow("across the paragraph end") << 2 << 3 << 2 << 3;
    // A negative length selects back from start: 5 - 3 = 2, so the selection starts at 2 and is 3
    // long.
    QTest::newRow("backwards") << 5 << -3 << 2 << 3;
    // The length is clamped to what remains: from 5 only 2 positions are left.
    QTest::newRow("past the end") << 5 << 100 << 5 << 2;
    // A start before 0 becomes 0 and the length of 2 is kept.
    QTest::newRow("before the start") << -4 << 2 << 0 << 2;
}

void TestRichEdit::selection()
{
    QFETCH(int, start);
    QFETCH(int, length);
    RichEdit edit;
    edit.setPlainText(u"abc\ndef"_s);
    QSignalSpy moved(&edit, &QTextEdit::cursorPositionChanged);
    edit.setSelection(start, length);
    QTEST(edit.selStart(), "selStart");
    QTEST(edit.selLength(), "selLength");
    QCOMPARE(edit.textLength(), 7);
    // Setting the selection must move the cursor and emit the signal; only a start of 0 is excused
    // from this.
    QVERIFY(!moved.isEmpty() || start == 0);
}

void TestRichEdit::selectionKeepsCharactersWhole_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("selected");

    // "a😀b": the emoji is two UTF-16 units, positions 1 and 2.
    QTest::newRow("caret inside the emoji") << 2 << 0 << QString();
    QTest::newRow("ending inside the emoji") << 0 << 2 << u"a"_s;
    // The start of 2 moves back to 1, so the emoji comes in whole with the b that ends at 4.
    QTest::newRow("starting inside the emoji") << 2 << 2 << u"😀b"_s;
    QTest::newRow("backwards from inside the emoji") << 2 << -2 << u"a"_s;
    QTest::newRow("the emoji whole") << 1 << 2 << u"😀"_s;
}

// Whatever positions a caller gives, what is selected, cut or deleted is whole characters.
void TestRichEdit::selectionKeepsCharactersWhole()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, selected);
    RichEdit edit;
    edit.setPlainText(u"a😀b"_s);
    edit.setSelection(start, length);
    QCOMPARE(edit.textCursor().selectedText(), selected);

    // Whatever was selected, cutting and then backspacing must never leave half of a surrogate
    // pair, either in the text or on the clipboard.
    edit.cutToClipboard();
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QVERIFY(edit.toPlainText().isValidUtf16());
    QVERIFY(QGuiApplication::clipboard()->text().isValidUtf16());
}

void TestRichEdit::linesAsLaidOut()
{
    RichEdit edit;
    edit.resize(120, 300);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QString longParagraph = u"une ligne qui se replie sur plusieurs lignes du controle"_s;
    edit.setPlainText(longParagraph + u"\ncourt\n\nfin"_s);

    // The + 1 steps over the first paragraph's end, which is one position.
    const int secondParagraph = int(longParagraph.size()) + 1;
    const int secondLine = edit.lineFromChar(secondParagraph);
    QVERIFY2(secondLine >= 2, "the first paragraph wraps");
    QCOMPARE(edit.lineIndex(0), 0);
    QCOMPARE(edit.lineIndex(secondLine), secondParagraph);
    // The paragraph end belongs to the last wrapped line of the paragraph it ends.
    QCOMPARE(edit.lineFromChar(secondParagraph - 1), secondLine - 1); // its paragraph end
    // "court" is 5 positions plus its end, so secondParagraph + 6 is the empty third paragraph,
    // which still takes a line of its own.
    QCOMPARE(edit.lineFromChar(secondParagraph + 6), secondLine + 1); // the empty paragraph
    // The text's end and any position past it map to the last line, "fin"; lines past it and
    // negative lines give -1 from lineIndex.
    QCOMPARE(edit.lineFromChar(edit.textLength()), secondLine + 2);
    QCOMPARE(edit.lineFromChar(edit.textLength() + 10), secondLine + 2);
    QCOMPARE(edit.lineIndex(secondLine + 3), -1);
    QCOMPARE(edit.lineIndex(-1), -1);
    // Every wrapped line starts where the one before stopped.
    for (int line = 1; line < secondLine; ++line) {
        const int first = edit.lineIndex(line);
        QVERIFY(first > edit.lineIndex(line - 1));
        QCOMPARE(edit.lineFromChar(first), line);
        QCOMPARE(edit.lineFromChar(first - 1), line - 1);
    }
}

void TestRichEdit::characterFormatOfSelection()
{
    RichEdit edit;
    edit.setPlainText(u"salade de fruits"_s);
    edit.setSelection(0, 6);
    const CharacterFormat everything{u"Arial"_s, 14, QColor(Qt::red), true, true, true, 238, 2};
    edit.setCharacterFormat(everything);
    QCOMPARE(edit.characterFormat(), everything);

    // Only what is given changes.
    edit.setCharacterFormat({.bold = false, .charset = 0});
    CharacterFormat expected = everything;
    expected.bold = false;
    expected.charset = 0;
    QCOMPARE(edit.characterFormat(), expected);

    // An invalid QColor is a set value, unlike an unset colour, and reads back as the automatic
    // colour.
    edit.setCharacterFormat({.colour = QColor()});
    QVERIFY(edit.characterFormat().colour.has_value());
    QVERIFY(!edit.characterFormat().colour->isValid()); // back to the automatic colour

    // The rest of the text did not move.
    edit.setSelection(7, 9);
    QCOMPARE(edit.characterFormat().bold, false);
    QCOMPARE(edit.characterFormat().typeface, edit.document()->defaultFont().family());
}

void TestRichEdit::characterFormatOfMixedSelection()
{
    RichEdit edit;
    edit.setPlainText(u"un deux"_s);
    edit.setSelection(0, 7);
    edit.setCharacterFormat({.typeface = u"Arial"_s, .pointSize = 12});
    edit.setSelection(0, 2);
    edit.setCharacterFormat({.bold = true});
    edit.setSelection(3, 4);
    edit.setCharacterFormat({.pointSize = 14, .italic = false});

    edit.setSelection(0, 7);
    // A field comes back unset where the selected characters disagree, as with 12 against 14
    // points and bold against plain; the typeface and italic agree and come back set.
    const CharacterFormat mixed = edit.characterFormat();
    QCOMPARE(mixed.typeface, u"Arial"_s);
    QCOMPARE(mixed.pointSize, std::nullopt);
    QCOMPARE(mixed.bold, std::nullopt);
    QCOMPARE(mixed.italic, false);
    QVERIFY(mixed.colour.has_value());

    // A selection that stops at the end of the bold word sees only bold.
    edit.setSelection(0, 2);
    QCOMPARE(edit.characterFormat().bold, true);
}

void TestRichEdit::typingAttributes()
{
    RichEdit edit;
    edit.setPlainText(u"ab"_s);
    // With a caret and no selection, the format becomes the typing attributes: it applies to the
    // next character typed and leaves a and b as they were.
    edit.setSelection(1, 0);
    edit.setCharacterFormat(
        {.typeface = u"Comic Sans MS"_s, .colour = QColor(0, 0, 0x80), .bold = true});
    QCOMPARE(edit.characterFormat().bold, true); // at the caret, before typing
    QTest::keyClicks(&edit, u"X"_s);
    QCOMPARE(edit.toPlainText(), u"aXb"_s);

    // Only the typed X at position 1 carries the format; the characters on either side do not.
    edit.setSelection(1, 1);
    QCOMPARE(edit.characterFormat().typeface, u"Comic Sans MS"_s);
    QCOMPARE(edit.characterFormat().colour, QColor(0, 0, 0x80));
    edit.setSelection(0, 1);
    QCOMPARE(edit.characterFormat().bold, false);
    edit.setSelection(2, 1);
    QCOMPARE(edit.characterFormat().bold, false);
}

void TestRichEdit::paragraphIndentsInTwips_data()
{
    QTest::addColumn<ParagraphFormat>("change");
    QTest::addColumn<ParagraphIndents>("stored");
    // The ruler's view of indents: firstLineIndent is where the first line starts, and leftIndent
    // is how far the following lines sit from it. The stored values are RTF's \li, \ri and \fi, so
    // \li = first + left and \fi = -left. For example, first 720 and left 360 give \li 1080 and
    // \fi -360.
    QTest::addColumn<ParagraphFormat>("read");

    // The paragraph starts with first line 200, following lines 100 further, right 50:
    // \li 300 \fi -100 \ri 50.
    QTest::newRow("first line and left")
        << ParagraphFormat{.firstLineIndent = 720, .leftIndent = 360}
        << ParagraphIndents{1080, 50, -360}
        << ParagraphFormat{.firstLineIndent = 720, .leftIndent = 360, .rightIndent = 50};
    QTest::newRow("first line alone moves every line")
        << ParagraphFormat{.firstLineIndent = 500} << ParagraphIndents{600, 50, -100}
        << ParagraphFormat{.firstLineIndent = 500, .leftIndent = 100, .rightIndent = 50};
    // A new left keeps the first line at 200, so \li becomes 200 - 200 = 0 and \fi becomes 200.
    QTest::newRow("left alone moves the following lines")
        << ParagraphFormat{.leftIndent = -200} << ParagraphIndents{0, 50, 200}
        << ParagraphFormat{.firstLineIndent = 200, .leftIndent = -200, .rightIndent = 50};
    QTest::newRow("right alone") << ParagraphFormat{.rightIndent = 1440}
                                 << ParagraphIndents{300, 1440, -100}
                                 << ParagraphFormat{.firstLineIndent = 200,
                                        .leftIndent = 100,
                                        .rightIndent = 1440};
    QTest::newRow("alignment leaves the indents")
        << ParagraphFormat{.alignment = ParagraphAlignment::Justify}
        << ParagraphIndents{300, 50, -100}
        << ParagraphFormat{.firstLineIndent = 200, .leftIndent = 100, .rightIndent = 50};
}

void TestRichEdit::paragraphIndentsInTwips()
{
    QFETCH(ParagraphFormat, change);
    QFETCH(ParagraphIndents, stored);
    QFETCH(ParagraphFormat, read);
    RichEdit edit;
    edit.setPlainText(u"ingrédients"_s);
    edit.setParagraphFormat({.firstLineIndent = 200, .leftIndent = 100, .rightIndent = 50});
    edit.setParagraphFormat(change);

    // indents() gives the block's stored left, right and first-line values in twips.
    QCOMPARE(indents(edit.document()->begin().blockFormat()), stored);
    const ParagraphFormat now = edit.paragraphFormat();
    QCOMPARE(now.firstLineIndent, read.firstLineIndent);
    QCOMPARE(now.leftIndent, read.leftIndent);
    QCOMPARE(now.rightIndent, read.rightIndent);
    // An alignment the change left out reads as left, the starting alignment of the paragraph.
    QCOMPARE(now.alignment, change.alignment.value_or(ParagraphAlignment::Left));
    QCOMPARE(now.numbering, Numbering::None);
}

void TestRichEdit::paragraphFormatOfSeveralParagraphs()
{
    RichEdit edit;
    edit.setPlainText(u"un\ndeux\ntrois"_s);
    edit.setSelection(0, 0);
    edit.setParagraphFormat({.alignment = ParagraphAlignment::Center, .firstLineIndent = 360});
    edit.setSelection(4, 0);
    edit.setParagraphFormat({.alignment = ParagraphAlignment::Center, .rightIndent = 100});

    // Positions 1 to 4 run from "un" over its end into "deux", so both paragraphs count and
    // "trois" does not.
    edit.setSelection(1, 4); // from the first paragraph into the second
    const ParagraphFormat mixed = edit.paragraphFormat();
    QCOMPARE(mixed.alignment, ParagraphAlignment::Center);
    QCOMPARE(mixed.firstLineIndent, std::nullopt);
    QCOMPARE(mixed.rightIndent, std::nullopt);
    // Neither paragraph set leftIndent, so both have 0 and the field agrees.
    QCOMPARE(mixed.leftIndent, 0);

    // Setting applies to every paragraph touched, and to them only.
    edit.setParagraphFormat({.alignment = ParagraphAlignment::Right});
    QCOMPARE(edit.paragraphFormat().alignment, ParagraphAlignment::Right);
    QCOMPARE(
        edit.document()->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignLeft);
    // The first paragraph's \li of 360 survives the change of alignment.
    QCOMPARE(indents(edit.document()->findBlockByNumber(0).blockFormat()).left, 360);
}

void TestRichEdit::bulletsMakeAndLeaveAList()
{
    RichEdit edit;
    edit.setPlainText(u"un\ndeux\ntrois"_s);
    edit.setSelection(0, 0);
    // At a first line of 0, a leftIndent of -200 stores \fi 200, which the checks below expect to
    // outlast the bullets.
    edit.setParagraphFormat({.leftIndent = -200});
    // Positions 1 to 5 run from "un" into "deux", so the first two paragraphs join one list.
    edit.setSelection(1, 5); // the first two paragraphs
    edit.setParagraphFormat({.numbering = Numbering::Bullets});

    const QTextBlock first = edit.document()->begin();
    QVERIFY(first.textList());
    QCOMPARE(first.textList()->format(), bulletListFormat());
    QCOMPARE(first.next().textList(), first.textList());
    QVERIFY(!first.next().next().textList());
    QCOMPARE(edit.paragraphFormat().numbering, Numbering::Bullets);
    QCOMPARE(indents(first.blockFormat()).firstLine, 200); // the indents stay

    edit.setSelection(edit.textLength(), 0);
    // The caret at the text's end lies in "trois", which is not bulleted.
    QCOMPARE(edit.paragraphFormat().numbering, Numbering::None);
    edit.setSelection(0, 8);
    // Over listed and unlisted paragraphs together, numbering reads as unset.
    QCOMPARE(edit.paragraphFormat().numbering, std::nullopt);

    edit.setSelection(0, 0);
    // Turning bullets off at the caret takes only the first paragraph out of the list; the second
    // stays in it, and the first keeps its indents.
    edit.setParagraphFormat({.numbering = Numbering::None});
    QVERIFY(!edit.document()->begin().textList());
    QVERIFY(edit.document()->begin().next().textList());
    QCOMPARE(indents(edit.document()->begin().blockFormat()).firstLine, 200);
}

void TestRichEdit::bulletIsDrawnWhereTheIndentsPlaceIt_data()
{
    QTest::addColumn<Filling>("fill");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("bulletAt"); // twips from the text's left edge: the first line's indent
    QTest::addColumn<int>(
        "leftIndent"); // as the ruler reads it: of the following lines, from the first
    QTest::addColumn<int>("textAt"); // twips: the tab stop after the bullet

    // Makes a fill that loads one RTF paragraph and fails the test if streamIn returns an error.
    const auto rtf = [](const QByteArray &body, const QByteArray &header = {}) {
        return Filling([=](RichEdit &edit) {
            QCOMPARE(edit.streamIn(oneParagraph(body, header), StreamFormat::Rtf), std::nullopt);
        });
    };
    // Makes a fill that turns the bullets on through setParagraphFormat instead of RTF.
    const auto bulleted = [](const ParagraphFormat &format) {
        return Filling([=](RichEdit &edit) {
            edit.setPlainText(u"oeufs"_s);
            edit.setCharacterFormat({.typeface = u"Arial"_s, .pointSize = 12});
            edit.setParagraphFormat(format);
        });
    };
    // The older RTF bullet form: a \pn group describes the bullet, and \pntext holds what is shown
    // before the paragraph, ending in a tab.
    const QByteArray pnBullet = R"({\*\pn\pnlvlblt\pnindent0{\pntxtb\'b7}}{\pntext\'b7\tab})";
    // The newer form: a list table and an override table, which the paragraph joins through \ls1.
    const QByteArray listTable =
        R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23)"
        R"({\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listid1}})"
        R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})";
    // Each case runs both editable and read-only, and the bullet must be drawn in both.
    for (const bool readOnly : {false, true}) {
        const char *mode = readOnly ? "read-only" : "editable";
        // At no indent the bullet stands at the left edge, the text at the first default tab stop.
        QTest::addRow("no indent, %s", mode)
            << rtf(pnBullet + "oeufs") << readOnly << 0 << 0 << 720;
        // \li720 with \fi-360 puts the first line, and so the bullet, at 360; the hanging indent
        // at 720 is the next stop, where the text starts.
        QTest::addRow("hanging, as word processors write it, %s", mode)
            << rtf(pnBullet + R"(\fi-360\li720 oeufs)") << readOnly << 360 << 360 << 720;
        QTest::addRow("list table, %s", mode)
            << rtf(R"({\listtext\'95\tab}\ls1\fi-360\li720 oeufs)", listTable) << readOnly << 360
            << 360 << 720;
        // With no hanging indent the bullet stands at 1440, and the text goes to the next default
        // stop, 1440 + 720 = 2160.
        QTest::addRow("indented without hanging, %s", mode)
            << rtf(pnBullet + R"(\li1440 oeufs)") << readOnly << 1440 << 0 << 2160;
        // The bullets button alone, and with the room the recipe card gives bullets.
        QTest::addRow("bullets turned on, %s", mode)
            << bulleted({.numbering = Numbering::Bullets}) << readOnly << 0 << 0 << 720;
        // A leftIndent of 200 is a hanging indent 200 past the bullet at 0, so the text starts at
        // that stop.
        QTest::addRow("bullets turned on with 10 points, %s", mode)
            << bulleted({.numbering = Numbering::Bullets, .leftIndent = 200}) << readOnly << 0
            << 200 << 200;
    }
}

// Rich edit controls draw the bullet at the first line's indent and start the text at the next
// tab stop, the hanging indent being one; the bullet is seen whatever the indents.
void TestRichEdit::bulletIsDrawnWhereTheIndentsPlaceIt()
{
    QFETCH(Filling, fill);
    QFETCH(bool, readOnly);
    QFETCH(int, bulletAt);
    QFETCH(int, leftIndent);
    QFETCH(int, textAt);
    RichEdit edit;
    edit.setReadOnly(readOnly);
    edit.resize(300, 120);
    fill(edit);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    const QRectF line = firstLineOf(edit, edit.document()->begin());
    const QImage shown = edit.viewport()->grab().toImage();
    // The search covers the first line's height from the control's left edge up to where the text
    // begins, so only the bullet's ink can be found there.
    const QRect bullet = inkIn(
        shown, QRect(0, int(line.top()), int(line.left()), int(line.height())));
    QVERIFY2(!bullet.isEmpty(), "a bullet left of the text, inside the control");
    // Expected places are in twips and are turned into pixels with twipsPerPixel; the bullet may
    // be one pixel off because of anti-aliasing.
    QVERIFY2(qAbs(bullet.left() - bulletAt / twipsPerPixel) <= 1,
        qPrintable(QString::number(bullet.left())));
    QVERIFY2(
        qAbs(line.left() - textAt / twipsPerPixel) < 0.5, qPrintable(QString::number(line.left())));
    // The bullet must end more than a pixel before the text starts.
    QVERIFY(bullet.right() < line.left() - 1);

    // The ruler reads the paragraph's own indents, whatever room the bullet takes.
    const ParagraphFormat paragraph = edit.paragraphFormat();
    QCOMPARE(paragraph.numbering, Numbering::Bullets);
    QCOMPARE(paragraph.firstLineIndent, bulletAt);
    QCOMPARE(paragraph.leftIndent, leftIndent);
}

// Backspace at the start of a bulleted paragraph takes its bullet away, as in word processors:
// the text goes back to the first line's indent; undo brings both back.
void TestRichEdit::backspaceTakesTheBulletAndItsRoom()
{
    RichEdit edit;
    // The bullet stands at 720 - 360 = 360 and the text at the hanging indent, 720.
    QCOMPARE(edit.streamIn(oneParagraph(R"({\pntext\'b7\tab}{\*\pn\pnlvlblt}\fi-360\li720 oeufs)"),
                 StreamFormat::Rtf),
        std::nullopt);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setSelection(0, 0);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.paragraphFormat().numbering, Numbering::None);
    // Backspace removes only the bullet and its room, deleting no character, so the first line
    // goes back to 360.
    QCOMPARE(firstLineOf(edit, edit.document()->begin()).left(), 360 / twipsPerPixel);

    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.paragraphFormat().numbering, Numbering::Bullets);
    // A single undo restores both the bullet and the text's place at 720.
    QCOMPARE(firstLineOf(edit, edit.document()->begin()).left(), 720 / twipsPerPixel);
    QCOMPARE(edit.toPlainText(), u"oeufs"_s);
}

void TestRichEdit::typedWordIsUndoneAtOnce_data()
{
    QTest::addColumn<Filling>("fill");
    QTest::newRow("plain text") << Filling([](RichEdit &edit) { edit.setPlainText(u"abc"_s); });
    QTest::newRow("bulleted") << Filling([](RichEdit &edit) {
        QCOMPARE(
            edit.streamIn(oneParagraph(R"({\pntext\'b7\tab}{\*\pn\pnlvlblt}\fi-360\li720 abc)"),
                StreamFormat::Rtf),
            std::nullopt);
    });
}

// Laying a paragraph out as it is typed into adds no step to the undo history.
void TestRichEdit::typedWordIsUndoneAtOnce()
{
    QFETCH(Filling, fill);
    RichEdit edit;
    fill(edit);
    // At 3 the word is typed after "abc" and at 0 before it; each time, one Ctrl+Z must take all
    // three letters away.
    for (const int at : {3, 0}) {
        edit.setSelection(at, 0);
        QTest::keyClicks(&edit, u"xyz"_s);
        QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit.toPlainText(), u"abc"_s);
    }
}

void TestRichEdit::tabStopsAreThoseOfTheDocument_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<int>("stepAt"); // twips from the text's left edge

    // Default stops every half inch unless the document gives its own; a hanging indent is a
    // stop; stops are measured from the text's left edge, not from the paragraph's.
    QTest::newRow("default") << oneParagraph(R"(1.\tab step)") << 720;
    // \deftab gives the default stop spacing in twips, and "1." is narrow enough that the tab
    // reaches the first stop.
    QTest::newRow("deftab 720") << oneParagraph(R"(1.\tab step)", R"(\deftab720)") << 720;
    QTest::newRow("deftab 1440") << oneParagraph(R"(1.\tab step)", R"(\deftab1440)") << 1440;
    QTest::newRow("deftab 360") << oneParagraph(R"(1.\tab step)", R"(\deftab360)") << 360;
    // \fi-360\li720 puts "1." at 360, and the hanging indent at 720 is the first stop after it.
    QTest::newRow("numbered by a list")
        << oneParagraph(R"({\listtext 1.\tab}\ls1\fi-360\li720 step)") << 720;
    // In the \pn form, \fi-300\li600 makes 600 the stop.
    QTest::newRow("numbered the older way")
        << oneParagraph(R"({\pntext 1.\tab}{\*\pn\pnlvlbody\pndec{\pntxta .}}\fi-300\li600 step)")
        << 600;
    // The paragraph starts at 360, and the next default stop after "1." is 720.
    QTest::newRow("indented") << oneParagraph(R"(\li360 1.\tab step)") << 720;
    // The first tab reaches the hanging indent at 720, and the second goes on to the next default
    // stop, 1440.
    QTest::newRow("past the hanging indent")
        << oneParagraph(R"(\fi-360\li720 1.\tab a\tab step)") << 1440;
}

// "1." and a tab leave the gap the document asks for, on the screen as on paper.
void TestRichEdit::tabStopsAreThoseOfTheDocument()
{
    QFETCH(QByteArray, rtf);
    QFETCH(int, stepAt);
    RichEdit edit;
    edit.resize(400, 100);
    QCOMPARE(edit.streamIn(rtf, StreamFormat::Rtf), std::nullopt);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));

    const QTextBlock block = edit.document()->begin();
    // The position just after the last tab, where "step" begins.
    const int step = int(block.text().lastIndexOf(u'\t')) + 1;
    // Lays the block out before its lines are read, as firstLineOf does.
    edit.document()->documentLayout()->blockBoundingRect(block);
    const qreal onScreen = block.layout()->position().x()
        + block.layout()->lineAt(0).cursorToX(step);
    QVERIFY2(qAbs(onScreen - stepAt / twipsPerPixel) < 0.5, qPrintable(QString::number(onScreen)));

    // At 600 dots per inch the word starts as far from the page's edge, in inches.
    constexpr int dotsPerInch = 600;
    // A page 4 inches by half an inch at 600 dpi, which is 2400 by 300 pixels.
    QImage page = blankPage(dotsPerInch, QSize(4 * dotsPerInch, dotsPerInch / 2));
    QPainter painter(&page);
    edit.renderRange(painter, QRectF(QPointF(0, 0), page.size()), 0);
    painter.end();
    // Converts twips to page pixels: 720 twips at 600 dpi is 720 * 600 / 1440 = 300.
    const int expected = stepAt * dotsPerInch / 1440;
    // The 28 columns ending 3 before the stop must be white, and the 16 starting 2 before it must
    // hold ink; the two pixels between allow for anti-aliasing.
    QVERIFY2(!hasInk(page, QRect(expected - 30, 0, 28, page.height())), "the gap before the word");
    QVERIFY2(hasInk(page, QRect(expected - 2, 0, 16, page.height())), "the word at its tab stop");
}

void TestRichEdit::streamInReplacesAndCountsAsOneChange()
{
    RichEdit edit;
    // Typing leaves an undo history, and setSelection(3, 2) leaves a selection; loading must clear
    // both.
    QTest::keyClicks(&edit, u"ancien texte"_s);
    edit.setSelection(3, 2);
    QVERIFY(edit.document()->isUndoAvailable());
    QSignalSpy changed(&edit, &QTextEdit::textChanged);

    QCOMPARE(edit.streamIn(sampleRtf, StreamFormat::Rtf), std::nullopt);
    QCOMPARE(edit.toPlainText(), u"Tarte aux pommes\nPommes"_s);
    // Replacing the text emits textChanged once and cannot be undone.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!edit.canUndo());
    QCOMPARE(edit.selStart(), 0);
    QCOMPARE(edit.selLength(), 0);
    QCOMPARE(edit.characterFormat().bold, true); // typing at the start continues the first run
    QCOMPARE(edit.paragraphFormat().alignment, ParagraphAlignment::Center);
    edit.setSelection(edit.textLength(), 0);
    // The second paragraph's \li720, with no \fi, reads as a first line at 720.
    QCOMPARE(edit.paragraphFormat().firstLineIndent, 720);
}

void TestRichEdit::streamInOfBadRtfChangesNothing()
{
    RichEdit edit;
    QTest::keyClicks(&edit, u"mon texte"_s);
    QSignalSpy changed(&edit, &QTextEdit::textChanged);

    // A failed load returns a non-empty message and leaves the text, the undo history and the
    // signal untouched.
    const std::optional<QString> error = edit.streamIn("Ceci n'est pas du RTF", StreamFormat::Rtf);
    QVERIFY(error.has_value());
    QVERIFY(!error->isEmpty());
    QCOMPARE(edit.toPlainText(), u"mon texte"_s);
    QCOMPARE(changed.count(), 0);
    QVERIFY(edit.canUndo());

    // As the data binding does: the same bytes again, as plain text.
    QCOMPARE(edit.streamIn("Ceci n'est pas du RTF", StreamFormat::PlainText), std::nullopt);
    QCOMPARE(edit.toPlainText(), u"Ceci n'est pas du RTF"_s);
    QCOMPARE(changed.count(), 1);
}

void TestRichEdit::bytesAreShownAsRtfOrElsePlainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ShownAs>("shownAs");
    QTest::addColumn<QString>("text");
    QTest::newRow("RTF") << sampleRtf << ShownAs::Rtf << u"Tarte aux pommes\nPommes"_s;
    QTest::newRow("plain text") << QByteArray("Ceci n'est pas du RTF") << ShownAs::PlainText
                                << u"Ceci n'est pas du RTF"_s;
    // Empty bytes are not RTF; they count as empty plain text and still replace the old text.
    QTest::newRow("nothing") << QByteArray() << ShownAs::PlainText << QString();
}

void TestRichEdit::bytesAreShownAsRtfOrElsePlainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(ShownAs, shownAs);
    QFETCH(QString, text);
    RichEdit edit;
    QTest::keyClicks(&edit, u"ancien texte"_s);
    // Tries the bytes as RTF, falls back to plain text, and reports which of the two it used.
    QCOMPARE(showRtfOrPlainText(edit, bytes), shownAs);
    QCOMPARE(edit.toPlainText(), text);
}

void TestRichEdit::plainTextDecoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("UTF-8") << QByteArray("cr\xc3\xa8me \xe2\x82\xac") << u"crème €"_s;
    // Bytes that are not valid UTF-8 are read as code page 1252.
    QTest::newRow("code page 1252") << QByteArray("cr\xe8me \x80 \x9c\x95") << u"crème € œ•"_s;
    // A lead byte with nothing after it makes the whole input invalid UTF-8, so all of it is read
    // as code page 1252.
    QTest::newRow("UTF-8 cut in the middle of a character") << QByteArray("caf\xc3") << u"cafÃ"_s;
    // A byte order mark picks the encoding and is not kept in the text.
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xef\xbb\xbf\xc3\xa9t\xc3\xa9") << u"été"_s;
    // The size is passed because the bytes contain zeros, which would end a C string early.
    QTest::newRow("UTF-16 with a byte order mark")
        << QByteArray("\xff\xfe\xe9\x00t\x00\xe9\x00", 8) << u"été"_s;
    // \r\n and a lone \r each end one paragraph; tabs stay as they are.
    QTest::newRow("Windows line ends")
        << QByteArray("un\r\ndeux\r\n\r\ntrois") << u"un\ndeux\n\ntrois"_s;
    QTest::newRow("old Mac line ends and tabs")
        << QByteArray("un\rdeux\ttrois") << u"un\ndeux\ttrois"_s;
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestRichEdit::plainTextDecoding()
{
    QFETCH(QByteArray, bytes);
    RichEdit edit;
    QCOMPARE(edit.streamIn(bytes, StreamFormat::PlainText), std::nullopt);
    QTEST(edit.toPlainText(), "text");
}

void TestRichEdit::plainTextTakesTypingAttributes()
{
    RichEdit edit;
    edit.streamIn(sampleRtf, StreamFormat::Rtf);
    edit.setSelection(0, edit.textLength());
    // The text is removed through a cursor, so the typing attributes set next apply to an empty
    // control.
    edit.textCursor().removeSelectedText();
    const CharacterFormat typing{
        u"MS Sans Serif"_s, 8, QColor(0, 0, 0x80), true, false, false, 0, 0};
    edit.setCharacterFormat(typing);

    // The loaded text takes the typing attributes, and its paragraphs take a left, unindented
    // format, not the removed RTF's centring.
    QCOMPARE(edit.streamIn("ligne 1\nligne 2\n\n", StreamFormat::PlainText), std::nullopt);
    edit.setSelection(0, edit.textLength());
    QCOMPARE(edit.characterFormat(), typing);
    QCOMPARE(edit.paragraphFormat(),
        (ParagraphFormat{ParagraphAlignment::Left, Numbering::None, 0, 0, 0}));
    // The empty last paragraph would show its height in that format too.
    QCOMPARE(edit.document()->lastBlock().charFormat().fontPointSize(), 8.0);
}

void TestRichEdit::streamOutAsPlainText()
{
    RichEdit edit;
    edit.streamIn(sampleRtf, StreamFormat::Rtf);
    // streamIn leaves the caret at 0, so this goes in before "Tarte".
    edit.insertPlainText(QString(QChar::LineSeparator) + QChar::Nbsp + u"é😀"_s);
    // The line separator comes out as \n, and the result is UTF-8 bytes.
    QCOMPARE(
        edit.streamOut(StreamFormat::PlainText), u"\n\u00a0é😀Tarte aux pommes\nPommes"_s.toUtf8());
}

void TestRichEdit::undoAfterEdits()
{
    RichEdit edit;
    edit.streamIn("tarte", StreamFormat::PlainText);
    QVERIFY(!edit.canUndo());
    edit.setSelection(0, 5);
    edit.setCharacterFormat({.bold = true});
    QVERIFY(edit.canUndo());
    QSignalSpy changed(&edit, &QTextEdit::textChanged);
    edit.undo();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edit.characterFormat().bold, false);
    QVERIFY(!edit.canUndo()); // the load before it stays

    // The undo history belongs to each control.
    RichEdit other;
    QTest::keyClicks(&other, u"x"_s);
    QVERIFY(other.canUndo());
    QVERIFY(!edit.canUndo());
}

void TestRichEdit::copyOffersRtfAndPlainText()
{
    RichEdit edit;
    edit.streamIn(sampleRtf, StreamFormat::Rtf);
    // From 6, twelve positions: "aux pommes" (10), the paragraph end and "P".
    edit.setSelection(6, 12); // "aux pommes" and the paragraph end, then "P"
    edit.copy();

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), u"aux pommes\nP"_s);
    // The copy offers RTF beside the plain text, and no HTML.
    QVERIFY(data->data(u"text/rtf"_s).startsWith("{\\rtf1"));
    QVERIFY(!data->hasHtml());

    // The copied RTF, loaded into another control, keeps the red and the absence of bold on "aux".
    RichEdit target;
    QCOMPARE(target.streamIn(data->data(u"text/rtf"_s), StreamFormat::Rtf), std::nullopt);
    QCOMPARE(target.toPlainText(), u"aux pommes\nP"_s);
    target.setSelection(0, 3);
    QCOMPARE(target.characterFormat().colour, QColor(Qt::red));
    QCOMPARE(target.characterFormat().bold, false);
}

void TestRichEdit::pasteOfRtfKeepsFormats()
{
    RichEdit source;
    source.streamIn(sampleRtf, StreamFormat::Rtf);
    source.setSelection(0, 5);
    source.copy();

    RichEdit target;
    // The paste goes between the brackets, and "Tarte" keeps its bold, Arial and red.
    target.setPlainText(u"[]"_s);
    target.setSelection(1, 0);
    QVERIFY(target.canPaste());
    target.pasteFromClipboard();
    QCOMPARE(target.toPlainText(), u"[Tarte]"_s);
    target.setSelection(1, 5);
    const CharacterFormat pasted = target.characterFormat();
    QCOMPARE(pasted.bold, true);
    QCOMPARE(pasted.typeface, u"Arial"_s);
    QCOMPARE(pasted.colour, QColor(Qt::red));

    // The paste is undone in one step.
    target.undo();
    QCOMPARE(target.toPlainText(), u"[]"_s);
}

// The paragraphs of a document, each with a "*" when it is bulleted.
QStringList paragraphsOf(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text() + (block.textList() ? u"*"_s : QString());
    return paragraphs;
}

void TestRichEdit::copyAndPasteMoveParagraphEndsOnly_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("bulletedTarget");
    QTest::addColumn<QString>("copiedText");
    QTest::addColumn<QStringList>("pasted");

    // From "farine*", "beurre*", "sucre*", "mélanger" into "AB" between A and B.
    QTest::newRow("a word of a bulleted line")
        << 7 << 6 << false << u"beurre"_s << QStringList{u"AbeurreB"_s};
    // A word pasted without its paragraph end joins the target paragraph and takes its bullet, or
    // its lack of one.
    QTest::newRow("a word of a bulleted line, into one")
        << 7 << 6 << true << u"beurre"_s << QStringList{u"AbeurreB*"_s};
    // 7, 7 takes "beurre" and its end at 13: the end splits "AB", and the first half gets beurre's
    // bullet, while "B" keeps the target's format.
    QTest::newRow("a bulleted line with its end")
        << 7 << 7 << false << u"beurre\n"_s << QStringList{u"Abeurre*"_s, u"B"_s};
    // 9 to 16 is "urre", its end and "suc"; the copied end makes "Aurre" a bulleted paragraph, and
    // "suc" joins "B".
    QTest::newRow("across two bulleted lines")
        << 9 << 8 << false << u"urre\nsuc"_s << QStringList{u"Aurre*"_s, u"sucB"_s};
    // The text after the last copied end lands in the target's paragraph, so "mélangeB" is
    // bulleted only when the target was.
    QTest::newRow("from the list into the plain line")
        << 14 << 13 << true << u"sucre\nmélange"_s << QStringList{u"Asucre*"_s, u"mélangeB*"_s};
    QTest::newRow("from the list into the plain line, into a plain one")
        << 14 << 13 << false << u"sucre\nmélange"_s << QStringList{u"Asucre*"_s, u"mélangeB"_s};
    // Letters from the first bulleted paragraph, copied without its end, bring no bullet.
    QTest::newRow("the first line of the list")
        << 0 << 3 << false << u"far"_s << QStringList{u"AfarB"_s};
}

// As rich edit controls do: text goes into the paragraph where it lands, and only a paragraph
// end that was copied makes a new paragraph, with the format and bullet of the one it ended.
void TestRichEdit::copyAndPasteMoveParagraphEndsOnly()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(bool, bulletedTarget);
    RichEdit source;
    source.setPlainText(u"farine\nbeurre\nsucre\nmélanger"_s);
    // Positions 0 to 18 touch the first three paragraphs, so "mélanger" stays unbulleted.
    source.setSelection(0, 19);
    source.setParagraphFormat({.numbering = Numbering::Bullets});
    source.setSelection(start, length);
    source.copy();
    QTEST(QGuiApplication::clipboard()->text(), "copiedText");

    RichEdit target;
    target.setPlainText(u"AB"_s);
    // With no selection made, the bullets go to the paragraph holding the caret, the only one
    // there is.
    if (bulletedTarget)
        target.setParagraphFormat({.numbering = Numbering::Bullets});
    target.setSelection(1, 0);
    target.pasteFromClipboard();
    QTEST(paragraphsOf(*target.document()), "pasted");

    target.undo();
    // Undo removes the paste, split included, in one step.
    QCOMPARE(paragraphsOf(*target.document()), QStringList{bulletedTarget ? u"AB*"_s : u"AB"_s});
}

void TestRichEdit::pasteOfPlainTextTakesTypingAttributes()
{
    // The \r\n on the clipboard becomes a single paragraph end.
    putOnClipboard(u"ligne\r\nsuivante"_s);
    RichEdit edit;
    // Set on the empty control, these become the typing attributes that the pasted plain text
    // takes.
    edit.setCharacterFormat({.typeface = u"Arial"_s, .pointSize = 15, .italic = true});
    QSignalSpy changed(&edit, &QTextEdit::textChanged);
    edit.pasteFromClipboard();
    QCOMPARE(edit.toPlainText(), u"ligne\nsuivante"_s);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edit.selStart(), edit.textLength()); // the caret after what came in
    edit.setSelection(0, edit.textLength());
    QCOMPARE(edit.characterFormat().pointSize, 15);
    QCOMPARE(edit.characterFormat().italic, true);

    // Text that says it is RTF and is not comes in as its plain text.
    putOnClipboard(u"brut"_s, "pas du RTF");
    edit.pasteFromClipboard();
    QCOMPARE(edit.toPlainText(), u"brut"_s);
}

void TestRichEdit::cutAndPasteGoThroughTheEntryPoints()
{
    InterceptingRichEdit edit;
    edit.setPlainText(u"couper coller"_s);
    edit.setSelection(0, 7);
    // The counter shows that Ctrl+X reaches the overridden cutToClipboard.
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit.cuts, 1);
    QCOMPARE(edit.toPlainText(), u"coller"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"couper "_s);

    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // After the cut the caret is at 0, and each paste inserts at the caret, so Ctrl+V puts "couper
    // " before "coller" and Shift+Insert puts it once more at the same place.
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(edit.pastes, 2);
    QCOMPARE(edit.toPlainText(), u"couper couper coller"_s);

    edit.setSelection(0, 6);
    // The menu is created with no parent and is deleted by the unique_ptr at the end of the test.
    std::unique_ptr<QMenu> menu(edit.createEditMenu(nullptr));
    QAction *cut = actionNamed(*menu, u"&Couper"_s);
    QAction *paste = actionNamed(*menu, u"C&oller"_s);
    QVERIFY(cut && paste && cut->isEnabled() && paste->isEnabled());
    // The menu actions are counted too: the cut removes the first "couper" and the paste puts it
    // back.
    cut->trigger();
    paste->trigger();
    QCOMPARE(edit.cuts, 2);
    QCOMPARE(edit.pastes, 3);
    QCOMPARE(edit.toPlainText(), u"couper couper coller"_s);
}

void TestRichEdit::readOnlyAllowsOnlySelectingAndCopying()
{
    putOnClipboard(u"intrus"_s);
    InterceptingRichEdit edit;
    edit.setPlainText(u"lecture seule"_s);
    // Typing before read-only gives the history an entry, so the later canUndo check shows that
    // read-only blocks undo.
    QTest::keyClicks(&edit, u"x"_s);
    edit.setReadOnly(true);
    QSignalSpy changed(&edit, &QTextEdit::textChanged);

    // Every editing route is tried: typing, Delete, Backspace, both shortcuts, and both paste
    // calls; none may change the text.
    QTest::keyClicks(&edit, u"abc"_s);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    edit.pasteFromClipboard();
    edit.paste();
    QVERIFY(!edit.canPaste());
    QVERIFY(!edit.canUndo());
    QCOMPARE(changed.count(), 0);

    // Selecting by keyboard and copying still work; cutting does not.
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(edit.selLength(), 2);
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    // The "x" typed at 0 earlier makes the first two characters "xl".
    QCOMPARE(QGuiApplication::clipboard()->text(), u"xl"_s);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    edit.cutToClipboard();
    QCOMPARE(edit.toPlainText(), u"xlecture seule"_s);
    QCOMPARE(changed.count(), 0);

    std::unique_ptr<QMenu> menu(edit.createEditMenu(nullptr));
    // The edit menu follows the same rules: only Copy stays enabled.
    QVERIFY(actionNamed(*menu, u"Copi&er"_s)->isEnabled());
    QVERIFY(!actionNamed(*menu, u"&Couper"_s)->isEnabled());
    QVERIFY(!actionNamed(*menu, u"C&oller"_s)->isEnabled());
    QVERIFY(!actionNamed(*menu, u"&Défaire"_s)->isEnabled());

    // Leaving read-only mode lets typing edit the text again at once.
    edit.setReadOnly(false);
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, u"!"_s);
    QCOMPARE(edit.toPlainText(), u"xlecture seule!"_s);
}

void TestRichEdit::filesAreNotPasted()
{
    auto *data = new QMimeData;
    // A copied file also carries its path as text, but canPaste must refuse it and the paste must
    // insert nothing.
    data->setUrls({QUrl::fromLocalFile(u"/tmp/recette.txt"_s)});
    data->setText(u"/tmp/recette.txt"_s);
    QGuiApplication::clipboard()->setMimeData(data);
    RichEdit edit;
    QVERIFY(!edit.canPaste());
    edit.pasteFromClipboard();
    QCOMPARE(edit.toPlainText(), QString());
}

void TestRichEdit::plainTextModeDropsFormatting()
{
    RichEdit edit;
    edit.streamIn(sampleRtf, StreamFormat::Rtf);
    // Plain-text mode keeps the text but gives it all one character format and a plain paragraph
    // format, so bold reads as set over the whole text.
    edit.setPlainTextMode(true);
    QCOMPARE(edit.toPlainText(), u"Tarte aux pommes\nPommes"_s);
    edit.setSelection(0, edit.textLength());
    QCOMPARE(edit.characterFormat().bold.has_value(), true);
    QCOMPARE(edit.paragraphFormat(),
        (ParagraphFormat{ParagraphAlignment::Left, Numbering::None, 0, 0, 0}));

    edit.copy();
    // Copies made in this mode carry no RTF.
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(u"text/rtf"_s));

    // When the clipboard holds both text and RTF, the plain text is what gets pasted.
    putOnClipboard(u"brut"_s, sampleRtf);
    edit.setSelection(0, 0);
    edit.pasteFromClipboard();
    QVERIFY(edit.toPlainText().startsWith(u"brut"_s));

    // RTF streamed in afterwards also ends up with one format and left alignment.
    QCOMPARE(edit.streamIn(sampleRtf, StreamFormat::Rtf), std::nullopt);
    edit.setSelection(0, edit.textLength());
    QVERIFY(edit.characterFormat().bold.has_value());
    QCOMPARE(edit.paragraphFormat().alignment, ParagraphAlignment::Left);
}

void TestRichEdit::formattingRectanglePlacesTheText()
{
    RichEdit edit;
    edit.resize(300, 200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(u"texte"_s);
    QSignalSpy changed(&edit, &QTextEdit::textChanged);
    const QRect client = edit.clientRectangle();
    // The text area sits 6 pixels in from each side and is as tall as the client area.
    const QRect text(6, 0, client.width() - 12, client.height());

    edit.setFormattingRectangle(text);
    QCOMPARE(edit.formattingRectangle(), text);
    // Only the text area moves; the client rectangle stays the same.
    QCOMPARE(edit.clientRectangle(), client);
    QCOMPARE(
        edit.cursorRect(edit.textCursor()).left(), 0); // the text starts at the rectangle's edge
    // The document wraps at the rectangle's width, 12 pixels narrower than the client area.
    QCOMPARE(edit.document()->textWidth(), qreal(text.width()));
    QCOMPARE(changed.count(), 0); // no change of the text, for a data binding
    QVERIFY(!edit.canUndo());
}

void TestRichEdit::renderRangeSplitsAcrossPages()
{
    RichEdit edit;
    QString text;
    // Forty long paragraphs, so the 340-pixel-high page rectangle cannot hold them all.
    for (int paragraph = 0; paragraph < 40; ++paragraph)
        text += u"Paragraphe %1 : battre les oeufs et le sucre, puis ajouter la farine.\n"_s.arg(
            paragraph);
    edit.setPlainText(text);
    // The bullets go to the paragraphs the first 200 positions touch, so pages break across
    // bulleted and plain text.
    edit.setSelection(0, 200);
    edit.setParagraphFormat(
        {.numbering = Numbering::Bullets, .firstLineIndent = 200, .leftIndent = 200});

    QImage page = blankPage(96, QSize(300, 400));
    const QRectF pageRect(20, 30, 260, 340);
    QPainter painter(&page);
    // Draws from a start position and returns where the next page begins.
    const int firstPageEnd = edit.renderRange(painter, pageRect, 0);
    QVERIFY(firstPageEnd > 0 && firstPageEnd < edit.textLength());
    const int secondPageEnd = edit.renderRange(painter, pageRect, firstPageEnd);
    QVERIFY(secondPageEnd > firstPageEnd);
    painter.end();
    QVERIFY(hasInk(page, pageRect.toRect()));
    // The rectangle starts at y 30, so rows 0 to 28 must stay white.
    QVERIFY(!hasInk(page, QRect(0, 0, 300, 29))); // nothing above the rectangle

    // The pages follow each other without losing or repeating a character, each ending on a
    // line's end, until the text is all placed.
    int start = 0;
    int pages = 0;
    while (start < edit.textLength()) {
        // measureRange finds the same breaks without drawing; each step must advance and fit the
        // rectangle's height.
        const PageRange range = edit.measureRange(page, pageRect, start);
        QVERIFY(range.end > start);
        QVERIFY(range.height > 0 && range.height <= pageRect.height());
        start = range.end;
        ++pages;
    }
    QCOMPARE(start, edit.textLength());
    QVERIFY(pages >= 3);
    // Measuring from the first page's end gives the same break as the second render did.
    QCOMPARE(edit.measureRange(page, pageRect, firstPageEnd).end, secondPageEnd);

    // A page smaller than one line holds nothing, and says so.
    QCOMPARE(edit.measureRange(page, QRectF(0, 0, 260, 2), 0).end, 0);
    // Starting at the text's end gives that end back, which ends a loop like the one above.
    QCOMPARE(edit.measureRange(page, pageRect, edit.textLength()).end, edit.textLength());
}

void TestRichEdit::renderRangeScalesToTheDevice()
{
    RichEdit edit;
    edit.streamIn(sampleRtf, StreamFormat::Rtf);
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    for (int line = 0; line < 30; ++line)
        cursor.insertText(u"\nCuire vingt minutes à four chaud, puis laisser refroidir."_s);

    // The same page at 96 and at 600 dots per inch breaks at the same character.
    const QImage screen = blankPage(96, QSize(1, 1));
    const QImage printer = blankPage(600, QSize(1, 1));
    // A 3-by-2-inch rectangle that at() scales to 288 by 192 pixels at 96 dpi and 1800 by 1200 at
    // 600 dpi.
    const QRectF inches(0, 0, 3, 2);
    const auto at = [&](int dotsPerInch) {
        return QRectF(inches.topLeft() * dotsPerInch, inches.size() * dotsPerInch);
    };
    const PageRange onScreen = edit.measureRange(screen, at(96), 0);
    const PageRange onPrinter = edit.measureRange(printer, at(600), 0);
    QCOMPARE(onPrinter.end, onScreen.end);
    // Heights scale by 600 / 96 = 6.25, with less than one device pixel of difference.
    QVERIFY(qAbs(onPrinter.height - onScreen.height * 600 / 96) < 1);

    QImage page = blankPage(600, QSize(1800, 1200));
    QPainter painter(&page);
    QCOMPARE(edit.renderRange(painter, at(600), 0), onScreen.end);
    painter.end();
    QVERIFY(hasInk(page, QRect(0, 0, 1800, int(onPrinter.height))));
    // Nothing may be drawn more than 2 pixels below the measured height.
    QVERIFY(
        !hasInk(page, QRect(0, int(onPrinter.height) + 2, 1800, 1200 - int(onPrinter.height) - 2)));
}

// Measuring says that the tall line does not fit, so that a caller can look for more room;
// drawing gives it the page, cut at the bottom, and goes on with the next line.
void TestRichEdit::renderRangeMovesPastALineTallerThanThePage()
{
    RichEdit edit;
    // Position 6 is the "X", alone in its paragraph; at 300 points it is far taller than the
    // 100-pixel rectangle.
    edit.setPlainText(u"avant\nX\naprès"_s);
    edit.setSelection(6, 1);
    edit.setCharacterFormat({.pointSize = 300});
    const QRectF pageRect(10, 10, 280, 100);
    QImage page = blankPage(96, QSize(300, 200));
    // Measuring from the tall line places nothing and returns its own start.
    QCOMPARE(edit.measureRange(page, pageRect, 6).end, 6);

    QPainter painter(&page);
    QList<int> starts;
    // The ten-page cap ends the loop even if a render returns the start it was given.
    for (int start = 0; start < edit.textLength() && starts.size() < 10;
         start = edit.renderRange(painter, pageRect, start))
        starts << start;
    painter.end();
    // Pages start at 0 ("avant"), 6 (the tall line alone) and 8 ("après"), so rendering moves past
    // the tall line.
    QCOMPARE(starts, (QList<int>{0, 6, 8}));
    QVERIFY(hasInk(page, pageRect.toRect()));
    // The rectangle ends at y 110, so rows 111 and below must stay white even though the tall line
    // is cut.
    QVERIFY(!hasInk(page, QRect(0, 111, 300, 89))); // the cut line stays inside the rectangle
}

// Runs the tests under a GuardedApplication through the main macro from GuiTestMain.h.
CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestRichEdit)
#include "tst_richedit.moc"
