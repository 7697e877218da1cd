/*
 * Tests the recipe exports: JSON-LD, web pages, MealMaster text and the PDF cookbook, with the
 * reader, writer and PDF outline pieces behind them. Each test builds a scratch recipe database,
 * either the small SampleBook or a purpose-built TestBook, and runs an ExportJob into a
 * QTemporaryDir. It then reads the result back: JSON is parsed, HTML is matched with regular
 * expressions, and PDFs go through the poppler command-line tools. The failure tests cap file size
 * with FileSizeLimit, and the cancel tests set the job's atomic flag from the progress callback.
 * In every failure case the test checks that nothing is left behind.
 */
#include "exchange/BookRecipes.h"
#include "exchange/ExportFileWriter.h"
#include "exchange/ExportJob.h"
#include "exchange/PdfOutline.h"
#include "exchange/RecipeText.h"
#include "exchange/StoredProperties.h"
#include "exchange/WebPagesExport.h"

#include "DemoRecipeBook.h"
#include "FileSizeLimit.h"
#include "RecipeDatabase.h"
#include "SamplePictures.h"
#include "ScratchDatabase.h"
#include "codepage/Cp1252.h"
#include "controls/WindowsFonts.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace Qt::Literals::StringLiterals;
using exchange::BookRecipe;
using exchange::ExportFormat;

// Lets ExportFormat be a column type in the QTest data tables of the data-driven tests below.
Q_DECLARE_METATYPE(ExportFormat)

namespace {

// Wraps an RTF body in a minimal document header that declares code page 1252 and one font, and
// closes the group. For example, rtf("a\\par") gives the header followed by "a\par}".
QByteArray rtf(const char *body)
{
    return QByteArray(R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 )") + body
        + '}';
}

// Turns test text into the code page 1252 bytes the database columns store, unwrapping the
// encoder's result with value().
QByteArray cp1252(const QString &text)
{
    return codepage::Cp1252::encode(text).value();
}

/// A scratch book holding recipes written straight into its tables, every column chosen.
class TestBook
{
public:
    // Inserts one family in its own committed transaction and returns its key. Keys count up from
    // 1 in call order, so the first family added gets key 1.
    double addFamily(const QString &name)
    {
        fb::Attachment attachment = m_database.attach();
        fb::Transaction transaction = fb::Transaction::start(attachment);
        fb::Statement insert = fb::Statement::prepare(attachment, transaction,
            u"insert into FAMILLE (IDFAMILLE, FAMILLE) values (:IDFAMILLE, :FAMILLE)"_s);
        const double key = ++m_families;
        insert.parameters().setDouble(0, key);
        insert.parameters().setText(1, cp1252(name));
        insert.execute(transaction);
        transaction.commit();
        return key;
    }

    // Inserts one recipe in its own attachment and committed transaction, so a later export sees
    // it. Parameter indices follow the order of the placeholders in the insert statement, from :K
    // at 0 to :DIFFICULTY at 14.
    void addRecipe(double familyKey, const BookRecipe &recipe)
    {
        fb::Attachment attachment = m_database.attach();
        fb::Transaction transaction = fb::Transaction::start(attachment);
        fb::Statement insert = fb::Statement::prepare(attachment, transaction,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, DATE_CREATION, "
            u"DATE_DERN_MODIF, CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, "
            u"PERSONNES, IMAGE, INGREDIENTS, PREPARATION, QUALITE, DIFFICULTE) values (:K, :F, "
            u":DESCRIPTION, :CREATED, :MODIFIED, :CALORIES, :PREP, :COOK, :WITH, :PERSONS, :IMAGE, "
            u":INGREDIENTS, :PREPARATION, :QUALITY, :DIFFICULTY)"_s);
        fb::Message &values = insert.parameters();
        // A null QString becomes SQL NULL, while an empty one is stored as empty text. The JSON-LD
        // tests tell these two cases apart.
        const auto text = [&values](int index, const QString &value) {
            if (value.isNull())
                values.setNull(index);
            else
                values.setText(index, cp1252(value));
        };
        // A null QByteArray becomes a NULL blob. Any other value is written as a blob in the same
        // transaction, and its id is bound to the parameter.
        const auto blob = [&](int index, const QByteArray &bytes) {
            if (bytes.isNull())
                values.setNull(index);
            else
                values.setBlobId(index, fb::Blob::write(attachment, transaction, bytes));
        };
        // Recipe keys count up from 1 independently of family keys.
        values.setDouble(0, ++m_recipes);
        values.setDouble(1, familyKey);
        text(2, recipe.title);
        // An invalid (default) QDate stands for a missing date and is stored as NULL.
        recipe.created.isValid() ? values.setDate(3, recipe.created) : values.setNull(3);
        recipe.modified.isValid() ? values.setDate(4, recipe.modified) : values.setNull(4);
        text(5, recipe.calories);
        text(6, recipe.preparationTime);
        text(7, recipe.cookingTime);
        text(8, recipe.accompaniment);
        text(9, recipe.persons);
        blob(10, recipe.picture);
        blob(11, recipe.ingredientsRtf);
        blob(12, recipe.preparationRtf);
        // An empty optional rating is stored as NULL, any value as a 64-bit integer.
        recipe.quality ? values.setInt64(13, *recipe.quality) : values.setNull(13);
        recipe.difficulty ? values.setInt64(14, *recipe.difficulty) : values.setNull(14);
        insert.execute(transaction);
        transaction.commit();
    }

    QString path() const { return m_database.path(); }

private:
    // The scratch database file that every attach() in this class opens.
    ScratchDatabase m_database;
    // Counters from which the next family key and the next recipe key are drawn.
    int m_families = 0;
    int m_recipes = 0;
};

// Builds a recipe with only its family and title set. Every other field stays null, empty or
// unset, so it goes in as NULL.
BookRecipe recipe(const QString &family, const QString &title)
{
    BookRecipe made;
    made.family = family;
    made.title = title;
    return made;
}

/// Three families, inserted out of order: the exports list them by name, then by title. The
/// same title twice, a title that would upset a page, short texts null and empty, a character
/// code page 1252 lacks only in the RTF.
struct SampleBook
{
    TestBook book;
    double desserts = 0;
    double starters = 0;
    QList<BookRecipe> inOrder;

