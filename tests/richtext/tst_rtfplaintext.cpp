/*
 * Checks the fast plain-text extractor richtext::rtfPlainText against the full reader
 * richtext::readRtf. Each sample must give both the same words, and both must refuse the same
 * non-RTF bytes. The extractor must also read what richtext::writeRtf produces and survive very
 * deep nesting, and storedTextAsPlain must decode stored bytes whether or not they are RTF. Texts
 * are compared through words(), so the two readers may mark paragraph ends, line breaks and cell
 * separators differently.
 */
#include "richtext/RtfPlainText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The words and signs of a text in their order, every run of white space as one space: what
// the search reads of it. The two readers may end paragraphs, break lines and separate cells
// differently without that changing a word.
QString words(QString text)
{
    text.replace(QChar::LineSeparator, u' ');
    text.replace(QChar::Nbsp, u' ');
    return text.simplified();
}

std::optional<QString> fullReaderText(QByteArrayView rtf)
{
    QTextDocument document;
    // readRtf gives back an error that tests true on failure, so a refused stream yields nullopt
    // rather than an empty text.
    if (richtext::readRtf(rtf, document))
        return std::nullopt;
    QStringList paragraphs;
    // Block texts are joined with '\n', the same shape as the fast reader's output once words()
    // has collapsed it.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        paragraphs << block.text();
    return paragraphs.join(u'\n');
}

} // namespace

