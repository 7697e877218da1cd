#include "richtext/Bullets.h"
#include "richtext/RichTextFormat.h"
#include "richtext/RtfReader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(richtext::ParagraphIndents)

namespace {

std::unique_ptr<QTextDocument> loaded(QByteArrayView rtf)
{
    auto document = std::make_unique<QTextDocument>();
    if (const auto error = richtext::readRtf(rtf, *document)) {
        qWarning("%s", qPrintable(error->message));
        return nullptr;
    }
    return document;
}

// The paragraphs as the user sees them, one a line; unlike toPlainText() it keeps no-break
// spaces and line breaks as they are.
QString textOf(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

QTextCharFormat formatOfLastCharacter(const QTextDocument &document)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.movePosition(QTextCursor::End);
    return cursor.charFormat();
}

QString corpusFolder()
{
    return QStringLiteral(CUISINOTTE_SOURCE_DIR "/../shared/rtf-corpus");
}

// One bullet per list paragraph, as LibreOffice writes them, then every white space run as one
// space: line ends, tabs between cells and LibreOffice's list indentation differ without meaning.
QString comparable(QString text)
{
    text.remove(QChar::ByteOrderMark);
    for (const QChar bullet : {u'▪', u'◦'})
        text.replace(bullet, u'•');
    QString result;
    bool inSpace = false;
    for (const QChar c : std::as_const(text)) {
        const bool space = c.isSpace() && c != QChar::Nbsp;
        if (space && !inSpace)
            result += u' ';
        else if (!space)
            result += c;
        inSpace = space;
    }
    return result.trimmed();
}

QString comparableTextOf(const QTextDocument &document)
{
    QStringList paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << (block.textList() ? u"• "_s : QString()) + block.text();
    return comparable(paragraphs.join(u'\n'));
}

// Where our reading of a corpus file rightly differs from LibreOffice's: the text LibreOffice
// gives and ours, both as comparable() writes them.
struct KnownDifference
{
    const char *file;
    QString libreOffice;
    QString ours;
};

const KnownDifference knownDifferences[] = {
    // An unpaired surrogate becomes U+FFFD; LibreOffice writes '?' and loses the next character.
    {"jgm__pandoc/test/rtf/unicode.rtf", u"?npaired"_s, u"\uFFFDunpaired"_s},
    {"apache__tika/tika-parsers/tika-parsers-standard/tika-parsers-standard-modules/"
     "tika-parser-microsoft-module/"
     "src/test/resources/test-documents/testRTFInvalidUnicode.rtf",
        u"Unpaired hi ?here Unpaired lo ? here Mismatched pair ??here"_s,
        u"Unpaired hi \uFFFD here Unpaired lo \uFFFD here Mismatched pair \uFFFD\uFFFD here"_s},
    // The optional hyphen \- is dropped; LibreOffice keeps it as a soft hyphen.
    {"joshy__striprtf/tests/rtf/specialchars.rtf", u"hyphen\u00ADfoo"_s, u"hyphenfoo"_s},
    // A number whose list is not defined stays as the text the producer wrote, so that nothing is
    // lost; LibreOffice drops it.
    {"joshy__striprtf/tests/rtf/issue_63.rtf", u"Trade and"_s, u"10. Trade and"_s},
    {"jgm__pandoc/test/rtf/list_legacy.rtf", u"A Numbered List A Bulleted List"_s,
        u"1. A Numbered List • A • Bulleted • List"_s},
    // Cells of a malformed nested table are kept as text; LibreOffice shows nothing of it.
    {"jgm__pandoc/test/rtf/table_nested_malformed_itap.rtf", QString(),
        u"Parent before Child at skipped level Parent after Outer cell"_s},
    // Footnotes are skipped, and their reference number with them.
    {"tbluemel__rtf.js/test/rtf-test-files/sample/source.rtf", u"has a 1footnote"_s,
        u"has a footnote"_s},
};

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void readsText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        QTest::newRow("paragraphs") << R"({\rtf1 one\par two\par})"_ba << u"one\ntwo"_s;
        QTest::newRow("no final paragraph end") << R"({\rtf1 one})"_ba << u"one"_s;
        QTest::newRow("empty paragraph") << R"({\rtf1 one\par\par})"_ba << u"one\n"_s;
        QTest::newRow("line ends are no text") << "{\\rtf1 a\r\nb\nc}"_ba << u"abc"_s;
        QTest::newRow("backslash before a line end") << "{\\rtf1 a\\\nb\\\r\nc}"_ba << u"a\nb\nc"_s;
        QTest::newRow("line, tab") << R"({\rtf1 a\line b\tab c})"_ba << u"a\u2028b\tc"_s;
        QTest::newRow("control symbols")
            << R"({\rtf1 a\~b\-c\_d\{\}\\})"_ba << u"a\u00A0bc\u2011d{}\\"_s;
        QTest::newRow("typographic symbols")
            << R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})"_ba
            << u"—–•‘’“”"_s;
        QTest::newRow("section and page") << R"({\rtf1 a\page b\sect c})"_ba << u"a\nb\nc"_s;
        QTest::newRow("table")
            << R"({\rtf1\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row\intbl c\cell\cell\row})"_ba
            << u"a\tb\nc\t"_s;
        QTest::newRow("nested table cell")
            << R"({\rtf1 a\nestcell{\*\nesttableprops\nestrow}b\cell\row})"_ba << u"a\tb"_s;

        QTest::newRow("unicode, one fallback") << R"({\rtf1 \u233?t\u233?})"_ba << u"été"_s;
        QTest::newRow("\\uc2 skips two escapes") << R"({\rtf1\uc2\u12354\'82\'a0x})"_ba << u"あx"_s;
        QTest::newRow("\\uc0") << R"({\rtf1\uc0\u8804 x})"_ba << u"≤x"_s;
        QTest::newRow("a control word is one fallback")
            << R"({\rtf1 \u8212\emdash x})"_ba << u"—x"_s;
        QTest::newRow("\\bin is one fallback") << R"({\rtf1 \u233\bin2 xyz})"_ba << u"éz"_s;
        QTest::newRow("malformed escape is one fallback")
            << R"({\rtf1 x\u345\'3?x})"_ba << u"xřx"_s;
        QTest::newRow("fallback stops at a brace") << R"({\rtf1\uc3\u233{}x})"_ba << u"éx"_s;
        QTest::newRow("\\uc ends with its group") << R"({\rtf1{\uc3 a}\u233?b})"_ba << u"aéb"_s;
        QTest::newRow("negative \\u") << R"({\rtf1\u-3913?})"_ba << u"\uF0B7"_s;
        QTest::newRow("surrogate pair") << R"({\rtf1\u-10179?\u-9047?})"_ba << u"💩"_s;
        QTest::newRow("unpaired high surrogate") << R"({\rtf1\u-10179?x})"_ba << u"\uFFFDx"_s;
        QTest::newRow("unpaired low surrogate") << R"({\rtf1 x\u-9047?})"_ba << u"x\uFFFD"_s;
        QTest::newRow("surrogates swapped")
            << R"({\rtf1\u-9047?\u-10179?})"_ba << u"\uFFFD\uFFFD"_s;
        QTest::newRow("high surrogate at paragraph end")
            << R"({\rtf1\u-10179?\par b})"_ba << u"\uFFFD\nb"_s;
        QTest::newRow("\\u beyond Unicode") << R"({\rtf1\u99999999999?})"_ba << u"\uFFFD"_s;
        QTest::newRow("control characters")
            << R"({\rtf1 a\'00\'0db\u10?c\u8233?d})"_ba << u"a\u2028b\u2028c\u2028d"_s;

        QTest::newRow("western by default") << R"({\rtf1\ansi caf\'e9})"_ba << u"café"_s;
        QTest::newRow("\\ansicpg1251") << R"({\rtf1\ansi\ansicpg1251 \'e4\'e0})"_ba << u"да"_s;
        QTest::newRow("\\ansicpg0 stays western") << R"({\rtf1\ansi\ansicpg0 \'e9})"_ba << u"é"_s;
        QTest::newRow("\\mac") << R"({\rtf1\mac \'8e})"_ba << u"é"_s;
        QTest::newRow("1251 font in a 1252 document")
            << R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'e4\'e0\f0\'e9})"_ba
            << u"даé"_s;
        QTest::newRow("default charset follows the document")
            << R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0\fcharset1 Arial;}}\f0\'c8})"_ba << u"Č"_s;
        QTest::newRow("\\cpg wins over \\fcharset")
            << R"({\rtf1{\fonttbl{\f0\fcharset0\cpg1253 Arial;}}\f0\'e1})"_ba << u"α"_s;
        for (const auto &[charset, bytes, text] : {
                 std::tuple{"238", R"(\'c8\'e1)", u"Čá"_s},
                 {"161", R"(\'e1\'e2)", u"αβ"_s},
                 {"162", R"(\'f0\'fd)", u"ğı"_s},
                 {"177", R"(\'e0\'e1)", u"אב"_s},
                 {"178", R"(\'c7\'e1)", u"ال"_s},
                 {"186", R"(\'e0\'e8)", u"ąč"_s},
                 {"222", R"(\'a1\'a2)", u"กข"_s},
                 {"128", R"(\'82\'a0\'93\'fa)", u"あ日"_s},
                 {"134", R"(\'d6\'d0\'b9\'fa)", u"中国"_s},
                 {"129", R"(\'c7\'d1)", u"한"_s},
                 {"136", R"(\'a4\'a4)", u"中"_s},
             }) {
            QTest::addRow("\\fcharset%s", charset)
                << u"{\\rtf1{\\fonttbl{\\f0\\fcharset%1 Font;}}\\f0 %2}"_s
                       .arg(QLatin1StringView(charset), QLatin1StringView(bytes))
                       .toLatin1()
                << text;
        }
        QTest::newRow("double-byte lead without trail")
            << R"({\rtf1{\fonttbl{\f0\fcharset128 Font;}}\f0 a\'82})"_ba << u"a\uFFFD"_s;

        QTest::newRow("skipped destinations")
            << R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;}{\stylesheet{\s1 Heading;}}{\info{\title T}}{\header H}{\footer F}{\footnote N}{\*\unknown U}{\pict 0123}a})"_ba
            << u"a"_s;
        QTest::newRow("unknown group without \\*") << R"({\rtf1{\unknownword b}c})"_ba << u"bc"_s;
        QTest::newRow("field result")
            << R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})"_ba << u"link"_s;
        QTest::newRow("object result")
            << R"({\rtf1{\object\objemb{\*\objdata 0102}{\result shown}}})"_ba << u"shown"_s;
        QTest::newRow("\\upr keeps the Unicode part")
            << R"({\rtf1{\upr{ansi}{\*\ud{uni}}}})"_ba << u"uni"_s;
        QTest::newRow("\\bin data is never read")
            << R"({\rtf1 a{\*\shppict{\pict\bin6 {\par}}}b})"_ba << u"ab"_s;

        QTest::newRow("cut short") << R"({\rtf1 one\par two)"_ba << u"one\ntwo"_s;
        QTest::newRow("cut short in a group") << R"({\rtf1 one{\b two)"_ba << u"onetwo"_s;
        QTest::newRow("cut short in an escape") << R"({\rtf1 a\'4)"_ba << u"a"_s;
        QTest::newRow("\\bin beyond the data") << R"({\rtf1 a\bin99 xyz})"_ba << u"a"_s;
        QTest::newRow("text after the document") << "{\\rtf1 a}b\\par c"_ba << u"a"_s;
        QTest::newRow("trailing NUL") << "{\\rtf1 a}\r\n\0"_ba << u"a"_s;
        QTest::newRow("brace too many") << R"({\rtf1 a}}b)"_ba << u"a"_s;
        QTest::newRow("byte-order mark and white space")
            << "\xEF\xBB\xBF \r\n{\\rtf1 a}"_ba << u"a"_s;
    }

    void readsText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        const auto document = loaded(rtf);
        QVERIFY(document);
        QCOMPARE(textOf(*document), text);
    }

    // Hostile streams load what they can, in bounded time and stack.
    void survivesHostileInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        constexpr int deep = 200000;
        QTest::newRow("deep nesting")
            << "{\\rtf1 a"_ba + QByteArray(deep, '{') + "b" + QByteArray(deep, '}') + "c}"
            << u"ac"_s;
        QTest::newRow("nesting within bounds") << "{\\rtf1 a"_ba + QByteArray(100, '{') + "b"
                + QByteArray(100, '}') + "c}" << u"abc"_s;
        QTest::newRow("deep nesting never closed")
            << "{\\rtf1 a"_ba + QByteArray(deep, '{') + "b" << u"a"_s;
        QTest::newRow("long control word")
            << "{\\rtf1 \\"_ba + QByteArray(100000, 'x') + " b}" << u"b"_s;
        QTest::newRow("long parameter")
            << "{\\rtf1\\fs"_ba + QByteArray(100000, '9') + " b}" << u"b"_s;
        QTest::newRow("huge \\uc") << R"({\rtf1 a{\uc2147483647\u65 xyz}b})"_ba << u"aAb"_s;
        QTest::newRow("\\bin of negative length") << R"({\rtf1 a\bin-5 b})"_ba << u"ab"_s;
        QTest::newRow("list words out of place")
            << R"({\rtf1\listlevel\levelnfc23\listid5\listoverride\ls1{\leveltext\'01x;}{\listtext x}a\par})"_ba
            << u"xa"_s;
        QTest::newRow("font words out of place")
            << R"({\rtf1\fcharset204\fprq2\cpg1251\red5 \'e4})"_ba << u"ä"_s;
    }

    void survivesHostileInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        const auto document = loaded(rtf);
        QVERIFY(document);
        QCOMPARE(textOf(*document), text);
    }

    void clampsHugeValues()
    {
        const auto document = loaded(
            R"({\rtf1\fs99999999999\li-99999999999\ri2147483647\fi99999 a})"_ba);
        QVERIFY(document);
        QCOMPARE(formatOfLastCharacter(*document).fontPointSize(), 1638.0);
        QCOMPARE(richtext::indents(document->begin().blockFormat()),
            (richtext::ParagraphIndents{-31680, 31680, 31680}));
    }

    void refusesWhatIsNotRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << "Une pincée de sel"_ba;
        QTest::newRow("another control word") << R"({\rtfx a})"_ba;
        QTest::newRow("header cut") << R"({\rt)"_ba;
        QTest::newRow("text before") << R"(x{\rtf1 a})"_ba;
        QTest::newRow("UTF-16") << QByteArray::fromRawData(
            reinterpret_cast<const char *>(u"{\\rtf1 a}"), 18);
    }

    // The caller reads the same bytes again as plain text: nothing of the document may be gone.
    void refusesWhatIsNotRtf()
    {
        QFETCH(QByteArray, bytes);
        QTextDocument document;
        QTextCursor(&document).insertText(u"Recette"_s);
        QTextCursor(&document).insertText(u"Ma "_s);

        const auto error = richtext::readRtf(bytes, document);
        QVERIFY(error);
        QVERIFY(!error->message.isEmpty());
        QCOMPARE(document.toPlainText(), u"Ma Recette"_s);
        QVERIFY(document.isUndoAvailable());
    }

    // Like setHtml, a load replaces everything and leaves nothing to undo, and undo works after it.
    void replacesTheWholeDocument()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(u"old"_s);
        cursor.insertBlock();
        cursor.insertList(QTextListFormat::ListDecimal);
        cursor.insertText(u"old item"_s);

        QVERIFY(!richtext::readRtf(R"({\rtf1 new})"_ba, document));
        QCOMPARE(textOf(document), u"new"_s);
        QVERIFY(!document.begin().textList());
        QVERIFY(!document.isUndoAvailable());
        QVERIFY(document.isUndoRedoEnabled());

        QTextCursor(&document).insertText(u"x"_s);
        QVERIFY(document.isUndoAvailable());
    }

    void readsCharacterFormats_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("colour"); // invalid for the automatic colour
        QTest::addColumn<int>("charset");   // -1 for none
        QTest::addColumn<int>("pitch");     // -1 for none

        const QByteArray tables =
            R"({\fonttbl{\f0\fswiss\fcharset0\fprq2 Arial;}{\f1\fmodern\fcharset204\fprq1 Courier Cyr;}{\f2 Nameless})"
            R"(}{\colortbl;\red255\green0\blue0;\red0\green0\blue128;})";
        const auto rtf = [&tables](const char *body) {
            return "{\\rtf1\\deff0"_ba + tables + body + "}";
        };
        const QColor none;
        const QColor red(255, 0, 0);
        const QColor navy(0, 0, 128);

        QTest::newRow("no font table") << R"({\rtf1 x})"_ba << QString() << 12.0 << false << false
                                       << false << none << -1 << -1;
        QTest::newRow("default font")
            << rtf("x") << u"Arial"_s << 12.0 << false << false << false << none << 0 << 2;
        QTest::newRow("font and odd size") << rtf(R"(\f1\fs31 x)") << u"Courier Cyr"_s << 15.5
                                           << false << false << false << none << 204 << 1;
        QTest::newRow("font without semicolon or charset")
            << rtf(R"(\f2 x)") << u"Nameless"_s << 12.0 << false << false << false << none << -1
            << 0;
        QTest::newRow("escaped characters in a font name")
            << R"({\rtf1{\fonttbl{\f0\fcharset0 A\'3bB \{C\} \\ \u26126?\'e9;}}\f0 x})"_ba
            << u"A;B {C} \\ 明é"_s << 12.0 << false << false << false << none << 0 << 0;
        QTest::newRow("\\fs without value") << rtf(R"(\fs40\fs x)") << u"Arial"_s << 12.0 << false
                                            << false << false << none << 0 << 2;
        QTest::newRow("bold") << rtf(R"(\b x)") << u"Arial"_s << 12.0 << true << false << false
                              << none << 0 << 2;
        QTest::newRow("\\b0") << rtf(R"(\b\b0 x)") << u"Arial"_s << 12.0 << false << false << false
                              << none << 0 << 2;
        QTest::newRow("italic") << rtf(R"(\i x)") << u"Arial"_s << 12.0 << false << true << false
                                << none << 0 << 2;
        QTest::newRow("\\i0") << rtf(R"(\i\i0 x)") << u"Arial"_s << 12.0 << false << false << false
                              << none << 0 << 2;
        QTest::newRow("underline")
            << rtf(R"(\ul x)") << u"Arial"_s << 12.0 << false << false << true << none << 0 << 2;
        QTest::newRow("\\ul0") << rtf(R"(\ul\ul0 x)") << u"Arial"_s << 12.0 << false << false
                               << false << none << 0 << 2;
        QTest::newRow("\\ulnone") << rtf(R"(\ul\ulnone x)") << u"Arial"_s << 12.0 << false << false
                                  << false << none << 0 << 2;
        QTest::newRow("\\uldb") << rtf(R"(\uldb x)") << u"Arial"_s << 12.0 << false << false << true
                                << none << 0 << 2;
        QTest::newRow("\\ulwave") << rtf(R"(\ulwave x)") << u"Arial"_s << 12.0 << false << false
                                  << true << none << 0 << 2;
        QTest::newRow("\\ulc is a colour")
            << rtf(R"(\ulc1 x)") << u"Arial"_s << 12.0 << false << false << false << none << 0 << 2;
        QTest::newRow("colour") << rtf(R"(\cf2 x)") << u"Arial"_s << 12.0 << false << false << false
                                << navy << 0 << 2;
        QTest::newRow("automatic colour") << rtf(R"(\cf1\cf0 x)") << u"Arial"_s << 12.0 << false
                                          << false << false << none << 0 << 2;
        QTest::newRow("colour beyond the table")
            << rtf(R"(\cf9 x)") << u"Arial"_s << 12.0 << false << false << false << none << 0 << 2;
        QTest::newRow("\\cf0 of a table without automatic entry")
            << R"({\rtf1{\colortbl\red255\green0\blue0;}\cf0 x})"_ba << QString() << 12.0 << false
            << false << false << red << -1 << -1;
        QTest::newRow("\\plain") << rtf(R"(\f1\fs40\b\i\ul\cf1\plain x)") << u"Arial"_s << 12.0
                                 << false << false << false << none << 0 << 2;
        QTest::newRow("group restores") << rtf(R"({\f1\fs40\b\i\ul\cf1 a}x)") << u"Arial"_s << 12.0
                                        << false << false << false << none << 0 << 2;
    }

    void readsCharacterFormats()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QColor, colour);
        QFETCH(int, charset);
        QFETCH(int, pitch);

        const auto document = loaded(rtf);
        QVERIFY(document);
        QVERIFY(textOf(*document).endsWith(u'x'));
        const QTextCharFormat format = formatOfLastCharacter(*document);
        QCOMPARE(format.fontFamilies().toStringList().value(0), family);
        QCOMPARE(format.fontPointSize(), points);
        QCOMPARE(format.fontWeight() >= QFont::Bold, bold);
        QCOMPARE(format.fontItalic(), italic);
        QCOMPARE(format.fontUnderline(), underline);
        QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), colour.isValid());
        if (colour.isValid())
            QCOMPARE(format.foreground().color(), colour);
        QCOMPARE(format.hasProperty(richtext::FontCharset)
                ? format.intProperty(richtext::FontCharset)
                : -1,
            charset);
        QCOMPARE(
            format.hasProperty(richtext::FontPitch) ? format.intProperty(richtext::FontPitch) : -1,
            pitch);
    }

    void readsParagraphFormats_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<richtext::ParagraphIndents>("indents");

        const richtext::ParagraphIndents none;
        QTest::newRow("left by default") << R"({\rtf1 a})"_ba << 0 << int(Qt::AlignLeft) << none;
        QTest::newRow("centred") << R"({\rtf1\qc a})"_ba << 0 << int(Qt::AlignHCenter) << none;
        QTest::newRow("right") << R"({\rtf1\qr a})"_ba << 0 << int(Qt::AlignRight) << none;
        QTest::newRow("justified") << R"({\rtf1\qj a})"_ba << 0 << int(Qt::AlignJustify) << none;
        QTest::newRow("left again") << R"({\rtf1\qc\ql a})"_ba << 0 << int(Qt::AlignLeft) << none;
        QTest::newRow("indents") << R"({\rtf1\li720\ri360\fi-360 a})"_ba << 0 << int(Qt::AlignLeft)
                                 << richtext::ParagraphIndents{720, 360, -360};
        QTest::newRow("kept until \\pard")
            << R"({\rtf1\qc\li720 a\par b\par\pard c})"_ba << 1 << int(Qt::AlignHCenter)
            << richtext::ParagraphIndents{720, 0, 0};
        QTest::newRow("reset by \\pard")
            << R"({\rtf1\qc\li720 a\par b\par\pard c})"_ba << 2 << int(Qt::AlignLeft) << none;
        QTest::newRow("set at paragraph end")
            << R"({\rtf1 a\qr\par b})"_ba << 0 << int(Qt::AlignRight) << none;
        QTest::newRow("empty paragraph")
            << R"({\rtf1 a\par\qc\par b})"_ba << 1 << int(Qt::AlignHCenter) << none;
    }

    void readsParagraphFormats()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, paragraph);
        QFETCH(int, alignment);
        QFETCH(richtext::ParagraphIndents, indents);

        const auto document = loaded(rtf);
        QVERIFY(document);
        const QTextBlockFormat format = document->findBlockByNumber(paragraph).blockFormat();
        QCOMPARE(int(format.alignment()), alignment);
        QCOMPARE(richtext::indents(format), indents);
        QCOMPARE(format.leftMargin(), indents.left / richtext::twipsPerPixel);
        QCOMPARE(format.textIndent(), indents.firstLine / richtext::twipsPerPixel);
    }

    void readsBullets_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bulleted"); // one letter a paragraph: '*' in a list, '-' not

        const QByteArray symbolFont = R"({\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}})";
        QTest::newRow("RichEdit \\pn") << "{\\rtf1"_ba + symbolFont
                + R"(\pard a\par{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li360 b\par)"
                + R"({\pntext\f1\'b7\tab}c\par\pard d\par})"
                                       << u"a\nb\nc\nd"_s << u"-**-"_s;
        QTest::newRow("\\pn numbers")
            << R"({\rtf1{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}a\par})"_ba << u"1.\ta"_s << u"-"_s;

        const QByteArray listTable =
            R"({\*\listtable)"
            R"({\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}{\levelnumbers;}}{\listlevel\levelnfc0{\leveltext\'02\'01.;}{\levelnumbers\'01;}}\listid7})"
            R"({\list{\listlevel\levelnfc255{\leveltext\'01\u8226 ?;}}{\listlevel\levelnfc255{\leveltext\'02\'00.;}}{\listlevel\levelnfcn23}\listid8}})"
            R"({\*\listoverridetable{\listoverride\listid7\listoverridecount0\ls1}{\listoverride\ls2\listid8}})";
        const auto listRtf = [&listTable](const char *body) {
            return "{\\rtf1"_ba + listTable + body + "}";
        };
        QTest::newRow("\\levelnfc23")
            << listRtf(R"(\ls1{\listtext\'95\tab}a\par{\listtext\'95\tab}b\par)") << u"a\nb"_s
            << u"**"_s;
        QTest::newRow("numbered level")
            << listRtf(R"(\ls1\ilvl1{\listtext 1.\tab}a\par)") << u"1.\ta"_s << u"-"_s;
        QTest::newRow("level text without number")
            << listRtf(R"(\ls2{\listtext\'95\tab}a\par)") << u"a"_s << u"*"_s;
        QTest::newRow("level text with number")
            << listRtf(R"(\ls2\ilvl1{\listtext 1.\tab}a\par)") << u"1.\ta"_s << u"-"_s;
        QTest::newRow("\\levelnfcn23")
            << listRtf(R"(\ls2\ilvl2{\listtext\'95\tab}a\par)") << u"a"_s << u"*"_s;
        // The raw text keeps its tabs and line breaks as TextEdit writes them.
        // clang-format off
        QTest::newRow("TextEdit marker")
            << listRtf(R"(\ls1\ilvl0 {\listtext	\uc0\u8226 	}one\
{\listtext	\uc0\u8226 	}two\
\pard after\par)")
            << u"one\ntwo\nafter"_s << u"**-"_s;
        // clang-format on
        QTest::newRow("undefined list keeps its number")
            << listRtf(R"({\listtext 10.\tab}\ls23 a\par)") << u"10.\ta"_s << u"-"_s;
        QTest::newRow("list table wins over \\pn")
            << listRtf(R"({\pntext 1.\tab}{\*\pn\pnlvlblt}\ls1\ilvl1 a\par)") << u"1.\ta"_s
            << u"-"_s;
        QTest::newRow("undefined level falls back on \\pn")
            << listRtf(R"({\pntext\'b7\tab}{\*\pn\pnlvlblt}\ls1\ilvl5 a\par)") << u"a"_s << u"*"_s;
    }

    void readsBullets()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QFETCH(QString, bulleted);

        const auto document = loaded(rtf);
        QVERIFY(document);
        QCOMPARE(textOf(*document), text);
        QString lists;
        const QTextList *previousList = nullptr;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextList *list = block.textList();
            lists += list ? u'*' : u'-';
            if (!list)
                continue;
            QCOMPARE(list->format(), richtext::bulletListFormat());
            // Bullets that follow one another make one list.
            if (previousList && block.previous().textList())
                QCOMPARE(list, previousList);
            previousList = list;
        }
        QCOMPARE(lists, bulleted);
    }

    // Long runs of bullets are spread over several lists; none of their paragraphs may lose its
    // bullet.
    void longBulletRunsStayBulleted()
    {
        QByteArray rtf = R"({\rtf1{\*\pn\pnlvlblt}\li360)"_ba;
        for (int item = 0; item < 250; ++item)
            rtf += R"({\pntext\'b7\tab}item\par)";
        const auto document = loaded(rtf + "}");
        QVERIFY(document);
        QCOMPARE(document->blockCount(), 250);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            QVERIFY(block.textList());
            QCOMPARE(block.textList()->format(), richtext::bulletListFormat());
            QCOMPARE(block.text(), u"item"_s);
        }
    }

    void bulletKeepsItsIndents()
    {
        const auto document = loaded(
            R"({\rtf1{\pntext\'b7\tab}{\*\pn\pnlvlblt\pnindent0{\pntxtb\'b7}}\fi-200\li400\ri100 a\par})"_ba);
        QVERIFY(document);
        QVERIFY(document->begin().textList());
        QCOMPARE(richtext::indents(document->begin().blockFormat()),
            (richtext::ParagraphIndents{400, 100, -200}));
    }

    void readsCorpus_data()
    {
        QTest::addColumn<QString>("file");
        if (!QDir(corpusFolder()).exists()) {
            QTest::newRow("no corpus") << QString();
            return;
        }
        QDirIterator files(corpusFolder(), {u"*.rtf"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = QDir(corpusFolder()).relativeFilePath(files.next());
            QTest::newRow(qPrintable(file)) << file;
        }
    }

    // Every file loads; its text is LibreOffice's but for the differences listed above.
    void readsCorpus()
    {
        if (!QDir(corpusFolder()).exists())
            QSKIP("the RTF corpus is not beside the sources");
        QFETCH(QString, file);
        QFile rtf(corpusFolder() + u'/' + file);
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const auto document = loaded(rtf.readAll());
        QVERIFY(document);

        QFile expectedText(corpusFolder() + u"/expected-text/"_s + file.chopped(4) + u".txt"_s);
        if (!expectedText.open(QIODevice::ReadOnly))
            return; // LibreOffice refuses this file; it only has to load.
        QString expected = comparable(QString::fromUtf8(expectedText.readAll()));
        for (const KnownDifference &difference : knownDifferences) {
            if (file != QLatin1StringView(difference.file))
                continue;
            if (difference.libreOffice.isEmpty()) {
                QCOMPARE(expected, QString());
                expected = difference.ours;
            } else {
                QVERIFY2(expected.contains(difference.libreOffice), "the known difference is gone");
                expected.replace(difference.libreOffice, difference.ours);
            }
        }
        QCOMPARE(comparableTextOf(*document), expected);
    }

    // List paragraphs of Word, TextEdit and legacy \pn producers become bulleted paragraphs with
    // their own indents.
    void readsCorpusLists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<bool>("bulleted");
        QTest::addColumn<richtext::ParagraphIndents>("indents");

        QTest::newRow("TextEdit") << u"jgm__pandoc/test/rtf/list_simple.rtf"_s << u"one"_s << true
                                  << richtext::ParagraphIndents{720, 0, -720};
        QTest::newRow("TextEdit, second level")
            << u"jgm__pandoc/test/rtf/list_simple.rtf"_s << u"sub"_s << true
            << richtext::ParagraphIndents{1440, 0, -1440};
        QTest::newRow("TextEdit, Mac Japanese")
            << u"joniles__rtfparserkit/src/test/resources/com/rtfparserkit/parser/standard/data/test10001Encoding.rtf"_s
            << u"お読みください"_s << true << richtext::ParagraphIndents{720, 0, -720};
        QTest::newRow("Word 2003")
            << u"tbluemel__rtf.js/test/rtf-test-files/sample/source.rtf"_s << u"Item 3"_s << true
            << richtext::ParagraphIndents{720, 0, -360};
        QTest::newRow("Word, bullets") << u"jgm__pandoc/test/rtf/list_complex.rtf"_s << u"Eleven"_s
                                       << true << richtext::ParagraphIndents{4500, 0, -360};
        QTest::newRow("Word, numbers") << u"jgm__pandoc/test/rtf/list_complex.rtf"_s << u"1.\tOne"_s
                                       << false << richtext::ParagraphIndents{720, 0, -360};
        QTest::newRow("legacy \\pn bullets")
            << u"jgm__pandoc/test/rtf/list_legacy.rtf"_s << u"Bulleted"_s << true
            << richtext::ParagraphIndents{360, 0, -360};
        QTest::newRow("legacy \\pn numbers")
            << u"jgm__pandoc/test/rtf/list_legacy.rtf"_s << u"1.\tA"_s << false
            << richtext::ParagraphIndents{360, 0, -360};
    }

    void readsCorpusLists()
    {
        if (!QDir(corpusFolder()).exists())
            QSKIP("the RTF corpus is not beside the sources");
        QFETCH(QString, file);
        QFETCH(QString, paragraph);
        QFETCH(bool, bulleted);
        QFETCH(richtext::ParagraphIndents, indents);

        QFile rtf(corpusFolder() + u'/' + file);
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        const auto document = loaded(rtf.readAll());
        QVERIFY(document);
        QTextBlock block = document->begin();
        while (block.isValid() && block.text() != paragraph)
            block = block.next();
        QVERIFY2(block.isValid(), qPrintable(textOf(*document)));
        QCOMPARE(block.textList() != nullptr, bulleted);
        QCOMPARE(richtext::indents(block.blockFormat()), indents);
    }
};

QTEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
