/*
 * Tests the RTF writer by building a document in a RichEdit, streaming it out as RTF and reading
 * the bytes back. Each document is built by a Building callable held in a data column, so one
 * roundTrip test covers many document shapes. That test compares the plain text, a per-paragraph
 * description of the formats, and a second write byte for byte. The other tests check that bullets
 * are written in two forms yet read back as one list, and that RTF from other producers keeps its
 * indents, bullets and tab stops. They also check that output lines break only where readers
 * agree, and that LibreOffice, where installed, converts the output to the same text.
 */
#include "richedit/RichEdit.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"
#include "richtext/Bullets.h"
#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/ShownCharFormat.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <functional>

using namespace richedit;
using namespace richtext;
using namespace Qt::StringLiterals;

using Building = std::function<void(RichEdit &)>;
// Registering the callable type lets QTest::addColumn<Building> and QFETCH carry it through the
// test data table.
Q_DECLARE_METATYPE(Building)

namespace {

// The format is set before the text is inserted, so it applies to the run typed by this call.
void type(RichEdit &edit, const QString &text, const CharacterFormat &format = {})
{
    edit.setCharacterFormat(format);
    edit.insertPlainText(text);
}

// The break is inserted before the format is set, so the format goes to the new paragraph and not
// to the one just ended.
void newParagraph(RichEdit &edit, const ParagraphFormat &format = {})
{
    edit.insertPlainText(u"\n"_s);
    edit.setParagraphFormat(format);
}

// Flattens a shown format into one string that QCOMPARE can compare and print. A missing colour
// prints as auto, so an automatic colour never matches an explicit one; QColor(0, 0, 0x80) prints
// as #000080.
QString describe(const ShownCharFormat &format)
{
    return u"%1 %2hp colour %3 b%4 i%5 u%6 charset %7 pitch %8"_s.arg(format.family)
        .arg(format.halfPoints)
        .arg(format.colour ? QColor(*format.colour).name() : u"auto"_s)
        .arg(format.bold)
        .arg(format.italic)
        .arg(format.underline)
        .arg(format.charset)
        .arg(format.pitch);
}

// A line per paragraph and per run of text that looks alike, whichever fragments hold it.
QStringList describe(const QTextDocument &document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Indents are read back through indents() from the block format, the same way for both
        // documents being compared.
        const ParagraphIndents stored = indents(block.blockFormat());
        QString paragraph = u"paragraph align %1 li %2 ri %3 fi %4"_s
                                .arg(int(block.blockFormat().alignment()))
                                .arg(stored.left)
                                .arg(stored.right)
                                .arg(stored.firstLine);
        // List style and indent are added only for blocks that belong to a text list.
        if (QTextList *list = block.textList())
            paragraph += u" list style %1 indent %2"_s.arg(list->format().style())
                             .arg(list->format().indent());
        // A block's length counts its paragraph separator, so 1 means no text. The block's own
        // character format is then the only record of what the paragraph would show, and the
        // empty-paragraph row depends on it.
        if (block.length() == 1)
            paragraph += u" empty, "_s
                + describe(shownCharFormat(block.charFormat(), document.defaultFont()));
        lines << paragraph;
        QString runText;
        QString runFormat;
        // Adjacent fragments with equal descriptions are joined into one run. Fragments "re" and
        // "d " with the same format give a single line for "red ", however the reader or builder
        // split them.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString format = describe(
                shownCharFormat(it.fragment().charFormat(), document.defaultFont()));
            // A run is written out only when the format changes and text has been collected, so
            // the first fragment never flushes an empty run.
            if (format != runFormat && !runText.isEmpty()) {
                lines << u"  \"%1\" %2"_s.arg(runText, runFormat);
                runText.clear();
            }
            runText += it.fragment().text();
            runFormat = format;
        }
        // The last run of the block is still pending after the loop.
        if (!runText.isEmpty())
            lines << u"  \"%1\" %2"_s.arg(runText, runFormat);
    }
    return lines;
}