class TestRtfPlainText : public QObject
{
    Q_OBJECT

private slots:
    // Each document is read by both readers, which must find the same words.
    void readsTheWordsTheFullReaderReads_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        // The final \par adds no word, so two paragraphs give "un deux".
        QTest::newRow("paragraphs") << R"({\rtf1 un\par deux\par})"_ba << u"un deux"_s;
        // This is a real WordPad stream: CRLF line ends, font and colour tables, and a NUL byte
        // after the closing brace that the reader must ignore.
        QTest::newRow("WordPad header")
            << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 MS Sans Serif;}"
               "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue128;}\r\n"
               "\\viewkind4\\uc1\\pard\\cf1\\lang1036\\b\\f0\\fs20 200 g de cr\\'e8me fra\\'eeche"
               "\\par\r\n\\b0 3 \\'9cufs\\par\r\n}\r\n\0"_ba
            << u"200 g de crème fraîche 3 œufs"_s;
        QTest::newRow("stylesheet and info are no text")
            << R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title Titre}{\author Moi}}Poireaux\par})"_ba
            << u"Poireaux"_s;
        QTest::newRow("unknown starred destination")
            << R"({\rtf1 a{\*\generator Riched20;}{\*\inconnu caché}b})"_ba << u"ab"_s;
        QTest::newRow("unicode with fallback")
            << R"({\rtf1\uc1 B\u339?uf \uc2\u8364\'80\'80 5})"_ba << u"Bœuf € 5"_s;
        QTest::newRow("unicode fallback stops at a brace")
            << R"({\rtf1\uc3 {\u233 e}xtra})"_ba << u"éxtra"_s;
        QTest::newRow("negative unicode") << R"({\rtf1 \u-4064?})"_ba << u"\uF020"_s;
        QTest::newRow("symbols") << R"({\rtf1 a\~b\emdash c\bullet d\lquote e\rquote\tab f})"_ba
                                 << u"a b—c•d‘e’ f"_s;
        QTest::newRow("picture skipped")
            << R"({\rtf1 avant{\pict\wmetafile8 0102abcd}apr\'e8s})"_ba << u"avantaprès"_s;
        // \bin4 makes the four braces after its space raw data. The next two braces close \pict
        // and \shppict, so "y" is text again.
        QTest::newRow("binary picture")
            << "{\\rtf1 x{\\*\\shppict{\\pict\\bin4 }}}}}}y}"_ba << u"xy"_s;
        QTest::newRow("field result kept, instruction dropped")
            << R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt lien}} fin})"_ba
            << u"lien fin"_s;
        QTest::newRow("upr chooses the unicode text")
            << R"({\rtf1 {\upr{ansi}{\*\ud{unicode}}}})"_ba << u"unicode"_s;
        QTest::newRow("object result")
            << R"({\rtf1 {\object\objemb{\*\objdata 0102}{\result r\'e9sultat}}})"_ba
            << u"résultat"_s;
        QTest::newRow("table cells")
            << R"({\rtf1\trowd\cellx1000\cellx2000\intbl a\cell b\cell\row})"_ba << u"a b"_s;
        // \fcharset204 gives \f1 its own code page for the escaped bytes, and switching back to
        // \f0 returns "ok" to the document's code page.
        QTest::newRow("font of another code page")
            << R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1\'c1\'ee\'f0\'f9\f0 ok})"_ba
            << u"Борщok"_s;
        QTest::newRow("list markers are no words")
            << R"({\rtf1{\*\listtable{\list{\listlevel{\leveltext\'01\u8226 ?;}}\listid1}}{\*\listoverridetable{\listoverride\listid1\ls1}}{\listtext\'b7\tab}\ls1 sel\par})"_ba
            << u"sel"_s;
        QTest::newRow("old-style bullets")
            << R"({\rtf1{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}poivre\par})"_ba
            << u"poivre"_s;
        QTest::newRow("header and footnote skipped")
            << R"({\rtf1{\header en-tête}corps{\footnote note}})"_ba << u"corps"_s;
        // Without any closing brace, the text read so far is still returned.
        QTest::newRow("cut short") << R"({\rtf1 d\'e9but {\b gras)"_ba << u"début gras"_s;
        // Reading stops at the brace closing the outer group, so "dehors" is dropped.
        QTest::newRow("text after the document") << R"({\rtf1 dedans}dehors)"_ba << u"dedans"_s;
    }

    void readsTheWordsTheFullReaderReads()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        const std::optional<QString> fast = richtext::rtfPlainText(rtf);
        QVERIFY(fast);
        // The fast text is checked against the expected words first, then against the full
        // reader's words, so an error shared by both readers is still caught.
        QCOMPARE(words(*fast), text);
        const std::optional<QString> full = fullReaderText(rtf);
        QVERIFY(full);
        QCOMPARE(words(*fast), words(*full));
    }

    // A document as the recipe card writes it, formats, bullets and all.
    void readsWhatTheProgramWrites()
    {
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(u"Gratin dauphinois"_s);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertBlock();
        cursor.insertText(u"1 kg de pommes de terre, ½ l de lait"_s, bold);
        cursor.insertList(QTextListFormat::ListDisc);
        cursor.insertText(u"Émincez l'ail ; œufs « frais »"_s);
        cursor.insertBlock();
        cursor.insertText(u"Cuire 1 h à 180 °C — ou plus"_s);
        // The document mixes a bold run, a disc list and non-ASCII signs, so the writer's escapes
        // and list markers must all read back as the same words.
        const QByteArray rtf = richtext::writeRtf(document);

        const std::optional<QString> fast = richtext::rtfPlainText(rtf);
        QVERIFY(fast);
        QCOMPARE(words(*fast), words(document.toPlainText()));
        QCOMPARE(words(*fast), words(*fullReaderText(rtf)));
    }

    void refusesWhatTheFullReaderRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << "crème fraîche"_ba;
        // The header word must be exactly "rtf", so "\rtfx1" is refused by both readers.
        QTest::newRow("another word") << R"({\rtfx1 a})"_ba;
    }

    void refusesWhatTheFullReaderRefuses()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!richtext::rtfPlainText(bytes));
        QVERIFY(!fullReaderText(bytes));
    }

    // What the book holds that is not RTF is read as the text control reads a plain text.
    void storedPlainTextIsDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Bytes that are not valid UTF-8 are decoded as code page 1252, and CRLF becomes a single
        // '\n'.
        QTest::newRow("code page 1252") << "cr\xe8me\r\n\x9c"
                                           "ufs"_ba
                                        << u"crème\nœufs"_s;
        QTest::newRow("UTF-8") << "cr\xc3\xa8me"_ba << u"crème"_s;
        // This is compared exactly, not through words(): the paragraph end of \par stays as a
        // trailing '\n'.
        QTest::newRow("RTF") << R"({\rtf1 cr\'e8me\par})"_ba << u"crème\n"_s;
    }

    void storedPlainTextIsDecoded()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(richtext::storedTextAsPlain(bytes), text);
    }

    // Nesting far deeper than any producer writes is read in constant stack, as the full reader
    // reads it.
    void survivesDeepNesting()
    {
        // With 100000 levels, the test only asks both readers to agree, because nesting this deep
        // may drop "x".
        const QByteArray rtf = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}')
            + "y}";
        const std::optional<QString> fast = richtext::rtfPlainText(rtf);
        QVERIFY(fast);
        QCOMPARE(words(*fast), words(*fullReaderText(rtf)));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRtfPlainText)
#include "tst_rtfplaintext.moc"
