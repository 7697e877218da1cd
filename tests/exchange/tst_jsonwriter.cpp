/*
 * Tests a JSON writer that appends to a caller's QByteArray: quoted strings, numbers, names,
 * nested arrays and objects, and base64 blobs. Each string test writes one value through a new
 * writer. It checks the exact bytes, checks that they are valid UTF-8, and parses them back with
 * Qt's own parser, so both the byte form and the meaning are pinned. A seeded random test repeats
 * that round trip over thousands of mixed texts. The structure and base64 tests call the writer in
 * the order a document is built, begin before end.
 */
#include "exchange/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <random>

using namespace Qt::Literals::StringLiterals;
using exchange::JsonWriter;

namespace {

// Uses a temporary writer over a new, empty buffer, so the returned bytes hold that one string
// alone.
QByteArray stringWritten(const QString &text)
{
    QByteArray output;
    JsonWriter(output).string(text);
    return output;
}

/// The one string a JSON text holds, as Qt's own parser reads it.
std::optional<QString> parsedString(const QByteArray &json)
{
    QJsonParseError error;
    // The text is wrapped in brackets because QJsonDocument::fromJson only accepts an array or an
    // object at the top. A parse error, a count other than one, or a non-string element all give
    // nullopt, and nullopt then fails the QCOMPARE against a QString.
    const QJsonDocument document = QJsonDocument::fromJson('[' + json + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1
        || !document.array().first().isString())
        return std::nullopt;
    return document.array().first().toString();
}

} // namespace

class TestJsonWriter : public QObject
{
    Q_OBJECT

private slots:
    void stringsAreEscapedAsUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("readBack");

