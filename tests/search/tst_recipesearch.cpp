/*
 * Tests the recipe search end to end on a fresh small book. A Searcher opens its own connection
 * and transaction and wraps them in BookRecipes; it then either brings the index beside the book
 * in line through IndexSync and an IndexWriter, or queries that index through RecipeSearch.
 * initTestCase builds one shared book and searcher and must create the index, since the
 * data-driven query tests only read it. Tests that change the book or harm the index make their
 * own SmallBook and Searcher and leave the shared one untouched. After the book changes,
 * startReading must be called before searching, so the search reads what was committed.
 */
#include "IndexOfAnotherFormat.h"
#include "SmallBook.h"

#include "RecipeDatabase.h"
#include "firebird/Statement.h"

#include "firebird/Transaction.h"
#include "search/BookRecipes.h"
#include "search/IndexError.h"
#include "search/IndexLocation.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"
#include "search/RecipeSearch.h"
#include "search/RecipesReadAhead.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using Keys = QList<double>;

// Registers the list type with Qt's meta-type system, so values of it can be held in a QVariant.
Q_DECLARE_METATYPE(QList<search::ExtractPiece>)

namespace {

/// The book read through a connection of its own, as the program reads it, and the index
/// beside it.
class Searcher
{
public:
    // Members are built in declaration order, so the attachment is open before startReading builds
    // a transaction and a book reader on it.
    explicit Searcher(const QString &bookPath)
        : m_attachment(fb::Attachment::open(bookPath, RecipeDatabase::owner()))
        , m_indexFolder(search::IndexLocation::besideBook(bookPath))
    {
        startReading();
    }

    QString indexFolder() const { return m_indexFolder; }

    /// Reads the book anew, as after a commit: what other programs committed is seen.
    void startReading()
    {
        // The reader built on the old transaction is dropped before that transaction ends, so it
        // never outlives it.
        m_book.reset();
        // On the first call the transaction is default-built and not active, so there is nothing
        // to end. The searcher only reads, so the old transaction is rolled back rather than
        // committed.
        if (m_transaction.isActive())
            m_transaction.rollback();
        m_transaction = fb::Transaction::start(m_attachment);
        m_book = std::make_unique<search::BookRecipes>(m_attachment, m_transaction);
    }

    // The writer lives only for this call and is released on return. While one is held, another
    // searcher's bringInLine throws IndexLocked, as secondProgramReads shows. The returned Opening
    // says whether the index was created, opened or rebuilt.
    search::IndexWriter::Opening bringInLine()
    {
        search::IndexWriter index(m_indexFolder);
        search::IndexSync(*m_book, index).bringInLine();
        return index.opening();
    }

    // A RecipeSearch is opened on each call, so it reads the index as last written. It returns at
    // most 20 recipes and checks them against the book read by the current transaction. An empty
    // family searches every family.
    std::vector<search::FoundRecipe> find(const QString &query, std::optional<double> family = {})
    {
        search::RecipeSearch search(m_indexFolder);
        return search.find(query, family, 20, *m_book);
    }

    // The keys keep the rank order of the results; callers sort them when only the set matters.
    Keys keys(const QString &query, std::optional<double> family = {})
    {
        Keys found;
        for (const search::FoundRecipe &recipe : find(query, family))
            found.append(recipe.key);
        return found;
    }

    search::BookRecipes &book() { return *m_book; }

private:
    fb::Attachment m_attachment;
    fb::Transaction m_transaction;
    std::unique_ptr<search::BookRecipes> m_book;
    QString m_indexFolder;
};

// Takes a copy and sorts it in ascending order, so results can be compared with Keys literals
// whatever their rank.
Keys sorted(Keys keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Marks each matched piece with brackets. For example, the pieces "… lardons 3 carottes 2 "
// (unmatched) and "oignons" (matched) give "… lardons 3 carottes 2 [oignons]".
QString bold(const QList<search::ExtractPiece> &extract)
{
    QString text;
    for (const search::ExtractPiece &piece : extract)
        text += piece.matched ? u'[' + piece.text + u']' : piece.text;
    return text;
}

} // namespace

class TestRecipeSearch : public QObject
{
    Q_OBJECT

private slots:
    // The book is new and has no index beside it, so the first pass must report Created.
    void initTestCase()
    {
        m_book = std::make_unique<SmallBook>();
        m_searcher = std::make_unique<Searcher>(m_book->path());
        QCOMPARE(m_searcher->bringInLine(), search::IndexWriter::Opening::Created);
    }

