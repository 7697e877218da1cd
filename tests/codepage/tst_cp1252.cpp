/*
 * Tests codepage::Cp1252: decode turns bytes into text, encode returns optional bytes that are
 * empty when any character falls outside the code page, and canEncode must agree with encode.
 */
#include "codepage/Cp1252.h"

#include <QTest>

class TestCp1252 : public QObject
{
    Q_OBJECT

private slots:
    // Decoding all 256 bytes and encoding the result must give the same bytes back, so each byte
    // decodes to a character that encode maps to that same byte.
    void roundTripsEveryByte()
    {
        QByteArray all;
        for (int byte = 0; byte < 256; ++byte)
            all.append(char(byte));
        const auto back = codepage::Cp1252::encode(codepage::Cp1252::decode(all));
        QVERIFY(back.has_value());
        QCOMPARE(*back, all);
    }

    void mapsTheWindowsRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Each row is checked both ways, text to bytes and bytes to text.
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("\x80");
        QTest::newRow("oe ligature") << QStringLiteral("œuf")
                                     << QByteArray("\x9c"
                                                   "uf");
        QTest::newRow("typographic apostrophe")
            << QStringLiteral("l’été") << QByteArray("l\x92\xe9t\xe9");
        QTest::newRow("accents") << QStringLiteral("çàêèé") << QByteArray("\xe7\xe0\xea\xe8\xe9");
    }
    void mapsTheWindowsRange()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // A refusal turns into the marker "<refused>", so a failure message shows it plainly
        // instead of an empty array.
        QCOMPARE(codepage::Cp1252::encode(text).value_or(QByteArray("<refused>")), bytes);
        QCOMPARE(codepage::Cp1252::decode(bytes), text);
    }

    void refusesWhatTheCodePageCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << QStringLiteral("борщ");
        QTest::newRow("emoji") << QStringLiteral("tarte 🍰");
        QTest::newRow("CJK") << QStringLiteral("寿司");
        QTest::newRow("polish l") << QStringLiteral("łódź");
    }
    void refusesWhatTheCodePageCannotHold()
    {
        QFETCH(QString, text);
        QVERIFY(!codepage::Cp1252::encode(text).has_value());
        // canEncode must refuse the same texts that encode refuses.
        QVERIFY(!codepage::Cp1252::canEncode(text));
    }
};

QTEST_GUILESS_MAIN(TestCp1252)
#include "tst_cp1252.moc"
