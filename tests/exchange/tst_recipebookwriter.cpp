/*
 * Tests RecipeBookWriter by importing Recipe values into a scratch Firebird book and reading the
 * rows back through separate connections. The helpers build recipes, run an import (add each
 * recipe, then commit once), query the RECETTES and FAMILLE tables, parse stored RTF with the
 * program's reader, and build GIF and PNG bytes by hand. Table-driven tests share one book made in
 * initTestCase and keep their rows apart by importing into a family named after the data tag; the
 * other tests make a fresh ScratchDatabase. Reads see only committed data, because every query
 * helper opens its own attachment.
 */
#include "SamplePictures.h"
#include "ScratchDatabase.h"

#include "codepage/Cp1252.h"
#include "exchange/RecipeBookWriter.h"
#include "firebird/Blob.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "picture/JpegCodec.h"
#include "richtext/RtfReader.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using exchange::ImportLine;
using exchange::ImportTarget;
using exchange::Recipe;
using exchange::RecipeBookWriter;

namespace {

// A recipe as the book keeps it, read back through a connection of its own.
struct BookRow
{
    QString family;
    QString title;
    QDate created;
    QDate modified;
    QString calories;
    QString preparationTime;
    QString cookingTime;
    QString accompaniment;
    QString persons;
    // Blob columns; a NULL blob reads back as an empty QByteArray rather than failing.
    QByteArray image;
    QByteArray ingredients;
    QByteArray preparation;
    // Read as 64-bit integers and narrowed to int.
    int quality = 0;
    int difficulty = 0;
    // Whether PERSONNES was NULL. It lets a test check that an empty yield is stored as NULL and
    // not as an empty string.
    bool personsIsNull = false;
};

// Every recipe of the book, or of one family, in the order they were added.
QList<BookRow> bookRows(const ScratchDatabase &book, const QString &family = {})
{
    // A new attachment and transaction on each call, so only what a writer has committed is
    // visible.
    auto attachment = book.attach();
    auto transaction = fb::Transaction::start(attachment);
    auto statement = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("SELECT F.FAMILLE, R.DESCRIPTION, R.DATE_CREATION, R.DATE_DERN_MODIF, "
                       "R.CALORIES, R.TXT_PREPARATION, R.TXT_CUISSON, R.TXT_ACCOMPAGNEMENT, "
                       "R.PERSONNES, R.IMAGE, R.INGREDIENTS, R.PREPARATION, R.QUALITE, "
                       "R.DIFFICULTE FROM RECETTES R JOIN FAMILLE F ON F.IDFAMILLE = R.IDFAMILLE "
                       "%1 ORDER BY R.IDRECETTE")
            .arg(family.isEmpty() ? QString() : QStringLiteral("WHERE F.FAMILLE = :FAMILLE")));
    if (!family.isEmpty())
        statement.parameters().setText(0, codepage::Cp1252::encode(family).value());
    auto cursor = statement.openCursor(transaction);
    QList<BookRow> rows;
    while (cursor.fetchNext()) {
        const fb::Message &row = cursor.row();
        const auto text = [&](int column) { return codepage::Cp1252::decode(row.text(column)); };
        // A NULL blob id gives an empty array, so tests can compare against QByteArray().
        const auto blob = [&](int column) {
            return row.isNull(column) ? QByteArray()
                                      : fb::Blob::read(attachment, transaction, row.blobId(column));
        };
        // The values follow the SELECT's column order and BookRow's field order. The last flag
        // comes from column 8, PERSONNES.
        rows.append({text(0), text(1), row.toDate(2), row.toDate(3), text(4), text(5), text(6),
            text(7), text(8), blob(9), blob(10), blob(11), int(row.toInt64(12)),
            int(row.toInt64(13)), row.isNull(8)});
    }
    return rows;
}

// Family names in key order. Keys come from GEN_FAMILLE, so this is also the order in which the
// families were created.
QStringList familyNames(const ScratchDatabase &book)
{
    auto attachment = book.attach();
    auto transaction = fb::Transaction::start(attachment);
    auto statement = fb::Statement::prepare(
        attachment, transaction, QStringLiteral("SELECT FAMILLE FROM FAMILLE ORDER BY IDFAMILLE"));
    auto cursor = statement.openCursor(transaction);
    QStringList names;
    while (cursor.fetchNext())
        names.append(codepage::Cp1252::decode(cursor.row().text(0)));
    return names;
}

// A family typed in the program before the import, its key drawn as the program draws it.
double addFamily(const ScratchDatabase &book, const QString &name)
{
    auto attachment = book.attach();
    auto transaction = fb::Transaction::start(attachment);
    auto insert = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("INSERT INTO FAMILLE (IDFAMILLE, FAMILLE) VALUES "
                       "(GEN_ID(GEN_FAMILLE, 1), :FAMILLE)"));
    insert.parameters().setText(0, codepage::Cp1252::encode(name).value());
    insert.execute(transaction);
    auto key = fb::Statement::prepare(
        attachment, transaction, QStringLiteral("SELECT GEN_ID(GEN_FAMILLE, 0) FROM RDB$DATABASE"));
    auto cursor = key.openCursor(transaction);
    // Falls back to 0 if the select returns no row.
    const double value = cursor.fetchNext() ? cursor.row().toDouble(0) : 0;
    cursor.close();
    // Committed, so the writer's own connection sees this family when it opens.
    transaction.commit();
    return value;
}

