#include "foundation/DateText.h"

#include <QLocale>
#include <QTest>

// A day is written in the short format of the program's locale; where that names no language,
// the program speaks French.
class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void aDayInTheShortFormatOfTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("written");
        QTest::newRow("no language") << QLocale::c() << "07/03/2026";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "07/03/2026";
        QTest::newRow("American English")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "3/7/26";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "07.03.26";
    }
    void aDayInTheShortFormatOfTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, written);
        QLocale::setDefault(locale);
        QCOMPARE(foundation::shortDateText(QDate(2026, 3, 7)), written);
    }
};

QTEST_GUILESS_MAIN(TestDateText)

#include "tst_datetext.moc"
