/*
 * Tests readMealMaster, writeMealMaster and looksLikeMealMaster. Test files are built in memory
 * line by line and read through readBytes into a CollectingSink. Each recipe is compared with
 * summary() in the T=, C=, Y=, I[group], i line, S[group], s line form that the expected lists
 * use. Further tests cover several recipes in one file with their origin lines and refusals,
 * guessing the encoding from the bytes, stopping when the sink asks, refusing an over-long recipe,
 * a generated stream of 30000 recipes, recognition from a file's head, and a write-then-read round
 * trip.
 */
#include "TextRecipeFiles.h"

#include "exchange/MealMasterReader.h"
#include "exchange/MealMasterWriter.h"

#include <QFile>
#include <QTest>

using namespace texttesting;

namespace {

QByteArray lines(const QStringList &text, const char *end = "\n")
{
    // Joins the lines with the given line end, ends the last line with it too, and encodes the
    // text as UTF-8.
    return text.join(QString::fromLatin1(end)).toUtf8() + end;
}

// An ingredient line of two columns, the second at the 41st column as MealMaster writes it.
QString twoColumns(const QString &left, const QString &right)
{
    // leftJustified pads but never cuts, so a left part of 40 characters or more would push the
    // right part past column 41.
    return left.leftJustified(40) + right;
}

QStringList expect(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

// The usual header line. The test data also uses a dashed form and a header naming another
// program.
const QString mmHeader = QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05");

CollectingSink readMealMaster(const QByteArray &bytes)
{
    CollectingSink sink;
    readBytes(exchange::readMealMaster, bytes, sink);
    return sink;
}

// A sequential device that makes its recipes as it is read, so that a file far larger than the
// test could hold is read without ever existing.
class GeneratedRecipes : public QIODevice
{
public:
    // Makes count recipes and counts down, so the last one made is titled 'Soupe 0'.
    explicit GeneratedRecipes(int count)
        : remaining(count)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Builds whole recipes until at least maxSize bytes are waiting or none remain. Each
        // recipe is ten lines with CRLF ends, header first.
        while (pending.size() < maxSize && remaining > 0) {
            --remaining;
            pending += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: Soupe ";
            // The title number is the count still left after this recipe, so titles run from count
            // - 1 down to 0.
            pending += QByteArray::number(remaining);
            pending += "\r\n Categories: Soupes\r\n\r\n      2 c  Eau\r\n\r\n  Chauffer.\r\n"
                       "MMMMM\r\n\r\n";
        }
        // Bytes not handed out stay in pending for the next call. Once both pending and remaining
        // are empty, zero is returned and reading ends.
        const qint64 given = std::min<qint64>(maxSize, pending.size());
        memcpy(data, pending.constData(), size_t(given));
        pending.remove(0, given);
        return given;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int remaining;
    QByteArray pending;
};

} // namespace

class TestMealMaster : public QObject
{
    Q_OBJECT

private slots:
    void readsARecipe_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");

        // Text before the header and after the footer is ignored. Traced: '-moulue' starts with a
        // hyphen in the text column, so it joins 'Cannelle' with a space. 'Sel' has no hyphen and
        // is an ingredient of its own. 'Desserts, Tartes' splits at the comma.
        QTest::newRow("one column, continuation, directions in paragraphs")
            << lines({QStringLiteral("Du texte avant la recette."), QString(), mmHeader, QString(),
                   QStringLiteral("      Title: Tarte aux pommes"),
                   QStringLiteral(" Categories: Desserts, Tartes"),
                   QStringLiteral("      Yield: 6 servings"), QString(),
                   QStringLiteral("      1    Pâte brisée"), QStringLiteral("      4 lg Pommes"),
                   QStringLiteral("    1/2 c  Sucre"), QStringLiteral("  1 1/2 ts Cannelle"),
                   QStringLiteral("           -moulue"), QStringLiteral("           Sel"),
                   QString(), QStringLiteral("  Étaler la pâte dans le moule,"),
                   QStringLiteral("  puis disposer les pommes."), QString(),
                   QStringLiteral("  Cuire 40 minutes."), QString(), QStringLiteral("MMMMM"),
                   QStringLiteral("Du texte après.")})
            << expect({"T=Tarte aux pommes", "C=Desserts|Tartes", "Y=6 servings", "I[]",
                   "i 1 Pâte brisée", "i 4 lg Pommes", "i 1/2 c Sucre",
                   "i 1 1/2 ts Cannelle moulue", "i Sel", "S[]",
                   "s Étaler la pâte dans le moule, puis disposer les pommes.",
                   "s Cuire 40 minutes."});