        // A null QString in the readBack column marks rows whose text must read back unchanged.
        // Rows with broken surrogates give the text expected after replacement instead.
        const QString same;
        QTest::newRow("empty") << u""_s << R"("")"_ba << same;
        QTest::newRow("plain") << u"Tarte aux pommes"_s << R"("Tarte aux pommes")"_ba << same;
        QTest::newRow("quotes and backslashes")
            << u"dit \"chaud\" \\ C:\\temp\\"_s << "\"dit \\\"chaud\\\" \\\\ C:\\\\temp\\\\\""_ba
            << same;
        QTest::newRow("line ends and tab") << u"a\nb\r\nc\td"_s << R"("a\nb\r\nc\td")"_ba << same;
        QTest::newRow("other control characters")
            << u"\u0000-\u0001-\u0008-\u000c-\u001b-\u001f-\x7f"_s
            << "\"\\u0000-\\u0001-\\u0008-\\u000c-\\u001b-\\u001f-\x7f\""_ba << same;
        QTest::newRow("accents") << u"Crème brûlée, œufs"_s
                                 << "\"Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9"
                                    "e, \xc5\x93ufs\""_ba
                                 << same;
        // U+2028 is allowed inside a JSON string, so it is written as its three UTF-8 bytes, like
        // the euro sign, rather than escaped.
        QTest::newRow("three bytes") << u"5 €\u2028fin"_s
                                     << "\"5 \xe2\x82\xac\xe2\x80\xa8"
                                        "fin\""_ba
                                     << same;
        QTest::newRow("outside the basic plane")
            << u"g\u00e2teau 🍰"_s << "\"g\xc3\xa2teau \xf0\x9f\x8d\xb0\""_ba << same;
        // Slashes, angle brackets and ampersands all pass through unescaped.
        QTest::newRow("markup is left to the page")
            << u"</script><b>&amp;"_s << R"("</script><b>&amp;")"_ba << same;
        // A text cut in the middle of a pair still comes out as valid UTF-8.
        QTest::newRow("lone high surrogate at the end")
            << QString(u"fin "_s + QChar(0xd83c)) << "\"fin \xef\xbf\xbd\""_ba << u"fin \ufffd"_s;
        // Each unpaired surrogate becomes U+FFFD, whose UTF-8 form is three bytes. The readBack
        // column holds what Qt then parses.
        QTest::newRow("lone low surrogate")
            << QString(QChar(0xdf70) + u"x"_s) << "\"\xef\xbf\xbdx\""_ba << u"\ufffdx"_s;
        // Traced: the first D83C is followed by 'a' and cannot pair, so it gives U+FFFD and then
        // 'a'. The second D83C is followed by another high surrogate and gives U+FFFD. The last
        // D83C pairs with DF70 into one four-byte character.
        QTest::newRow("high surrogate before a letter")
            << QString(QChar(0xd83c) + u"a"_s + QChar(0xd83c) + QChar(0xd83c) + QChar(0xdf70))
            << "\"\xef\xbf\xbd"
               "a\xef\xbf\xbd\xf0\x9f\x8d\xb0\""_ba
            << u"\ufffda\ufffd🍰"_s;
    }

    void stringsAreEscapedAsUtf8()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        QFETCH(QString, readBack);

        const QByteArray output = stringWritten(text);
        QCOMPARE(output, written);
        QVERIFY(QByteArrayView(output).isValidUtf8());
        // Rows with a null readBack are compared with the original text, which shows the write
        // lost nothing.
        QCOMPARE(parsedString(output), readBack.isNull() ? text : readBack);
    }

    void latinOneStringsAreUtf8Too()
    {
        QByteArray output;
        // The Latin-1 overload must re-encode byte 0xE9 as two UTF-8 bytes rather than copy it. It
        // must also escape the quotes and the tab just as the QString overload does.
        JsonWriter(output).string("caf\xe9 \"1\"\t"_L1);
        QCOMPARE(output, "\"caf\xc3\xa9 \\\"1\\\"\\t\""_ba);
    }

    void anyTextComesBackAsItWas()
    {
        // Texts made of every kind of character at random: quotes, backslashes, controls,
        // Latin-1, the rest of the basic plane and the planes above it.
        std::mt19937 random(20240613);
        // kind picks one of five character classes for each position. The generator has a fixed
        // seed, so every run draws the same 2000 texts and a failure can be reproduced.
        std::uniform_int_distribution<int> kind(0, 4);
        for (int round = 0; round < 2000; ++round) {
            QString text;
            const int length = std::uniform_int_distribution<int>(0, 40)(random);
            for (int index = 0; index < length; ++index) {
                switch (kind(random)) {
                case 0:
                    // One of seven characters: quote, backslash, slash, LF, tab, 0x01 and 0x1f.
                    text += QChar(u"\"\\/\n\t\x01\x1f"[random() % 7]);
                    break;
                case 1:
                    // 0x20 to 0x7f, that is printable ASCII plus DEL, each a single UTF-8 byte.
                    text += QChar(char16_t(0x20 + random() % 0x60));
                    break;
                case 2:
                    // 0x80 to 0x7ff, the whole range that takes two bytes in UTF-8.
                    text += QChar(char16_t(0x80 + random() % 0x780));
                    break;
                case 3: {
                    // Below the surrogates or above them.
                    const char16_t unit = char16_t(0x800 + random() % (0xfffe - 0x800));
                    text += QChar(QChar::isSurrogate(unit) ? u'\ue000' : unit);
                    break;
                }
                default:
                    // A code point from 0x10000 to 0x10ffff. fromUcs4 turns it into a surrogate
                    // pair, which the writer must emit as four bytes.
                    text += QString::fromUcs4(
                        std::array{char32_t(0x10000 + random() % 0x100000)}.data(), 1);
                }
            }
            const QByteArray output = stringWritten(text);
            // On failure the written bytes are printed as the message.
            QVERIFY2(QByteArrayView(output).isValidUtf8(), output.constData());
            QCOMPARE(parsedString(output), text);
        }
    }

    // Checks that commas go between elements and never after a name, that empty arrays and objects
    // stay empty, and that nesting three levels deep closes in order.
    void structuresHaveTheirCommas()
    {
        QByteArray output;
        JsonWriter json(output);
        json.beginObject();
        json.name("empty list"_L1);
        json.beginArray();
        json.endArray();
        json.name("empty object"_L1);
        json.beginObject();
        json.endObject();
        json.name("steps"_L1);
        json.beginArray();
        json.number(1);
        json.beginObject();
        json.name("text"_L1);
        json.string(u"Cuire"_s);
        json.name("minutes"_L1);
        json.number(-45);
        json.endObject();
        json.beginArray();
        json.string("a"_L1);
        json.string("b"_L1);
        json.endArray();
        json.endArray();
        json.name("limits"_L1);
        json.beginArray();
        // The qint64 extremes must be written digit for digit. The maximum has no exact double
        // form, so going through a double would change it.
        json.number(std::numeric_limits<qint64>::min());
        json.number(0);
        json.number(std::numeric_limits<qint64>::max());
        json.endArray();
        json.endObject();

        QCOMPARE(output,
            R"({"empty list":[],"empty object":{},"steps":[1,{"text":"Cuire","minutes":-45},)"
            R"(["a","b"]],"limits":[-9223372036854775808,0,9223372036854775807]})"_ba);
        QJsonParseError error;
        // Qt's parser must agree with the layout: the second element of steps is the object whose
        // minutes is -45.
        const QJsonObject parsed = QJsonDocument::fromJson(output, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(parsed[u"steps"_s][1][u"minutes"_s].toInt(), -45);
    }

    void base64IsQtsOwn_data()
    {
        QTest::addColumn<QByteArray>("bytes");

        // Holds all 256 byte values. Chopping one or two bytes gives lengths 255 and 254, so the
        // rows of length 256, 255 and 254 leave remainders 1, 0 and 2 when divided by three.
        QByteArray everyByte;
        for (int value = 0; value < 256; ++value)
            everyByte.append(char(value));
        QTest::newRow("nothing") << QByteArray();
        // Base64 turns each group of three bytes into four characters. So one byte leaves two '='
        // pads, two bytes leave one, and three bytes leave none.
        QTest::newRow("one byte, two pads") << "\xff"_ba;
        QTest::newRow("two bytes, one pad") << "\xfb\xef"_ba;
        // The _ba literal keeps its full length, so the leading zero byte counts and the row holds
        // three bytes.
        QTest::newRow("three bytes, no pad") << "\x00\xfb\xff"_ba;
        QTest::newRow("every byte value") << everyByte;
        QTest::newRow("every byte but the last") << everyByte.chopped(1);
        QTest::newRow("every byte but the last two") << everyByte.chopped(2);
    }

    void base64IsQtsOwn()
    {
        QFETCH(QByteArray, bytes);

        // Written after what the array already holds, as an export appends recipe after recipe.
        QByteArray output = "[";
        // The writer starts after the '[' already in the buffer and leaves it in place, so the
        // expected text begins with two brackets.
        JsonWriter json(output);
        json.beginArray();
        json.base64(bytes);
        // Writing the same blob twice checks the comma between two base64 values.
        json.base64(bytes);
        json.endArray();
        // QByteArray::toBase64 with default options gives the standard alphabet with '=' padding,
        // which the writer's output must match exactly.
        const QByteArray expected = bytes.toBase64();
        QCOMPARE(output, "[[\"" + expected + "\",\"" + expected + "\"]");
    }
};

// QTEST_APPLESS_MAIN runs the slots without creating any application object, since these
// byte-level tests need none.
QTEST_APPLESS_MAIN(TestJsonWriter)
#include "tst_jsonwriter.moc"