    // Families get keys 1, 2 and 3 in the order they are added, and recipes are inserted in a
    // mixed order. Ordered by family name and then title, the export should give kir, custard,
    // tart, soup, pie. inOrder records exactly that sequence.
    SampleBook()
    {
        desserts = book.addFamily(u"Desserts"_s);
        starters = book.addFamily(u"Entrées"_s);
        const double drinks = book.addFamily(u"Apéritifs"_s);

        // This recipe sets every column, including a picture and both RTF texts.
        BookRecipe tart = recipe(u"Desserts"_s, u"Tarte aux pommes"_s);
        tart.created = QDate(2019, 3, 14);
        tart.modified = QDate(2024, 11, 2);
        tart.calories = u"320"_s;
        tart.preparationTime = u"1 h 30 min"_s;
        tart.cookingTime = u"45 min"_s;
        tart.accompaniment = u"Crème fraîche"_s;
        tart.persons = u"6 personnes"_s;
        tart.picture = jpegOf(40, 30);
        tart.ingredientsRtf = rtf(R"(250 g de farine\par 3 \'9cufs\par\par 4 pommes\par)");
        tart.preparationRtf = rtf(
            R"(\b Pr\'e9parez\b0  la p\'e2te.\par Disposez les pommes \u345? la main.\par)");
        tart.quality = 4;
        tart.difficulty = 3;

        BookRecipe custard = recipe(u"Desserts"_s, u"Crème brûlée"_s);
        custard.preparationTime = u"2 h"_s;
        custard.cookingTime = u"environ une heure"_s;
        custard.accompaniment = u""_s;
        custard.ingredientsRtf = rtf(R"(50 cl de cr\'e8me\par)");
        custard.quality = 1;
        custard.difficulty = 1;

        BookRecipe pie = recipe(u"Entrées"_s, u"Tarte aux pommes"_s);
        pie.ingredientsRtf = rtf(R"(- 1 p\'e2te feuillet\'e9e\par)");
        BookRecipe soup = recipe(u"Entrées"_s, u"Soupe </script> & <b>\"co\"</b>"_s);
        soup.preparationRtf = rtf(R"(M\'e9langez & servez <chaud>.\par)");
        BookRecipe kir = recipe(u"Apéritifs"_s, u"Kir"_s);
        kir.persons = u"4"_s;

        // The insert order differs from inOrder on purpose, so a test passes only if the export
        // sorts the recipes itself.
        book.addRecipe(desserts, tart);
        book.addRecipe(starters, soup);
        book.addRecipe(drinks, kir);
        book.addRecipe(desserts, custard);
        book.addRecipe(starters, pie);
        inOrder = {kir, custard, tart, soup, pie};
    }

