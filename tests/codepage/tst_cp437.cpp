/*
 * Tests codepage::Cp437: decode turns DOS bytes into text, and character gives one character per
 * byte, a different one for each of the 256 values.
 */
#include "codepage/Cp437.h"

#include <QTest>

class TestCp437 : public QObject
{
    Q_OBJECT

private slots:
    void decodesTheDosCharacters_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("French accents")
            << QByteArray("\x82\x8A\x85\x87\x88\x93\x96") << QStringLiteral("éèàçêôû");
        QTest::newRow("capitals and German")
            << QByteArray("\x80\x90\x8E\x99\x9A\xE1") << QStringLiteral("ÇÉÄÖÜß");
        QTest::newRow("Spanish") << QByteArray("\xA4\xA5\xA8\xAD") << QStringLiteral("ñÑ¿¡");
        QTest::newRow("fractions and degrees")
            << QByteArray("\xAB\xAC\xF8\xFD") << QStringLiteral("½¼°²");
        QTest::newRow("boxes") << QByteArray("\xC9\xCD\xBB\xBA\xB3\xC4")
                               << QStringLiteral("╔═╗║│─");
        // Plain ASCII, including tab and CRLF, must come through unchanged.
        QTest::newRow("ASCII and controls stay")
            << QByteArray("a\tb\r\n") << QStringLiteral("a\tb\r\n");
        QTest::newRow("last byte") << QByteArray("\xFF") << QStringLiteral("\u00A0");
    }
    void decodesTheDosCharacters()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(codepage::Cp437::decode(bytes), text);
    }

    void givesEveryByteADistinctCharacter()
    {
        QSet<QChar> seen;
        // char(byte) is negative for values above 127 where char is signed, so character must
        // handle those values as well.
        for (int byte = 0; byte < 256; ++byte)
            seen.insert(codepage::Cp437::character(char(byte)));
        // 256 distinct results show that no two bytes decode to the same character.
        QCOMPARE(seen.size(), 256);
    }
};

QTEST_GUILESS_MAIN(TestCp437)
#include "tst_cp437.moc"
