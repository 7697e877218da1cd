/*
 * Checks the readers for three XML recipe formats and for single Paprika entries. Each reader gets
 * an in-memory file, and what it hands a recording sink, one line per recipe field or refusal, is
 * compared with an expected list. formatNamed picks two functions for a format: one that
 * recognises a file from its first bytes and its name, and one that reads it. The readers run on a
 * QBuffer, with an origin named "desserts" and a lookup that finds no nearby files. Further tests
 * cover damaged documents, recognition by content, a zipped Paprika export walked through
 * readSources, and turning written durations into minutes.
 */
#include "exchange/FieldText.h"
#include "exchange/GourmetReader.h"
#include "exchange/ImportSources.h"
#include "exchange/KRecipesReader.h"
#include "exchange/MasterCookXmlReader.h"
#include "exchange/PaprikaReader.h"
#include "exchange/XmlRecipes.h"

#include "MadeArchives.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using exchange::Origin;
using exchange::Recipe;

namespace {

using Reader = void (*)(
    QIODevice &, const Origin &, const exchange::NearbyFiles &, exchange::RecipeSink &);
using Recognises = bool (*)(QByteArrayView, const QString &);

// Pairs the recogniser and the reader of one format as plain function pointers, matching the
// Recognises and Reader signatures above.
struct Format
{
    Recognises recognises;
    Reader read;
};

// Maps the short names used in the test tables to a format. Any name not matched here,
// "paprikarecipe" included, falls through to the Paprika entry functions, so a misspelt name
// quietly tests Paprika.
Format formatNamed(const QString &name)
{
    if (name == u"mx2"_s)
        return {exchange::looksLikeMasterCookXml, exchange::readMasterCookXml};
    if (name == u"kreml"_s)
        return {exchange::looksLikeKRecipes, exchange::readKRecipes};
    if (name == u"grmt"_s)
        return {exchange::looksLikeGourmet, exchange::readGourmet};
    return {exchange::looksLikePaprikaEntry, exchange::readPaprikaEntry};
}

QString joined(const QStringList &parts)
{
    return parts.join(u" | "_s);
}

// Prints a time as its minutes when they were parsed, otherwise as the words kept from the file
// inside guillemets, as in « environ 5 minutes » for the Gourmet sample.
QString described(const exchange::Duration &duration)
{
    return duration.minutes ? u"%1 min"_s.arg(*duration.minutes) : u"« %1 »"_s.arg(duration.text);
}

// A recipe as lines "field: value", the fields it leaves empty left out, so that a table can say
// every value a reader found and nothing more.
QStringList described(const Recipe &recipe)
{
    // The header names the origin and the title, as in "recette desserts:5 : Tarte aux pommes".
    // The reader adds the line where it found the recipe to the origin text.
    QStringList lines{u"recette %1 : %2"_s.arg(recipe.origin.text(), recipe.title)};
    // Skipping empty values keeps a row free of lines for fields the file lacks. Newlines become ⏎
    // so that each field stays one list entry and compares as one string.
    const auto add = [&](const QString &field, const QString &value) {
        if (!value.isEmpty())
            lines.append(u"  %1 : %2"_s.arg(field, QString(value).replace(u'\n', u" ⏎ "_s)));
    };
    // Lists are joined with " | ", so three categories give "Desserts | Tartes | Française".
    add(u"catégories"_s, joined(recipe.categories));
    add(u"portions"_s, recipe.yield);
    // Empty durations are skipped here because described(Duration) would otherwise print « » for
    // their empty text.
    if (!recipe.preparationTime.isEmpty())
        add(u"préparation"_s, described(recipe.preparationTime));
    if (!recipe.cookingTime.isEmpty())
        add(u"cuisson"_s, described(recipe.cookingTime));
    add(u"calories"_s, recipe.calories);
    // Each section gives its own line, with its name in brackets, or "[]" when it has no name, so
    // the order of sections shows. The KRecipes row has an unnamed section, a named one, then an
    // unnamed one again.
    for (const exchange::Section &section : recipe.ingredients)
        add(u"ingrédients [%1]"_s.arg(section.name), joined(section.lines));
    for (const exchange::Section &section : recipe.instructions)
        add(u"étapes [%1]"_s.arg(section.name), joined(section.lines));
    add(u"description"_s, recipe.description);
    add(u"notes"_s, recipe.notes);
    add(u"auteur"_s, recipe.author);
    add(u"source"_s, recipe.source);
    // Only a rating that is set gets a line. The Paprika row rated 0 shows none, so 0 leaves stars
    // unset.
    if (recipe.stars)
        add(u"étoiles"_s, QString::number(*recipe.stars));
    if (recipe.created.isValid())
        add(u"créée"_s, recipe.created.toString(Qt::ISODate));
    // Shows only the picture's first four bytes as spaced hex, which is 4 × 2 digits + 3 spaces =
    // 11 characters, followed by the picture's size.
    if (!recipe.picture.isEmpty())
        add(u"image"_s,
            QString::fromLatin1(recipe.picture.toHex(' ').left(11))
                + u" … %1 octets"_s.arg(recipe.picture.size()));
    return lines;
}

// Turns each callback into lines in the order the reader makes its calls, so refusals stay between
// the recipes around them and the whole output compares as one list.
class RecordingSink : public exchange::RecipeSink
{
public:
    void recipe(Recipe recipe) override { lines += described(recipe); }
    void refused(const Origin &where, const QString &reason) override
    {
        lines.append(u"refusé %1 : %2"_s.arg(where.text(), reason));
    }
    QStringList lines;
};

// Answers every lookup of a neighbouring file with nothing, so no reader gets data beyond the
// bytes it is handed.
class NoNearbyFiles : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    QStringList siblings() const override { return {}; }
};