// Builds in a fresh RichEdit and returns only its RTF bytes; the edit is discarded.
QByteArray rtfOf(const Building &build)
{
    RichEdit edit;
    build(edit);
    return edit.streamOut();
}

} // namespace

// Each test with a _data slot gets its rows from that slot by the QTest naming convention.
class TestRtfWriter : public QObject

{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void bulletReadsBackOnce();
    void readDocumentKeepsItsIndentsBulletsAndTabStops_data();
    void readDocumentKeepsItsIndentsBulletsAndTabStops();
    void linesEndOnlyBetweenTokens();
    void libreOfficeReadsTheSameText();
};

void TestRtfWriter::roundTrip_data()
{
    // Every row supplies only a builder; roundTrip builds the document itself.
    QTest::addColumn<Building>("build");

    QTest::newRow("empty document") << Building([](RichEdit &) {});
    QTest::newRow("each character format") << Building([](RichEdit &edit) {
        type(edit, u"Arial "_s, {.typeface = u"Arial"_s});
        type(edit, u"fourteen "_s, {.pointSize = 14});
        type(edit, u"red "_s, {.colour = QColor(Qt::red)});
        type(edit, u"navy "_s, {.colour = QColor(0, 0, 0x80)});
        // An invalid QColor stands for the automatic colour, which describe prints as auto.
        type(edit, u"automatic "_s, {.colour = QColor()});
        type(edit, u"bold "_s, {.bold = true});
        type(edit, u"italic "_s, {.italic = true});
        type(edit, u"underlined "_s, {.underline = true});
        type(edit, u"plain "_s, {.bold = false, .italic = false, .underline = false});
        type(edit, u"fixed pitch"_s, {.typeface = u"Courier New"_s, .pitch = 1});
    });
    // 10.5 points is 21 half-points, a size that whole points cannot express, so it is merged
    // directly as a QTextCharFormat.
    QTest::newRow("half points") << Building([](RichEdit &edit) {
        QTextCharFormat size;
        size.setFontPointSize(10.5);
        edit.mergeCurrentCharFormat(size);
        edit.insertPlainText(u"ten and a half"_s);
    });
    QTest::newRow("every alignment") << Building([](RichEdit &edit) {
        type(edit, u"left"_s);
        newParagraph(edit, {.alignment = ParagraphAlignment::Right});
        type(edit, u"right"_s);
        newParagraph(edit, {.alignment = ParagraphAlignment::Center});
        type(edit, u"centre"_s);
        newParagraph(edit, {.alignment = ParagraphAlignment::Justify});
        type(edit, u"justified"_s);
    });
    QTest::newRow("indents") << Building([](RichEdit &edit) {
        edit.setParagraphFormat({.firstLineIndent = 720, .leftIndent = 360, .rightIndent = 283});
        type(edit, u"hanging"_s);
        // A negative left indent, together with the next paragraph's negative first-line indent,
        // must survive the trip with its sign.
        newParagraph(edit, {.firstLineIndent = 1440, .leftIndent = -1000, .rightIndent = 0});
        type(edit, u"negative first-line indent"_s);
        newParagraph(edit, {.firstLineIndent = -200, .leftIndent = 0});
        type(edit, u"into the left margin"_s);
    });
    QTest::newRow("bullets") << Building([](RichEdit &edit) {
        type(edit, u"before"_s);
        newParagraph(
            edit, {.numbering = Numbering::Bullets, .firstLineIndent = 0, .leftIndent = 200});
        type(edit, u"first item"_s, {.bold = true});
        newParagraph(edit);
        type(edit, u"second item"_s);
        // Numbering None ends the list, so "after" is a plain paragraph again.
        newParagraph(edit, {.numbering = Numbering::None});
        type(edit, u"after"_s);
    });
    QTest::newRow("accents") << Building([](RichEdit &edit) {
        type(edit, u"àâäéèêëîïôöùûüÿç ÀÂÉÈÊÇ œŒæ € « » “ ” … – — ‘ ’ ° ² ß ñ"_s);
    });
    // Characters outside the code page, including ones beyond the Basic Multilingual Plane that
    // take surrogate pairs in UTF-16, must come back as the same text.
    QTest::newRow("outside code page 1252")
        << Building([](RichEdit &edit) { type(edit, u"ω Жар 中文 ﬁ 😀 🍰 end"_s); });
    QTest::newRow("line breaks and tabs") << Building([](RichEdit &edit) {
        type(edit, u"name\tquantity"_s);
        // A line separator breaks the line inside the paragraph; it is not a new paragraph.
        type(edit, QString(QChar::LineSeparator) + u"second line\t\tafter two tabs"_s);
        // The no-break space and the soft hyphen (U+00AD) must stay as those characters.
        type(edit, QString(QChar::Nbsp) + u"no-break"_s + QChar(0x00AD) + u"soft"_s);
    });
    QTest::newRow("braces and backslashes") << Building([](RichEdit &edit) {
        // Text that spells RTF syntax must be written escaped and read back as text, not as groups
        // or control words.
        type(edit, u"{\\rtf1 not a group} \\par \\'e9 \\u233? \\\\ {{ }}"_s);
    });
    QTest::newRow("empty paragraphs keep their format") << Building([](RichEdit &edit) {
        type(edit, u"title"_s, {.pointSize = 20});
        newParagraph(edit);
        newParagraph(edit);
        type(edit, u"body"_s, {.pointSize = 9});
        newParagraph(edit);
    });
    QTest::newRow("fonts of other character sets") << Building([](RichEdit &edit) {
        // Each run gives its font a charset number, so the font table must keep the same typeface
        // apart under different charsets.
        type(edit, u"Привет "_s, {.typeface = u"Arial"_s, .charset = 204});
        type(edit, u"Łódź ěščř "_s, {.typeface = u"Arial"_s, .charset = 238});
        type(edit, u"abc é"_s, {.typeface = u"Symbol"_s, .charset = 2});
        type(edit, u" Ωmega"_s, {.typeface = u"Times New Roman"_s, .charset = 0});
    });
    QTest::newRow("accented typeface name") << Building(
        [](RichEdit &edit) { type(edit, u"accent"_s, {.typeface = u"Médiévale Pro"_s}); });
    // Paragraphs long enough that the writer has to break its output lines, plus 100 alternating
    // bold and plain runs.
    QTest::newRow("long paragraphs") << Building([](RichEdit &edit) {
        type(edit, u"word "_s.repeated(300));
        newParagraph(edit);
        type(edit, u"x"_s.repeated(1000));
        newParagraph(edit);
        for (int i = 0; i < 100; ++i)
            type(edit, u"ab "_s, {.bold = i % 2 == 0});
    });
}