    // The searcher, which holds a connection to the book, is destroyed before the book it reads.
    void cleanupTestCase()
    {
        m_searcher.reset();
        m_book.reset();
    }

    // Which recipes a query finds, in any order.
    void findsAsACookTypes_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<Keys>("keys");

        QTest::newRow("accent not typed") << u"creme"_s << Keys{2, 3, 5, 6};
        QTest::newRow("accent typed") << u"crème"_s << Keys{2, 3, 5, 6};
        QTest::newRow("capitals") << u"CRÈME"_s << Keys{2, 3, 5, 6};
        QTest::newRow("ligature typed out") << u"boeuf"_s << Keys{1};
        QTest::newRow("ligature") << u"Bœuf"_s << Keys{1};
        QTest::newRow("capital ligature written") << u"oeufs"_s << Keys{3, 4};
        QTest::newRow("plural finds singular") << u"pommes"_s << Keys{5, 6};
        QTest::newRow("singular finds plural") << u"poireau"_s << Keys{2, 6};
        QTest::newRow("infinitive finds imperative") << u"émincer"_s << Keys{1, 6};
        QTest::newRow("imperative finds infinitive") << u"emincez"_s << Keys{1, 6};
        QTest::newRow("word being typed") << u"choc"_s << Keys{4};
        // A single letter is matched as a prefix in titles only: "b" finds the bourguignon, not
        // the recipes whose texts merely hold words in b.
        QTest::newRow("one letter being typed: the titles") << u"b"_s << Keys{1};
        QTest::newRow("one letter after a word") << u"pommes f"_s << Keys{5};
        QTest::newRow("one letter that is also a common word") << u"l"_s << Keys{3, 6};
        // A field name widens a one-letter prefix to that text, so "b" now also finds recipes
        // whose ingredients hold such words.
        QTest::newRow("one letter in the text named") << u"ingrédient:b"_s << Keys{1, 3, 4};
        QTest::newRow("number") << u"200"_s << Keys{1, 3, 4};
        // A trailing space ends the word, so "choc" must then be a whole word, and no recipe has
        // it.
        QTest::newRow("finished word is no prefix") << u"choc "_s << Keys{};
        QTest::newRow("every word must be found") << u"crème lardons"_s << Keys{3};
        QTest::newRow("common words skipped") << u"la crème des lardons"_s << Keys{3};
        QTest::newRow("phrase") << u"\"crème fraîche\""_s << Keys{2, 3};
        // A quoted phrase keeps its word order, so the same two words reversed find nothing.
        QTest::newRow("phrase in another order") << u"\"fraîche crème\""_s << Keys{};
        QTest::newRow("phrase in one word") << u"pomme-de-terre"_s << Keys{6};
        QTest::newRow("phrase across two texts") << u"\"oignons émincez\""_s << Keys{};
        QTest::newRow("phrase in one text") << u"ingrédient:\"crème fraîche\""_s << Keys{2, 3};
        QTest::newRow("phrase not in that text") << u"préparation:\"crème fraîche\""_s << Keys{};
        QTest::newRow("exclusion") << u"crème -lardons"_s << Keys{2, 5, 6};
        QTest::newRow("excluded phrase") << u"crème -\"crème fraîche\""_s << Keys{5, 6};
        QTest::newRow("excluded phrase, its words apart")
            << u"crème -\"fraîche crème\""_s << Keys{2, 3, 5, 6};
        QTest::newRow("title") << u"titre:poireaux"_s << Keys{2};
        QTest::newRow("ingredient") << u"ingrédient:poireau"_s << Keys{2, 6};
        QTest::newRow("ingredients, no accent") << u"ingredients:lardons"_s << Keys{1, 3};
        QTest::newRow("preparation") << u"préparation:crème"_s << Keys{3, 6};
        QTest::newRow("accompaniment") << u"accompagnement:crème"_s << Keys{5};
        QTest::newRow("field being typed") << u"titre:gra"_s << Keys{2};
        // A name that is not a field is taken as part of a word, so no recipe holds it.
        QTest::newRow("unknown field is a word") << u"dessert:chocolat"_s << Keys{};
        QTest::newRow("accompaniment in all fields") << u"salade"_s << Keys{3};
        // An unclosed quote makes no phrase. The query finds what the two words apart find, unlike
        // the reversed phrase in closed quotes.
        QTest::newRow("unmatched quote") << u"\"fraîche crème"_s << Keys{2, 3};
    }