// A minimal recipe with one ingredient, one instruction and one category. An empty category leaves
// categories empty, so the writer has to choose the family itself.
Recipe recipe(const QString &title,
    const QStringList &ingredients = {QStringLiteral("200 g de farine")},
    const QString &category = QStringLiteral("Desserts"))
{
    Recipe made;
    // This file name is what ImportLine::where reports for the recipe.
    made.origin.file = QStringLiteral("recettes.json");
    made.title = title;
    if (!category.isEmpty())
        made.categories = {category};
    // One untitled section holding the given lines. Passing {} gives a section with no lines.
    made.ingredients = {{{}, ingredients}};
    made.instructions = {{{}, {QStringLiteral("Mélanger.")}}};
    return made;
}

// One writer per call, with recipes added in order and a single commit at the end. The returned
// lines match the recipes index by index.
QList<ImportLine> imported(
    const ScratchDatabase &book, const QList<Recipe> &recipes, const ImportTarget &target = {})
{
    RecipeBookWriter writer(book.path(), target);
    QList<ImportLine> lines;
    for (const Recipe &each : recipes)
        lines.append(writer.add(each));
    writer.commit();
    return lines;
}

ImportLine importedOne(const ScratchDatabase &book, const Recipe &recipe)
{
    // value(0) gives a default ImportLine if nothing came back.
    return imported(book, {recipe}).value(0);
}

struct Paragraph
{
    QString text;
    bool underline = false;
    bool italic = false;
};

// The paragraphs the program's own RTF reader finds, each with its first character's format;
// the format every paragraph must have (the card's default) is checked on the way.
QList<Paragraph> paragraphsOf(const QByteArray &rtf)
{
    QTextDocument document;
    // On a read error this warns and returns an empty list, which makes the caller's comparison
    // fail.
    if (const auto error = richtext::readRtf(rtf, document)) {
        qWarning() << error->message;
        return {};
    }
    QList<Paragraph> paragraphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty())
            continue;
        const QTextCharFormat format = block.begin().fragment().charFormat();
        // An immediately invoked lambda, because QCOMPARE returns from the enclosing function on
        // failure and that function must return void. A failure is recorded, and the paragraph is
        // still collected.
        [&] {
            QCOMPARE(
                format.fontFamilies().toStringList().value(0), QStringLiteral("MS Sans Serif"));
            QCOMPARE(format.fontPointSize(), 8.0);
            QCOMPARE(format.fontWeight(), int(QFont::Bold));
            QCOMPARE(format.foreground().color(), QColor(0, 0, 128));
        }();
        paragraphs.append({block.text(), format.fontUnderline(), format.fontItalic()});
    }
    return paragraphs;
}

// 24 x 16 points of a GIF file's first colour. The codes are written without compression: a
// clear code before every two points keeps the decoder's table, and so the codes' width of
// 3 bits, from growing.
QByteArray gifOf24By16()
{
    // The explicit length of 29 (13 header bytes, 6 palette bytes, 10 descriptor bytes) is needed
    // because the literal holds zero bytes.
    QByteArray gif("GIF89a\x18\x00\x10\x00\x80\x00\x00"     // screen, a table of 2 colours
                   "\xc8\x32\x32\xff\xff\xff"               // red, white
                   ",\x00\x00\x00\x00\x18\x00\x10\x00\x00", // the image, without a table
        29);
    // With a 2-bit minimum code size, GIF puts the clear code at 4 and the end code at 5. Codes
    // start at that size plus one, which gives 3 bits.
    constexpr quint32 clear = 4;
    constexpr quint32 end = 5;
    QList<quint32> codes;
    // 384 points give 192 groups of clear, 0, 0. That makes 576 codes plus the end code, 577 codes
    // of 3 bits, or 1731 bits, which pack into 217 bytes.
    for (int point = 0; point < 24 * 16; point += 2)
        codes << clear << 0 << 0;
    codes << end;
    QByteArray data;
    quint32 buffer = 0;
    int bits = 0;
    for (const quint32 code : codes) {
        // The buffer never holds more than 10 bits, since whole bytes are flushed right after each
        // code.
        buffer |= code << bits; // least significant bit first
        bits += 3;
        for (; bits >= 8; bits -= 8, buffer >>= 8)
            data.append(char(buffer & 0xFF));
    }
    // The last partial byte carries the final bits, padded with zeros.
    if (bits > 0)
        data.append(char(buffer & 0xFF));
    gif.append('\x02'); // codes for 2-bit colours
    // Image data goes out in sub-blocks of at most 255 bytes, each preceded by its length. The 217
    // bytes here fit in one.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    // A zero-length sub-block ends the image data, and ';' ends the file.
    gif.append("\x00;", 2);
    return gif;
}

// The PNG chunks' check, bit by bit: four header fields need no table.
quint32 crc32Of(const QByteArray &bytes)
{
    // Standard CRC-32: all ones in, reflected polynomial, inverted out.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file holding only its header, announcing a picture of that size.
QByteArray pngHeaderOnly(quint32 width, quint32 height)
{
    // The CRC covers the chunk type and data but not the length, so the chunk is built starting
    // from its type.
    QByteArray chunk("IHDR");
    for (const quint32 value : {width, height}) {
        // Width and height are written big-endian, 4 bytes each.
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(char((value >> shift) & 0xFF));
    }
    // These 5 bytes, after the 8 size bytes, make up IHDR's 13 data bytes.
    chunk.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlacing
    const quint32 crc = crc32Of(chunk);
    // The 8-byte PNG signature is followed by IHDR's length, 13, big-endian.
    QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d", 12);
    png += chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        png.append(char((crc >> shift) & 0xFF));
    // An empty data chunk and the end: a reader learns the size before it meets them.
    png.append("\x00\x00\x00\x00IDAT\x35\xaf\x06\x1e\x00\x00\x00\x00IEND\xae\x42\x60\x82", 24);
    return png;
}

} // namespace