void TestRtfWriter::roundTrip()
{
    QFETCH(Building, build);
    RichEdit original;
    build(original);

    RichEdit copy;
    // An empty optional from streamIn means the reader reported nothing.
    QCOMPARE(copy.streamIn(original.streamOut(), StreamFormat::Rtf), std::nullopt);
    QCOMPARE(copy.toPlainText(), original.toPlainText());
    // Descriptions are compared rather than fragments, because the reader may split runs
    // differently from the builder.
    QCOMPARE(describe(*copy.document()), describe(*original.document()));

    // Written again, nothing drifts.
    QCOMPARE(copy.streamOut(), original.streamOut());
}

void TestRtfWriter::bulletReadsBackOnce()
{
    const QByteArray rtf = rtfOf([](RichEdit &edit) {
        edit.setParagraphFormat({.numbering = Numbering::Bullets});
        type(edit, u"item"_s);
    });
    // Both ways of saying it are there, for both kinds of reader.
    QVERIFY(rtf.contains("\\listtable"));
    // \ls1 ties the paragraph to the list in the list table; the \pn group carries the bullet a
    // second time.
    QVERIFY(rtf.contains("\\ls1"));
    QVERIFY(rtf.contains("{\\*\\pn\\pnlvlblt"));

    QTextDocument document;
    // A single list with a single item means the two forms were not read as two bullets.
    QCOMPARE(readRtf(rtf, document), std::nullopt);
    QCOMPARE(document.blockCount(), 1);
    const QTextBlock block = document.begin();
    QVERIFY(block.textList());
    QCOMPARE(block.textList()->format(), bulletListFormat());
    QCOMPARE(block.textList()->count(), 1);
    QCOMPARE(block.text(), u"item"_s); // the markers for other readers are not text
}

