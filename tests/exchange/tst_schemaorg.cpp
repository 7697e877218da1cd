/*
 * Tests the reading of schema.org recipes from web pages and JSON files. Bytes go into a QBuffer
 * or a real file, and readHtmlPage or readSchemaOrgJson hands each recipe or refusal to a
 * Collected sink, whose lists the tests compare. FilesAround (an in-memory table) and FolderFiles
 * (a fixture folder) answer the reader's requests for pictures and sibling files next to the file
 * being read. Other tests call the helpers directly: head sniffing, durations, HTML-to-text
 * decoding, size limits, and the pre-parse nesting scan, which is checked against the depth the
 * gumbo parser actually builds. The class is declared outside the Q_MOC_RUN block, so moc sees
 * only the slot declarations.
 */
#include "exchange/HtmlScan.h"
#include "exchange/HtmlText.h"
#include "exchange/ImportSources.h"
#include "exchange/SchemaOrgHtml.h"
#include "exchange/SchemaOrgJson.h"
#include "exchange/SchemaOrgRecipe.h"
#include "exchange/StoredProperties.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTest>

#include <gumbo.h>

#include <algorithm>
#include <vector>

// moc reads the declarations only: its lexer loses its way in the raw string literals that
// hold the test's JSON and pages.
class TestSchemaOrg : public QObject
{
    Q_OBJECT

private slots:
    void recognisesPagesAndJsonFiles_data();
    void recognisesPagesAndJsonFiles();
    // Every way pages wrap their recipes in JSON-LD.
    void findsTheRecipesOfJsonLdBlocks_data();
    void findsTheRecipesOfJsonLdBlocks();
    // Reads a fixture page from the source tree, with its folder as the nearby files, so the
    // picture is found on disk.
    void readsASavedPageWholly();
    void readsMicrodataWhenAPageHasNoJsonLd();
    void readsTheOldIngredientsPropertyInMicrodata();
    void readsARecipeServersFolder();
    void readsInstructionsInEveryShape_data();
    void readsInstructionsInEveryShape();
    // One property and what the recipe keeps of it, written on one line.
    void mapsThePropertiesOfARecipe_data();
    void mapsThePropertiesOfARecipe();
    void readsDurations_data();
    void readsDurations();
    void decodesHtmlInStrings_data();
    void decodesHtmlInStrings();
    void findsPictures_data();
    void findsPictures();
    // Recipe servers keep each recipe in a folder: recipe.json and its pictures.
    void findsThePictureBesideAJsonFile_data();
    void findsThePictureBesideAJsonFile();
    void readsOurOwnExportExactly();
    // A damaged value would mix exact values with guesses: the standard properties are read.
    void ignoresOurOwnPropertyWhenDamaged_data();
    void ignoresOurOwnPropertyWhenDamaged();
    void refusesWhatHoldsNoRecipe_data();
    void refusesWhatHoldsNoRecipe();
    void readsDamagedOrOldEncodings_data();
    void readsDamagedOrOldEncodings();
    // Uses a sparse temporary file one byte over maxSchemaOrgFileBytes; both readers must refuse
    // it from its size alone.
    void refusesAFileOverTheLimitBeforeReadingIt();
    // A stream tells no size: reading stops once past the limit.
    void stopsReadingAStreamOverTheLimit();
    // A sink whose goOn turns false after the first recipe must stop the reader before the second
    // one.
    void stopsWhenTheSinkSaysSo();
    // Pages with the nesting browsers and recipe sites write are read; hostile ones are told
    // before parsing, whatever trick makes the parser nest deeper than the tags seem to.
    void tellsPagesNestedTooDeep_data();
    void tellsPagesNestedTooDeep();
};

#ifndef Q_MOC_RUN

using namespace exchange;
using namespace Qt::StringLiterals;

namespace {

// The path is built from a compile-time source-directory macro, so the fixtures are read where
// they sit in the source tree and are not copied into the build folder.
const QString webFolder = QStringLiteral(CUISINOTTE_SOURCE_DIR "/tests/exchange/web");

// The files around the one read, as a table of names and bytes.
class FilesAround : public NearbyFiles
{
public:
    // The table defaults to empty, which lets readPage and readJson default to "no nearby files":
    // every read then returns nullopt and siblings is empty.
    FilesAround(QHash<QString, QByteArray> files = {})
        : m_files(std::move(files))
    {
    }

    std::optional<QByteArray> read(const QString &relativeAddress) const override
    {
        // The lookup is exact, so an address must match a key byte for byte. In findsPictures the
        // key "images/tarte fine.jpg" holds a real space and the JSON holds "%20", so the reader
        // decodes the address before asking.
        const auto found = m_files.constFind(relativeAddress);
        if (found == m_files.constEnd())
            return std::nullopt;
        return *found;
    }

    QStringList siblings() const override
    {
        QStringList names = m_files.keys();
        // Keys containing a slash belong to subfolders, such as "images/tarte.jpg" or
        // "page_files/photo.jpg", and are not siblings of the file being read.
        names.removeIf([](const QString &name) { return name.contains(QLatin1Char('/')); });
        // The sort makes the order independent of QHash iteration, so a test never depends on
        // which sibling comes first.
        names.sort();
        return names;
    }

private:
    QHash<QString, QByteArray> m_files;
};

// The files of a folder of the test's own.
class FolderFiles : public NearbyFiles
{
public:
    // Serves the real files of one folder, for the tests that read fixture pages and a recipe
    // server's folder from disk.
    explicit FolderFiles(const QString &folder)
        : m_folder(folder)
    {
    }

    std::optional<QByteArray> read(const QString &relativeAddress) const override
    {
        // QDir::filePath joins the relative address to the folder. A file that cannot be opened
        // returns nullopt, exactly like a missing one.
        QFile file(m_folder.filePath(relativeAddress));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // Only plain files are listed, so subfolders of the fixture folder never count as siblings.
    QStringList siblings() const override { return m_folder.entryList(QDir::Files); }

private:
    QDir m_folder;
};

// A RecipeSink that keeps every recipe and every refusal it is handed, so tests can compare
// titles, fields and messages after the reader returns.
class Collected : public RecipeSink
{
public:
    void recipe(Recipe recipe) override { recipes.append(std::move(recipe)); }
    void refused(const Origin &where, const QString &reason) override
    {
        // Each refusal is stored as "origin text: reason", for example "recettes.json: La recette
        // n'a pas de nom.". Tests match these strings exactly or by contains.
        refusals.append(where.text() + QStringLiteral(": ") + reason);
    }
    // Answers true while fewer than stopAfter recipes have arrived. With stopAfter = 1, it turns
    // false right after "Un", so "Deux" is never delivered.
    bool goOn() const override { return recipes.size() < stopAfter; }

    QStringList titles() const
    {
        QStringList titles;
        for (const Recipe &recipe : recipes)
            titles.append(recipe.title);
        return titles;
    }