// Each slot runs an import and then checks the rows and the ImportLine results against it.
class TestRecipeBookWriter : public QObject
{
    Q_OBJECT

    // The rows of a table share a book, each importing into a family named after its tag: a
    // book takes a second or two to make.
    std::unique_ptr<ScratchDatabase> m_sharedBook;

    // Data tags serve as family names. Tags must differ across every table that uses the shared
    // book, or bookRows would return two rows where one is expected.
    QString rowFamily() const { return QString::fromUtf8(QTest::currentDataTag()); }

private slots:
    // One book is made for the whole test case and released at its end.
    void initTestCase() { m_sharedBook = std::make_unique<ScratchDatabase>(); }
    void cleanupTestCase() { m_sharedBook.reset(); }

    // Worked expectations: 90 minutes becomes "1 h 30 min", 120 becomes "2 h", 1440 stays "24 h",
    // and 0 cooking minutes leaves the column empty. Quality is stars plus one, capped at 5.
    // Unrated and out-of-range ratings (9 here) give 1.
    void fieldsGoIntoTheirColumns_data()
    {
        QTest::addColumn<QString>("yield");
        QTest::addColumn<int>("preparationMinutes"); // -1: given as words only
        QTest::addColumn<QString>("preparationWords");
        QTest::addColumn<int>("cookingMinutes");
        QTest::addColumn<int>("stars"); // -1: not rated
        QTest::addColumn<QString>("persons");
        QTest::addColumn<QString>("preparationTime");
        QTest::addColumn<QString>("cookingTime");
        QTest::addColumn<int>("quality");

        QTest::newRow("hours and minutes, no rating")
            << QStringLiteral("4 personnes") << 90 << QString() << 45 << -1
            << QStringLiteral("4 personnes") << QStringLiteral("1 h 30 min")
            << QStringLiteral("45 min") << 1;
        QTest::newRow("whole hours, 0 stars")
            << QStringLiteral("6") << 120 << QString() << 0 << 0 << QStringLiteral("6")
            << QStringLiteral("2 h") << QString() << 1;
        // The yield has its outer spaces trimmed and inner runs of spaces collapsed. Preparation
        // words are stored as given when no minutes are set.
        QTest::newRow("words kept, 1 star")
            << QStringLiteral("  8   parts ") << -1 << QStringLiteral("une nuit") << 5 << 1
            << QStringLiteral("8 parts") << QStringLiteral("une nuit") << QStringLiteral("5 min")
            << 2;
        QTest::newRow("2 stars") << QString() << -1 << QString() << -1 << 2 << QString()
                                 << QString() << QString() << 3;
        QTest::newRow("3 stars") << QString() << 61 << QString() << 1440 << 3 << QString()
                                 << QStringLiteral("1 h 1 min") << QStringLiteral("24 h") << 4;
        QTest::newRow("4 stars") << QString() << -1 << QString() << -1 << 4 << QString()
                                 << QString() << QString() << 5;
        QTest::newRow("5 stars") << QString() << -1 << QString() << -1 << 5 << QString()
                                 << QString() << QString() << 5;
        QTest::newRow("out of range stars")
            << QString() << -1 << QString() << -1 << 9 << QString() << QString() << QString() << 1;
    }

    void fieldsGoIntoTheirColumns()
    {
        QFETCH(QString, yield);
        QFETCH(int, preparationMinutes);
        QFETCH(QString, preparationWords);
        QFETCH(int, cookingMinutes);
        QFETCH(int, stars);

        // The empty ingredient list still gives one section with no lines. The family is this
        // row's tag.
        Recipe tart = recipe(QStringLiteral("Tarte aux pommes"), {}, rowFamily());
        tart.yield = yield;
        // A value of -1 leaves the field unset on the recipe.
        if (preparationMinutes >= 0)
            tart.preparationTime.minutes = preparationMinutes;
        tart.preparationTime.text = preparationWords;
        if (cookingMinutes >= 0)
            tart.cookingTime.minutes = cookingMinutes;
        if (stars >= 0)
            tart.stars = stars;
        tart.calories = QStringLiteral("350 kcal");

        const ImportLine line = importedOne(*m_sharedBook, tart);
        QCOMPARE(line.kind, ImportLine::Kind::Imported);
        QCOMPARE(line.reason, QString());
        QCOMPARE(line.where, QStringLiteral("recettes.json"));

        const QList<BookRow> rows = bookRows(*m_sharedBook, rowFamily());
        QCOMPARE(rows.size(), 1);
        const BookRow &row = rows[0];
        QCOMPARE(row.title, QStringLiteral("Tarte aux pommes"));
        QTEST(row.persons, "persons");
        // An empty persons text must come with a NULL column, and a non-empty one with a non-NULL
        // column.
        QCOMPARE(row.personsIsNull, row.persons.isEmpty());
        QTEST(row.preparationTime, "preparationTime");
        QTEST(row.cookingTime, "cookingTime");
        QCOMPARE(row.calories, QStringLiteral("350 kcal"));
        QTEST(row.quality, "quality");
        // No row here sets a difficulty, and each one expects 1.
        QCOMPARE(row.difficulty, 1);
        QCOMPARE(row.accompaniment, QString());
        // A recipe without dates is stored with today's date for both columns.
        QCOMPARE(row.created, QDate::currentDate());
        QCOMPARE(row.modified, QDate::currentDate());
        QCOMPARE(row.image, QByteArray());
    }