        // A dashed header and a '-----' footer are accepted too. The category 'None' gives no
        // category, and 'Servings' fills the yield.
        QTest::newRow("dashes header and footer, servings, no category")
            << lines({QStringLiteral("---------- Recipe via Meal-Master (tm) v8.02"), QString(),
                   QStringLiteral("      Title: Bouillon"), QStringLiteral(" Categories: None"),
                   QStringLiteral("   Servings: 4"), QString(), QStringLiteral("      1 l  Eau"),
                   QString(), QStringLiteral("  Faire bouillir."), QStringLiteral("-----")})
            << expect({"T=Bouillon", "C=", "Y=4", "I[]", "i 1 l Eau", "S[]", "s Faire bouillir."});

        // The left column, up to column 40, is read to its end before the right column is read.
        // Each '-' continuation joins the ingredient above it in its own column, and the short
        // 'Sel' row has only a left part.
        QTest::newRow("two columns read column by column, each with its continuation")
            << lines({mmHeader, QStringLiteral("      Title: Salade composée"),
                   QStringLiteral(" Categories: Entrées"), QString(),
                   twoColumns(QStringLiteral("      2    Échalotes émincées"),
                       QStringLiteral("      1 c  Huile d'olive")),
                   twoColumns(
                       QStringLiteral("      1 lg Oignon"), QStringLiteral("      2 tb Vinaigre")),
                   twoColumns(
                       QStringLiteral("           -haché"), QStringLiteral("           -de vin")),
                   QStringLiteral("      1 ts Sel"), QString(), QStringLiteral("  Mélanger."),
                   QStringLiteral("MMMMM")})
            << expect({"T=Salade composée", "C=Entrées", "Y=", "I[]", "i 2 Échalotes émincées",
                   "i 1 lg Oignon haché", "i 1 ts Sel", "i 1 c Huile d'olive",
                   "i 2 tb Vinaigre de vin", "S[]", "s Mélanger."});

        // Among the ingredients, both an 'MMMMM' separator and a plain dashed line carrying a name
        // start a named ingredient group. Once directions have begun, such a line names a
        // direction group instead.
        QTest::newRow("ingredient and direction sections")
            << lines({mmHeader, QStringLiteral("      Title: Poulet en sauce"), QString(),
                   QStringLiteral("      1    Poulet"), QString(),
                   QStringLiteral(
                       "MMMMM--------------------------SAUCE---------------------------"),
                   QStringLiteral("      2 tb Beurre"),
                   QStringLiteral("-----------------------GARNITURE-------------------------"),
                   QStringLiteral("      1 c  Crème"), QString(),
                   QStringLiteral("  Rôtir le poulet."), QString(),
                   QStringLiteral(
                       "MMMMM-------------------------SERVICE--------------------------"),
                   QStringLiteral("  Napper de sauce."), QStringLiteral("MMMMM")})
            << expect({"T=Poulet en sauce", "C=", "Y=", "I[]", "i 1 Poulet", "I[SAUCE]",
                   "i 2 tb Beurre", "I[GARNITURE]", "i 1 c Crème", "S[]", "s Rôtir le poulet.",
                   "S[SERVICE]", "s Napper de sauce."});

