/*
 * Measures the search on the benchmark's book through one attachment and one transaction for the
 * whole run. It first builds the index into a temporary folder and reports the time in seconds. It
 * then opens a RecipeSearch on that folder and takes the median time of fixed queries, each
 * required to fill a page of 20 results. Next it times each prefix of a typed word. Last it times
 * bringing the index in line after single inserts, made in the same transaction, that are rolled
 * back at the end.
 */
#include "SearchBench.h"

#include "BenchRecipeBook.h"
#include "RecipeDatabase.h"
#include "Scoreboard.h"

#include "codepage/Cp1252.h"
#include "firebird/Attachment.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "search/BookRecipes.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"
#include "search/RecipeSearch.h"

#include <QTemporaryDir>

namespace {

const QString millisecondsUnit = QStringLiteral("ms");
// Each figure from medianMilliseconds is the median of 15 runs. Each query must return exactly 20
// results.
constexpr int repetitions = 15;
constexpr int shown = 20;

} // namespace

SearchBench::SearchBench(const QString &databasePath, Scoreboard &scoreboard)
    : m_databasePath(databasePath)
    , m_scoreboard(scoreboard)
{
}

void SearchBench::run()
{
    // The folder and the index in it are deleted when indexParent goes out of scope at the end of
    // run().
    QTemporaryDir indexParent;
    check(indexParent.isValid(), "a temporary folder for the index");
    const QString indexFolder = indexParent.filePath(QStringLiteral("RECETTES.GDB.index"));
    fb::Attachment attachment = fb::Attachment::open(m_databasePath, RecipeDatabase::owner());
    fb::Transaction transaction = fb::Transaction::start(attachment);
    search::BookRecipes book(attachment, transaction);

    const double built = millisecondsOf([&] {
        // The writer is made and destroyed inside the timed lambda, so opening and closing the
        // index are part of the figure.
        search::IndexWriter index(indexFolder);
        const qsizetype indexed = search::IndexSync(book, index).bringInLine();
        check(indexed == BenchRecipeBook::recipeCount, "every recipe indexed");
    });
    m_scoreboard.report(QStringLiteral("search, index made from nothing"), built / 1000,
        QStringLiteral("s"), Target::below(60, QStringLiteral("s")));

    search::RecipeSearch searching(indexFolder);
    auto timeQuery = [&](const QString &query) {
        // The check runs inside the timed work, so each repetition also proves the query filled a
        // whole page.
        return medianMilliseconds(repetitions, [&] {
            check(int(searching.find(query, std::nullopt, shown, book).size()) == shown,
                "a full page of results");
        });
    };
    m_scoreboard.report(QStringLiteral("search, one word, 20 results with extracts"),
        timeQuery(QStringLiteral("poireaux")), millisecondsUnit,
        Target::below(30, millisecondsUnit));
    m_scoreboard.report(QStringLiteral("search, three words, 20 results with extracts"),
        timeQuery(QStringLiteral("poireaux crème gratin")), millisecondsUnit,
        Target::below(30, millisecondsUnit));

    // The first keystroke: one letter, which stands for the most frequent words it begins.
    m_scoreboard.report(QStringLiteral("search, one letter typed, 20 results with extracts"),
        timeQuery(QStringLiteral("c")), millisecondsUnit, Target::below(30, millisecondsUnit));

    // Each keystroke of "poireaux" after "gratin ": the last word is a prefix until it is whole.
    QList<double> keystrokes;
    const QString typed = QStringLiteral("gratin poireaux");
    // Length 8 is "gratin p", the first letter of the second word. Length 15 is the whole query,
    // so eight prefixes are timed, each once, with no check on the result count.
    for (qsizetype length = 8; length <= typed.size(); ++length)
        keystrokes.append(
            millisecondsOf([&] { searching.find(typed.left(length), std::nullopt, shown, book); }));
    m_scoreboard.report(QStringLiteral("search, each keystroke of a word typed (median)"),
        median(keystrokes), millisecondsUnit, Target::below(30, millisecondsUnit));
    m_scoreboard.report(QStringLiteral("search, each keystroke of a word typed (slowest)"),
        *std::max_element(keystrokes.begin(), keystrokes.end()), millisecondsUnit);

    // A recipe posted through the transaction, indexed as the management window indexes it:
    // the index opened, the recipe read back, indexed and committed.
    fb::Statement insert = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, INGREDIENTS)"
                       " values (?, 1, ?, ?)"));
    // Each setUp increments the key before the insert, so the posted keys start at recipeCount + 1
    // and are new for every repetition.
    double key = BenchRecipeBook::recipeCount;
    const double posted = medianMilliseconds(
        repetitions,
        [&] {
            // Only the timed part opens the writer and indexes the one recipe. The insert runs in
            // setUp, outside the figure.
            search::IndexWriter index(indexFolder, search::IndexWriter::Versions::NotNeeded);
            search::IndexSync(book, index).bringRecipeInLine(key);
        },
        [&] {
            ++key;
            insert.parameters().setDouble(0, key);
            // Its key in its title: a word no other recipe has.
            insert.parameters().setText(1,
                codepage::Cp1252::encode(QStringLiteral("Tourte aux cèpes %1").arg(key)).value());
            // The ingredients blob is written through the same transaction, so the insert can
            // point at it before anything is committed.
            insert.parameters().setBlobId(2,
                fb::Blob::write(attachment, transaction,
                    "{\\rtf1\\ansi 500 g de c\\'e8pes\\par 2 p\\'e2tes feuillet\\'e9es\\par}"));
            insert.execute(transaction);
        });
    m_scoreboard.report(QStringLiteral("search, index in line after one post"), posted,
        millisecondsUnit, Target::below(50, millisecondsUnit));
    // The search was opened before the posts, so it is reopened to see what the index writers
    // committed.
    searching.reopen(); // what the posts committed
    // The last key is in the last recipe's title, so searching for that number should find that
    // one recipe alone.
    const auto lastPosted = searching.find(QString::number(key), std::nullopt, shown, book);
    // The counts and first title are printed before the check throws, to show what the search
    // found instead.
    if (lastPosted.size() != 1 || lastPosted.front().key != key)
        m_scoreboard.note(QStringLiteral("looking for %1 found %2 recipes, the first %3")
                              .arg(QString::number(key))
                              .arg(lastPosted.size())
                              .arg(lastPosted.empty() ? QString() : lastPosted.front().title));
    check(lastPosted.size() == 1 && lastPosted.front().key == key, "the posted recipe found");
    // Undoes every inserted recipe and blob in the book. The index entries stay, but only in the
    // temporary folder.
    transaction.rollback();
}