    QList<Recipe> recipes;
    QStringList refusals;
    // 1000 is high enough that only the test that lowers it ever has a reading cut short.
    qsizetype stopAfter = 1000;
};

// The default name "Recette.html" is the prefix of page refusals in refusesWhatHoldsNoRecipe.
// findsPictures passes "page.html" so the reader can look for "page_files/" beside it.
Collected readPage(const QByteArray &page, const NearbyFiles &nearby = FilesAround(),
    const QString &name = QStringLiteral("Recette.html"))
{
    QBuffer buffer;
    buffer.setData(page);
    // The buffer must be open for reading before the reader gets it.
    buffer.open(QIODevice::ReadOnly);
    Collected collected;
    // The Origin carries only the name here; its other two fields are left empty and zero.
    readHtmlPage(buffer, Origin{name, {}, 0}, nearby, collected);
    return collected;
}

// Same wrapping as readPage, for a JSON file. The default name "recettes.json" is the prefix of
// JSON refusals.
Collected readJson(const QByteArray &json, const NearbyFiles &nearby = FilesAround(),
    const QString &name = QStringLiteral("recettes.json"))
{
    QBuffer buffer;
    buffer.setData(json);
    buffer.open(QIODevice::ReadOnly);
    Collected collected;
    readSchemaOrgJson(buffer, Origin{name, {}, 0}, nearby, collected);
    return collected;
}

QByteArray pageWith(const QByteArray &jsonLd)
{
    // A single JSON-LD script in the head and one plain paragraph in the body, so the page holds
    // no Microdata and the block is the only possible source of a recipe.
    return "<!DOCTYPE html><html><head><title>t</title><script type=\"application/ld+json\">"
        + jsonLd + "</script></head><body><p>Texte</p></body></html>";
}

QByteArray recipeJson(const QByteArray &properties)
{
    // Always a Recipe named "Crêpes". Extra properties are spliced in after the name with a comma:
    // recipeJson("\"recipeYield\":4") gives {...,"name":"Crêpes","recipeYield":4}, and an empty
    // argument adds nothing.
    return R"({"@context":"https://schema.org","@type":"Recipe","name":"Crêpes")"
        + (properties.isEmpty() ? QByteArray() : "," + properties) + "}";
}

Recipe onlyRecipe(const Collected &collected)
{
    // Only warns, so the test goes on to the field comparisons. The warning prints the titles and
    // refusals that explain an unexpected result.
    if (collected.recipes.size() != 1 || !collected.refusals.isEmpty())
        qWarning() << collected.titles() << collected.refusals;
    // QList::value(0) returns a default-constructed Recipe when the list is empty, so a missing
    // recipe shows up as a failed field comparison rather than an out-of-range access.
    return collected.recipes.value(0);
}

// The sections written on one line: "heading|line|line" joined by " / ".
QString sectionsText(const QList<Section> &sections)
{
    QStringList texts;
    for (const Section &section : sections)
        texts.append((QStringList{section.name} + section.lines).join(QLatin1Char('|')));
    return texts.join(QStringLiteral(" / "));
}

QByteArray repeated(const QByteArray &part, int times)
{
    return part.repeated(times);
}

// Walks the tree with an explicit stack rather than recursion, so a page nested hundreds of levels
// deep does not deepen the call stack. The root counts as depth 0 and each child one more.
int deepestElement(const GumboNode *root)
{
    int deepest = 0;
    std::vector<std::pair<const GumboNode *, int>> pending{{root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        // A node that is not an element is skipped together with everything below it, so text and
        // comments never add depth.
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        deepest = std::max(deepest, depth);
        const GumboVector &children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i)
            pending.push_back({static_cast<const GumboNode *>(children.data[i]), depth + 1});
    }
    return deepest;
}

int parsedDepth(const QByteArray &html)
{
    // Parses the whole page with the library defaults to measure the depth the parser really
    // builds, independent of the scan under test.
    GumboOutput *output = gumbo_parse_with_options(
        &kGumboDefaultOptions, html.constData(), size_t(html.size()));
    const int depth = deepestElement(output->root);
    // The output is freed with the same options it was parsed with, and only the depth outlives
    // the tree.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return depth;
}

} // namespace

void TestSchemaOrg::recognisesPagesAndJsonFiles_data()
{
    // Each row gives the first bytes and the file name, and says which of the two sniffers must
    // accept them. The rows show that neither the name alone nor the bytes alone decide.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("page");
    QTest::addColumn<bool>("json");
    // Leading bytes and spaces before the doctype, and upper-case letters in it, still make a
    // page, even when the file is named .txt.
    QTest::newRow("doctype") << QByteArray("\xEF\xBB\xBF  <!DOCTYPE HTML>\n<html>") << "a.txt"
                             << true << false;
    QTest::newRow("saved page comment")
        << QByteArray("<!-- saved from url=(0022)http://x.example/ -->\n<HTML><HEAD>") << "recette"
        << true << false;
    // A bare fragment counts as a page only because of its .HTM name. The same bytes named .xml
    // are refused in the next row.
    QTest::newRow("fragment named .HTM")
        << QByteArray("<div>Tarte</div>") << "T.HTM" << true << false;
    QTest::newRow("fragment named .xml")
        << QByteArray("<div>Tarte</div>") << "t.xml" << false << false;
    QTest::newRow("XML of another program")
        << QByteArray("<?xml version=\"1.0\"?><mx2><RcpE name=\"x\"/></mx2>") << "t.mx2" << false
        << false;
    // Element names that merely begin like HTML ones (header, bodyText, htmlish) must not be taken
    // for a page.
    QTest::newRow("XML with elements named alike")
        << QByteArray("<?xml version=\"1.0\"?><cookbook><header/><bodyText>x</bodyText><htmlish/>")
        << "livre.xml" << false << false;
    // The name says HTML but the text is another recipe format, so the bytes win.
    QTest::newRow("text named .html")
        << QByteArray("MMMMM----- Recipe via Meal-Master") << "t.html" << false << false;
    QTest::newRow("JSON-LD list") << QByteArray(" [{\"@context\":\"http://schema.org\"")
                                  << "export.JSON" << false << true;
    // A file named recipe.json is accepted without any @context, while notes.json with identical
    // bytes is refused below.
    QTest::newRow("recipe server's file")
        << QByteArray("{\"name\":\"Tarte\"}") << "recipe.json" << false << true;
    QTest::newRow("other JSON") << QByteArray("{\"name\":\"Tarte\"}") << "notes.json" << false
                                << false;
}

void TestSchemaOrg::recognisesPagesAndJsonFiles()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, fileName);
    QFETCH(bool, page);
    QFETCH(bool, json);
    // Both sniffers run on every row, so each row also checks that a page is never taken for JSON
    // and the reverse.
    QCOMPARE(looksLikeHtmlPage(head, fileName), page);
    QCOMPARE(looksLikeSchemaOrgJson(head, fileName), json);
}