void TestRtfWriter::readDocumentKeepsItsIndentsBulletsAndTabStops_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QByteArray>("written"); // what the writer must say again

    // One list with a bullet level, referenced as \ls1; only the first row uses it.
    const QByteArray listTable =
        R"({\*\listtable{\list\listtemplateid1{\listlevel\levelnfc23)"
        R"({\leveltext\'01\u8226 ?;}{\levelnumbers;}}\listid1}})"
        R"({\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}})";
    // The second paragraph has no \pard, so it stays in the list. The \pard before "apres" ends
    // the list and its indents.
    QTest::newRow("hanging bullets of a word processor") << QByteArray(
        R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}})" + listTable
        + R"(\pard{\listtext\'95\tab}\ls1\fi-360\li720\f0 un\par{\listtext\'95\tab}deux\par\pard apres\par})")
                                                         << QByteArray(R"(\li720\fi-360)");
    // The bullet is given only in the older \pn form, with its marker in \pntext.
    QTest::newRow("bullets of a rich edit control") << QByteArray(
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnindent0{\pntxtb\'b7}})"
        R"(\fi-200\li200\f0 un\par})") << QByteArray(R"(\li200\fi-200)");
    // A bullet with no indent still has to be written as list \ls1.
    QTest::newRow("bullet at no indent")
        << QByteArray(R"({\rtf1\ansi{\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}un\par})")
        << QByteArray(R"(\ls1)");
    // \deftab1440 sets the default tab stop to 1440 twips, one inch, which must be written again.
    QTest::newRow("numbers and inch tab stops")
        << QByteArray(R"({\rtf1\ansi\deftab1440{\listtext 1.\tab}\ls1\fi-360\li720 un\par})")
        << QByteArray(R"(\deftab1440)");
}

// Read and written again, a document keeps what places its lines, and lays them out the same.
void TestRtfWriter::readDocumentKeepsItsIndentsBulletsAndTabStops()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QByteArray, written);
    RichEdit original;
    QCOMPARE(original.streamIn(rtf, StreamFormat::Rtf), std::nullopt);
    const QByteArray output = original.streamOut();
    // On failure the whole output is printed.
    QVERIFY2(output.contains(written), output.constData());

    RichEdit copy;
    QCOMPARE(copy.streamIn(output, StreamFormat::Rtf), std::nullopt);
    // Equal descriptions mean both documents have the same number of blocks, which the lockstep
    // loop below relies on.
    QCOMPARE(describe(*copy.document()), describe(*original.document()));
    for (QTextBlock block = original.document()->begin(), again = copy.document()->begin();
         block.isValid(); block = block.next(), again = again.next()) {
        // The first-line indent and tab positions are not part of describe, so each block compares
        // them here.
        QCOMPARE(again.blockFormat().textIndent(), block.blockFormat().textIndent());
        QCOMPARE(again.blockFormat().tabPositions(), block.blockFormat().tabPositions());
    }
    // The document's default tab stop comes from \deftab and has to be restored by the copy.
    QCOMPARE(copy.document()->defaultTextOption().tabStopDistance(),
        original.document()->defaultTextOption().tabStopDistance());
    // The copy must write exactly the bytes the original wrote.
    QCOMPARE(copy.streamOut(), output);
}