// Loads a sample from the source tree. A missing sample makes qFatal end the whole test program,
// not just one test.
QByteArray sample(const QString &name)
{
    QFile file(QStringLiteral(CUISINOTTE_SOURCE_DIR "/tests/exchange/samples/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("sample %s missing", qPrintable(name));
    return file.readAll();
}

// The image line that photoBase64 gives once a reader has decoded it: 4 bytes plus the 15
// characters of " photo de tarte" make 19 bytes.
const QString photoLine = u"  image : ff d8 ff e0 … 19 octets"_s;
const QByteArray photoBase64 = QByteArrayLiteral("\xff\xd8\xff\xe0 photo de tarte").toBase64();

// The Paprika rows feed the reader these gzipOf-compressed bytes, never the plain JSON.
QByteArray paprikaEntry(const QByteArray &json)
{
    return madearchives::gzipOf(json);
}

// A document of the format with one recipe element holding the content given.
QByteArray kremlWith(const QByteArray &description)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<krecipes>\n<krecipe>"
           "<krecipe-description>"
        + description + "</krecipe-description></krecipe>\n</krecipes>\n";
}

} // namespace

class TestXmlFormats : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a format, gives the bytes of a file and lists the exact lines the recording
    // sink must hold after reading.
    void readsEachFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("MasterCook")
            << u"mx2"_s << sample(u"desserts.mx2"_s)
            << QStringList{
                   u"recette desserts:5 : Tarte aux pommes"_s,
                   u"  catégories : Desserts | Tartes | Française"_s,
                   u"  portions : 6"_s,
                   u"  préparation : 75 min"_s,
                   u"  calories : 320"_s,
                   u"  ingrédients [Pâte] : 200 g farine, tamisée | 100 g beurre | 2 œufs"_s,
                   u"  ingrédients [Garniture] : 4 pommes, pelées et coupées"_s,
                   u"  étapes [] : Préparer la pâte. | Disposer les pommes. | Cuire 40 minutes."_s,
                   u"  description : La tarte du dimanche."_s,
                   u"  notes : Servir tiède, avec une crème d’Isigny."_s,
                   u"  auteur : Mamie Jeanne"_s,
                   u"  source : Cahier de recettes"_s,
                   u"recette desserts:28 : Crêpes"_s,
                   u"  portions : 20 crêpes"_s,
                   u"  étapes [] : Mélanger farine, oeufs et lait. | Laisser reposer une heure."_s,
                   u"  source : Site (https://example.org/crepes)"_s,
                   u"refusé desserts:35 : la recette n'a pas de titre."_s,
               };
        // In KRecipes, unnamed ingredients before and after the Glaçage group stay three separate
        // sections in file order. Two authors come out joined by a comma.
        QTest::newRow("KRecipes")
            << u"kreml"_s << sample(u"desserts.kreml"_s)
            << QStringList{
                   u"recette desserts:3 : Gâteau au chocolat"_s,
                   u"  catégories : Desserts | Chocolat"_s,
                   u"  portions : 8 parts"_s,
                   u"  préparation : 45 min"_s,
                   u"  ingrédients [] : 200 g chocolat noir, fondu"_s,
                   u"  ingrédients [Glaçage] : 10-15 cl crème | 2 c. à soupe sucre glace"_s,
                   u"  ingrédients [] : sel"_s,
                   u"  étapes [] : Faire fondre le chocolat. | Ajouter les oeufs un à un. | Cuire 25 min."_s,
                   u"  auteur : Claire, Paul"_s,
                   u"  étoiles : 4"_s,
                   photoLine,
                   u"recette desserts:32 : Soupe à l'oignon"_s,
                   u"  préparation : 65 min"_s,
                   u"  étapes [] : Émincer les oignons."_s,
               };
        // In Gourmet, the second recipe's preparation time cannot become minutes, so its words are
        // kept and shown in guillemets. An ampersand in an ingredient comes through as plain "&".
        QTest::newRow("Gourmet")
            << u"grmt"_s << sample(u"carnet.grmt"_s)
            << QStringList{
                   u"recette desserts:4 : Quiche lorraine"_s,
                   u"  catégories : Entrées | Lorraine"_s,
                   u"  portions : 6 parts"_s,
                   u"  préparation : 20 min"_s,
                   u"  cuisson : 90 min"_s,
                   u"  ingrédients [] : 1 pâte brisée"_s,
                   u"  ingrédients [Appareil] : 3 oeufs | 20 cl crème & lait"_s,
                   u"  ingrédients [] : 1 Lardons fumés maison"_s,
                   u"  étapes [] : Foncer le moule. | Verser l'appareil."_s,
                   u"  notes : Moins de crème la prochaine fois."_s,
                   u"  source : Tante Odile (https://example.org/quiche)"_s,
                   u"  étoiles : 4"_s,
                   photoLine,
                   u"recette desserts:27 : Vinaigrette"_s,
                   u"  portions : 4"_s,
                   u"  préparation : « environ 5 minutes »"_s,
                   u"  étoiles : 4"_s,
               };

        // In this row, cook_time "1 hr 10 min" gives 70 minutes. The calories come from the
        // "Calories: 280" line of nutritional_info, and the blank line in ingredients is dropped.
        // The source and source_url fields join as "source (url)", and created keeps only its
        // date. total_time and difficulty leave no line here.
        QTest::newRow("Paprika")
            << u"paprikarecipe"_s
            << paprikaEntry(QJsonDocument(
                   QJsonObject{{u"name"_s, u"Clafoutis"_s},
                       {u"ingredients"_s, u"500 g cerises\n\n3 oeufs\n"_s},
                       {u"directions"_s, u"Beurrer le plat.\nCuire 35 min."_s},
                       {u"notes"_s, u"Sans noyaux."_s}, {u"description"_s, u"Un dessert d'été."_s},
                       {u"servings"_s, u"6 parts"_s}, {u"prep_time"_s, u"15 mins"_s},
                       {u"cook_time"_s, u"1 hr 10 min"_s}, {u"total_time"_s, u"1 hr 25 min"_s},
                       {u"categories"_s, QJsonArray{u"Desserts"_s, u"Été"_s}}, {u"rating"_s, 5},
                       {u"source"_s, u"Voisine"_s},
                       {u"source_url"_s, u"https://example.org/clafoutis"_s},
                       {u"nutritional_info"_s, u"Calories: 280\nProtéines: 7 g"_s},
                       {u"created"_s, u"2023-06-14 18:30:00"_s},
                       {u"photo_data"_s, QString::fromLatin1(photoBase64)},
                       {u"photos"_s, QJsonArray{}}, {u"difficulty"_s, u"Facile"_s}})
                                .toJson())
            << QStringList{
                   u"recette desserts : Clafoutis"_s,
                   u"  catégories : Desserts | Été"_s,
                   u"  portions : 6 parts"_s,
                   u"  préparation : 15 min"_s,
                   u"  cuisson : 70 min"_s,
                   u"  calories : 280"_s,
                   u"  ingrédients [] : 500 g cerises | 3 oeufs"_s,
                   u"  étapes [] : Beurrer le plat. | Cuire 35 min."_s,
                   u"  description : Un dessert d'été."_s,
                   u"  notes : Sans noyaux."_s,
                   u"  source : Voisine (https://example.org/clafoutis)"_s,
                   u"  étoiles : 5"_s,
                   u"  créée : 2023-06-14"_s,
                   photoLine,
               };
        // A rating of 0 gives no stars, and the numeric servings 2 prints as "2". A null
        // photo_data lets the picture come from the photos list. A total time with no preparation
        // or cooking time goes into the notes as words.
        QTest::newRow("Paprika, photo in its list, not rated, total time only")
            << u"paprikarecipe"_s
            << paprikaEntry(QJsonDocument(
                   QJsonObject{{u"name"_s, u"Pain"_s}, {u"rating"_s, 0}, {u"servings"_s, 2},
                       {u"total_time"_s, u"3 h"_s}, {u"photo_data"_s, QJsonValue::Null},
                       {u"photos"_s,
                           QJsonArray{QJsonObject{{u"filename"_s, u"a.jpg"_s},
                               {u"data"_s, QString::fromLatin1(photoBase64)}}}}})
                                .toJson())
            << QStringList{u"recette desserts : Pain"_s, u"  portions : 2"_s,
                   u"  notes : Durée totale : 3 h"_s, photoLine};
        // A name of spaces only counts as no title, so the entry is refused even though it has
        // ingredients.
        QTest::newRow("Paprika without a name")
            << u"paprikarecipe"_s << paprikaEntry("{\"name\": \"  \", \"ingredients\": \"sel\"}")
            << QStringList{u"refusé desserts : la recette n'a pas de titre."_s};
        // JSON cut before its closing brace: the refusal carries the parser's own error text in
        // parentheses.
        QTest::newRow("Paprika, not JSON")
            << u"paprikarecipe"_s << paprikaEntry("{\"name\": \"Pain\"")
            << QStringList{u"refusé desserts : la recette Paprika n'est pas du JSON lisible "
                           u"(unterminated string)."_s};
        // Well-formed JSON whose top level is an array is refused for not being an object.
        QTest::newRow("Paprika, a list")
            << u"paprikarecipe"_s << paprikaEntry("[{\"name\": \"Pain\"}]")
            << QStringList{u"refusé desserts : la recette Paprika n'est pas un objet JSON."_s};
        // Dropping the last 12 compressed bytes makes the data end early. That gives a refusal of
        // its own rather than a JSON error.
        QTest::newRow("Paprika, cut short")
            << u"paprikarecipe"_s << paprikaEntry("{\"name\": \"Pain\"}").chopped(12)
            << QStringList{u"refusé desserts : la recette Paprika ne se lit pas : les données "
                           u"compressées sont coupées avant leur fin."_s};
    }

    // The reader runs once over the whole buffer, and every expected line must match, in the same
    // order of recipes and refusals.
    void readsEachFormat()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);

        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        RecordingSink sink;
        // Every row reads under the same origin text "desserts", which is where the expected lines
        // take their prefix.
        formatNamed(format).read(device, Origin{u"desserts"_s, {}, 0}, NoNearbyFiles(), sink);
        QCOMPARE(sink.lines, lines);
    }

    // Each row damages a document at one point. The expected lists hold only the header of each
    // recipe read and the refusals, since the test method strips the field lines.
    void readsUntilTheDocumentIsDamaged_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");

        QByteArray cut = sample(u"desserts.mx2"_s);
        cut.truncate(cut.indexOf("<RcpE name=\"Cr") + 20);
        QTest::newRow("cut in its second recipe")
            << u"mx2"_s << cut
            << QStringList{u"recette desserts:5 : Tarte aux pommes"_s,
                   u"refusé desserts:28 : le fichier XML est endommagé (Premature end of "
                   u"document.) : la suite du fichier n'est pas lue."_s};
        QByteArray unclosed = sample(u"carnet.grmt"_s);
        unclosed.replace("</title>\n    <servings>", "\n    <servings>");
        QTest::newRow("an element left open")
            << u"grmt"_s << unclosed
            << QStringList{u"recette desserts:4 : Quiche lorraine"_s}
                + QStringList{u"refusé desserts:32 : le fichier XML est endommagé (Opening "
                              u"and ending tag mismatch.) : la suite du fichier n'est pas "
                              u"lue."_s};
        // Each entity repeats the one before 16 times, so &d; stands for 16 × 16 × 16 = 4096
        // copies of a. The reader refuses with the expansion-limit message instead of building
        // that text.
        QTest::newRow("entities expanding without end")
            << u"kreml"_s
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE krecipes [\n"
                          "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">\n"
                          "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                          "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">\n"
                          "]>\n<krecipes><krecipe><krecipe-description><title>&d;</title>"
                          "</krecipe-description></krecipe></krecipes>\n")
            << QStringList{u"refusé desserts:8 : le fichier XML est endommagé (Entity expands "
                           u"to more characters than the entity expansion limit.) : la suite du "
                           u"fichier n'est pas lue."_s};
        // The SYSTEM entity adds nothing to the title, which reads as just "Tarte", and the recipe
        // is not refused.
        QTest::newRow("an external entity is never fetched")
            << u"kreml"_s
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE krecipes [\n"
                          "<!ENTITY secret SYSTEM \"file:///etc/hostname\">\n]>\n<krecipes>\n"
                          "<krecipe><krecipe-description><title>Tarte&secret;</title>"
                          "</krecipe-description></krecipe></krecipes>\n")
            << QStringList{u"recette desserts:6 : Tarte"_s};
        // Bytes that are not valid UTF-8, in a document declared UTF-8, stop the reading with the
        // encoding error.
        QTest::newRow("bytes that are not UTF-8")
            << u"kreml"_s << kremlWith("<title>Tarte \xff\xfe</title>")
            << QStringList{u"refusé desserts:1 : le fichier XML est endommagé (Encountered "
                           u"incorrectly encoded content.) : la suite du fichier n'est pas "
                           u"lue."_s};
        // 100000 nested elements under pictures neither stop the reading nor refuse the recipe,
        // and its title is still read.
        QTest::newRow("a hundred thousand nested elements")
            << u"kreml"_s
            << kremlWith("<title>Tarte</title><pictures>" + QByteArray("<x>").repeated(100000)
                   + QByteArray("</x>").repeated(100000) + "</pictures>")
            << QStringList{u"recette desserts:3 : Tarte"_s};
        // An image text 1 MiB longer than maxXmlRecipeBytes gets the recipe refused with the size
        // named in the message. The recipe after it is not read either.
        QTest::newRow("a picture past the limit of a recipe")
            << u"grmt"_s
            << QByteArray("<gourmetDoc>\n<recipe><title>Énorme</title><image>")
                + QByteArray(exchange::maxXmlRecipeBytes + 1024 * 1024, 'A')
                + "</image></recipe>\n<recipe><title>Après</title></recipe></gourmetDoc>"
            << QStringList{u"refusé desserts:2 : une recette dépasse 64 Mo : la suite du fichier "
                           u"n'est pas lue."_s};
    }

    // The recipes read before the damage are kept: their first lines are enough to tell them.
    void readsUntilTheDocumentIsDamaged()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QBuffer device(&file);
        QVERIFY(device.open(QIODevice::ReadOnly));
        RecordingSink sink;
        formatNamed(format).read(device, Origin{u"desserts"_s, {}, 0}, NoNearbyFiles(), sink);
        // described(Recipe) indents every field line by two spaces, so this keeps only recipe
        // headers and refusal lines.
        sink.lines.removeIf([](const QString &line) { return line.startsWith(u"  "_s); });
        QCOMPARE(sink.lines, lines);
    }

    // Each row gives the first bytes of a file, its name, and the one format that must claim it,
    // or an empty string when none may.
    void recognisesEachFormatByItsContent_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("format");

        // All three samples carry the same a.xml name, so only their content can tell them apart.
        QTest::newRow("MasterCook") << sample(u"desserts.mx2"_s) << u"a.xml"_s << u"mx2"_s;
        QTest::newRow("KRecipes") << sample(u"desserts.kreml"_s) << u"a.xml"_s << u"kreml"_s;
        QTest::newRow("Gourmet") << sample(u"carnet.grmt"_s) << u"a.xml"_s << u"grmt"_s;
        // A comment and bytes placed before the root element do not hide it, and the name "a" has
        // no extension to help.
        QTest::newRow("a comment before the root")
            << QByteArray("\xef\xbb\xbf<?xml version=\"1.0\"?><!-- export --><gourmetDoc>")
            << u"a"_s << u"grmt"_s;
        // Only the first 200 bytes are given, so recognition must work from the head of a
        // document.
        QTest::newRow("cut after the root's start")
            << sample(u"desserts.kreml"_s).left(200) << u"a"_s << u"kreml"_s;
        // The literal's code units are copied as raw bytes, 2 per unit, after two leading bytes,
        // so a UTF-16 head must still be recognised.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe")
                + QByteArray(
                    reinterpret_cast<const char *>(u"<mx2><RcpE name=\"a\"/></mx2>"), 2 * 28)
                                << u"a"_s << u"mx2"_s;
        // A root element that none of the formats use is claimed by none of them, even under a
        // .mx2 name.
        QTest::newRow("another root")
            << QByteArray("<recipes><recipe/></recipes>") << u"a.mx2"_s << QString();
        QTest::newRow("not XML") << QByteArray("MMMMM----- Recipe via Meal-Master") << u"a.mx2"_s
                                 << QString();
        // The same compressed bytes are tried under two names: Paprika claims them only with its
        // extension, in any letter case. The next row shows that the extension alone, on plain
        // text, is not enough.
        const QByteArray gzipped = paprikaEntry("{}");
        QTest::newRow("Paprika entry") << gzipped << u"Tarte.PAPRIKARECIPE"_s << u"paprikarecipe"_s;
        QTest::newRow("gzip under another name") << gzipped << u"Tarte.json"_s << QString();
        QTest::newRow("a Paprika name on text")
            << QByteArray("{}") << u"Tarte.paprikarecipe"_s << QString();
    }

    void recognisesEachFormatByItsContent()
    {
        QFETCH(QByteArray, head);
        QFETCH(QString, fileName);
        QFETCH(QString, format);
        QStringList recognised;
        // Asks every recogniser, not only the expected one, so a row also fails when a second
        // format claims the same head.
        for (const QString &name : {u"mx2"_s, u"kreml"_s, u"grmt"_s, u"paprikarecipe"_s}) {
            if (formatNamed(name).recognises(head, fileName))
                recognised.append(name);
        }
        // An empty format in the table means that no recogniser may claim the head.
        QCOMPARE(recognised, format.isEmpty() ? QStringList() : QStringList{format});
    }

    // Writes a zip of three Paprika entries to a temporary folder and reads it through readSources
    // with only the Paprika format. Each origin is the archive path, "#" and the entry name. The
    // entry holding an empty object is refused and the other two are kept.
    void readsAPaprikaExportThroughTheWalkOverItsEntries()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"export.paprikarecipes"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(madearchives::zipOf(
            {{u"Clafoutis.paprikarecipe"_s, paprikaEntry("{\"name\": \"Clafoutis\"}")},
                {u"Pain.paprikarecipe"_s, paprikaEntry("{\"name\": \"Pain\", \"rating\": 3}")},
                {u"Vide.paprikarecipe"_s, paprikaEntry("{}")}}));
        file.close();

        RecordingSink sink;
        const exchange::FileFormat paprika{
            u"Paprika"_s, exchange::looksLikePaprikaEntry, exchange::readPaprikaEntry};
        // readSources returns true here even though one entry is refused.
        QVERIFY(exchange::readSources({path}, {paprika}, sink, {}));
        QCOMPARE(sink.lines,
            QStringList({u"recette %1#Clafoutis.paprikarecipe : Clafoutis"_s.arg(path),
                u"recette %1#Pain.paprikarecipe : Pain"_s.arg(path), u"  étoiles : 3"_s,
                u"refusé %1#Vide.paprikarecipe : la recette n'a pas de titre."_s.arg(path)}));
    }

    // Each row gives words as written in a file, the expected minutes, or -1 for none, and the
    // text to keep: empty when the words parse, the words themselves when they don't.
    void readsTimesAsRecipeProgramsWriteThem_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        const int none = -1;
        QTest::newRow("minutes") << u"15 mins"_s << 15 << QString();
        QTest::newRow("hours and minutes") << u"1 hr 10 min"_s << 70 << QString();
        QTest::newRow("words in full") << u"1 hour and 30 minutes"_s << 90 << QString();
        QTest::newRow("French") << u"2 heures 15"_s << 135 << QString();
        QTest::newRow("glued") << u"1h30"_s << 90 << QString();
        // A fraction after a whole number adds to it: 1 + 1/2 hours = 90 minutes.
        QTest::newRow("fraction") << u"1 1/2 hours"_s << 90 << QString();
        QTest::newRow("half") << u"1/2 hour"_s << 30 << QString();
        // The comma is read as a decimal point: 1.5 × 60 = 90.
        QTest::newRow("decimal") << u"1,5 h"_s << 90 << QString();
        QTest::newRow("clock") << u"1:30"_s << 90 << QString();
        // Three clock fields read as hours:minutes:seconds, which gives 45 minutes.
        QTest::newRow("clock with seconds") << u"00:45:00"_s << 45 << QString();
        // A number with no unit is taken as minutes.
        QTest::newRow("a number alone") << u"90"_s << 90 << QString();
        QTest::newRow("ISO 8601") << u"PT1H30M"_s << 90 << QString();
        // One day is 24 × 60 = 1440 minutes.
        QTest::newRow("a day") << u"1 day"_s << 1440 << QString();
        // Extra words, or a number left over after a unit, keep the whole text unparsed instead of
        // giving a partial number of minutes.
        QTest::newRow("words around") << u"about 15 mins"_s << none << u"about 15 mins"_s;
        QTest::newRow("a number after minutes") << u"10 min 5"_s << none << u"10 min 5"_s;
        QTest::newRow("no number") << u"overnight"_s << none << u"overnight"_s;
        // Blank words give neither minutes nor text.
        QTest::newRow("empty") << u"  "_s << none << QString();
    }

    void readsTimesAsRecipeProgramsWriteThem()
    {
        QFETCH(QString, words);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const exchange::Duration duration = exchange::durationFromWords(words);
        // value_or(-1) lets the table's -1 stand for a time that has no minutes.
        QCOMPARE(duration.minutes.value_or(-1), minutes);
        QCOMPARE(duration.text, text);
    }
};

QTEST_GUILESS_MAIN(TestXmlFormats)
#include "tst_xmlformats.moc"
