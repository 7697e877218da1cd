/*
 * Tests readMasterCookText, which reads recipes from a columnar text export, and
 * looksLikeMasterCookText, which recognises such a file from its first bytes. Test files are built
 * in memory from the export header, the table head and rule, and padded ingredient rows. They are
 * read through readBytes into a CollectingSink, and each recipe is compared with summary() and
 * with its time, author, notes and calories. Other tests read several recipes from one CRLF file
 * in code page 437, checking origin lines and refusals, and read a sample file kept with the
 * tests.
 */
#include "TextRecipeFiles.h"

#include "exchange/MasterCookText.h"

#include <QFile>
#include <QTest>

using namespace texttesting;

namespace {

// The export header that starts each recipe, leading spaces included.
const QString exported = QStringLiteral("                     *  Exported from  MasterCook  *");
const QString tableHead = QStringLiteral(
    "  Amount  Measure       Ingredient -- Preparation Method");
// The dashes are 8, 12 and 32 long with two-space gaps; these are the columns that ingredient()
// fills.
const QString tableRule = QStringLiteral(
    "--------  ------------  --------------------------------");
const QString endOfDirections = QStringLiteral(
    "                   - - - - - - - - - - - - - - - - - - ");

// The amount is padded to 8 characters and the measure to 12, each followed by two spaces, so the
// text starts at column 24, under the third dash run.
QString ingredient(const QString &amount, const QString &measure, const QString &text)
{
    return amount.leftJustified(8) + QStringLiteral("  ") + measure.leftJustified(12)
        + QStringLiteral("  ") + text;
}

QByteArray file(const QStringList &lines)
{
    // Lines are joined with LF and the last line is ended too; the whole file is encoded as UTF-8.
    return lines.join(u'\n').toUtf8() + '\n';
}

CollectingSink readMasterCook(const QByteArray &bytes)
{
    CollectingSink sink;
    readBytes(exchange::readMasterCookText, bytes, sink);
    return sink;
}

// Converts UTF-8 literals, so accented expectations can be written as they read.
QStringList expect(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

} // namespace

class TestMasterCookText : public QObject
{
    Q_OBJECT

private slots:
    void readsARecipe_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("details");

        // Traced: 'Preparation Time :1:15' gives 60 + 15 = 75 minutes. The categories from both
        // columns and the continuation line give three categories. ' -- ' between an ingredient
        // and its preparation becomes a comma. A blank line starts a new step, while adjoining
        // lines join with a space. The two NOTES lines join into one note, and the Per Serving
        // line gives 320 calories.
        QTest::newRow("every field")
            << file({exported, QString(),
                   QStringLiteral("                          Gratin dauphinois"), QString(),
                   QStringLiteral("Recipe By     : Mamie Jeanne"),
                   QStringLiteral("Serving Size  : 6     Preparation Time :1:15"),
                   QStringLiteral("Categories    : Légumes                          Plats"),
                   QStringLiteral("                Gratins"), QString(), tableHead, tableRule,
                   ingredient(QStringLiteral("   1"), QStringLiteral("kilogram"),
                       QStringLiteral("pommes de terre -- en rondelles")),
                   ingredient(
                       QStringLiteral("  1/2"), QStringLiteral("litre"), QStringLiteral("crème")),
                   ingredient(QString(), QString(), QStringLiteral("sel")), QString(),
                   QStringLiteral("Frotter le plat avec l'ail."), QString(),
                   QStringLiteral("Disposer les pommes de terre, couvrir de crème"),
                   QStringLiteral("et cuire une heure."), QString(), endOfDirections, QString(),
                   QStringLiteral("NOTES : Meilleur réchauffé,"), QStringLiteral("le lendemain."),
                   QString(),
                   QStringLiteral("Per Serving (excluding unknown items): 320 Calories; 18g Fat")})
            << expect({"T=Gratin dauphinois", "C=Légumes|Plats|Gratins", "Y=6", "I[]",
                   "i 1 kilogram pommes de terre, en rondelles", "i 1/2 litre crème", "i sel",
                   "S[]", "s Frotter le plat avec l'ail.",
                   "s Disposer les pommes de terre, couvrir de crème et cuire une heure."})
            << QStringLiteral("75 min|Mamie Jeanne|Meilleur réchauffé, le lendemain.|320");

