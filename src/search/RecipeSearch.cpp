#include "RecipeSearch.h"

#include "BookRecipes.h"
#include "RecipeDocument.h"
#include "RecipeQuery.h"
#include "Terms.h"

namespace search {

namespace {

// Recipes asked of the index beyond those shown, for the stale ones passed over.
constexpr int spareResults = 10;

QList<ExtractPiece> extractOf(
    const RecipeText &recipe, const RecipeQuery &query, FrenchStemmer &stemmer)
{
    for (const QString *text : {&recipe.ingredients, &recipe.preparation, &recipe.accompaniment}) {
        QList<ExtractPiece> extract = Extract::around(*text, query, stemmer);
        if (!extract.isEmpty())
            return extract;
    }
    if (QList<ExtractPiece> extract = Extract::around(recipe.title, query, stemmer);
        !extract.isEmpty() && recipe.ingredients.trimmed().isEmpty())
        return extract;
    return Extract::beginning(recipe.ingredients);
}

} // namespace

struct RecipeSearch::Index
{
    std::optional<Xapian::Database> database;
    FrenchStemmer stemmer;
};

RecipeSearch::RecipeSearch(const QString &indexFolder)
    : m_folder(indexFolder)
    , m_index(std::make_unique<Index>())
{
}

RecipeSearch::~RecipeSearch() = default;

bool RecipeSearch::open()
{
    if (m_index->database)
        return true;
    try {
        m_index->database.emplace(m_folder.toStdString());
        return true;
    } catch (const Xapian::Error &) {
        return false; // not made yet, or being made anew: nothing to find for now
    }
}

void RecipeSearch::reopen()
{
    try {
        if (m_index->database)
            m_index->database->reopen();
    } catch (const Xapian::Error &) {
        m_index->database.reset(); // the folder was made anew: opened again at the next search
    }
}

std::vector<FoundRecipe> RecipeSearch::find(
    QStringView typed, std::optional<double> family, int count, BookRecipes &book)
{
    const RecipeQuery parsed(typed, m_index->stemmer);
    if (parsed.isEmpty() || count <= 0 || !open())
        return {};
    // A writer that committed many times since the reader opened makes it read a revision that
    // is gone: it is opened on the newest one and asked again.
    for (int attempt = 0;; ++attempt) {
        try {
            return run(parsed, family, count, book);
        } catch (const Xapian::DatabaseModifiedError &) {
            if (attempt > 0)
                return {};
            reopen();
        } catch (const Xapian::Error &) {
            m_index->database.reset(); // damaged under us: opened again at the next search
            return {};
        }
    }
}

std::vector<FoundRecipe> RecipeSearch::run(
    const RecipeQuery &parsed, std::optional<double> family, int count, BookRecipes &book)
{
    Xapian::Query query = parsed.query();
    if (family)
        query = Xapian::Query(
            Xapian::Query::OP_FILTER, query, Xapian::Query(Terms::familyTerm(*family)));
    Xapian::Enquire enquire(*m_index->database);
    enquire.set_query(query);
    std::vector<FoundRecipe> found;
    Xapian::doccount first = 0;
    const auto page = Xapian::doccount(count + spareResults);
    while (int(found.size()) < count) {
        const Xapian::MSet results = enquire.get_mset(
            first, page, 0, nullptr, parsed.phraseCheck());
        for (auto result = results.begin(); result != results.end() && int(found.size()) < count;
             ++result) {
            const auto indexed = RecipeDocument::readKeyAndVersion(
                result.get_document().get_value(RecipeDocument::keyAndVersionSlot));
            if (!indexed)
                continue;
            const std::optional<RecipeText> recipe = book.recipe(indexed->key);
            if (!recipe || recipe->version != indexed->version) {
                m_stale.push_back(indexed->key);
                continue; // changed or deleted since it was indexed
            }
            found.push_back({recipe->key, recipe->family, recipe->familyName, recipe->title,
                extractOf(*recipe, parsed, m_index->stemmer)});
        }
        if (results.size() < page)
            break;
        first += page;
    }
    return found;
}

} // namespace search