    // Returns the expected titles in export order. An empty family name means all families.
    QStringList titles(const QString &family = {}) const
    {
        QStringList found;
        for (const BookRecipe &one : inOrder)
            if (family.isEmpty() || one.family == family)
                found.append(one.title);
        return found;
    }
};

// Runs an export to completion with a progress callback that does nothing and a cancel flag that
// is never set. It returns nullopt on success and the error message otherwise.
std::optional<QString> exportBook(const QString &database, ExportFormat format,
    const QString &output, std::optional<double> family = std::nullopt)
{
    const std::atomic_bool never = false;
    return exchange::ExportJob(database, format, output, family)
        .run([](const exchange::ExportProgress &) {}, never);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On a parse error it only warns, and the array of the invalid document comes back empty. A test
// then fails on the comparisons that follow.
QJsonArray jsonArrayOf(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "JSON:" << error.errorString() << "at" << error.offset;
    return document.array();
}

// Keeps the array order, so the result can be compared with SampleBook::titles().
QStringList namesOf(const QJsonArray &recipes)
{
    QStringList names;
    for (const QJsonValue one : recipes)
        names.append(one[u"name"_s].toString());
    return names;
}

// Matches on both name and category, because "Tarte aux pommes" exists once under Desserts and
// once under Entrées. It returns an empty object when nothing matches.
QJsonObject withName(const QJsonArray &recipes, const QString &name, const QString &family)
{
    for (const QJsonValue one : recipes)
        if (one[u"name"_s] == name && one[u"recipeCategory"_s] == family)
            return one.toObject();
    return {};
}

// Waits without a time limit. A failed start or a non-zero exit only logs stderr, and whatever
// reached stdout is still returned.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        qWarning() << program << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// One outline entry: its title, its page number, and its depth, where 1 is a top-level entry and 2
// is nested.
struct Bookmark
{
    QString title;
    int page = 0;
    int level = 0;
};

/// The outline as poppler reads it, through pdftohtml's XML.
QList<Bookmark> bookmarksOf(const QString &pdf)
{
    // The -i option leaves images out, and -stdout sends the XML to the pipe instead of to files.
    const QString xml = run(u"pdftohtml"_s, {u"-xml"_s, u"-i"_s, u"-stdout"_s, pdf});
    QList<Bookmark> found;
    // Each <outline> tag raises the depth by one and each </outline> lowers it, so entries
    // directly under the first outline get level 1 and those under a nested one get level 2.
    int level = 0;
    static const QRegularExpression token(
        u"<outline>|</outline>|<item page=\"(\\d+)\">([^<]*)</item>"_s);
    // If no outline is found, start is -1 and the whole text is scanned from 0.
    const qsizetype start = xml.indexOf(u"<outline>"_s);
    for (const QRegularExpressionMatch &match : token.globalMatch(xml.mid(qMax(start, 0)))) {
        if (match.captured(0) == u"<outline>")
            ++level;
        else if (match.captured(0) == u"</outline>")
            --level;
        else
            found.append({match.captured(2)
                              .replace(u"&amp;"_s, u"&"_s)
                              .replace(u"&#39;"_s, u"'"_s)
                              .replace(u"&quot;"_s, u"\""_s),
                match.captured(1).toInt(), level});
        // Once the depth is back to 0 after at least one entry, the first top-level outline is
        // complete, and any later outline in the XML is ignored.
        if (level == 0 && start >= 0 && !found.isEmpty())
            break;
    }
    return found;
}

// Reads the "Pages:" line of pdfinfo. If that line is missing, the empty capture converts to 0.
int pageCountOf(const QString &pdf)
{
    static const QRegularExpression pages(u"Pages:\\s+(\\d+)"_s);
    return pages.match(run(u"pdfinfo"_s, {pdf})).captured(1).toInt();
}

// Extracts the text of a single page: -f and -l are both set to that page, and "-" writes to
// stdout.
QString pageText(const QString &pdf, int page)
{
    return run(u"pdftotext"_s,
        {u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), pdf, u"-"_s});
}

QStringList entriesOf(const QString &folder)
{
    // Hidden entries are included, so a leftover temporary file starting with a dot would also
    // make a folder comparison fail.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Where the disk is full in the failure tests: past the pages of the book the engine writes as
// it reads, short of every export of the large recipe.
constexpr rlim_t fullDisk = 192 * 1024;

/// A recipe whose export is larger than the full disk allows: a photo of noise, which JPEG
/// cannot make small, or for the text formats a long list of ingredients.
BookRecipe largeRecipe(bool longText)
{
    // A fixed seed of 7 gives the same noise on every run, so the size of the exported picture
    // does not change between runs.
    QImage noise(500, 500, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random() & 0xFFFFFF);
    BookRecipe large = recipe(u"Desserts"_s, u"Pièce montée"_s);
    if (!longText) {
        large.picture = written(noise, "jpg");
        return large;
    }
    QByteArray ingredients;
    // 20000 lines of 11 bytes give about 220000 bytes of RTF, above the 196608-byte fullDisk
    // limit.
    for (int line = 0; line < 20000; ++line)
        ingredients += "choux \\par ";
    large.ingredientsRtf = rtf(ingredients.constData());
    return large;
}

// Output names used by the failure and cancel tests. WebPages writes a folder, and the other
// formats write one file each.
QString formatName(ExportFormat format)
{
    switch (format) {
    case ExportFormat::JsonLd:
        return u"recettes.json"_s;
    case ExportFormat::WebPages:
        return u"pages"_s;
    case ExportFormat::MealMaster:
        return u"recettes.mmf"_s;
    case ExportFormat::CookbookPdf:
        return u"livre.pdf"_s;
    }
    return {};
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    // Font substitution runs before any PDF is drawn. A QSKIP in initTestCase skips every test in
    // the class when a poppler tool is missing from the PATH.
    void initTestCase()
    {
        controls::WindowsFonts::substitute();
        for (const QString &tool : {u"pdfinfo"_s, u"pdftotext"_s, u"pdftohtml"_s})
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP(qPrintable(tool + u" (poppler-utils) is needed to read the PDF."_s));
    }

    // Checks that the stored-property block of each JSON-LD recipe returns the database columns
    // unchanged, including the difference between null and empty.
    void jsonLdKeepsEveryStoredValueExactly()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.json"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::JsonLd, output), std::nullopt);

        const QJsonArray recipes = jsonArrayOf(contentOf(output));
        QCOMPARE(namesOf(recipes), sample.titles());
        // Recipes are compared by position, which relies on namesOf matching the expected order
        // just above.
        for (qsizetype index = 0; index < recipes.size(); ++index) {
            const BookRecipe &expected = sample.inOrder[index];
            const QJsonObject object = recipes[index].toObject();
            const QJsonObject stored = object[exchange::stored::recipeProperty].toObject();
            QCOMPARE(object[u"@type"_s].toString(), u"Recipe"_s);
            QCOMPARE(object[u"recipeCategory"_s].toString(), expected.family);
            QCOMPARE(stored[exchange::stored::family].toString(), expected.family);
            // Each pair holds a stored-property key and the value it must carry.
            const std::pair<QLatin1StringView, QString> texts[] = {
                {exchange::stored::calories, expected.calories},
                {exchange::stored::preparationTime, expected.preparationTime},
                {exchange::stored::cookingTime, expected.cookingTime},
                {exchange::stored::accompaniment, expected.accompaniment},
                {exchange::stored::persons, expected.persons},
            };
            for (const auto &[name, value] : texts) {
                // A null column is left out; an empty one is there, empty.
                QCOMPARE(stored.contains(name), !value.isNull());
                QCOMPARE(stored[name].toString(), value);
            }
            const std::pair<QLatin1StringView, QByteArray> bytes[] = {
                {exchange::stored::ingredientsRtf, expected.ingredientsRtf},
                {exchange::stored::preparationRtf, expected.preparationRtf},
                {exchange::stored::picture, expected.picture},
            };
            // Blobs go through base64. A missing key decodes to an empty array, which equals a
            // null QByteArray, so absent blobs also pass.
            for (const auto &[name, value] : bytes)
                QCOMPARE(QByteArray::fromBase64(stored[name].toString().toLatin1()), value);
            // An absent rating must be left out, not written as 0.
            QCOMPARE(stored.contains(exchange::stored::quality), expected.quality.has_value());
            // A missing key converts to 0, which matches value_or(0), so the unrated recipes also
            // compare equal here.
            QCOMPARE(stored[exchange::stored::quality].toInt(), expected.quality.value_or(0));
            QCOMPARE(stored[exchange::stored::difficulty].toInt(), expected.difficulty.value_or(0));
            // An invalid QDate formats as an empty string, and a missing key also converts to an
            // empty string, so recipes without dates pass too.
            QCOMPARE(object[u"dateCreated"_s].toString(), expected.created.toString(Qt::ISODate));
            QCOMPARE(object[u"dateModified"_s].toString(), expected.modified.toString(Qt::ISODate));
        }
    }

    // Checks the standard schema.org fields that other programs read, as opposed to the
    // stored-property block.
    void jsonLdSaysWhatOtherProgramsRead()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.json"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::JsonLd, output), std::nullopt);
        const QJsonArray recipes = jsonArrayOf(contentOf(output));

        // The Desserts tart is chosen over the Entrées tart with the same title.
        const QJsonObject tart = withName(recipes, u"Tarte aux pommes"_s, u"Desserts"_s);
        QCOMPARE(tart[u"recipeYield"_s].toString(), u"6 personnes"_s);
        QCOMPARE(tart[u"prepTime"_s].toString(), u"PT1H30M"_s);
        QCOMPARE(tart[u"cookTime"_s].toString(), u"PT45M"_s);
        // The bare calorie figure "320" is expected with the unit added.
        QCOMPARE(tart[u"nutrition"_s][u"calories"_s].toString(), u"320 calories"_s);
        QCOMPARE(tart[u"recipeIngredient"_s].toArray(),
            QJsonArray({u"250 g de farine"_s, u"3 œufs"_s, u"4 pommes"_s}));
        const QJsonArray steps = tart[u"recipeInstructions"_s].toArray();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0][u"@type"_s].toString(), u"HowToStep"_s);
        QCOMPARE(steps[0][u"text"_s].toString(), u"Préparez la pâte."_s);
        QCOMPARE(steps[1][u"text"_s].toString(), u"Disposez les pommes ř la main."_s);
        // A stored quality of 4 is expected as a rating of 3, with a best rating of 4.
        QCOMPARE(tart[u"aggregateRating"_s][u"ratingValue"_s].toInt(), 3);
        QCOMPARE(tart[u"aggregateRating"_s][u"bestRating"_s].toInt(), 4);

        // "Non notée" is no rating, and a time in other words no duration.
        const QJsonObject custard = withName(recipes, u"Crème brûlée"_s, u"Desserts"_s);
        // "2 h" is parsed as a duration, but "environ une heure" has no duration form, so cookTime
        // is left out.
        QCOMPARE(custard[u"prepTime"_s].toString(), u"PT2H"_s);
        QVERIFY(!custard.contains(u"cookTime"_s));
        QVERIFY(!custard.contains(u"aggregateRating"_s));
        QVERIFY(!custard.contains(u"nutrition"_s));
        QVERIFY(!custard.contains(u"dateCreated"_s));
    }

    // Titles, families and texts contain quotes, backslashes, control characters, "</script>", CR
    // LF and the euro sign. The output must still be valid UTF-8 and parse back to the same
    // strings.
    void jsonLdIsValidUtf8WhateverTheTextsHold()
    {
        TestBook book;
        // The family name contains a quote, a backslash and the control character U+0001.
        const QString family = u"Fam\"ille\\ \u0001"_s;
        const double key = book.addFamily(family);
        BookRecipe odd = recipe(family, u"Titre \"cité\"\t\\n \u0007 </script> 5 €"_s);
        odd.calories = u"\u001f"_s;
        odd.accompaniment = u"Crème « fraîche »\r\n"_s;
        // RTF can name half of a surrogate pair alone; the text then ends with it.
        odd.ingredientsRtf = rtf(R"(Sucre \u-10179?\par Sel \u-9360?\par \u-10179?)");
        book.addRecipe(key, odd);
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.json"_s);
        QCOMPARE(exportBook(book.path(), ExportFormat::JsonLd, output), std::nullopt);

        const QByteArray content = contentOf(output);
        // The file bytes are checked as UTF-8 before JSON parsing, because the parser would accept
        // some inputs that this check rejects.
        QVERIFY(QByteArrayView(content).isValidUtf8());
        const QJsonObject object = jsonArrayOf(content).first().toObject();
        QCOMPARE(object[u"name"_s].toString(), odd.title);
        QCOMPARE(object[u"recipeCategory"_s].toString(), family);
        // Each lone surrogate half is expected as U+FFFD in the readable ingredient list.
        QCOMPARE(object[u"recipeIngredient"_s].toArray(),
            QJsonArray({u"Sucre \ufffd"_s, u"Sel \ufffd"_s, u"\ufffd"_s}));
        const QJsonObject stored = object[exchange::stored::recipeProperty].toObject();
        QCOMPARE(stored[exchange::stored::calories].toString(), odd.calories);
        QCOMPARE(stored[exchange::stored::accompaniment].toString(), odd.accompaniment);
        // The stored RTF still returns byte for byte, surrogate escapes included, because the blob
        // is written as base64.
        QCOMPARE(
            QByteArray::fromBase64(stored[exchange::stored::ingredientsRtf].toString().toLatin1()),
            odd.ingredientsRtf);
    }

    // Six pictures of about 300 KB each, roughly 2.4 MB once encoded in base64.
    void jsonLdLargerThanItsBufferComesOutWhole()
    {
        // Pictures of noise of a few hundred kilobytes each: the file is written in several
        // pieces as the recipes come, and every byte lands in its place.
        TestBook book;
        const double key = book.addFamily(u"Photos"_s);
        std::mt19937 random(11);
        QList<BookRecipe> recipes;
        for (int index = 0; index < 6; ++index) {
            BookRecipe photo = recipe(u"Photos"_s, u"Recette %1"_s.arg(index));
            // Sizes grow by 7 bytes per recipe, so pictures that were swapped or truncated would
            // not compare equal.
            photo.picture.resize(300'000 + index * 7);
            for (char &byte : photo.picture)
                byte = char(random());
            book.addRecipe(key, photo);
            recipes.append(photo);
        }
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.json"_s);
        QCOMPARE(exportBook(book.path(), ExportFormat::JsonLd, output), std::nullopt);

        const QJsonArray exported = jsonArrayOf(contentOf(output));
        QCOMPARE(exported.size(), recipes.size());
        for (qsizetype index = 0; index < recipes.size(); ++index) {
            const QJsonObject object = exported[index].toObject();
            QCOMPARE(object[u"name"_s].toString(), recipes[index].title);
            const QString picture = object[exchange::stored::recipeProperty]
                                        .toObject()[exchange::stored::picture]
                                        .toString();
            QCOMPARE(QByteArray::fromBase64(picture.toLatin1()), recipes[index].picture);
        }
    }

    // Each row pairs a time text with the ISO 8601 duration expected for it. An empty expected
    // value means no duration should be produced.
    void timesReadAsDurations_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("duration");
        QTest::newRow("hours and minutes") << u"1 h 30 min"_s << u"PT1H30M"_s;
        QTest::newRow("minutes") << u"45 min"_s << u"PT45M"_s;
        QTest::newRow("hours") << u"2 h"_s << u"PT2H"_s;
        QTest::newRow("no spaces") << u"1h05min"_s << u"PT1H5M"_s;
        QTest::newRow("spaces around") << u"  20 min "_s << u"PT20M"_s;
        // Rows with words, extra text or a number without a unit must give no duration.
        QTest::newRow("words") << u"environ une heure"_s << QString();
        QTest::newRow("more words") << u"15 min (repos : 4 h)"_s << QString();
        QTest::newRow("a bare number") << u"30"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    // An empty optional is turned into a null QString so it compares equal to the empty rows.
    void timesReadAsDurations()
    {
        QFETCH(QString, time);
        QFETCH(QString, duration);
        QCOMPARE(exchange::RecipeText::isoDuration(time).value_or(QString()), duration);
    }

    // Reads the book directly through BookRecipes instead of through an export.
    void theBookIsReadWholeInOrderAndCanBeLeftEarly()
    {
        // Enough recipes for the reading thread to run several batches ahead, inserted in no
        // order: they come by family name, then by title, each once.
        TestBook book;
        const double soups = book.addFamily(u"Soupes"_s);
        const double cakes = book.addFamily(u"Gâteaux"_s);
        QStringList titles;
        // Zero-padding to two digits makes string order match numeric order: "Recette 05" sorts
        // before "Recette 10".
        for (int index = 0; index < 50; ++index)
            titles.append(u"Recette %1"_s.arg(index, 2, 10, QChar(u'0')));
        QStringList inserted = titles;
        // A fixed seed of 5 gives the same shuffled insert order on every run.
        std::shuffle(inserted.begin(), inserted.end(), std::mt19937(5));
        for (const QString &title : inserted) {
            book.addRecipe(soups, recipe(u"Soupes"_s, title));
            book.addRecipe(cakes, recipe(u"Gâteaux"_s, title));
        }
        // Gâteaux comes before Soupes by name, each followed by its 50 titles, for 100 lines in
        // all.
        QStringList expected;
        for (const QString &family : {u"Gâteaux"_s, u"Soupes"_s})
            for (const QString &title : titles)
                expected.append(family + u" / "_s + title);

        exchange::BookRecipes recipes(book.path(), std::nullopt);
        QStringList read;
        // Returning true asks for the next recipe.
        recipes.forEach([&read](const BookRecipe &one) {
            read.append(one.family + u" / "_s + one.title);
            return true;
        });
        QCOMPARE(read, expected);

        // Stopped in the middle, the reader lets go of the book, which answers again.
        read.clear();
        // Returning false on the 40th recipe stops the reading. The count() that follows shows the
        // database can still be queried afterwards.
        recipes.forEach([&read](const BookRecipe &one) {
            read.append(one.family + u" / "_s + one.title);
            return read.size() < 40;
        });
        QCOMPARE(read, expected.first(40));
        QCOMPARE(recipes.count(), 100);
    }

    // Exports only the Entrées family, then asks for a family key that does not exist.
    void oneFamilyHoldsOnlyItsRecipes()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString output = folder.filePath(u"entrees.json"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::JsonLd, output, sample.starters),
            std::nullopt);
        QCOMPARE(namesOf(jsonArrayOf(contentOf(output))), sample.titles(u"Entrées"_s));

        // No family has key 99: the export must fail and must not create the output file.
        const QString missing = folder.filePath(u"aucune.json"_s);
        const std::optional<QString> error = exportBook(
            sample.book.path(), ExportFormat::JsonLd, missing, 99);
        QCOMPARE(error, u"Aucune famille n'a la clé 99."_s);
        QVERIFY(!QFile::exists(missing));
    }

    // Checks the index page, one page per recipe, the JSON-LD embedded in each page, and the
    // pictures written beside the pages.
    void webPagesShowEveryRecipeWithItsJsonLd()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString site = folder.filePath(u"site"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::WebPages, site), std::nullopt);
        // Nothing else is left beside the folder.
        QCOMPARE(entriesOf(folder.path()), QStringList{u"site"_s});

        // Links in the index are taken in document order, which is the export order.
        const QString index = QString::fromUtf8(contentOf(site + u"/index.html"_s));
        static const QRegularExpression link(u"<a href=\"([^\"]+)\">([^<]*)</a>"_s);
        QStringList pages;
        QStringList titles;
        for (const QRegularExpressionMatch &match : link.globalMatch(index)) {
            // Links back to the index itself are not recipe pages and are skipped.
            if (match.captured(1) == u"index.html")
                continue;
            pages.append(match.captured(1));
            titles.append(match.captured(2));
        }
        QCOMPARE(titles.size(), sample.inOrder.size());
        // Position 3 in export order is the soup, whose title must appear HTML-escaped in the
        // index.
        QCOMPARE(titles[3], u"Soupe &lt;/script&gt; &amp; &lt;b&gt;&quot;co&quot;&lt;/b&gt;"_s);
        // Family headings must appear in name order.
        QVERIFY(index.indexOf(u"<h2>Apéritifs</h2>"_s) < index.indexOf(u"<h2>Desserts</h2>"_s));
        // The two "Tarte aux pommes" get a page each.
        QCOMPARE(QSet<QString>(pages.begin(), pages.end()).size(), pages.size());

        // Captures the JSON-LD block that sits between the script tags, each on its own line.
        static const QRegularExpression script(
            u"<script type=\"application/ld\\+json\">\n(.*)\n</script>"_s);
        // Pages are matched to inOrder by position, following the order of the index links.
        for (qsizetype index = 0; index < pages.size(); ++index) {
            const QString page = QString::fromUtf8(contentOf(site + u'/' + pages[index]));
            const QRegularExpressionMatch json = script.match(page);
            QVERIFY2(json.hasMatch(), qPrintable(pages[index]));
            QJsonParseError error;
            const QJsonObject recipe =
                QJsonDocument::fromJson(json.captured(1).toUtf8(), &error).object();
            QCOMPARE(error.error, QJsonParseError::NoError);
            const BookRecipe &expected = sample.inOrder[index];
            QCOMPARE(recipe[u"name"_s].toString(), expected.title);
            QVERIFY(page.contains(u"<h1>"_s + expected.title.toHtmlEscaped() + u"</h1>"_s));
            const QString picture = recipe[u"image"_s].toString();
            // A recipe has an image entry only when it has a picture. That picture file must hold
            // the stored bytes exactly and be shown with an img tag.
            QCOMPARE(picture.isEmpty(), expected.picture.isEmpty());
            if (!picture.isEmpty()) {
                QCOMPARE(contentOf(site + u'/' + picture), expected.picture);
                QVERIFY(page.contains(u"<img src=\""_s + picture));
            }
        }
    }

    // Each row pairs a title with the file stem expected for its page.
    void webPageNamesAreSafe_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stem");
        QTest::newRow("accents") << u"Crème brûlée à l'orange"_s << u"creme-brulee-a-l-orange"_s;
        QTest::newRow("ligature") << u"Œufs en cocotte"_s << u"oeufs-en-cocotte"_s;
        QTest::newRow("path") << u"../../etc/passwd"_s << u"etc-passwd"_s;
        QTest::newRow("nothing usable") << u"???"_s << u"recette"_s;
        QTest::newRow("the index") << u"Index"_s << u"recette-index"_s;
        // A 100-character title is expected to be cut to 60 characters.
        QTest::newRow("long") << QString(100, u'a') << QString(60, u'a');
    }
    void webPageNamesAreSafe()
    {
        QFETCH(QString, title);
        QFETCH(QString, stem);
        QCOMPARE(exchange::WebPagesExport::fileStem(title), stem);
    }

    // Exporting into an empty folder works, but exporting a second time into that same, now
    // filled, folder must fail.
    void webPagesGoIntoANewOrEmptyFolderOnly()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString empty = folder.filePath(u"vide"_s);
        QVERIFY(QDir().mkdir(empty));
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::WebPages, empty), std::nullopt);
        QVERIFY(QFile::exists(empty + u"/index.html"_s));

        // The folder now holds the first export, so this export is refused.
        const std::optional<QString> error = exportBook(
            sample.book.path(), ExportFormat::WebPages, empty);
        QVERIFY(error && error->contains(u"n'est pas vide"_s));
        // The refused export creates nothing beside the folder.
        QCOMPARE(entriesOf(folder.path()), QStringList{u"vide"_s});
    }

    // Checks the MealMaster file structure: CRLF line endings, one header and one footer per
    // recipe, lines of at most 80 characters, and the layout of the tart.
    void mealMasterIsTheClassicText()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.mmf"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::MealMaster, output), std::nullopt);
        const QByteArray bytes = contentOf(output);
        // A doubled LF or doubled CR would mean line endings were mixed or written twice.
        QVERIFY(!bytes.contains("\n\n") && !bytes.contains("\r\r"));
        // The file is read back from code page 1252 and split on CRLF.
        const QStringList lines = codepage::Cp1252::decode(bytes).split(u"\r\n"_s);
        // Each recipe opens with a line containing "MMMMM-----" and ends with a line that is
        // exactly "MMMMM".
        QCOMPARE(lines.filter(u"MMMMM-----"_s).size(), sample.inOrder.size());
        QCOMPARE(lines.count(u"MMMMM"_s), sample.inOrder.size());
        for (const QString &line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));

        // The first match is the Desserts tart, since Desserts is exported before Entrées, as the
        // Categories line confirms.
        const qsizetype tart = lines.indexOf(u"      Title: Tarte aux pommes"_s);
        QCOMPARE(lines.mid(tart, 9),
            QStringList({u"      Title: Tarte aux pommes"_s, u" Categories: Desserts"_s,
                u"      Yield: 6 personnes"_s, QString(), u"           250 g de farine"_s,
                u"           3 œufs"_s, u"           4 pommes"_s, QString(),
                u"  Préparez la pâte."_s}));
        // "ř" has no place in the code page: its letter stands for it.
        QVERIFY(lines.contains(u"  Disposez les pommes r la main."_s));
        QVERIFY(lines.contains(u"  Cuisson : 45 min"_s));
        // A dash would make the ingredient a continuation of the one above.
        QVERIFY(lines.contains(u"           – 1 pâte feuilletée"_s));
    }

    // Uses the demo book, which has enough recipes for several pages and two levels of bookmarks.
    // It checks that bookmarks, cards and the contents page agree on page numbers.
    void cookbookHasContentsCardsAndBookmarks()
    {
        ScratchDatabase database;
        {
            fb::Attachment attachment = database.attach();
            // The inner scope closes the attachment before the export opens the database.
            DemoRecipeBook::fill(attachment);
        }
        QTemporaryDir folder;
        const QString book = folder.filePath(u"livre.pdf"_s);
        QCOMPARE(exportBook(database.path(), ExportFormat::CookbookPdf, book), std::nullopt);

        const QList<Bookmark> bookmarks = bookmarksOf(book);
        QVERIFY(bookmarks.size() > 3);
        QCOMPARE(bookmarks.first().title, u"Sommaire"_s);
        QCOMPARE(bookmarks.first().page, 1);
        const QString contents = pageText(book, 1);
        const int pages = pageCountOf(book);
        int recipes = 0;
        QString family;
        int previousPage = 1;
        // The first entry is "Sommaire" on page 1. The rest are families at level 1 and recipes at
        // level 2.
        for (const Bookmark &mark : bookmarks.mid(1)) {
            // Pages never go backwards. A recipe may share the page of the entry before it, but a
            // family must start on a later page.
            QVERIFY(mark.page > previousPage || (mark.level == 2 && mark.page == previousPage));
            QVERIFY(mark.page <= pages);
            if (mark.level == 1) {
                // The family name starts empty, so the first family always passes. After that,
                // each family must sort after the one before it.
                QVERIFY2(family < mark.title, qPrintable(mark.title));
                family = mark.title;
                previousPage = mark.page;
                continue;
            }
            ++recipes;
            previousPage = mark.page;
            // The card on the page the bookmark opens is that recipe's, under its family, and
            // the contents give the same page.
            const QString card = pageText(book, mark.page);
            QVERIFY2(card.contains(mark.title) && card.contains(family), qPrintable(mark.title));
            // Collapsing whitespace lets a title and its page number match even when pdftotext
            // splits them across lines.
            static const QRegularExpression spaces(u"\\s+"_s);
            QVERIFY2(QString(contents)
                         .replace(spaces, u" "_s)
                         .contains(mark.title + u' ' + QString::number(mark.page)),
                qPrintable(mark.title));
        }
        // Every recipe in the database must have exactly one bookmark.
        QCOMPARE(recipes, database.countRows(u"select IDRECETTE from RECETTES"_s));
    }

    // Exports only Desserts: a contents bookmark, one family and its two recipes sorted by title,
    // in a three-page PDF.
    void cookbookOfOneFamily()
    {
        const SampleBook sample;
        QTemporaryDir folder;
        const QString book = folder.filePath(u"desserts.pdf"_s);
        QCOMPARE(exportBook(sample.book.path(), ExportFormat::CookbookPdf, book, sample.desserts),
            std::nullopt);
        const QList<Bookmark> bookmarks = bookmarksOf(book);
        QStringList titles;
        for (const Bookmark &mark : bookmarks)
            titles.append(mark.title);
        QCOMPARE(titles,
            QStringList({u"Sommaire"_s, u"Desserts"_s, u"Crème brûlée"_s, u"Tarte aux pommes"_s}));
        QCOMPARE(pageCountOf(book), 3);
    }

    // The large recipe uses a noisy picture for JSON-LD and PDF, and a long ingredient text for
    // MealMaster.
    void aFailureLeavesNoFileAndTheOlderOneAsItWas_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<bool>("longText");
        QTest::newRow("JSON-LD") << ExportFormat::JsonLd << false;
        QTest::newRow("MealMaster") << ExportFormat::MealMaster << true;
        QTest::newRow("PDF") << ExportFormat::CookbookPdf << false;
    }
    // The export fails on a size-capped disk. The file already at the output path must keep its
    // old contents, and no other file may be left in the folder.
    void aFailureLeavesNoFileAndTheOlderOneAsItWas()
    {
        QFETCH(ExportFormat, format);
        QFETCH(bool, longText);
        SampleBook sample;
        sample.book.addRecipe(sample.desserts, largeRecipe(longText));
        QTemporaryDir folder;
        const QString output = folder.filePath(formatName(format));
        // An older file stands at the output path. It must still hold these bytes after the failed
        // export.
        const QByteArray old = "l'ancien fichier";
        QCOMPARE(foundation::writeWholeFile(output, old), std::nullopt);

        std::optional<QString> error;
        {
            // The engine's own files are made before the disk fills up: the export fails on
            // its own file only.
            const fb::Attachment engineStarted = fb::Attachment::open(
                sample.book.path(), RecipeDatabase::owner());
            // The size cap applies only inside this block, so the checks below run without it.
            const FileSizeLimit limit(fullDisk);
            QVERIFY(limit.isSet());
            error = exportBook(sample.book.path(), format, output);
        }
        // A nullopt result would mean the export succeeded despite the cap.
        QVERIFY(error);
        QVERIFY2(error->contains(u"n'a pas pu être écrit"_s), qPrintable(*error));
        QCOMPARE(contentOf(output), old);
        // The folder holds only the older file: nothing that the failed export wrote remains.
        QCOMPARE(entriesOf(folder.path()), QStringList{formatName(format)});

        // The parent folder "absent" does not exist, so this export must fail without creating
        // anything.
        const QString nowhere = folder.filePath(u"absent/"_s + formatName(format));
        QVERIFY(exportBook(sample.book.path(), format, nowhere));
        QVERIFY(!QFile::exists(nowhere));
    }

    // Tests ExportFileWriter on its own: buffers handed over are written in order, and a failed
    // write shows up as a foundation::Error in the caller.
    void theWritingThreadKeepsOrderAndGivesItsFailureBack()
    {
        QTemporaryDir folder;
        const QString output = folder.filePath(u"livre.json"_s);
        QByteArray written;
        {
            exchange::ExportFileWriter file(output);
            QByteArray buffer;
            // Chunk n holds 1000 + n bytes of one letter, so the file should be 20190 bytes with
            // each letter's run in order.
            for (int index = 0; index < 20; ++index) {
                buffer.append(QByteArray(1000 + index, char('a' + index)));
                written += buffer;
                file.handOver(buffer);
                // handOver takes the bytes and leaves the caller's buffer empty, so the next
                // append starts from nothing.
                QVERIFY(buffer.isEmpty());
            }
            file.commit();
        }
        // After commit, the output holds every chunk in the order it was handed over.
        QCOMPARE(contentOf(output), written);

        // The disk fills while the caller is already making the next buffers: the failure
        // comes back to the caller, and the file written before stays as it was.
        std::optional<QString> error;
        {
            const FileSizeLimit limit(fullDisk);
            QVERIFY(limit.isSet());
            try {
                exchange::ExportFileWriter file(output);
                for (int index = 0; index < 10; ++index) {
                    // Ten buffers of 102400 bytes total 1024000 bytes, far beyond the 196608-byte
                    // cap, so a write fails partway through.
                    QByteArray buffer(100 * 1024, 'x');
                    file.handOver(buffer);
                }
                file.commit();
            } catch (const foundation::Error &failure) {
                error = failure.message();
            }
        }
        QVERIFY(error);
        QVERIFY2(error->contains(u"n'a pas pu être écrit"_s), qPrintable(*error));
        // The failed writer leaves the previous file as it was and no file of its own beside it.
        QCOMPARE(contentOf(output), written);
        QCOMPARE(entriesOf(folder.path()), QStringList{u"livre.json"_s});
    }

    // Same setup as the file failure test, but for the web-page folder: on failure the folder must
    // not exist at all.
    void webPagesThatFailLeaveNothing()
    {
        SampleBook sample;
        sample.book.addRecipe(sample.desserts, largeRecipe(false));
        QTemporaryDir folder;
        const QString site = folder.filePath(u"site"_s);
        std::optional<QString> error;
        {
            const fb::Attachment engineStarted = fb::Attachment::open(
                sample.book.path(), RecipeDatabase::owner());
            const FileSizeLimit limit(fullDisk);
            QVERIFY(limit.isSet());
            error = exportBook(sample.book.path(), ExportFormat::WebPages, site);
        }
        QVERIFY(error);
        QVERIFY2(error->contains(u"n'ont pas pu être écrites"_s), qPrintable(*error));
        // The partly written site folder is gone too.
        QCOMPARE(entriesOf(folder.path()), QStringList());

        // An export into a site folder whose parent does not exist must fail and leave the
        // temporary folder empty.
        QVERIFY(exportBook(
            sample.book.path(), ExportFormat::WebPages, folder.filePath(u"absent/site"_s)));
        QCOMPARE(entriesOf(folder.path()), QStringList());
    }

    // One row per format. Every format must leave nothing behind when cancelled.
    void cancellingLeavesNothing_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("JSON-LD") << ExportFormat::JsonLd;
        QTest::newRow("web pages") << ExportFormat::WebPages;
        QTest::newRow("MealMaster") << ExportFormat::MealMaster;
        QTest::newRow("PDF") << ExportFormat::CookbookPdf;
    }
    // The progress callback sets the cancel flag once two recipes are reported as written. The
    // export must then fail with the cancel message and leave the folder empty.
    void cancellingLeavesNothing()
    {
        QFETCH(ExportFormat, format);
        const SampleBook sample;
        QTemporaryDir folder;
        const QString output = folder.filePath(formatName(format));
        // The same atomic flag is written from the callback and read by the job.
        std::atomic_bool cancel = false;
        QList<exchange::ExportProgress> seen;
        const std::optional<QString> error = exchange::ExportJob(sample.book.path(), format, output)
                                                 .run(
                                                     [&](const exchange::ExportProgress &progress) {
                                                         seen.append(progress);
                                                         // The user cancels once two recipes are
                                                         // written.
                                                         if (progress.recipesWritten == 2)
                                                             cancel = true;
                                                     },
                                                     cancel);
        QCOMPARE(error, u"L'exportation a été annulée : rien n'a été écrit."_s);
        QCOMPARE(entriesOf(folder.path()), QStringList());
        // Three reports in all, the first made with none of the five recipes written.
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen.first().recipesWritten, 0);
        QCOMPARE(seen.first().recipesInAll, sample.inOrder.size());
    }

    // Each row gives the tool's arguments after the database path, the expected exit code, and the
    // single entry expected in the folder, empty when none is expected.
    void theToolWritesAnExport_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("written");
        QTest::newRow("the whole book")
            << QStringList{u"json"_s, u"livre.json"_s} << 0 << u"livre.json"_s;
        // Key 1 is Desserts, the first family SampleBook adds.
        QTest::newRow("a family") << QStringList{u"mealmaster"_s, u"desserts.mmf"_s, u"1"_s} << 0
                                  << u"desserts.mmf"_s;
        QTest::newRow("an unknown family")
            << QStringList{u"pdf"_s, u"livre.pdf"_s, u"99"_s} << 1 << QString();
        QTest::newRow("an unknown format")
            << QStringList{u"docx"_s, u"livre.docx"_s} << 2 << QString();
        QTest::newRow("a key that is no number")
            << QStringList{u"html"_s, u"pages"_s, u"desserts"_s} << 2 << QString();
        QTest::newRow("no output") << QStringList{u"json"_s} << 2 << QString();
    }
    // Runs the command-line tool given by RECIPEEXPORT against the sample book. Exit code 0 means
    // an export was written, 1 means the export failed, and 2 means bad arguments.
    void theToolWritesAnExport()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, written);
        const SampleBook sample;
        QTemporaryDir folder;
        // The output name becomes a path inside the temporary folder. The row without an output
        // keeps its one argument.
        if (arguments.size() > 1)
            arguments[1] = folder.filePath(arguments[1]);
        QProcess tool;
        // The database path goes first, then the row's arguments.
        tool.start(QStringLiteral(RECIPEEXPORT), QStringList{sample.book.path()} + arguments);
        QVERIFY(tool.waitForFinished(-1));
        QCOMPARE(tool.exitCode(), exitCode);
        QCOMPARE(
            entriesOf(folder.path()), written.isEmpty() ? QStringList() : QStringList{written});
        if (exitCode == 1)
            QVERIFY(tool.readAllStandardError().contains("recipeexport: Aucune famille"));
    }

    // Each row is a byte string that is not a usable PDF: empty, plain text, a startxref past the
    // end, no xref table, a table declaring more entries than it has, and a trailer whose root
    // object is missing.
    void bookmarksRefuseAFileTheyCannotRead_data()
    {
        QTest::addColumn<QByteArray>("pdf");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no PDF") << QByteArray("Bonjour\n");
        QTest::newRow("offset past the end") << QByteArray("%PDF-1.4\nstartxref\n999999\n%%EOF\n");
        QTest::newRow("no table there") << QByteArray("%PDF-1.4\nxyz\nstartxref\n9\n%%EOF\n");
        QTest::newRow("table cut short")
            << QByteArray("%PDF-1.4\nxref\n0 400000\n0000000000 65535 f \nstartxref\n9\n%%EOF\n");
        QTest::newRow("catalogue missing") << QByteArray(
            "%PDF-1.4\nxref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 2 /Root 1 0 R >>\n"
            "startxref\n9\n%%EOF\n");
    }
    // PdfOutline::update must throw a foundation::Error with the bookmark message for every row.
    // Returning normally fails the test.
    void bookmarksRefuseAFileTheyCannotRead()
    {
        QFETCH(QByteArray, pdf);
        try {
            // One bookmark, "Sommaire", on page 0 with no children.
            exchange::PdfOutline::update(pdf, {{u"Sommaire"_s, 0, {}}});
            QFAIL("A file that is no PDF got bookmarks.");
        } catch (const foundation::Error &error) {
            QVERIFY(error.message().startsWith(u"Les signets n'ont pas pu être ajoutés au PDF"_s));
        }
    }
};

// Creates the application and runs every private slot of TestExport.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