        // A serving size of 0 gives an empty yield, and a time of 0:00 gives neither minutes nor
        // text. Rows holding only text framed by dashes or asterisks start named ingredient
        // groups. A 'Serving Ideas' line before the end of the directions goes to the notes, not
        // to a step.
        QTest::newRow("ingredient headings, notes before the end, no time")
            << file({exported, QString(), QStringLiteral("   Tarte au citron"), QString(),
                   QStringLiteral("Recipe By     :"),
                   QStringLiteral("Serving Size  : 0     Preparation Time :0:00"),
                   QStringLiteral("Categories    : Desserts"), QString(), tableHead, tableRule,
                   ingredient(QString(), QString(), QStringLiteral("-----PÂTE-----")),
                   ingredient(
                       QStringLiteral("  200"), QStringLiteral("grams"), QStringLiteral("farine")),
                   ingredient(QString(), QString(), QStringLiteral("***Crème***")),
                   ingredient(QStringLiteral("   3"), QString(), QStringLiteral("citrons")),
                   QString(), QStringLiteral("Cuire à blanc."),
                   QStringLiteral("Serving Ideas : Avec une meringue."), QString(),
                   endOfDirections})
            << expect({"T=Tarte au citron", "C=Desserts", "Y=", "I[PÂTE]", "i 200 grams farine",
                   "I[Crème]", "i 3 citrons", "S[]", "s Cuire à blanc."})
            << QStringLiteral("||Avec une meringue.|");
    }
    void readsARecipe()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        QFETCH(QString, details);
        const CollectingSink sink = readMasterCook(bytes);
        QCOMPARE(sink.refusals, QStringList());
        QCOMPARE(sink.recipes.size(), 1);
        const exchange::Recipe &recipe = sink.recipes.front();
        QCOMPARE(summary(recipe), expected);
        // Shows whole minutes when the reader parsed a time, and the time as text otherwise, so
        // either form can be compared.
        const QString minutes = recipe.preparationTime.minutes
            ? QStringLiteral("%1 min").arg(*recipe.preparationTime.minutes)
            : recipe.preparationTime.text;
        // Packs the time, author, notes and calories into one string that is matched against the
        // details column.
        QCOMPARE(QStringList({minutes, recipe.author, recipe.notes, recipe.calories}).join(u'|'),
            details);
    }

    void readsEveryRecipeOfAFileInCodePage437AndRefusesOneWithoutTitle()
    {
        const QByteArray dos = "Exported recipes\r\n" + exported.toLatin1()
            + "\r\n\r\n     Cr\x8Ame br\x96l\x82"
              "e\r\n\r\nRecipe By     : Pierre\r\n\r\n"
            + tableHead.toLatin1() + "\r\n" + tableRule.toLatin1() + "\r\n"
            + ingredient(QStringLiteral("   4"), QString(), QStringLiteral("jaunes d'oeufs"))
                  .toLatin1()
            + "\r\n\r\nBr\x96ler le sucre.\r\n" + exported.toLatin1()
            + "\r\n\r\nRecipe By     : Personne\r\n\r\nRien.\r\n" + exported.toLatin1()
            + "\r\n\r\n  M\x81sli\r\n";
        const CollectingSink sink = readMasterCook(dos);
        QStringList titles;
        QList<int> lines;
        for (const exchange::Recipe &recipe : sink.recipes) {
            titles.append(recipe.title);
            lines.append(recipe.origin.line);
        }
        // The accented titles show that the bytes were decoded as code page 437.
        QCOMPARE(titles, expect({"Crème brûlée", "Müsli"}));
        // Each recipe's origin line is the line of its header, not of its title.
        QCOMPARE(lines, QList<int>({2, 18}));
        // The next header ends the first recipe's directions, which leaves it exactly one step.
        QCOMPARE(sink.recipes.front().instructions.front().lines, expect({"Brûler le sucre."}));
        QCOMPARE(sink.refusedLines, QList<int>{13});
    }

    void readsTheSampleFile()
    {
        // Reads a sample file kept next to the tests in the source tree.
        QFile file(QStringLiteral(CUISINOTTE_SOURCE_DIR "/tests/exchange/textfiles/export.mxp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        CollectingSink sink;
        // Reads the QFile directly rather than through readBytes, with an Origin naming the file.
        exchange::readMasterCookText(
            file, exchange::Origin{QStringLiteral("export.mxp"), {}, 0}, NoNearbyFiles(), sink);
        QCOMPARE(sink.refusals, QStringList());
        QCOMPARE(sink.recipes.size(), 2);
        QCOMPARE(summary(sink.recipes[0]),
            expect({"T=Pâte brisée", "C=Pâtes|Bases", "Y=1", "I[]", "i 250 grams farine",
                "i 125 grams beurre, froid, en dés", "i 1 pinch sel", "S[]",
                "s Sabler la farine et le beurre, ajouter 5 cl d'eau et former une boule.",
                "s Laisser reposer une heure au frais."}));
        QCOMPARE(sink.recipes[0].notes, QStringLiteral("Se congèle très bien."));
        // The sample's preparation time must parse to 20 minutes.
        QCOMPARE(sink.recipes[0].preparationTime.minutes, 20);
        QCOMPARE(summary(sink.recipes[1]),
            expect({"T=Crème anglaise", "C=Desserts", "Y=6", "I[]", "i 1/2 litre lait entier",
                "i 4 jaunes d'œufs", "i 80 grams sucre", "S[]",
                "s Faire cuire à la nappe sans bouillir."}));
        QCOMPARE(sink.recipes[1].calories, QStringLiteral("160"));
        QCOMPARE(sink.recipes[1].author, QString());
        QCOMPARE(sink.recipes[1].origin.line, 25);
    }

    void recognisesMasterCookText_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("recognised");
        // The header is still found after a leading blank line.
        QTest::newRow("export header") << QByteArray("\r\n" + exported.toLatin1() + "\r\n") << true;
        // A byte order mark and extra words between the asterisks still count as the header.
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF*  Exported from  MasterCook II  *\n") << true;
        // The openings of other formats, an XML file and the format readMealMaster reads, must not
        // be taken for this one.
        QTest::newRow("MasterCook XML")
            << QByteArray("<?xml version=\"1.0\"?><mx2 source=\"MasterCook 5.0\">") << false;
        QTest::newRow("MealMaster")
            << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\n") << false;
    }
    void recognisesMasterCookText()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, recognised);
        // All rows pass the same file name, so the answer here rests on the bytes alone.
        QCOMPARE(exchange::looksLikeMasterCookText(head, QStringLiteral("export.mxp")), recognised);
    }
};

QTEST_GUILESS_MAIN(TestMasterCookText)
#include "tst_mastercooktext.moc"