void TestRtfWriter::linesEndOnlyBetweenTokens()
{
    // Long runs, accented text that is written escaped, and many short runs push the writer past
    // its line length at many kinds of token.
    const QByteArray rtf = rtfOf([](RichEdit &edit) {
        type(edit, u"word "_s.repeated(200), {.bold = true});
        type(edit, u"é"_s.repeated(200));
        type(edit, u"y"_s.repeated(600));
        for (int i = 0; i < 200; ++i)
            type(edit, u"z"_s, {.italic = i % 2 == 0});
    });
    // Matches a line whose last token is a control word, with an optional negative numeric
    // parameter, followed by the carriage return.
    const QRegularExpression endsWithControlWord(u"\\\\[a-z]+-?\\d*\r$"_s);
    QByteArray previous;
    // The writer ends lines with CR LF, so splitting on LF leaves the CR on each line.
    for (const QByteArray &line : rtf.split('\n')) {
        QVERIFY2(line.size() <= 256, line.constData()); // 255 and the carriage return
        // A backslash ending a line would be read as \par.
        QVERIFY2(!line.endsWith("\\\r") && !line.endsWith('\\'), line.constData());
        // A space after a control word and a line end is text to some readers and not to others.
        QVERIFY2(!line.startsWith(' ')
                || !endsWithControlWord.match(QString::fromLatin1(previous)).hasMatch(),
            line.constData());
        // The line is kept for the next iteration's space-after-control-word check.
        previous = line;
    }
    QTextDocument document;
    QCOMPARE(readRtf(rtf, document), std::nullopt);
    // Line breaks between tokens must add nothing to the text that is read back.
    QCOMPARE(document.toPlainText(),
        u"word "_s.repeated(200) + u"é"_s.repeated(200) + u"y"_s.repeated(600)
            + u"z"_s.repeated(200));
}

// Another program's reader: LibreOffice converts what we write to text. It is not installed
// everywhere, so the test skips where it is missing.
void TestRtfWriter::libreOfficeReadsTheSameText()
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    if (soffice.isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    // The temporary folder is deleted with everything in it when the test ends.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile rtfFile(folder.filePath(u"recipe.rtf"_s));
    QVERIFY(rtfFile.open(QIODevice::WriteOnly));
    rtfFile.write(rtfOf([](RichEdit &edit) {
        type(edit, u"Crème brûlée {pour 4}"_s, {.bold = true});
        newParagraph(
            edit, {.numbering = Numbering::Bullets, .firstLineIndent = 0, .leftIndent = 200});
        type(edit, u"4 jaunes d'œufs\t50 g"_s);
        newParagraph(edit, {.numbering = Numbering::None});
        type(edit, u"Ω 😀 \\ fin"_s);
    }));
    rtfFile.close();

    QProcess convert;
    convert.setWorkingDirectory(folder.path());
    // LibreOffice gets a fresh user profile inside the temporary folder, so the conversion does
    // not use an existing profile.
    convert.start(soffice,
        {u"-env:UserInstallation=file://"_s + folder.filePath(u"profile"_s), u"--headless"_s,
            u"--convert-to"_s, u"txt:Text (encoded):UTF8"_s, u"--outdir"_s, folder.path(),
            rtfFile.fileName()});
    // Waits up to 120000 ms, two minutes, because the first start with a new profile can be slow.
    QVERIFY(convert.waitForFinished(120000));
    QFile text(folder.filePath(u"recipe.txt"_s));
    // If no text file appeared, the converter's error output is shown.
    QVERIFY2(text.open(QIODevice::ReadOnly), convert.readAllStandardError().constData());
    // Line ends, tabs and the room after a bullet are LibreOffice's to choose.
    const QString shown =
        QString::fromUtf8(text.readAll()).remove(QChar::ByteOrderMark).simplified();
    // After simplified(), the tab in "œufs\t50 g" is a single space, and the bullet paragraph
    // shows its • marker.
    QCOMPARE(shown, u"Crème brûlée {pour 4} • 4 jaunes d'œufs 50 g Ω 😀 \\ fin"_s);
}

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestRtfWriter)
#include "tst_rtfwriter.moc"