// Every way pages wrap their recipes in JSON-LD.
void TestSchemaOrg::findsTheRecipesOfJsonLdBlocks_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("titles");
    // Two minimal recipes reused by the rows; each row lists the titles expected in document
    // order.
    const QByteArray tarte = R"({"@type":"Recipe","name":"Tarte"})";
    const QByteArray flan = R"({"@type":"Recipe","name":"Flan"})";
    QTest::newRow("one object") << pageWith(tarte) << QStringList{u"Tarte"_s};
    QTest::newRow("list") << pageWith("[" + tarte + "," + flan + "]")
                          << QStringList{u"Tarte"_s, u"Flan"_s};
    // In an @graph, the WebSite and BreadcrumbList entries (and the ListItem inside) are passed
    // over; only the Recipe counts.
    QTest::newRow("@graph") << pageWith(R"({"@context":"https://schema.org","@graph":[
        {"@type":"WebSite","name":"Site"},{"@type":"BreadcrumbList","itemListElement":[
        {"@type":"ListItem","name":"Accueil"}]},)"
        + tarte + "]}") << QStringList{u"Tarte"_s};
    QTest::newRow("mainEntity") << pageWith(R"({"@type":"WebPage","name":"Page","mainEntity":)"
        + tarte + "}") << QStringList{u"Tarte"_s};
    // Recipes wrapped as the item of each ListItem are unwrapped in position order.
    QTest::newRow("ItemList of recipes") << pageWith(R"({"@type":"ItemList",
        "itemListElement":[{"@type":"ListItem","position":1,"item":)"
        + tarte + R"(},{"@type":"ListItem","position":2,"item":)" + flan + "}]}")
                                         << QStringList{u"Tarte"_s, u"Flan"_s};
    // @type may be a list containing Recipe or the full schema.org address. The Article entry is
    // not a recipe and is dropped without a refusal.
    QTest::newRow("@type list and full address")
        << pageWith(R"([{"@type":["NewsArticle","Recipe"],"name":"Tarte"},
            {"@type":"http://schema.org/Recipe","name":"Flan"},
            {"@type":"Article","name":"Pas une recette"}])")
        << QStringList{u"Tarte"_s, u"Flan"_s};
    // The first block is cut off and unreadable, yet the test expects no refusal because other
    // blocks hold recipes. The type is matched case-insensitively and with a charset parameter.
    QTest::newRow("several blocks, one unreadable") << QByteArray(
        "<html><head><script type='application/ld+json'>{\"@type\":"
        "</script><script type=\"Application/LD+JSON; charset=utf-8\">"
        + tarte + "</script></head><body><script type='application/ld+json'>" + flan
        + "</script></body></html>") << QStringList{u"Tarte"_s, u"Flan"_s};
    // HTML comment markers and a commented CDATA wrapper inside the script are stripped before the
    // JSON is parsed.
    QTest::newRow("comment and CDATA wrapping") << QByteArray(
        "<html><script type=\"application/ld+json\">\n<!--\n" + tarte
        + "\n-->\n</script><script type=\"application/ld+json\">//<![CDATA[\n" + flan
        + "\n//]]></script></html>") << QStringList{u"Tarte"_s, u"Flan"_s};
    QTest::newRow("unquoted type, upper-case end tag") << QByteArray(
        "<html><body><SCRIPT TYPE=application/ld+json>" + tarte + "</SCRIPT ></body></html>")
                                                       << QStringList{u"Tarte"_s};
    // Blocks inside a comment or a textarea, or with a JavaScript type, are not the page's own. A
    // '>' inside a quoted attribute must not end the tag early.
    QTest::newRow("blocks that are not the page's")
        << QByteArray("<html><body><!-- <script type=\"application/ld+json\">" + flan
               + "</script> --><textarea><script type=\"application/ld+json\">" + flan
               + "</script></textarea><script data-x='>' type='application/ld+json'>" + tarte
               + "</script><script type=\"text/javascript\">" + flan + "</script></body></html>")
        << QStringList{u"Tarte"_s};
    // When a page has JSON-LD, its Microdata is not read, so Flan does not appear.
    QTest::newRow("JSON-LD rather than Microdata")
        << QByteArray("<html><head><script type=\"application/ld+json\">" + tarte
               + "</script></head><body><div itemscope itemtype=\"https://schema.org/Recipe\">"
                 "<h1 itemprop=\"name\">Flan</h1></div></body></html>")
        << QStringList{u"Tarte"_s};
}

void TestSchemaOrg::findsTheRecipesOfJsonLdBlocks()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, titles);
    // Each row checks both the titles and that nothing was refused.
    const Collected collected = readPage(page);
    QCOMPARE(collected.titles(), titles);
    QCOMPARE(collected.refusals, QStringList());
}