    // The dates come from the recipe when it has them. The stew has no modified date, so it gets
    // today's date even though its created date is set.
    void datesComeFromTheRecipeWhenItHasThem()
    {
        Recipe soup = recipe(QStringLiteral("Soupe"));
        soup.created = QDate(2019, 3, 14);
        soup.modified = QDate(2021, 11, 2);
        Recipe stew = recipe(QStringLiteral("Ragoût"));
        stew.created = QDate(2020, 1, 5);
        ScratchDatabase book;
        imported(book, {soup, stew});
        const QList<BookRow> rows = bookRows(book);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].created, QDate(2019, 3, 14));
        QCOMPARE(rows[0].modified, QDate(2021, 11, 2));
        QCOMPARE(rows[1].created, QDate(2020, 1, 5));
        QCOMPARE(rows[1].modified, QDate::currentDate());
    }

    // Titles are limited to 100 characters and persons to 50. Twelve words of 10 characters come
    // to 119 after trimming; they are cut back to 10 words (99 characters) plus an ellipsis, which
    // makes 100. A 130-letter word is cut inside to 99 letters plus an ellipsis.
    void shortTextsAreFittedAndTheChangeReported_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("yield");
        QTest::addColumn<QString>("storedTitle");
        QTest::addColumn<QString>("storedPersons");
        QTest::addColumn<QStringList>("reasons");

        const QString word = QStringLiteral("feuilleté ");
        const QString hundred = QStringLiteral("x").repeated(100);
        QTest::newRow("title of 100 characters kept")
            << hundred << QString() << hundred << QString() << QStringList();
        QTest::newRow("long title cut at a word")
            << word.repeated(12).trimmed() << QString()
            << word.repeated(10).trimmed() + QStringLiteral("…") << QString()
            << QStringList{QStringLiteral("titre coupé à 100 caractères")};
        QTest::newRow("one long word cut inside")
            << QStringLiteral("y").repeated(130) << QString()
            << QStringLiteral("y").repeated(99) + QStringLiteral("…") << QString()
            << QStringList{QStringLiteral("titre coupé à 100 caractères")};
        // Characters outside code page 1252 are replaced by a base letter, by "?", or by expanding
        // a ligature. Each replacement is reported with its field. The emoji, though it takes two
        // UTF-16 units, becomes a single "?".
        QTest::newRow("letter with a caron")
            << QStringLiteral("Gâteau de Dvořák") << QString() << QStringLiteral("Gâteau de Dvorák")
            << QString() << QStringList{QStringLiteral("titre : « ř » remplacé par « r »")};
        QTest::newRow("letters of other scripts")
            << QStringLiteral("Łosoś wędzony 🐟") << QStringLiteral("4 ﬁlets")
            << QStringLiteral("?osos wedzony ?") << QStringLiteral("4 filets")
            << QStringList{QStringLiteral("titre : « Ł » remplacé par « ? »"),
                   QStringLiteral("titre : « ś » remplacé par « s »"),
                   QStringLiteral("titre : « ę » remplacé par « e »"),
                   QStringLiteral("titre : « 🐟 » remplacé par « ? »"),
                   QStringLiteral("personnes : « ﬁ » remplacé par « fi »")};
        // The yield keeps words up to "voisins" (47 characters), and the ellipsis makes 48. Adding
        // " affamés" would pass 50.
        QTest::newRow("yield over its column")
            << QStringLiteral("Crêpes")
            << QStringLiteral("pour une grande tablée de cousins et "
                              "de voisins affamés le dimanche")
            << QStringLiteral("Crêpes")
            << QStringLiteral("pour une grande tablée de cousins et de voisins…")
            << QStringList{QStringLiteral("personnes coupé à 50 caractères")};
        // Œ, guillemets, the en dash and € all exist in code page 1252, so they are kept and no
        // reason is reported.
        QTest::newRow("characters the code page has")
            << QStringLiteral("Œufs « mimosa » – 5 €") << QString()
            << QStringLiteral("Œufs « mimosa » – 5 €") << QString() << QStringList();
    }

    void shortTextsAreFittedAndTheChangeReported()
    {
        QFETCH(QString, title);
        QFETCH(QString, yield);
        QFETCH(QStringList, reasons);
        Recipe made = recipe(title, {}, rowFamily());
        made.yield = yield;
        const ImportLine line = importedOne(*m_sharedBook, made);
        QCOMPARE(line.kind, ImportLine::Kind::Imported);
        QTEST(line.title, "storedTitle");
        // Every expected reason must appear in the line's reason text. The next check requires an
        // empty reason exactly when none are expected.
        for (const QString &reason : reasons)
            QVERIFY2(line.reason.contains(reason), qPrintable(line.reason));
        QCOMPARE(line.reason.isEmpty(), reasons.isEmpty());
        const QList<BookRow> rows = bookRows(*m_sharedBook, rowFamily());
        QCOMPARE(rows.size(), 1);
        QTEST(rows[0].title, "storedTitle");
        QTEST(rows[0].persons, "storedPersons");
    }

    void aRecipeWithoutTitleIsRefused_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral(" \t\n ");
    }

    void aRecipeWithoutTitleIsRefused()
    {
        QFETCH(QString, title);
        Recipe untitled = recipe(title);
        // ImportLine::where joins the origin's file and the number 120 as "menus.mmf:120".
        untitled.origin = {QStringLiteral("menus.mmf"), {}, 120};
        ScratchDatabase book;
        const ImportLine line = importedOne(book, untitled);
        QCOMPARE(line.kind, ImportLine::Kind::Refused);
        QCOMPARE(line.where, QStringLiteral("menus.mmf:120"));
        QVERIFY(!line.reason.isEmpty());
        // A refused recipe leaves no row behind, and no family either.
        QCOMPARE(bookRows(book).size(), 0);
        QCOMPARE(familyNames(book), QStringList());
    }

    void textsAreReadBackByTheProgramsRtfReader()
    {
        Recipe tart = recipe(QStringLiteral("Tarte"));
        // The blank "  " line does not show up in what is read back. Braces and a backslash must
        // survive RTF escaping. Characters outside code page 1252 are expected back intact here,
        // unlike in the short fields.
        tart.ingredients = {
            {{},
                {QStringLiteral("200 g de farine"), QStringLiteral("  "),
                    QStringLiteral("1 c. à s. de sucre {roux} \\ vanillé")}},
            {QStringLiteral("Garniture"),
                {QStringLiteral("3 pommes Reinette"), QStringLiteral("œuf,\tbeurre, ř, 🍎")}},
        };
        // In the preparation blob, a titled section shows up as an underlined heading before its
        // lines, and an untitled one adds no heading.
        tart.instructions = {
            {QStringLiteral("Pâte"),
                {QStringLiteral("Sabler la farine."), QStringLiteral("Étaler.")}},
            {{}, {QStringLiteral("Cuire 30 min à 180 °C.")}},
        };
        // The description, notes, author and source are expected after the instructions as italic
        // paragraphs. The blank line splits the description into two paragraphs, and the author
        // and source are prefixed with "Auteur : " and "Source : ".
        tart.description = QStringLiteral("Une tarte de grand-mère.\n\nToute simple.");
        tart.notes = QStringLiteral("Se garde deux jours.");
        tart.author = QStringLiteral("Jeanne Dupré");
        tart.source = QStringLiteral("https://exemple.fr/tarte?a=1&b={2}");
        ScratchDatabase book;
        importedOne(book, tart);
        const QList<BookRow> rows = bookRows(book);
        QCOMPARE(rows.size(), 1);

        // Prefixes "_" for underline and "/" for italic, so format and text are compared in a
        // single list.
        const auto texts = [](const QList<Paragraph> &paragraphs) {
            QStringList all;
            for (const Paragraph &paragraph : paragraphs) {
                all.append((paragraph.underline ? QStringLiteral("_") : QString())
                    + (paragraph.italic ? QStringLiteral("/") : QString()) + paragraph.text);
            }
            return all;
        };
        QCOMPARE(texts(paragraphsOf(rows[0].ingredients)),
            (QStringList{QStringLiteral("200 g de farine"),
                QStringLiteral("1 c. à s. de sucre {roux} \\ vanillé"),
                QStringLiteral("_Garniture"), QStringLiteral("3 pommes Reinette"),
                QStringLiteral("œuf,\tbeurre, ř, 🍎")}));
        QCOMPARE(texts(paragraphsOf(rows[0].preparation)),
            (QStringList{QStringLiteral("_Pâte"), QStringLiteral("Sabler la farine."),
                QStringLiteral("Étaler."), QStringLiteral("Cuire 30 min à 180 °C."),
                QStringLiteral("/Une tarte de grand-mère."), QStringLiteral("/Toute simple."),
                QStringLiteral("/Se garde deux jours."), QStringLiteral("/Auteur : Jeanne Dupré"),
                QStringLiteral("/Source : https://exemple.fr/tarte?a=1&b={2}")}));
    }

    void aRecipeWithoutIngredientsHasNoIngredientText()
    {
        // A section with no lines and cleared instructions leave both RTF columns NULL, which
        // reads back as empty.
        Recipe bare = recipe(QStringLiteral("Eau chaude"), {});
        bare.instructions.clear();
        ScratchDatabase book;
        QCOMPARE(importedOne(book, bare).kind, ImportLine::Kind::Imported);
        const QList<BookRow> rows = bookRows(book);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].ingredients, QByteArray());
        QCOMPARE(rows[0].preparation, QByteArray());
    }

    // "same" means stored byte for byte, "jpeg" means re-encoded as a JPEG of the same 24 x 16
    // size, and "none" means dropped with a reason. In every case the recipe itself is still
    // imported.
    void picturesAreKeptAsJpeg_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kept"); // "same", "jpeg" or "none"
        QTest::addColumn<QString>("reason");

        QTest::newRow("JPEG") << jpegOf(24, 16) << QStringLiteral("same") << QString();
        QTest::newRow("PNG") << written(gradient(24, 16), "PNG") << QStringLiteral("jpeg")
                             << QString();
        QTest::newRow("WebP") << written(gradient(24, 16), "WEBP") << QStringLiteral("jpeg")
                              << QString();
        QTest::newRow("GIF") << gifOf24By16() << QStringLiteral("jpeg") << QString();
        QImage seeThrough(24, 16, QImage::Format_ARGB32);
        seeThrough.fill(Qt::transparent);
        QTest::newRow("PNG with transparency")
            << written(seeThrough, "PNG") << QStringLiteral("jpeg") << QString();
        QTest::newRow("bitmap") << bitmapOf(24, 16) << QStringLiteral("none")
                                << QStringLiteral("format");
        QTest::newRow("garbage") << QByteArray("not a picture at all") << QStringLiteral("none")
                                 << QStringLiteral("format");
        // Only the JPEG start marker and part of a segment header. It is expected to fail as an
        // unreadable JPEG rather than as an unknown format.
        QTest::newRow("JPEG cut after its start") << QByteArray("\xFF\xD8\xFF\xE0\x00",
            5) << QStringLiteral("none") << QStringLiteral("JPEG illisible");
        // Refused as too large from the header alone; the file holds no pixel data at all.
        QTest::newRow("PNG announcing 60000 x 60000 points") << pngHeaderOnly(
            60000, 60000) << QStringLiteral("none") << QStringLiteral("trop grande");
    }

    void picturesAreKeptAsJpeg()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kept);
        QFETCH(QString, reason);
        Recipe pictured = recipe(QStringLiteral("Photo"), {}, rowFamily());
        pictured.picture = bytes;
        const ImportLine line = importedOne(*m_sharedBook, pictured);
        QCOMPARE(line.kind, ImportLine::Kind::Imported);
        if (reason.isEmpty())
            QCOMPARE(line.reason, QString());
        else
            QVERIFY2(line.reason.contains(reason), qPrintable(line.reason));

        const QByteArray image = bookRows(*m_sharedBook, rowFamily()).value(0).image;
        if (kept == u"same") {
            QCOMPARE(image, bytes);
        } else if (kept == u"jpeg") {
            QImage decoded;
            // decodeJpeg's result is empty when decoding succeeds, hence the negation.
            QVERIFY(!picture::decodeJpeg(image, decoded));
            QCOMPARE(decoded.size(), QSize(24, 16));
        } else {
            QCOMPARE(image, QByteArray());
        }
    }

    void aPngTurnsIntoAJpegOfTheSamePicture()
    {
        Recipe pictured = recipe(QStringLiteral("Photo"));
        // The left 12 columns are transparent and the right 12 are red.
        QImage half(24, 16, QImage::Format_ARGB32);
        half.fill(QColor(200, 30, 30));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 12; ++x)
                half.setPixelColor(x, y, Qt::transparent);
        }
        pictured.picture = written(half, "PNG");
        ScratchDatabase book;
        importedOne(book, pictured);
        QImage decoded;
        QVERIFY(!picture::decodeJpeg(bookRows(book).value(0).image, decoded));
        // What was see-through stands on white; the rest keeps its colour, give or take JPEG.
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24
                && qAbs(a.blue() - b.blue()) < 24;
        };
        // The sample points sit away from the edge at x = 12, where JPEG blurring mixes the two
        // halves. The tolerance is 24 per channel.
        QVERIFY(near(decoded.pixelColor(2, 8), Qt::white));
        QVERIFY(near(decoded.pixelColor(21, 8), QColor(200, 30, 30)));
    }

    void aRecipeAlreadyInItsFamilyIsSkipped()
    {
        const Recipe tart = recipe(QStringLiteral("Tarte"), {QStringLiteral("3 pommes")});
        // Differs only in spacing, so the match must trim and collapse whitespace in the title and
        // ingredients.
        Recipe spacedOut = tart;
        spacedOut.title = QStringLiteral("  Tarte ");
        spacedOut.ingredients = {{{}, {QStringLiteral(" 3   pommes ")}}};
        const Recipe otherIngredients = recipe(
            QStringLiteral("Tarte"), {QStringLiteral("3 poires")});
        const Recipe otherFamily = recipe(
            QStringLiteral("Tarte"), {QStringLiteral("3 pommes")}, QStringLiteral("Goûters"));

        ScratchDatabase book;
        // The second recipe is skipped inside the same uncommitted writer, so the check also sees
        // recipes added earlier in the same import. A different ingredient or a different family
        // is enough to import.
        const QList<ImportLine> first = imported(
            book, {tart, spacedOut, otherIngredients, otherFamily});
        QCOMPARE(first[0].kind, ImportLine::Kind::Imported);
        QCOMPARE(first[1].kind, ImportLine::Kind::Skipped);
        QCOMPARE(first[1].reason, QStringLiteral("déjà présente"));
        QCOMPARE(first[1].family, QStringLiteral("Desserts"));
        QCOMPARE(first[2].kind, ImportLine::Kind::Imported);
        QCOMPARE(first[3].kind, ImportLine::Kind::Imported);

        // The same file a second time adds nothing.
        const QList<ImportLine> second = imported(book, {tart, otherIngredients, otherFamily});
        for (const ImportLine &line : second)
            QCOMPARE(line.kind, ImportLine::Kind::Skipped);
        QCOMPARE(bookRows(book).size(), 3);
    }

    void aRecipeTheBookHadIsSkippedWhateverItsRtf()
    {
        // Typed in the program: other fonts, a bold word, and code page escapes.
        ScratchDatabase book;
        const double dessertsKey = addFamily(book, QStringLiteral("Desserts"));
        {
            auto attachment = book.attach();
            auto transaction = fb::Transaction::start(attachment);
            auto insert = fb::Statement::prepare(attachment, transaction,
                QStringLiteral(
                    "INSERT INTO RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, "
                    "INGREDIENTS) VALUES (GEN_ID(GEN_RECETTES, 1), :IDFAMILLE, 'Crème brûlée', "
                    ":INGREDIENTS)"));
            // Raw RTF the writer never produced: a font table, a bold group, escaped characters
            // and a double space.
            const QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                 "{\\b 4} jaunes d'\\'9cufs\\par 50 cl de  cr\\'e8me\\par}");
            // The family key is bound as a double, the type addFamily returns.
            insert.parameters().setDouble(0, dessertsKey);
            insert.parameters().setBlobId(1, fb::Blob::write(attachment, transaction, rtf));
            insert.execute(transaction);
            transaction.commit();
        }
        // The category is in lowercase but matches "Desserts". Ingredients are matched on the text
        // inside the stored RTF, not on its bytes.
        const Recipe same = recipe(QStringLiteral("Crème brûlée"),
            {QStringLiteral("4 jaunes d'œufs"), QStringLiteral("50 cl de crème")},
            QStringLiteral("desserts"));
        const Recipe other = recipe(QStringLiteral("Crème brûlée"),
            {QStringLiteral("4 jaunes d'œufs"), QStringLiteral("25 cl de crème")},
            QStringLiteral("desserts"));
        const QList<ImportLine> lines = imported(book, {same, other});
        QCOMPARE(lines[0].kind, ImportLine::Kind::Skipped);
        QCOMPARE(lines[1].kind, ImportLine::Kind::Imported);
        QCOMPARE(lines[1].family, QStringLiteral("Desserts"));

        // Chosen as the one family of an import, it is looked in the same way.
        ImportTarget desserts{
            ImportTarget::Kind::OneFamily, dessertsKey, QStringLiteral("Desserts")};
        Recipe uncategorised = same;
        uncategorised.categories.clear();
        QCOMPARE(
            imported(book, {uncategorised}, desserts).value(0).kind, ImportLine::Kind::Skipped);
        QCOMPARE(bookRows(book).size(), 2);
    }

    void familiesAreMatchedIgnoringCaseOrCreated()
    {
        ScratchDatabase book;
        addFamily(book, QStringLiteral("Entrées"));
        // Category matching trims spaces and ignores case, accented letters included. "Desserts"
        // is created once and then reused for "desserts". An empty category goes to "Recettes
        // importées", which is created on demand.
        const QList<ImportLine> lines = imported(book,
            {recipe(QStringLiteral("Salade"), {}, QStringLiteral("  ENTRÉES ")),
                recipe(QStringLiteral("Tarte"), {}, QStringLiteral("Desserts")),
                recipe(QStringLiteral("Flan"), {}, QStringLiteral("desserts")),
                recipe(QStringLiteral("Pain"), {}, QString())});
        QCOMPARE(lines[0].family, QStringLiteral("Entrées"));
        QCOMPARE(lines[1].family, QStringLiteral("Desserts"));
        QCOMPARE(lines[2].family, QStringLiteral("Desserts"));
        QCOMPARE(lines[3].family, QStringLiteral("Recettes importées"));
        // Only the two families the import needed are added after the existing one, in the order
        // first met.
        QCOMPARE(familyNames(book),
            (QStringList{QStringLiteral("Entrées"), QStringLiteral("Desserts"),
                QStringLiteral("Recettes importées")}));
        const QList<BookRow> rows = bookRows(book);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].family, QStringLiteral("Entrées"));
        QCOMPARE(rows[2].family, QStringLiteral("Desserts"));
    }

    void oneFamilyTakesEveryRecipe()
    {
        ScratchDatabase book;
        // Every recipe goes to this family whatever its categories, and no other family is
        // created.
        const ImportTarget notebook{ImportTarget::Kind::OneFamily,
            addFamily(book, QStringLiteral("Du carnet")), QStringLiteral("Du carnet")};
        const QList<ImportLine> lines = imported(book,
            {recipe(QStringLiteral("Salade"), {}, QStringLiteral("Entrées")),
                recipe(QStringLiteral("Pain"), {}, QString())},
            notebook);
        QCOMPARE(lines[0].family, QStringLiteral("Du carnet"));
        QCOMPARE(lines[1].family, QStringLiteral("Du carnet"));
        QCOMPARE(familyNames(book), QStringList{QStringLiteral("Du carnet")});

        // Key 99 names no family in this book, so the writer's constructor is expected to throw
        // fb::Error.
        const ImportTarget gone{ImportTarget::Kind::OneFamily, 99, QStringLiteral("Disparue")};
        QVERIFY_THROWS_EXCEPTION(fb::Error, RecipeBookWriter(book.path(), gone));
    }

    void storedValuesComeBackVerbatim()
    {
        // When stored is set, the test expects its fields to take the place of the recipe's: the
        // family, the verbatim RTF, and untrimmed texts. The title and picture bytes are also kept
        // unchanged, with no format check. Quality and difficulty come from stored rather than
        // from stars, and the recipe's dates are kept.
        Recipe exported;
        exported.title = QStringLiteral("  Bœuf   mode ");
        exported.categories = {QStringLiteral("Not the family")};
        exported.yield = QStringLiteral("ignored");
        exported.ingredients = {{{}, {QStringLiteral("ignored too")}}};
        exported.picture = QByteArray("any bytes the book held", 23);
        exported.created = QDate(2004, 6, 1);
        exported.modified = QDate(2010, 2, 28);
        exported.stars = 5;
        exchange::StoredRecipe stored;
        stored.family = QStringLiteral("Plats mijotés");
        stored.ingredientsRtf = QByteArray("{\\rtf1\\ansi 1 kg de b\\'9cuf\\par}");
        stored.preparationRtf = QByteArray("{\\rtf1 {\\i Mijoter} 3 h.\\par}");
        stored.calories = QStringLiteral(" 500 ");
        stored.preparationTime = QStringLiteral("20 mn");
        stored.cookingTime = QStringLiteral("3 heures");
        stored.accompaniment = QStringLiteral("Carottes");
        stored.persons = QStringLiteral("6");
        stored.quality = 4;
        stored.difficulty = 5;
        exported.stored = stored;

        ScratchDatabase book;
        const ImportLine line = importedOne(book, exported);
        QCOMPARE(line.kind, ImportLine::Kind::Imported);
        QCOMPARE(line.family, QStringLiteral("Plats mijotés"));
        const QList<BookRow> rows = bookRows(book);
        QCOMPARE(rows.size(), 1);
        const BookRow &row = rows[0];
        QCOMPARE(row.family, QStringLiteral("Plats mijotés"));
        QCOMPARE(row.title, QStringLiteral("  Bœuf   mode "));
        QCOMPARE(row.ingredients, stored.ingredientsRtf);
        QCOMPARE(row.preparation, stored.preparationRtf);
        QCOMPARE(row.image, exported.picture);
        QCOMPARE(row.calories, QStringLiteral(" 500 "));
        QCOMPARE(row.preparationTime, QStringLiteral("20 mn"));
        QCOMPARE(row.cookingTime, QStringLiteral("3 heures"));
        QCOMPARE(row.accompaniment, QStringLiteral("Carottes"));
        QCOMPARE(row.persons, QStringLiteral("6"));
        QCOMPARE(row.quality, 4);
        QCOMPARE(row.difficulty, 5);
        QCOMPARE(row.created, QDate(2004, 6, 1));
        QCOMPARE(row.modified, QDate(2010, 2, 28));

        // Read back a second time, the same recipe is already there.
        QCOMPARE(importedOne(book, exported).kind, ImportLine::Kind::Skipped);
    }

    void droppedUncommittedLeavesTheBookAsItWas()
    {
        ScratchDatabase book;
        addFamily(book, QStringLiteral("Soupes"));
        {
            // The writer is destroyed without commit, so neither recipe nor the new "Desserts"
            // family stays. The family added before the import is untouched.
            RecipeBookWriter writer(book.path(), {});
            QCOMPARE(writer.add(recipe(QStringLiteral("Tarte"))).kind, ImportLine::Kind::Imported);
            QCOMPARE(
                writer.add(recipe(QStringLiteral("Velouté"), {}, QStringLiteral("Soupes"))).kind,
                ImportLine::Kind::Imported);
        }
        QCOMPARE(familyNames(book), QStringList{QStringLiteral("Soupes")});
        QCOMPARE(bookRows(book).size(), 0);
    }

    void committedRecipesShowToAnotherConnection()
    {
        ScratchDatabase book;
        RecipeBookWriter writer(book.path(), {});
        writer.add(recipe(QStringLiteral("Tarte")));
        writer.add(recipe(QStringLiteral("Clafoutis")));
        // Before commit, another connection counts no rows.
        QCOMPARE(book.countRows(QStringLiteral("SELECT 1 FROM RECETTES")), 0);
        writer.commit();
        QCOMPARE(book.countRows(QStringLiteral("SELECT 1 FROM RECETTES")), 2);
        QCOMPARE(book.countRows(QStringLiteral("SELECT 1 FROM FAMILLE")), 1);
        // Once committed, the writer takes no more recipes and throws fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, writer.add(recipe(QStringLiteral("Flan"))));

        // The keys came from the book's generators: the program's next recipe and family take
        // the values after them.
        auto attachment = book.attach();
        auto transaction = fb::Transaction::start(attachment);
        fb::Statement::prepare(attachment, transaction,
            QStringLiteral("INSERT INTO FAMILLE (IDFAMILLE, FAMILLE) VALUES "
                           "(GEN_ID(GEN_FAMILLE, 1), 'Entrées')"))
            .execute(transaction);
        // MIN(IDFAMILLE) picks the writer's family. A count of 3 shows that this insert, which
        // draws its keys from the generators, went through alongside the writer's two.
        fb::Statement::prepare(attachment, transaction,
            QStringLiteral("INSERT INTO RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) SELECT "
                           "GEN_ID(GEN_RECETTES, 1), MIN(IDFAMILLE), 'Flan' FROM FAMILLE"))
            .execute(transaction);
        transaction.commit();
        QCOMPARE(book.countRows(QStringLiteral("SELECT 1 FROM RECETTES")), 3);
    }
};

// Generates main and runs the private slots in declaration order. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecipeBookWriter)
#include "tst_recipebookwriter.moc"