        // An ingredient group found after the directions takes the directions that follow it:
        // 'Garnir.' goes to S[FOURRAGE], while 'Pétrir.' stays in the unnamed group.
        QTest::newRow("an ingredient block after the directions brings its own directions")
            << lines({mmHeader, QStringLiteral("      Title: Chaussons"), QString(),
                   QStringLiteral("      1 c  Farine"), QString(), QStringLiteral("  Pétrir."),
                   QStringLiteral("MMMMM-----FOURRAGE-----"), QStringLiteral("      2    Pommes"),
                   QString(), QStringLiteral("  Garnir."), QStringLiteral("MMMMM")})
            << expect({"T=Chaussons", "C=", "Y=", "I[]", "i 1 c Farine", "I[FOURRAGE]",
                   "i 2 Pommes", "S[]", "s Pétrir.", "S[FOURRAGE]", "s Garnir."});

        // A line starting with '1.' or '2)' begins a step with no blank line needed, and an
        // indented line continues it. A line shaped like an ingredient inside the directions stays
        // direction text, with its runs of spaces collapsed.
        QTest::newRow("numbered steps without blank lines, ingredient-like lines in directions")
            << lines({mmHeader, QStringLiteral("      Title: Crêpes"), QString(),
                   QStringLiteral("      2 c  Farine"), QString(),
                   QStringLiteral("1. Mélanger la farine"), QStringLiteral("   et les oeufs."),
                   QStringLiteral("2) Laisser reposer."),
                   QStringLiteral("      1    heure au moins."), QStringLiteral("MMMMM")})
            << expect({"T=Crêpes", "C=", "Y=", "I[]", "i 2 c Farine", "S[]",
                   "s 1. Mélanger la farine et les oeufs.",
                   "s 2) Laisser reposer. 1 heure au moins."});

        // The 0x1A bytes, the form feed and the bell are all dropped, and the tab after
        // 'Categories:' acts as a separator. Traced: in the Levure line the tab reaches column 8
        // and three spaces reach column 11, where ingredient text starts, so it reads as an
        // ingredient with no amount.
        QTest::newRow("CRLF, tabs and stray control characters")
            << QByteArray("\x1A\r\nMMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                          "      Title: Pain\x0C\r\n Categories:\tBoulangerie\r\n\r\n"
                          "      1 c  Farine\r\n\t   Levure\r\n\r\n  Cuire\x07.\r\nMMMMM\r\n\x1A")
            << expect({"T=Pain", "C=Boulangerie", "Y=", "I[]", "i 1 c Farine", "i Levure", "S[]",
                   "s Cuire."});

        // A lone CR ends a line, so each '\r\r' gives the blank line that separates the parts.
        QTest::newRow("old Macintosh line ends")
            << QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\r      Title: Riz\r\r"
                          "      1 c  Riz\r\r  Cuire.\rMMMMM\r")
            << expect({"T=Riz", "C=", "Y=", "I[]", "i 1 c Riz", "S[]", "s Cuire."});