void TestSchemaOrg::readsASavedPageWholly()
{
    QFile file(webFolder + QStringLiteral("/Tarte_aux_pommes.html"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Collected collected;
    // FolderFiles lets the reader load the page's picture from the fixture folder.
    readHtmlPage(file, Origin{file.fileName(), {}, 0}, FolderFiles(webFolder), collected);
    const Recipe tarte = onlyRecipe(collected);
    QCOMPARE(tarte.title, u"Tarte aux pommes de Mamie"_s);
    QCOMPARE(tarte.categories, QStringList{u"Dessert"_s});
    QCOMPARE(tarte.yield, u"6 parts"_s);
    QCOMPARE(tarte.preparationTime.minutes, 25);
    QCOMPARE(tarte.cookingTime.minutes, 45);
    QCOMPARE(tarte.calories, u"310 kcal"_s);
    QCOMPARE(
        sectionsText(tarte.ingredients), u"|1 pâte brisée|4 pommes & un citron|50 g de sucre"_s);
    QCOMPARE(sectionsText(tarte.instructions),
        u"La pâte|Étaler la pâte dans le moule. / La garniture|Éplucher et couper les pommes "_s
        u"en lamelles.|Cuire 45 minutes à 180°C."_s);
    QCOMPARE(tarte.description, u"Une tarte toute simple, comme chez Mamie !"_s);
    QCOMPARE(tarte.author, u"Jeanne Martin"_s);
    QCOMPARE(tarte.source, u"https://cuisine.example.fr/tarte-aux-pommes/"_s);
    QCOMPARE(tarte.stars, 4);
    QCOMPARE(tarte.created, QDate(2023, 9, 14));
    QCOMPARE(tarte.modified, QDate(2024, 1, 2));
    QCOMPARE(tarte.picture, QByteArray("\xff\xd8\xff\xe0 photo de la tarte"));
    // The page carries no stored property of the program's own, so only the standard properties
    // filled the recipe.
    QVERIFY(!tarte.stored);
}

void TestSchemaOrg::readsMicrodataWhenAPageHasNoJsonLd()
{
    QFile file(webFolder + QStringLiteral("/Quiche_lorraine.htm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    Collected collected;
    // The Quiche fixture has no JSON-LD block, so every expected field below comes from its
    // Microdata attributes.
    readHtmlPage(file, Origin{file.fileName(), {}, 0}, FolderFiles(webFolder), collected);
    const Recipe quiche = onlyRecipe(collected);
    QCOMPARE(quiche.title, u"Quiche lorraine"_s);
    QCOMPARE(quiche.description, u"La vraie, sans fromage."_s);
    QCOMPARE(quiche.author, u"Paul"_s);
    QCOMPARE(quiche.categories, QStringList{u"Entrée"_s});
    QCOMPARE(quiche.yield, u"4 personnes"_s);
    QCOMPARE(quiche.preparationTime.minutes, 15);
    QCOMPARE(quiche.cookingTime.minutes, 35);
    QCOMPARE(quiche.calories, u"420 calories"_s);
    QCOMPARE(sectionsText(quiche.ingredients), u"|200 g de lardons|3 œufs"_s);
    QCOMPARE(sectionsText(quiche.instructions),
        u"|Faire revenir les lardons.|Battre les œufs avec la crème.|Verser sur la pâte|et "_s
        u"cuire."_s);
    QCOMPARE(quiche.picture, QByteArray("\xff\xd8\xff\xe0 photo de la quiche"));
}

void TestSchemaOrg::readsARecipeServersFolder()
{
    const QString folder = webFolder + QStringLiteral("/Gratin_dauphinois");
    QFile file(folder + QStringLiteral("/recipe.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // peek leaves the read position at the start, so readSchemaOrgJson still sees the whole file
    // after the sniffing.
    QVERIFY(looksLikeSchemaOrgJson(file.peek(formatHeadBytes), file.fileName()));
    Collected collected;
    readSchemaOrgJson(file, Origin{file.fileName(), {}, 0}, FolderFiles(folder), collected);
    const Recipe gratin = onlyRecipe(collected);
    QCOMPARE(gratin.title, u"Gratin dauphinois"_s);
    QCOMPARE(gratin.yield, u"6"_s);
    QCOMPARE(gratin.preparationTime.minutes, 30);
    QCOMPARE(gratin.cookingTime.minutes, 75);
    // A recipe with no nutrition data gets an empty calories string, not a guessed value.
    QCOMPARE(gratin.calories, QString());
    QCOMPARE(gratin.categories, QStringList{u"Accompagnement"_s});
    QCOMPARE(gratin.ingredients.size(), 1);
    QCOMPARE(gratin.ingredients.first().lines.size(), 3);
    QCOMPARE(gratin.instructions.first().lines.last(), u"Cuire 1 h 15 à 160 °C."_s);
    QCOMPARE(gratin.source, u"https://recettes.example.org/gratin"_s);
    QCOMPARE(gratin.created, QDate(2022, 11, 20));
    // The picture comes from the recipe's folder, not from the network address.
    QCOMPARE(gratin.picture, QByteArray("\xff\xd8\xff\xe0 grande photo du gratin"));
}

void TestSchemaOrg::readsTheOldIngredientsPropertyInMicrodata()
{
    // The older "ingredients" itemprop is read like recipeIngredient, and a HowToStep's text
    // itemprop gives the step.
    const Collected collected = readPage(
        "<html><body><div itemscope itemtype='https://schema.org/Recipe'><span "
        "itemprop='name'>Soupe</span><ul><li itemprop='ingredients'>1 poireau</li><li "
        "itemprop='ingredients'>2 pommes de terre</li></ul><ol><li "
        "itemprop='recipeInstructions' itemscope itemtype='https://schema.org/HowToStep'>"
        "<span itemprop='text'>Couper.</span></li></ol></div></body></html>");
    const Recipe soupe = onlyRecipe(collected);
    QCOMPARE(sectionsText(soupe.ingredients), u"|1 poireau|2 pommes de terre"_s);
    QCOMPARE(sectionsText(soupe.instructions), u"|Couper."_s);
}

void TestSchemaOrg::readsInstructionsInEveryShape_data()
{
    // Each row gives a JSON value for recipeInstructions and the sections written on one line by
    // sectionsText.
    QTest::addColumn<QByteArray>("instructions");
    QTest::addColumn<QString>("sections");
    // CRLF and LF both split lines, and blank lines and surrounding spaces are dropped.
    QTest::newRow("string with line breaks")
        << QByteArray(R"("Mélanger.\r\nCuire.\n\n  Servir. ")") << "|Mélanger.|Cuire.|Servir.";
    // Paragraphs and list items become separate lines, and inline tags such as <b> are flattened
    // into their line.
    QTest::newRow("string of HTML paragraphs")
        << QByteArray(R"("<p>Mélanger.</p><p>Cuire <b>doucement</b>.</p><ol><li>Servir</li></ol>")")
        << "|Mélanger.|Cuire doucement.|Servir";
    QTest::newRow("string with <br>")
        << QByteArray(R"("Mélanger.<br/>Cuire.<BR>")") << "|Mélanger.|Cuire.";
    QTest::newRow("list of strings")
        << QByteArray(R"(["Mélanger.", " ", "Cuire."])") << "|Mélanger.|Cuire.";
    // A step's text is preferred over its name, the name is used when there is no text, and a step
    // with empty text is dropped.
    QTest::newRow("HowToSteps, text or name")
        << QByteArray(R"([{"@type":"HowToStep","name":"Étape 1","text":"Mélanger."},
            {"@type":"HowToStep","name":"Cuire."},{"@type":"HowToStep","text":""}])")
        << "|Mélanger.|Cuire.";
    // Loose steps outside a section form unnamed sections around the named one, and the empty
    // "Vide" section disappears. The result is three sections, not four.
    QTest::newRow("HowToSections and loose steps")
        << QByteArray(R"([{"@type":"HowToStep","text":"Préchauffer."},
            {"@type":"HowToSection","name":"Pâte","itemListElement":[
              {"@type":"HowToStep","text":"Pétrir."},"Reposer."]},
            {"@type":"HowToSection","name":"Vide","itemListElement":[]},
            {"@type":"HowToStep","text":"Cuire."}])")
        << "|Préchauffer. / Pâte|Pétrir.|Reposer. / |Cuire.";
    QTest::newRow("one HowToSection") << QByteArray(R"({"@type":"HowToSection","name":"Sauce",
            "itemListElement":{"@type":"HowToStep","text":"Réduire."}})")
                                      << "Sauce|Réduire.";
    // Nested arrays are flattened into one unnamed section in order.
    QTest::newRow("ItemList and nested lists")
        << QByteArray(R"({"@type":"ItemList","itemListElement":[["Un."],[["Deux."]]]})")
        << "|Un.|Deux.";
    // A raw newline inside the JSON string still splits lines, while a tab becomes a space within
    // its line.
    QTest::newRow("raw line breaks in the JSON string")
        << QByteArray("\"Mélanger.\nCuire.\tDoucement.\"") << "|Mélanger.|Cuire. Doucement.";
}

void TestSchemaOrg::readsInstructionsInEveryShape()
{
    QFETCH(QByteArray, instructions);
    QFETCH(QString, sections);
    // Each row is read twice, as a JSON file and as a page's JSON-LD block, and both paths must
    // give the same sections.
    const Recipe fromJson = onlyRecipe(
        readJson(recipeJson("\"recipeInstructions\":" + instructions)));
    QCOMPARE(sectionsText(fromJson.instructions), sections);
    const Recipe fromPage = onlyRecipe(
        readPage(pageWith(recipeJson("\"recipeInstructions\":" + instructions))));
    QCOMPARE(sectionsText(fromPage.instructions), sections);
}

// One property and what the recipe keeps of it, written on one line.
void TestSchemaOrg::mapsThePropertiesOfARecipe_data()
{
    // Each row adds one property to "Crêpes" and names the Recipe field to compare, rendered as
    // text by the table in mapsThePropertiesOfARecipe.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("yield number") << QByteArray(R"("recipeYield":4)") << "yield"
                                  << "4";
    QTest::newRow("yield words") << QByteArray(R"("recipeYield":"4 à 6 personnes")") << "yield"
                                 << "4 à 6 personnes";
    // From ["8","8 crêpes"] the recipe keeps "8 crêpes" rather than the bare number.
    QTest::newRow("yield list") << QByteArray(R"("recipeYield":["8","8 crêpes"])") << "yield"
                                << "8 crêpes";
    QTest::newRow("category list")
        << QByteArray(R"("recipeCategory":["Dessert","Goûter"])") << "categories"
        << "Dessert|Goûter";
    // A comma-separated string is split, and the repeated "Dessert" is kept once.
    QTest::newRow("categories in one string")
        << QByteArray(R"("recipeCategory":"Dessert, Goûter, Dessert")") << "categories"
        << "Dessert|Goûter";
    QTest::newRow("old ingredients property")
        << QByteArray(R"("ingredients":["250 g de farine","3 œufs"])") << "ingredients"
        << "|250 g de farine|3 œufs";
    QTest::newRow("ingredients in one string")
        << QByteArray(R"("recipeIngredient":"250 g de farine\n3 œufs")") << "ingredients"
        << "|250 g de farine|3 œufs";
    QTest::newRow("author string") << QByteArray(R"("author":"Marie")") << "author"
                                   << "Marie";
    // Persons, plain strings and organisations are joined by ", " in their list order.
    QTest::newRow("author list") << QByteArray(R"("author":[{"@type":"Person","name":"Marie"},"Luc",
            {"@type":"Organization","name":"Le Club"}])")
                                 << "author"
                                 << "Marie, Luc, Le Club";
    // url is preferred over isBasedOn when both are present.
    QTest::newRow("url") << QByteArray(R"("url":"https://x.example/crepes","isBasedOn":"b")")
                         << "source"
                         << "https://x.example/crepes";
    QTest::newRow("isBasedOn object")
        << QByteArray(R"("isBasedOn":{"@type":"CreativeWork","url":"https://y.example/"})")
        << "source"
        << "https://y.example/";
    // Both rating rows match rounding to the nearest star on a scale of 5: 3.4 gives 3, and "9,2"
    // out of 10 (decimal comma) is 4.6, which gives 5.
    QTest::newRow("rating out of 5")
        << QByteArray(R"("aggregateRating":{"ratingValue":3.4})") << "stars"
        << "3";
    QTest::newRow("rating out of 10")
        << QByteArray(R"("aggregateRating":{"ratingValue":"9,2","bestRating":"10"})") << "stars"
        << "5";
    // An unreadable rating leaves stars unset, shown as "none" by the test's table.
    QTest::newRow("rating unreadable")
        << QByteArray(R"("aggregateRating":{"ratingValue":"bien","bestRating":"10"})") << "stars"
        << "none";
    QTest::newRow("calories number")
        << QByteArray(R"("nutrition":{"@type":"NutritionInformation","calories":250})")
        << "calories"
        << "250";
    // dateCreated is preferred over datePublished, and the time part is dropped.
    QTest::newRow("created before published")
        << QByteArray(R"("datePublished":"2020-02-02","dateCreated":"2019-01-01T10:00:00Z",
            "dateModified":"2021-03-03")")
        << "dates"
        << "2019-01-01 2021-03-03";
    // Without dateModified the modified date is null, and its ISO text is empty, so the expected
    // string ends with the separator space.
    QTest::newRow("published") << QByteArray(R"("datePublished":"2020-02-02T08:00")") << "dates"
                               << "2020-02-02 ";
    // Named, hex and decimal entities are decoded, tags removed, and spaces collapsed and trimmed.
    QTest::newRow("entities and tags in the name")
        << QByteArray(R"("name":"  Cr&ecirc;pes &amp; <b>confiture</b>&#x20;&#233;t&eacute; ")")
        << "title"
        << "Crêpes & confiture été";
    // An empty name falls back to the headline.
    QTest::newRow("title from the headline")
        << QByteArray(R"("name":"","headline":"Crêpes du dimanche")") << "title"
        << "Crêpes du dimanche";
}

void TestSchemaOrg::mapsThePropertiesOfARecipe()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, field);
    QFETCH(QString, value);
    // A row about the name gives the recipe's name itself.
    QByteArray json = recipeJson(property);
    if (property.startsWith("\"name\""))
        json.replace(R"("name":"Crêpes",)", "");
    const Recipe recipe = onlyRecipe(readJson(json));
    // Each field is rendered as text so that every row can be compared as one string: lists joined
    // by '|', sections via sectionsText, and dates as two ISO texts joined by a space.
    const QHash<QString, QString> fields = {
        {QStringLiteral("title"), recipe.title},
        {QStringLiteral("yield"), recipe.yield},
        {QStringLiteral("categories"), recipe.categories.join(QLatin1Char('|'))},
        {QStringLiteral("ingredients"), sectionsText(recipe.ingredients)},
        {QStringLiteral("author"), recipe.author},
        {QStringLiteral("source"), recipe.source},
        {QStringLiteral("stars"),
            recipe.stars ? QString::number(*recipe.stars) : QStringLiteral("none")},
        {QStringLiteral("calories"), recipe.calories},
        {QStringLiteral("dates"),
            recipe.created.toString(Qt::ISODate) + QLatin1Char(' ')
                + recipe.modified.toString(Qt::ISODate)},
    };
    // A misspelled field name in a row fails here instead of comparing against an empty value.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

void TestSchemaOrg::readsDurations_data()
{
    // Each row gives the written duration, the minutes expected (-1 for none) and the text kept
    // when the minutes are not read.
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("hours and minutes") << "PT1H30M" << 90 << "";
    QTest::newRow("zero days and hours") << "P0DT0H20M" << 20 << "";
    QTest::newRow("minutes over an hour") << "PT90M" << 90 << "";
    // Lower case and a decimal comma are accepted: 1.5 hours gives 90 minutes.
    QTest::newRow("lower case, fraction") << "pt1,5h" << 90 << "";
    // One day and two hours is 24 × 60 + 120 = 1560 minutes.
    QTest::newRow("days") << "P1DT2H" << 1560 << "";
    // 150 seconds is 2.5 minutes and comes back as 3.
    QTest::newRow("seconds") << "PT150S" << 3 << "";
    // Words give no minutes, and the text is kept trimmed.
    QTest::newRow("words") << " 20 minutes " << -1 << "20 minutes";
    // A month count is not turned into minutes; the written text is kept as it stands.
    QTest::newRow("months") << "P1M" << -1 << "P1M";
    QTest::newRow("time part without figures") << "P1DT" << -1 << "P1DT";
    QTest::newRow("bare P") << "P" << -1 << "P";
    QTest::newRow("nothing") << "" << -1 << "";
    // A number of hours too large for the minute count gives no minutes and keeps the text, with
    // no overflow into a wrong value.
    QTest::newRow("out of range") << "PT99999999999999H" << -1 << "PT99999999999999H";
}

void TestSchemaOrg::readsDurations()
{
    QFETCH(QString, written);
    QFETCH(int, minutes);
    QFETCH(QString, text);
    const Duration duration = durationFromSchemaOrg(written);
    // value_or(-1) lets the rows write "no minutes" as -1.
    QCOMPARE(duration.minutes.value_or(-1), minutes);
    QCOMPARE(duration.text, text);
}

void TestSchemaOrg::decodesHtmlInStrings_data()
{
    // htmlPlainText gives one collapsed line, and htmlParagraphs splits the same input at block
    // elements and line breaks.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QStringList>("paragraphs");
    QTest::newRow("plain text") << "  Une   tarte\n"
                                << "Une tarte" << QStringList{u"Une tarte"_s};
    QTest::newRow("named and numeric entities, no-break spaces")
        << "&laquo;&nbsp;Cr&egrave;me br&ucirc;l&#233;e&#xA0;&raquo; &lt;b&gt; &amp;"
        << "« Crème brûlée » <b> &" << QStringList{u"« Crème brûlée » <b> &"_s};
    // "&copy" without a semicolon is decoded, while "&T" is not an entity and stays as it is.
    QTest::newRow("entity without semicolon") << "AT&T &copy 2024"
                                              << "AT&T © 2024" << QStringList{u"AT&T © 2024"_s};
    QTest::newRow("a lone less-than") << "1 < 2"
                                      << "1 < 2" << QStringList{u"1 < 2"_s};
    // The content of script and style elements and of comments is removed, not turned into text.
    QTest::newRow("tags, scripts and comments")
        << "<div>Un<script>alert(1)</script> <!-- c --><style>p{}</style><span>deux</span></div>"
        << "Un deux" << QStringList{u"Un deux"_s};
    QTest::newRow("blocks and breaks")
        << "<h2>Pâte</h2><p>Un</p>deux<br>trois<ul><li>quatre</li></ul>"
        << "Pâte Un deux trois quatre"
        << QStringList{u"Pâte"_s, u"Un"_s, u"deux"_s, u"trois"_s, u"quatre"_s};
    QTest::newRow("line breaks in the text") << "Un\r\ndeux\n\n"
                                             << "Un deux" << QStringList{u"Un"_s, u"deux"_s};
    // Text inside a head element such as title is dropped, leaving only the body text.
    QTest::newRow("a head element in a string") << "<title>Titre</title>Texte"
                                                << "Texte" << QStringList{u"Texte"_s};
}

void TestSchemaOrg::decodesHtmlInStrings()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QFETCH(QStringList, paragraphs);
    QCOMPARE(htmlPlainText(html), plain);
    QCOMPARE(htmlParagraphs(html), paragraphs);
}

void TestSchemaOrg::findsPictures_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("picture");
    // A photo of a few bytes, also placed base64-encoded in a data address, so the first row must
    // give these exact bytes back.
    const QByteArray photo("\xff\xd8\xff photo");
    QTest::newRow("data address") << QByteArray(R"("data:image/jpeg;base64,)" + photo.toBase64()
        + "\"") << "page.html" << photo;
    // A damaged data address gives no picture, but the recipe itself is still read.
    QTest::newRow("damaged data address")
        << QByteArray(R"("data:image/jpeg;base64,*!*")") << "page.html" << QByteArray();
    QTest::newRow("relative address")
        << QByteArray(R"("images/tarte.jpg")") << "page.html" << QByteArray("tarte");
    // The "./" prefix and the ?v=2 query are removed and %20 is decoded before the lookup.
    QTest::newRow("percent-encoded address, ImageObject url")
        << QByteArray(R"({"@type":"ImageObject","url":"./images/tarte%20fine.jpg?v=2"})")
        << "page.html" << QByteArray("tarte fine");
    QTest::newRow("ImageObject contentUrl")
        << QByteArray(R"({"@type":"ImageObject","contentUrl":"images/tarte.jpg"})") << "page.html"
        << QByteArray("tarte");
    // In a list, an address not found is passed over and the next entry is tried.
    QTest::newRow("list, first missing")
        << QByteArray(R"(["images/absente.jpg",{"url":"images/tarte.jpg"}])") << "page.html"
        << QByteArray("tarte");
    // A network address on a page is looked up in "<page name>_files/" with its query dropped:
    // page.html with photo.jpg?w=800 gives "page_files/photo.jpg".
    QTest::newRow("network address saved beside the page")
        << QByteArray(R"("https://x.example/up/photo.jpg?w=800")") << "page.html"
        << QByteArray("saved");
    // For a JSON file the network address is not looked up beside it, even though
    // "recettes_files/photo.jpg" exists in the table.
    QTest::newRow("network address of a JSON file")
        << QByteArray(R"("https://x.example/up/photo.jpg")") << "recettes.json" << QByteArray();
    // A file: address and an address climbing out with "../" give no picture.
    QTest::newRow("file address") << QByteArray(R"("file:///etc/photo.jpg")") << "page.html"
                                  << QByteArray();
    QTest::newRow("address leaving the folder")
        << QByteArray(R"("../photo.jpg")") << "page.html" << QByteArray();
}

void TestSchemaOrg::findsPictures()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, picture);
    // Each table entry's bytes name the file, so the compared picture shows which file was chosen.
    const FilesAround nearby({{QStringLiteral("images/tarte.jpg"), "tarte"},
        {QStringLiteral("images/tarte fine.jpg"), "tarte fine"},
        {QStringLiteral("page_files/photo.jpg"), "saved"},
        {QStringLiteral("recettes_files/photo.jpg"), "saved"}});
    const QByteArray json = recipeJson("\"image\":" + image);
    // The file name picks the reader: names ending in .json use readJson, all others are wrapped
    // with pageWith.
    const Collected collected = fileName.endsWith(QLatin1StringView(".json"))
        ? readJson(json, nearby, fileName)
        : readPage(pageWith(json), nearby, fileName);
    QCOMPARE(onlyRecipe(collected).picture, picture);
}

// Recipe servers keep each recipe in a folder: recipe.json and its pictures.
void TestSchemaOrg::findsThePictureBesideAJsonFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<QByteArray>("picture");
    // Among several pictures, "full.jpg" is chosen over the thumbnails.
    QTest::newRow("full-size picture")
        << "recipe.json" << QStringList{u"thumb.jpg"_s, u"full.jpg"_s, u"thumb16.jpg"_s}
        << QByteArray("full.jpg");
    // A lone picture is used whatever its name, and the JSON file's name is matched
    // case-insensitively.
    QTest::newRow("the one picture")
        << "Recipe.JSON" << QStringList{u"photo.webp"_s} << QByteArray("photo.webp");
    // Several pictures with no distinguishing name give none.
    QTest::newRow("several, none named")
        << "recipe.json" << QStringList{u"a.jpg"_s, u"b.jpg"_s} << QByteArray();
    // A picture sharing the file's base name is chosen, whatever the case of its extension.
    QTest::newRow("picture of the file's name")
        << "tarte.json" << QStringList{u"flan.jpg"_s, u"tarte.PNG"_s} << QByteArray("tarte.PNG");
    QTest::newRow("another file's picture")
        << "tarte.json" << QStringList{u"flan.jpg"_s} << QByteArray();
    QTest::newRow("no pictures") << "recipe.json" << QStringList{u"notes.txt"_s} << QByteArray();
}

void TestSchemaOrg::findsThePictureBesideAJsonFile()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, siblings);
    QFETCH(QByteArray, picture);
    QHash<QString, QByteArray> files;
    // Each sibling's content is its own name, so the compared bytes name the chosen file.
    for (const QString &sibling : siblings)
        files.insert(sibling, sibling.toUtf8());
    const Recipe recipe = onlyRecipe(
        readJson(recipeJson(R"("image":"https://server.example/apps/cookbook/1/image?size=full")"),
            FilesAround(files), fileName));
    QCOMPARE(recipe.picture, picture);
}

