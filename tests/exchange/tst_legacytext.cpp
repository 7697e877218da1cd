/*
 * Tests a line reader and a line decoder for old text files. readAll pulls lines from a LineReader
 * until next() gives nothing, records which lines were cut for length, and checks that
 * lineNumber() has counted every line so far. readsLines runs each row once through a QBuffer and
 * again through a device that hands out a few bytes at a time, so results must not depend on where
 * reads split the input. decodeLine is tested on its own: it turns one line's bytes in a given
 * TextEncoding into display text with tabs expanded and controls removed.
 */
#include "exchange/LegacyText.h"

#include <QBuffer>
#include <QTest>

namespace {

// Gives its bytes a few at a time, as a pipe or a slow disk may: a line end is then often split
// between two reads, a CR in one and its LF in the next.
class Trickle : public QIODevice
{
public:
    Trickle(QByteArray bytes, qint64 step)
        : bytes(std::move(bytes))
        , step(step)
    {
        // The device opens itself at construction, so a reader can use it as soon as it is built.
        open(QIODevice::ReadOnly);
    }
    // Being sequential, the device is never sought or sized; every byte comes through readData.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Hands out at most step bytes per call. Once at reaches the end, given is zero, which
        // QIODevice takes as the end of the data.
        const qint64 given = std::min({maxSize, step, qint64(bytes.size()) - at});
        memcpy(data, bytes.constData() + at, size_t(given));
        at += given;
        return given;
    }
    // The device is read-only, so every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes;
    qint64 step;
    qint64 at = 0;
};

struct ReadLines
{
    QList<QByteArray> lines;
    // Line numbers, counted from 1, of the lines the reader reported as cut.
    QList<int> cutLines;
};

ReadLines readAll(QIODevice &device)
{
    ReadLines read;
    exchange::LineReader reader(device);
    while (const auto line = reader.next()) {
        read.lines.append(line->toByteArray());
        if (reader.lineWasCut())
            read.cutLines.append(reader.lineNumber());
        // If lineNumber() ever differs from the count of lines returned, an empty result comes
        // back, so both comparisons in the test fail.
        if (read.lines.size() != reader.lineNumber())
            return {};
    }
    return read;
}

} // namespace

class TestLegacyText : public QObject
{
    Q_OBJECT

private slots:
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QList<int>>("cutLines");

        // A CR without an LF still ends a line, and a last line with no line end is still
        // returned.
        QTest::newRow("LF, CRLF and CR mixed, no end on the last")
            << QByteArray("un\ndeux\r\ntrois\rquatre")
            << QList<QByteArray>{"un", "deux", "trois", "quatre"} << QList<int>();
        // Traced: LF, CRLF, CR, then CRLF give four empty lines. The CR directly before the final
        // LF is not taken as a line end of its own.
        QTest::newRow("empty lines")
            << QByteArray("\n\r\n\r\r\n") << QList<QByteArray>{"", "", "", ""} << QList<int>();
        // Only a byte order mark at the very start is dropped. One on a later line stays in that
        // line's bytes.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFun\n\xEF\xBB\xBF")
                                         << QList<QByteArray>{"un", "\xEF\xBB\xBF"} << QList<int>();
        QTest::newRow("empty file") << QByteArray() << QList<QByteArray>() << QList<int>();

        QByteArray varied;
        QList<QByteArray> variedLines;
        const char *ends[] = {"\r\n", "\n", "\r"};
        // 20000 lines of lengths 0 to 96 with the three line ends in turn, so line ends fall at
        // many offsets within each read size.
        for (int i = 0; i < 20000; ++i) {
            variedLines.append(QByteArray(i % 97, char('a' + i % 26)));
            varied += variedLines.last() + ends[i % 3];
        }
        QTest::newRow("many lines of every length and end")
            << varied << variedLines << QList<int>();

        const QByteArray huge(exchange::LineReader::maxLineBytes * 3 + 5, 'y');
        QTest::newRow("a line over the limit is cut, the next read whole")
            << QByteArray("avant\r\n" + huge + "\r\napr\xE8s\r\n")
            << QList<QByteArray>{"avant", huge.first(exchange::LineReader::maxLineBytes),
                   "apr\xE8s"}
            << QList<int>{2};
        // The same cut must happen when the long line ends with the file rather than with a line
        // end.
        QTest::newRow("a line over the limit at the end of the file")
            << QByteArray("avant\n" + huge)
            << QList<QByteArray>{"avant", huge.first(exchange::LineReader::maxLineBytes)}
            << QList<int>{2};
    }
    void readsLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QList<int>, cutLines);

        QBuffer whole(&bytes);
        whole.open(QIODevice::ReadOnly);
        const ReadLines fromFile = readAll(whole);
        QCOMPARE(fromFile.lines, lines);
        QCOMPARE(fromFile.cutLines, cutLines);

        // A step of 1 splits every CRLF between two reads, 7 splits at shifting offsets, and 4096
        // reads in large blocks.
        for (const qint64 step : {1, 7, 4096}) {
            Trickle trickle(bytes, step);
            const ReadLines fromPipe = readAll(trickle);
            QCOMPARE(fromPipe.lines, lines);
            QCOMPARE(fromPipe.cutLines, cutLines);
        }
    }

    void decodesWhatTheColumnsNeed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        // Traced: 'a' sits at column 0, the tab moves to 8 where 'b' goes, and the two tabs move
        // to 16 and then 24, where 'c' goes.
        QTest::newRow("tabs to the next multiple of eight")
            << QByteArray("a\tb\t\tc") << int(exchange::TextEncoding::Cp1252)
            << QStringLiteral("a       b               c");
        // The controls in the middle, the DEL, and the 0x1A at both ends are all dropped. The two
        // spaces left before the end are then trimmed.
        QTest::newRow("controls dropped, trailing spaces too")
            << QByteArray("\x1A"
                          "du\x0C"
                          "b\x7F\xE9  \x1A")
            << int(exchange::TextEncoding::Cp1252) << QStringLiteral("dubé");
        // The five bytes that code page 1252 leaves unassigned are dropped rather than mapped.
        QTest::newRow("unassigned 1252 bytes dropped") << QByteArray(
            "a\x81\x8D\x8F\x90\x9D"
            "b") << int(exchange::TextEncoding::Cp1252) << QStringLiteral("ab");
        // Tab stops count decoded characters, not bytes. The one-byte accent here and the two-byte
        // UTF-8 accent in the next row each take one column, so the tab reaches column 8 after
        // seven spaces.
        QTest::newRow("tab after an accent in 437")
            << QByteArray("\x82\tx") << int(exchange::TextEncoding::Cp437)
            << QStringLiteral("é       x");
        QTest::newRow("UTF-8 with a tab and a C1 control")
            << QByteArray("\xC3\xA9\t\xC2\x85x") << int(exchange::TextEncoding::Utf8)
            << QStringLiteral("é       x");
    }
    void decodesWhatTheColumnsNeed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, text);
        // Starting from leftover text shows that decodeLine replaces its output rather than
        // appending to it.
        QString decoded = QStringLiteral("what the last line left");
        exchange::decodeLine(bytes, exchange::TextEncoding(encoding), decoded);
        QCOMPARE(decoded, text);
    }
};

QTEST_GUILESS_MAIN(TestLegacyText)
#include "tst_legacytext.moc"