    void findsAsACookTypes()
    {
        QFETCH(QString, query);
        QFETCH(Keys, keys);
        // Sorted, because rank is checked separately in titleWordsRankFirst.
        QCOMPARE(sorted(m_searcher->keys(query)), keys);
    }

    // Nothing is found and nothing fails, whatever is typed.
    void badQueriesFindNothing_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << u"   "_s;
        QTest::newRow("common words only") << u"de la"_s;
        QTest::newRow("lone quote") << u"\""_s;
        QTest::newRow("lone minus") << u"-"_s;
        QTest::newRow("exclusion alone") << u"-lardons"_s;
        QTest::newRow("field alone") << u"titre:"_s;
        // Characters that the query syntax might treat as operators.
        QTest::newRow("signs") << u"*?:()[]&|^~"_s;
        QTest::newRow("control characters") << u"\x01\x02\t\r\n\x7f"_s;
        QTest::newRow("ten thousand characters") << QString(10000, u'a');
        QTest::newRow("ten thousand quotes and minus") << QString(5000, u'"') + QString(5000, u'-');
        // A lone high surrogate, which is not valid UTF-16.
        QTest::newRow("lone surrogate") << QString(QChar(0xd800));
    }

    void badQueriesFindNothing()
    {
        QFETCH(QString, query);
        QVERIFY(m_searcher->keys(query).isEmpty());
    }

    // A word of the title ranks its recipe before one whose texts only mention it.
    void titleWordsRankFirst_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<double>("first");
        QTest::newRow("poireaux") << u"poireaux"_s << 2.0;
        QTest::newRow("tarte") << u"tarte"_s << 4.0;
        QTest::newRow("pommes") << u"pommes"_s << 5.0;
        QTest::newRow("légumes") << u"légumes"_s << 6.0;
    }

    void titleWordsRankFirst()
    {
        QFETCH(QString, query);
        QFETCH(double, first);
        const Keys keys = m_searcher->keys(query);
        QVERIFY(!keys.isEmpty());
        // Only the first key is checked; how the other matches rank is left open.
        QCOMPARE(keys.front(), first);
    }

    void familyFilter_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<Keys>("keys");
        QTest::newRow("desserts") << u"Desserts"_s << Keys{5};
        QTest::newRow("vegetables") << u"Légumes"_s << Keys{2, 6};
        QTest::newRow("none there") << u"Plats"_s << Keys{};
    }

    void familyFilter()
    {
        QFETCH(QString, family);
        QFETCH(Keys, keys);
        // The family name is turned into its key through the book's own connection. "Plats" holds
        // no recipe with "crème", so the filter leaves nothing.
        QCOMPARE(sorted(m_searcher->keys(u"crème"_s, m_book->familyKey(family))), keys);
    }

    void resultsShowTitleFamilyAndExtract()
    {
        const auto found = m_searcher->find(u"oignons"_s);
        QCOMPARE(found.size(), 1u);
        QCOMPARE(found[0].title, u"Bœuf bourguignon"_s);
        QCOMPARE(found[0].familyName, u"Plats"_s);
        // The family is checked both by name and by the key the book gives it.
        QCOMPARE(found[0].family, m_book->familyKey(u"Plats"_s));
        // The first text holding the word, from a few words before it, line ends as spaces.
        QCOMPARE(bold(found[0].extract), u"… lardons 3 carottes 2 [oignons]"_s);
    }

    void extractMarksEveryMatchedWord_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<double>("key");
        QTest::addColumn<QString>("extract");
        QTest::newRow("stems and accents")
            << u"emincez legume"_s << 6.0
            << u"[Émincer] les [légumes], les cuire, mixer avec un peu de crème."_s;
        QTest::newRow("prefix") << u"carot"_s << 6.0
                                << u"2 poireaux 3 [carottes] 1 pomme de terre"_s;
        QTest::newRow("ligature") << u"oeuf"_s << 4.0
                                  << u"… de chocolat noir 3 [œufs] 100 g de beurre"_s;
        // When the query matches only the title, no word is marked and the extract is the start of
        // the ingredients.
        QTest::newRow("title only: the ingredients' beginning")
            << u"titre:quiche"_s << 3.0
            << u"3 Œufs 200 g de lardons 20 cl de crème fraîche 1 pâte brisée"_s;
    }

    void extractMarksEveryMatchedWord()
    {
        QFETCH(QString, query);
        QFETCH(double, key);
        QFETCH(QString, extract);
        // Looks among all the results for the recipe of the row and compares only its extract.
        for (const search::FoundRecipe &found : m_searcher->find(query)) {
            if (found.key == key) {
                QCOMPARE(bold(found.extract), extract);
                return;
            }
        }
        QFAIL("the recipe is not found");
    }

    // Changes made behind the program's back (another program, isql) are found once the index
    // is brought in line; until then the search never offers what the book no longer has.
    void followsTheBook()
    {
        // A book of its own, so the changes below leave the shared book and index as they were.
        SmallBook book;
        Searcher searcher(book.path());
        searcher.bringInLine();

        book.insert({7, u"Plats"_s, u"Hachis parmentier"_s, u"500 g de viande hachée"_s, {}, {}});
        book.remove(1);
        book.moveTo(4, u"Tartes"_s);
        book.setIngredients(5, u"4 poires\n1 gousse de vanille"_s);
        // The book commits each change at once; a new transaction lets the searcher see them,
        // while the index still holds the old state.
        searcher.startReading();

        QVERIFY(searcher.keys(u"parmentier"_s).isEmpty());  // not indexed yet
        QVERIFY(searcher.keys(u"bourguignon"_s).isEmpty()); // stale: checked against the book
        QVERIFY(searcher.keys(u"cannelle"_s).isEmpty());    // changed since indexed

        // The index already exists, so it is opened rather than created.
        QCOMPARE(searcher.bringInLine(), search::IndexWriter::Opening::Opened);
        QCOMPARE(searcher.keys(u"parmentier"_s), Keys{7});
        QCOMPARE(searcher.keys(u"viande"_s), Keys{7});
        QVERIFY(searcher.keys(u"bourguignon"_s).isEmpty());
        // The move to "Tartes" is now in the index, and the family filter follows it.
        QCOMPARE(searcher.keys(u"chocolat"_s, book.familyKey(u"Tartes"_s)), Keys{4});
        QVERIFY(searcher.keys(u"chocolat"_s, book.familyKey(u"Desserts"_s)).isEmpty());
        QCOMPARE(searcher.keys(u"vanille"_s), Keys{5});
        QVERIFY(searcher.keys(u"cannelle"_s).isEmpty());
    }

    // The program's own changes are indexed one at a time, through its own transaction, before
    // they are committed.
    void bringsOneRecipeInLine()
    {
        SmallBook book;
        // The program's side: one connection and one transaction, used both to change the book and
        // to read it for the index.
        fb::Attachment attachment = fb::Attachment::open(book.path(), RecipeDatabase::owner());
        fb::Transaction transaction = fb::Transaction::start(attachment);
        search::BookRecipes recipes(attachment, transaction);
        search::IndexWriter index(search::IndexLocation::besideBook(book.path()));
        search::IndexSync sync(recipes, index);
        sync.bringInLine();

        // These changes stay uncommitted; bringRecipeInLine reads through the same transaction and
        // therefore sees them.
        fb::Statement::prepare(attachment, transaction,
            u"update RECETTES set DESCRIPTION = 'Pommes flambées' where IDRECETTE = 5"_s)
            .execute(transaction);
        fb::Statement::prepare(
            attachment, transaction, u"delete from RECETTES where IDRECETTE = 4"_s)
            .execute(transaction);
        sync.bringRecipeInLine(5);
        sync.bringRecipeInLine(4);

        // The search reads the book through the same transaction, so recipe 4, deleted there, is
        // not offered.
        search::RecipeSearch search(search::IndexLocation::besideBook(book.path()));
        const auto flambees = search.find(u"flambées"_s, {}, 20, recipes);
        QCOMPARE(flambees.size(), 1u);
        QCOMPARE(flambees[0].key, 5.0);
        QVERIFY(search.find(u"chocolat"_s, {}, 20, recipes).empty());
        // Nothing is left to do for the next pass.
        QCOMPARE(sync.bringInLine(), 0);
    }

    // As the management window indexes a recipe it posted: the index opened for that recipe
    // alone, while a search that is open sees it once it reads the index again.
    void postedRecipeIsFoundByAnOpenSearch()
    {
        SmallBook book;
        const QString folder = search::IndexLocation::besideBook(book.path());
        fb::Attachment attachment = fb::Attachment::open(book.path(), RecipeDatabase::owner());
        fb::Transaction transaction = fb::Transaction::start(attachment);
        search::BookRecipes recipes(attachment, transaction);
        {
            // The block ends the writer before the search is opened on the folder.
            search::IndexWriter index(folder);
            search::IndexSync(recipes, index).bringInLine();
        }
        search::RecipeSearch search(folder);
        QCOMPARE(search.find(u"chocolat"_s, {}, 20, recipes).size(), 1u);

        fb::Statement::prepare(attachment, transaction,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (8, 1, 'Tourte 8')"_s)
            .execute(transaction);
        {
            search::IndexWriter index(folder, search::IndexWriter::Versions::NotNeeded);
            search::IndexSync(recipes, index).bringRecipeInLine(8);
        }
        // The search opened before this write still reads the index as it was when opened, until
        // reopen.
        QVERIFY(search.find(u"tourte"_s, {}, 20, recipes).empty()); // not read again yet
        search.reopen();
        // The number in the title is indexed as a word, so "8" finds the new recipe.
        const auto found = search.find(u"8"_s, {}, 20, recipes);
        QCOMPARE(found.size(), 1u);
        QCOMPARE(found[0].title, u"Tourte 8"_s);
    }

    // A pass over many recipes reads the book ahead in a thread of its own: the recipes wanted,
    // each whole, and no more; one stopped before the end lets its reader go.
    void readsTheBookAhead()
    {
        {
            // A read-ahead over all six recipes, destroyed after taking a single one, so it is
            // stopped before its end.
            const std::unordered_set<double> every{1, 2, 3, 4, 5, 6};
            search::RecipesReadAhead stopped(m_searcher->book(), every);
            QVERIFY(stopped.next().has_value());
        }
        const std::unordered_set<double> wanted{2, 5, 6};
        search::RecipesReadAhead reading(m_searcher->book(), wanted);
        Keys keys;
        // next gives recipes until there are none left, then an empty optional.
        while (const std::optional<search::RecipeText> recipe = reading.next()) {
            keys.append(recipe->key);
            if (recipe->key == 5) {
                QCOMPARE(recipe->title, u"Pommes au four"_s);
                QCOMPARE(recipe->familyName, u"Desserts"_s);
                // The RTF ingredients come back as plain text, each paragraph ending with a line
                // break.
                QCOMPARE(recipe->ingredients, u"4 pommes\n1 cuillère de cannelle\n"_s);
                QCOMPARE(recipe->accompaniment, u"Crème anglaise"_s);
            }
        }
        QCOMPARE(sorted(keys), (Keys{2, 5, 6}));
        // Once the read-ahead is done, further calls keep returning nothing.
        QVERIFY(!reading.next().has_value());
    }

    // The index is a cache: deleted, damaged or of another format, it is made again.
    void indexIsMadeAgain_data()
    {
        QTest::addColumn<QString>("harm");
        QTest::addColumn<search::IndexWriter::Opening>("opening");
        QTest::newRow("deleted") << u"delete"_s << search::IndexWriter::Opening::Created;
        QTest::newRow("files emptied")
            << u"empty"_s << search::IndexWriter::Opening::RebuiltDamaged;
        QTest::newRow("files scrambled")
            << u"scramble"_s << search::IndexWriter::Opening::RebuiltDamaged;
        QTest::newRow("another format")
            << u"format"_s << search::IndexWriter::Opening::RebuiltOtherFormat;
    }

    void indexIsMadeAgain()
    {
        QFETCH(QString, harm);
        QFETCH(search::IndexWriter::Opening, opening);
        SmallBook book;
        Searcher searcher(book.path());
        searcher.bringInLine();
        const QString folder = searcher.indexFolder();
        // Each row harms the index in one way: removing its folder, marking it as another format,
        // or emptying or overwriting every file.
        if (harm == u"delete") {
            QVERIFY(QDir(folder).removeRecursively());
        } else if (harm == u"format") {
            markAsAnotherFormat(folder);
        } else {
            for (QDirIterator files(folder, QDir::Files); files.hasNext();) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadWrite));
                const qint64 size = file.size();
                if (harm == u"empty")
                    file.resize(0);
                else
                    file.write(QByteArray(size, '\x5a'));
            }
        }
        // The Opening reported tells which harm was seen, and after it the search must find the
        // same recipes as before.
        QCOMPARE(searcher.bringInLine(), opening);
        QCOMPARE(sorted(searcher.keys(u"crème"_s)), (Keys{2, 3, 5, 6}));
    }

    // A second program on the same book finds the index locked while the first brings it in
    // line: it reads what is there, and searches.
    void secondProgramReads()
    {
        SmallBook book;
        Searcher first(book.path());
        first.bringInLine();
        // Kept alive for the rest of the test, so the index stays held while the second program
        // tries to write.
        search::IndexWriter holding(first.indexFolder());
        Searcher second(book.path());
        // The second searcher cannot write, yet it still searches what the index already holds.
        QVERIFY_THROWS_EXCEPTION(search::IndexLocked, second.bringInLine());
        QCOMPARE(second.keys(u"chocolat"_s), Keys{4});
    }

    // A full disk stops the indexing with its message; what was indexed before is searched.
    void fullDiskKeepsWhatIsIndexed()
    {
        SmallBook book;
        Searcher searcher(book.path());
        searcher.bringInLine();
        QString longText;
        // Twenty thousand lines make the recipe big enough that indexing it exceeds the 64 KiB
        // file limit below.
        for (int line = 0; line < 20000; ++line)
            longText += u"ligne %1 de safran et de muscade\n"_s.arg(line);
        book.insert({7, u"Plats"_s, u"Paella"_s, longText, {}, {}});
        searcher.startReading();
        {
            // The limit applies only inside this block; it is lifted when the block ends.
            FileSizeLimit limit(64 * 1024);
            QVERIFY(limit.isSet());
            QVERIFY_THROWS_EXCEPTION(search::IndexError, searcher.bringInLine());
        }
        // The failed pass left the earlier index readable, without the new recipe.
        QCOMPARE(searcher.keys(u"chocolat"_s), Keys{4});
        QVERIFY(searcher.keys(u"paella"_s).isEmpty());
        // With the limit lifted, the same pass succeeds and the new recipe is found.
        searcher.bringInLine();
        QCOMPARE(searcher.keys(u"paella"_s), Keys{7});
    }

private:
    // Shared by the data-driven tests; set up in initTestCase and released in cleanupTestCase.
    std::unique_ptr<SmallBook> m_book;
    std::unique_ptr<Searcher> m_searcher;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestRecipeSearch)
#include "tst_recipesearch.moc"