void TestSchemaOrg::readsOurOwnExportExactly()
{
    const QByteArray ingredients("{\\rtf1\\ansi 250 g de farine\\par}");
    const QByteArray preparation("{\\rtf1\\ansi M\\'e9langer.\\par}");
    // The explicit length of 19 keeps the embedded zero byte; without it the data would stop
    // there.
    const QByteArray jpeg("\xff\xd8\xff\xe0 photo exacte\x00\xff\xd9", 19);
    QJsonObject stored{{stored::family, u"Desserts"_s},
        {stored::ingredientsRtf, QString::fromLatin1(ingredients.toBase64())},
        {stored::preparationRtf, QString::fromLatin1(preparation.toBase64())},
        {stored::picture, QString::fromLatin1(jpeg.toBase64())}, {stored::calories, u"300"_s},
        {stored::preparationTime, u"20 min"_s}, {stored::cookingTime, u"1 h"_s},
        {stored::accompaniment, u"Cidre"_s}, {stored::persons, u"4 à 6"_s}, {stored::quality, 4},
        {stored::difficulty, 6}};
    // The standard "image" holds a different data address, and read.picture must still equal the
    // stored bytes.
    const QJsonObject recipe{{u"@context"_s, u"https://schema.org"_s}, {u"@type"_s, u"Recipe"_s},
        {u"name"_s, u"Crêpes"_s}, {u"image"_s, u"data:image/jpeg;base64,AAAA"_s},
        {stored::recipeProperty, stored}};
    // The recipe is wrapped in a JSON array, the form read as a whole file.
    const Recipe read = onlyRecipe(readJson(QJsonDocument(QJsonArray{recipe}).toJson()));
    QVERIFY(read.stored);
    QCOMPARE(read.stored->family, u"Desserts"_s);
    QCOMPARE(read.stored->ingredientsRtf, ingredients);
    QCOMPARE(read.stored->preparationRtf, preparation);
    QCOMPARE(read.stored->calories, u"300"_s);
    QCOMPARE(read.stored->preparationTime, u"20 min"_s);
    QCOMPARE(read.stored->cookingTime, u"1 h"_s);
    QCOMPARE(read.stored->accompaniment, u"Cidre"_s);
    QCOMPARE(read.stored->persons, u"4 à 6"_s);
    QCOMPARE(read.stored->quality, 4);
    QCOMPARE(read.stored->difficulty, 6);
    QCOMPARE(read.picture, jpeg);
}