        // A header naming another program is accepted, and the recipe ends with the file. With no
        // ingredients, no I[] line appears.
        QTest::newRow("another program's header, no footer at the end of the file")
            << lines({QStringLiteral("MMMMM----- Now You're Cooking! v5.65 [Meal-Master Export "
                                     "Format]"),
                   QString(), QStringLiteral("      Title: Flan"), QString(),
                   QStringLiteral("  Cuire au bain-marie.")})
            << expect({"T=Flan", "C=", "Y=", "S[]", "s Cuire au bain-marie."});
    }
    void readsARecipe()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        const CollectingSink sink = readMealMaster(file);
        // Each row must give exactly one recipe and no refusal.
        QCOMPARE(sink.refusals, QStringList());
        QCOMPARE(sink.recipes.size(), 1);
        QCOMPARE(summary(sink.recipes.front()), expected);
    }

    void readsEveryRecipeWithItsLineAndRefusesOneWithoutTitle()
    {
        const QByteArray file = lines({QStringLiteral("Liste de recettes"), mmHeader,
            QStringLiteral("      Title: Première"), QStringLiteral("  Cuire."),
            QStringLiteral("MMMMM"), QString(), mmHeader, QStringLiteral(" Categories: Sans titre"),
            QStringLiteral("  Rien."), QStringLiteral("MMMMM"), mmHeader,
            QStringLiteral("      Title: Troisième, sans pied"), mmHeader,
            QStringLiteral("      Title: Quatrième"), QStringLiteral("MMMMM")});
        const CollectingSink sink = readMealMaster(file);
        QStringList titles;
        QList<int> origins;
        for (const exchange::Recipe &recipe : sink.recipes) {
            titles.append(recipe.title);
            origins.append(recipe.origin.line);
            // Every recipe carries the file name that the read was given.
            QCOMPARE(recipe.origin.file, QStringLiteral("recettes.txt"));
        }
        QCOMPARE(titles, expect({"Première", "Troisième, sans pied", "Quatrième"}));
        QCOMPARE(origins, QList<int>({2, 11, 13}));
        QCOMPARE(sink.refusedLines, QList<int>{7});
        // A refusal message begins with the file name and the line, then gives the reason.
        QVERIFY2(sink.refusals.front().startsWith(QStringLiteral("recettes.txt:7 ")),
            qPrintable(sink.refusals.front()));
        // The reason names the missing title.
        QVERIFY(sink.refusals.front().contains(QStringLiteral("titre")));
    }

    void readsTheSampleFile()
    {
        // Christmas recipes as a DOS program kept them: code page 437, CRLF, a DOS end of file,
        // two columns and a section.
        QFile file(QStringLiteral(CUISINOTTE_SOURCE_DIR "/tests/exchange/textfiles/noel.mmf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        CollectingSink sink;
        // Reads the QFile directly rather than through readBytes, with an Origin naming the file.
        exchange::readMealMaster(
            file, exchange::Origin{QStringLiteral("noel.mmf"), {}, 0}, NoNearbyFiles(), sink);
        QCOMPARE(sink.refusals, QStringList());
        QCOMPARE(sink.recipes.size(), 2);
        // The sample's section becomes the DÉCOR ingredient group, and its wrapped direction lines
        // join into two steps.
        QCOMPARE(summary(sink.recipes[0]),
            expect({"T=Bûche à la crème de marrons", "C=Desserts|Noël", "Y=8 parts", "I[]",
                "i 4 Oeufs", "i 125 g Sucre", "i 75 g Farine", "i 250 g Crème de marrons",
                "i 100 g Beurre mou", "I[DÉCOR]", "i 1 Branche de houx en plastique", "S[]",
                "s Battre les oeufs et le sucre, ajouter la farine, étaler sur la plaque et cuire "
                "8 minutes à 200°.",
                "s Rouler le biscuit, le garnir de crème et le décorer."}));
        QCOMPARE(summary(sink.recipes[1]),
            expect({"T=Vin chaud", "C=Boissons", "Y=6 verres", "I[]", "i 1 l Vin rouge",
                "i 1/2 Orange", "i 2 Bâtons de cannelle", "S[]", "s Chauffer sans bouillir."}));
        QCOMPARE(sink.recipes[1].origin.line, 24);
    }

    void tellsTheEncodingFromTheContent_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("expected");
        // Each row holds one title in the encoding its row name gives. The expected text is the
        // same, so the reader must choose the decoding from the bytes alone.
        QTest::newRow("UTF-8") << QByteArray("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                             "e")
                               << QStringLiteral("Crème brûlée");
        QTest::newRow("code page 437, French") << QByteArray("Cr\x8Ame br\x96l\x82"
                                                             "e")
                                               << QStringLiteral("Crème brûlée");
        QTest::newRow("code page 1252, French") << QByteArray("Cr\xE8me br\xFBl\xE9"
                                                              "e")
                                                << QStringLiteral("Crème brûlée");
        // Code pages 437 and 1252 give the same letters different bytes. Rows in both for the same
        // words show that the choice is made per file, not fixed.
        QTest::newRow("code page 437, German and a degree sign")
            << QByteArray("M\x81sli bei 180\xF8") << QStringLiteral("Müsli bei 180°");
        QTest::newRow("code page 1252, typographic apostrophe")
            << QByteArray("Grandma\x92s pie") << QStringLiteral("Grandma’s pie");
        QTest::newRow("code page 1252, Spanish") << QByteArray("Pi\xF1"
                                                               "a colada espa\xF1ola")
                                                 << QStringLiteral("Piña colada española");
        QTest::newRow("code page 437, Spanish") << QByteArray("Pi\xA4"
                                                              "a colada espa\xA4ola")
                                                << QStringLiteral("Piña colada española");
    }
    void tellsTheEncodingFromTheContent()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, expected);
        // The smallest recipe: a header, a title line and a footer, with LF line ends.
        const CollectingSink sink = readMealMaster(
            "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: " + title + "\nMMMMM\n");
        QCOMPARE(sink.recipes.size(), 1);
        QCOMPARE(sink.recipes.front().title, expected);
    }

    void stopsWhenTheSinkWantsNoMore()
    {
        QByteArray file;
        // Five one-recipe blocks, each made of a header, a title and a footer.
        for (int i = 0; i < 5; ++i)
            file += lines({mmHeader, QStringLiteral("      Title: Recette %1").arg(i),
                QStringLiteral("MMMMM")});
        CollectingSink sink;
        // The sink is set to take two recipes, and the reader must then stop rather than hand over
        // the other three.
        sink.stopAfter = 2;
        readBytes(exchange::readMealMaster, file, sink);
        QCOMPARE(sink.recipes.size(), 2);
    }

    void refusesARecipeTooLongAndReadsTheNext_data()
    {
        QTest::addColumn<QByteArray>("body");
        // A single line of 1048576 bytes.
        QTest::newRow("a line of a megabyte") << QByteArray(1024 * 1024, 'x') + "\n";
        QByteArray manyLines;
        // 40000 lines of 47 bytes, 1880000 bytes in all, with no footer before the next header.
        for (int i = 0; i < 40000; ++i)
            manyLines += "  Une ligne de directions qui ne finit jamais.\n";
        QTest::newRow("two megabytes of lines without a footer") << manyLines;
    }
    void refusesARecipeTooLongAndReadsTheNext()
    {
        QFETCH(QByteArray, body);
        const QByteArray file = lines({mmHeader, QStringLiteral("      Title: Sans fin")}) + body
            + lines({mmHeader, QStringLiteral("      Title: Suivante"), QStringLiteral("MMMMM")});
        const CollectingSink sink = readMealMaster(file);
        QCOMPARE(sink.refusedLines, QList<int>{1});
        QCOMPARE(sink.recipes.size(), 1);
        QCOMPARE(sink.recipes.front().title, QStringLiteral("Suivante"));
    }

    void readsAStreamOfAnySize()
    {
        // 30000 recipes of ten lines each, 300000 lines in all, made only as the reader asks for
        // them.
        GeneratedRecipes device(30000);
        CollectingSink sink;
        exchange::readMealMaster(
            device, exchange::Origin{QStringLiteral("flux.mmf"), {}, 0}, NoNearbyFiles(), sink);
        QCOMPARE(sink.recipes.size(), 30000);
        QCOMPARE(sink.recipes.last().title, QStringLiteral("Soupe 0"));
        QCOMPARE(sink.recipes.last().origin.line, 29999 * 10 + 1);
        // The two spaces between '2 c' and 'Eau' collapse into one in the stored line.
        QCOMPARE(sink.recipes.last().ingredients.front().lines, expect({"2 c Eau"}));
    }

    void recognisesMealMasterFiles_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("recognised");
        // The header is still found after other text and blank lines.
        QTest::newRow("MMMMM header after text")
            << QByteArray("Recettes de Noël\r\n\r\n" + mmHeader.toLatin1()) << true;
        QTest::newRow("dashes header")
            << QByteArray("---------- Recipe via Meal-Master (tm) v8.02\n") << true;
        QTest::newRow("byte order mark")
            << QByteArray("\xEF\xBB\xBF" + mmHeader.toLatin1()) << true;
        // A dashed header with other words after the dashes is still accepted.
        QTest::newRow("extracted from a database")
            << QByteArray("---------- Recipe Extracted from Meal-Master (tm) Database\n") << true;
        // A section separator and a title line are not enough without a header line.
        QTest::newRow("section separator alone")
            << QByteArray("MMMMM-----SAUCE-----\n      Title: Sauce\n") << false;
        QTest::newRow("MasterCook text")
            << QByteArray("                     *  Exported from  MasterCook  *\n") << false;
        QTest::newRow("plain text") << QByteArray("Title: Tarte\nIngredients\n") << false;
        // Empty input is not recognised.
        QTest::newRow("empty") << QByteArray() << false;
    }
    void recognisesMealMasterFiles()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, recognised);
        QCOMPARE(exchange::looksLikeMealMaster(head, QStringLiteral("recettes.txt")), recognised);
    }

    void readsBackWhatItWrites()
    {
        exchange::Recipe recipe;
        recipe.title = QStringLiteral("Gâteau de Dvořák à l’orange");
        recipe.categories = {QStringLiteral("Desserts"), QStringLiteral("Gâteaux, tartes")};
        recipe.yield = QStringLiteral("8 parts");
        // The long ingredient line and the word without spaces are expected back unchanged, so
        // whatever wrapping the writer does must join up again on reading.
        recipe.ingredients = {
            {QString(),
                {QStringLiteral("250 g de farine"),
                    QStringLiteral("1 boîte de tomates concassées de 400 g égouttées et "
                                   "légèrement salées"),
                    QStringLiteral("- une pincée de sel"),
                    QStringLiteral("Zeste_d'une_orange_non_traitée_râpé_finement")}},
            {QStringLiteral("Glaçage"), {QStringLiteral("100 g de sucre glace")}},
            {QStringLiteral("Décor"), {QStringLiteral("2 c oranges confites")}},
            {QStringLiteral("Recipe via Meal-Master"), {QStringLiteral("1 sachet de thé")}},
        };
        // The first direction is long enough to wrap and holds '2. minutes' in its middle; it is
        // still expected to read back as a single step. The dashed direction line must also come
        // back as plain text, not as a section.
        recipe.instructions = {
            {QString(),
                {QStringLiteral("2 1/2 cs of butter, melted, go first in the bowl with the "
                                "sugar, then mix for 2. minutes and leave it 10 minutes to "
                                "rest in a cool place before going on."),
                    QStringLiteral("Cuire 35 minutes à 180 °C."),
                    QStringLiteral("----- ne pas ouvrir le four -----")}},
            {QStringLiteral("Glaçage"),
                {QStringLiteral("      1    Mélanger le sucre et le jus d'orange.")}},
        };

        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Writing twice to one buffer checks that a second recipe can follow the first and that
        // both read back.
        exchange::writeMealMaster(recipe, out);
        exchange::writeMealMaster(recipe, out);
        const QByteArray written = out.data();
        for (const QByteArray &line : written.split('\n'))
            QVERIFY2(line.size() <= 81, line.constData());
        // The writer's output must pass the same recognition as files from elsewhere.
        QVERIFY(exchange::looksLikeMealMaster(written, QStringLiteral("export.mmf")));

        const CollectingSink sink = readMealMaster(written);
        QCOMPARE(sink.refusals, QStringList());
        QCOMPARE(sink.recipes.size(), 2);
        // The expected recipe lists what the read-back changes. The title has one letter replaced.
        // The category loses its comma, since a comma separates categories on reading. The leading
        // hyphen becomes an en dash, since a '-' starts a continuation. The header-like group name
        // gets no-break spaces for one space and for the hyphen. The ingredient-shaped direction
        // line has its spaces collapsed.
        exchange::Recipe expected = recipe;
        expected.title = QStringLiteral("Gâteau de Dvorák à l’orange");
        expected.categories = {QStringLiteral("Desserts"), QStringLiteral("Gâteaux tartes")};
        expected.ingredients[0].lines[2] = QStringLiteral("– une pincée de sel");
        expected.ingredients[3].name = QStringLiteral("Recipe\u00A0via Meal\u00A0Master");
        expected.instructions[1].lines[0] = QStringLiteral(
            "1 Mélanger le sucre et le jus d'orange.");
        // summary() on both sides compares every group and line, and the last recipe read is the
        // second copy.
        QCOMPARE(summary(sink.recipes.back()), summary(expected));
    }
};

QTEST_GUILESS_MAIN(TestMealMaster)
#include "tst_mealmaster.moc"