// A damaged value would mix exact values with guesses: the standard properties are read.
void TestSchemaOrg::ignoresOurOwnPropertyWhenDamaged_data()
{
    QTest::addColumn<QByteArray>("stored");
    // "e1x*" is not valid base64, so the whole stored object is set aside.
    QTest::newRow("damaged base64") << QByteArray(R"({"ingredientsRtf":"e1x*",
        "preparationRtf":"","picture":"","quality":1,"difficulty":1})");
    // Quality 9 is refused, while the 4 and 6 of readsOurOwnExportExactly were accepted.
    QTest::newRow("quality out of range") << QByteArray(R"({"ingredientsRtf":"",
        "preparationRtf":"","picture":"","quality":9,"difficulty":1})");
    QTest::newRow("difficulty not a whole number") << QByteArray(R"({"ingredientsRtf":"",
        "preparationRtf":"","picture":"","quality":1,"difficulty":2.5})");
}

void TestSchemaOrg::ignoresOurOwnPropertyWhenDamaged()
{
    QFETCH(QByteArray, stored);
    const Recipe read = onlyRecipe(
        readJson(recipeJson(R"("recipeIngredient":["farine"],"cuisinotte:stored":)" + stored)));
    QCOMPARE(read.title, u"Crêpes"_s);
    QCOMPARE(sectionsText(read.ingredients), u"|farine"_s);
    QVERIFY(!read.stored);
}

void TestSchemaOrg::refusesWhatHoldsNoRecipe_data()
{
    // Each row says whether the content is read as a page, the titles expected, and a fragment the
    // single refusal must contain (empty for no refusal).
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("page without recipe")
        << QByteArray("<html><body><h1>Tarte</h1><p>Rien de structuré.</p></body></html>") << true
        << QStringList() << "Recette.html: La page ne contient pas de recette";
    // An index page carrying the program's own generator meta holds no recipe and is passed over
    // with no refusal.
    QTest::newRow("index page of our own web export")
        << QByteArray("<html><head><meta name=\"generator\" content=\"Cuisinotte\"></head>"
                      "<body><ul><li><a href=\"Tarte.html\">Tarte</a></li></ul></body></html>")
        << true << QStringList() << QString();
    QTest::newRow("page of another generator without recipe")
        << QByteArray("<html><head><meta name=\"generator\" content=\"WordPress\"></head>"
                      "<body><p>Tarte</p></body></html>")
        << true << QStringList() << "Recette.html: La page ne contient pas de recette";
    // Unreadable JSON-LD is reported, unlike the page in findsTheRecipesOfJsonLdBlocks, where
    // another block held a recipe.
    QTest::newRow("page whose JSON-LD is unreadable")
        << pageWith("{\"@type\":\"Recipe\",}") << true << QStringList()
        << "Un de ses blocs JSON-LD est illisible : Le JSON est illisible à l'octet";
    QTest::newRow("JSON without recipe")
        << QByteArray(R"({"@type":"Person","name":"Marie"})") << false << QStringList()
        << "recettes.json: Le fichier ne contient pas de recette";
    QTest::newRow("JSON that is not JSON")
        << QByteArray("{\"@type\": Recipe}") << false << QStringList()
        << "Le JSON est illisible à l'octet 11.";
    QTest::newRow("recipe without a name")
        << QByteArray(R"({"@type":"Recipe","name":"  <br> "})") << false << QStringList()
        << "recettes.json: La recette n'a pas de nom.";
    // The nameless recipe is refused with its position counted from 1, while Flan before it is
    // kept.
    QTest::newRow("list with a nameless recipe")
        << QByteArray(R"([{"@type":"Recipe","name":"Flan"},{"@type":"Recipe"}])") << false
        << QStringList{u"Flan"_s} << "recettes.json: Recette n° 2 : La recette n'a pas de nom.";
    // 100,000 nested arrays are refused with the 256-level message.
    QTest::newRow("100,000 nested arrays") << repeated("[", 100'000) << false << QStringList()
                                           << "Le JSON imbrique plus de 256 niveaux";
    // Closing brackets that come first must not let the 300 opening ones that follow pass under
    // the limit.
    QTest::newRow("closing more than was opened")
        << repeated("]", 300) + repeated("[", 300) << false << QStringList()
        << "Le JSON imbrique plus de 256 niveaux";
    // Brackets inside a JSON string are not counted as nesting, and the name keeps all 600
    // characters.
    QTest::newRow("brackets inside strings")
        << QByteArray(R"({"@type":"Recipe","name":"\")" + repeated("[{", 300) + "\"}") << false
        << QStringList{u"\""_s + QString(u"[{"_s).repeated(300)} << QString();
    QTest::newRow("nested arrays in a page")
        << pageWith(repeated("[", 300) + repeated("]", 300)) << true << QStringList()
        << "Le JSON imbrique plus de 256 niveaux";
    // Deep element nesting and a very large element count in the page itself are each refused with
    // their own message.
    QTest::newRow("100,000 nested elements")
        << QByteArray("<html><body>" + repeated("<div>", 100'000)) << true << QStringList()
        << "La page imbrique plus de 512 éléments";
    QTest::newRow("300,000 elements") << QByteArray("<html><body>" + repeated("<i>x</i>", 300'000))
                                      << true << QStringList() << "La page compte plus de 250";
    // Markup inside a JSON string is not counted against the page's limits, so the recipe is still
    // read.
    QTest::newRow("300,000 elements in a string")
        << pageWith(recipeJson("\"description\":\"" + repeated("<i>x</i>", 300'000) + "\"")) << true
        << QStringList{u"Crêpes"_s} << QString();
    QTest::newRow("100,000 nested elements in a string")
        << pageWith(recipeJson("\"description\":\"" + repeated("<div>", 100'000) + "x\"")) << true
        << QStringList{u"Crêpes"_s} << QString();
}

void TestSchemaOrg::refusesWhatHoldsNoRecipe()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, page);
    QFETCH(QStringList, titles);
    QFETCH(QString, refusal);
    // The page column picks the reader, as in the refusal prefixes "Recette.html" and
    // "recettes.json".
    const Collected collected = page ? readPage(content) : readJson(content);
    QCOMPARE(collected.titles(), titles);
    if (refusal.isEmpty()) {
        QCOMPARE(collected.refusals, QStringList());
    } else {
        // Exactly one refusal is expected, and it only has to contain the fragment, which allows
        // messages that end with details.
        QCOMPARE(collected.refusals.size(), 1);
        QVERIFY2(
            collected.refusals.first().contains(refusal), qPrintable(collected.refusals.first()));
    }
}

void TestSchemaOrg::readsDamagedOrOldEncodings_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("title");
    // Invalid UTF-8 bytes become U+FFFD, each bad sequence one replacement character, and the rest
    // of the name is kept.
    QTest::newRow("invalid UTF-8 in JSON")
        << QByteArray("\xEF\xBB\xBF{\"@type\":\"Recipe\",\"name\":\"Cr\xEApes \xC3\"}") << false
        << "Cr\uFFFDpes \uFFFD";
    QTest::newRow("invalid UTF-8 in a UTF-8 page")
        << QByteArray("<html><head><meta charset=\"utf-8\"><script type=\"application/ld+json\">"
                      "{\"@type\":\"Recipe\",\"name\":\"Cr\xEApes\"}</script></head></html>")
        << true << "Cr\uFFFDpes";
    // The charset declared in the page's meta decides the decoding, as the expected title "Crêpes
    // €" shows.
    QTest::newRow("page in a Western code page") << QByteArray(
        "<html><head><meta charset=\"windows-1252\"><script type=\"application/"
        "ld+json\">{\"@type\":\"Recipe\",\"name\":\"Cr\xEApes \x80\"}</script></head></html>")
                                                 << true << "Crêpes €";
}

void TestSchemaOrg::readsDamagedOrOldEncodings()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, page);
    QFETCH(QString, title);
    QCOMPARE(onlyRecipe(page ? readPage(content) : readJson(content)).title, title);
}

void TestSchemaOrg::refusesAFileOverTheLimitBeforeReadingIt()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // A sparse file: the size is told, no byte is written or read.
    QVERIFY(file.resize(maxSchemaOrgFileBytes + 1));
    QVERIFY(file.seek(0));
    Collected page;
    // The refusal arrives without the content being read, and it names the limit as 64 Mo.
    readHtmlPage(file, Origin{QStringLiteral("gros.html"), {}, 0}, FilesAround(), page);
    QCOMPARE(
        page.refusals, QStringList{u"gros.html: Le fichier dépasse 64 Mo : il n'est pas lu."_s});
    QVERIFY(file.seek(0));
    Collected json;
    readSchemaOrgJson(file, Origin{QStringLiteral("gros.json"), {}, 0}, FilesAround(), json);
    QCOMPARE(
        json.refusals, QStringList{u"gros.json: Le fichier dépasse 64 Mo : il n'est pas lu."_s});
}

// A stream tells no size: reading stops once past the limit.
void TestSchemaOrg::stopsReadingAStreamOverTheLimit()
{
    // A sequential device that hands out spaces forever and counts them in handedOut, so the test
    // can see how much was read before the reader stopped.
    class Endless : public QIODevice
    {
    public:
        qint64 handedOut = 0;
        // Being sequential, the device has no size to check up front, so only the running count
        // can stop the read.
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *data, qint64 maxSize) override
        {
            std::fill_n(data, maxSize, ' ');
            handedOut += maxSize;
            return maxSize;
        }
        qint64 writeData(const char *, qint64) override { return -1; }
    } stream;
    QVERIFY(stream.open(QIODevice::ReadOnly));
    // The limit here is 100,000 bytes, which the message shows in whole megabytes as 0 Mo.
    const std::variant<QByteArray, QString> read = readWholeDevice(stream, 100'000);
    QCOMPARE(std::get<QString>(read), u"Le fichier dépasse 0 Mo : il n'est pas lu."_s);
    // Reading must stop within a few chunks past the limit instead of draining the endless stream.
    QVERIFY(stream.handedOut < 300'000);
    QBuffer small;
    small.setData("0123456789");
    QVERIFY(small.open(QIODevice::ReadOnly));
    // Exactly as many bytes as the limit (10 of 10) are accepted, so the limit is inclusive.
    QCOMPARE(std::get<QByteArray>(readWholeDevice(small, 10)), "0123456789");
}

void TestSchemaOrg::stopsWhenTheSinkSaysSo()
{
    QBuffer buffer;
    buffer.setData(R"([{"@type":"Recipe","name":"Un"},{"@type":"Recipe","name":"Deux"}])");
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    Collected collected;
    // With stopAfter = 1, goOn is false once "Un" has arrived.
    collected.stopAfter = 1;
    readSchemaOrgJson(buffer, Origin{QStringLiteral("r.json"), {}, 0}, FilesAround(), collected);
    QCOMPARE(collected.titles(), QStringList{u"Un"_s});
}

// Pages with the nesting browsers and recipe sites write are read; hostile ones are told
// before parsing, whatever trick makes the parser nest deeper than the tags seem to.
void TestSchemaOrg::tellsPagesNestedTooDeep_data()
{
    // Each row is a page and whether nestsDeeperThan must call it deeper than maxHtmlNesting. Rows
    // with 600 repeats go past the limit when every repeat nests one level.
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<bool>("tooDeep");
    QTest::newRow("open divs") << repeated("<div>", 600) << true;
    QTest::newRow("closed divs") << repeated("<div><span>x</span></div>", 5000) << false;
    // Open li and p elements are closed by the next li, so 5000 of them never nest.
    QTest::newRow("paragraphs and items left open")
        << "<ul>" + repeated("<li><p>x", 5000) + "</ul>" << false;
    QTest::newRow("void elements") << repeated("<br><img src=x><input>", 2000) << false;
    // The self-closing slash is ignored on an HTML div, so 600 of them nest 600 levels.
    QTest::newRow("slash ignored in HTML") << repeated("<div/>", 600) << true;
    // In SVG a trailing slash does close the element, so paths never nest.
    QTest::newRow("self-closing in SVG")
        << "<svg>" + repeated("<path d='M0 0'/>", 5000) + "</svg>" << false;
    // A p inside svg switches back to HTML, where the following "<path/>" tags nest.
    QTest::newRow("HTML after SVG") << "<svg><p>" + repeated("<path/>", 600) << true;
    // Inside foreignObject the content is HTML again, so "<x/>" nests.
    QTest::newRow("HTML inside foreignObject")
        << "<svg><foreignObject>" + repeated("<x/>", 600) << true;
    // End tags out of order leave each div open, so depth still grows with each repeat.
    QTest::newRow("formatting closed out of order") << repeated("<b><div></b>", 600) << true;
    // A </div> cannot close through the table between, so each div stays open.
    QTest::newRow("end tag beyond a table") << repeated("<div><table></div>", 600) << true;
    QTest::newRow("stray end tags") << repeated("<div></span>", 600) << true;
    QTest::newRow("forms") << repeated("<form><div></form>", 600) << true;
    // Tags inside script text, comments and quoted attribute values are not elements and must not
    // count.
    QTest::newRow("tags in scripts and comments") << "<script>" + repeated("<div>", 600)
            + "</script><!--" + repeated("<div>", 600) + "--><div title='" + repeated("<div>", 600)
            + "'></div>" << false;
    QTest::newRow("tags in a title") << "<title>" + repeated("<div>", 600) + "</title>" << false;
    // An unclosed script turns the rest of the page into script text.
    QTest::newRow("unclosed script") << "<script>" + repeated("<div>", 600) << false;
    // Each repeat opens three elements, so 200 tables nest about 600 levels.
    QTest::newRow("nested tables")
        << repeated("<table><tr><td>", 200) + repeated("</td></tr></table>", 200) << true;
}

void TestSchemaOrg::tellsPagesNestedTooDeep()
{
    QFETCH(QByteArray, html);
    QFETCH(bool, tooDeep);
    // The scan must match each row's expectation exactly.
    QCOMPARE(nestsDeeperThan(html, maxHtmlNesting), tooDeep);
    // Whatever the scan says, it never says shallow of a page the parser nests deeper.
    if (parsedDepth(html) > maxHtmlNesting)
        QVERIFY(nestsDeeperThan(html, maxHtmlNesting));
}

#endif

// Runs with no GUI application object; these readers work on bytes and text only.
QTEST_GUILESS_MAIN(TestSchemaOrg)

#include "tst_schemaorg.moc"
