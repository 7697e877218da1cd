#include "IndexSync.h"

#include "BookRecipes.h"
#include "IndexWriter.h"
#include "RecipesReadAhead.h"

#include <vector>

namespace search {

namespace {

// Recipes indexed between two commits: well under a second of work, so that a search meanwhile
// sees the index grow and a stop loses little. Until it commits, the index keeps what it was
// given in maps whose every step grows slower as they grow: measured on 250,000 recipes, steps
// of 2,500 make the whole a fifth faster than steps of 20,000, in less memory.
constexpr qsizetype recipesPerStep = 2500;

// Below this many recipes to index, each is read by its key; above, the whole book is read in
// one pass, which is much faster than as many lookups.
constexpr std::size_t lookupsBeforeOnePass = 2000;

} // namespace

IndexSync::IndexSync(BookRecipes &book, IndexWriter &index)
    : m_book(book)
    , m_index(index)
{
}

bool IndexSync::leftAlone(double key, bool inLine)
{
    if (!m_ownChanges || !m_ownChanges->contains(key))
        return false;
    if (inLine)
        m_ownChanges->erase(key); // the book has what the index has: committed
    return true;
}

qsizetype IndexSync::bringInLine()
{
    const std::unordered_map<double, qint64> inBook = m_book.versions();
    const std::unordered_map<double, qint64> &indexed = m_index.versions();
    std::vector<double> dropped;
    for (const auto &[key, version] : indexed) {
        if (!inBook.contains(key) && !leftAlone(key, false))
            dropped.push_back(key);
    }
    std::unordered_set<double> outdated;
    for (const auto &[key, version] : inBook) {
        const auto found = indexed.find(key);
        const bool inLine = found != indexed.end() && found->second == version;
        if (!leftAlone(key, inLine) && !inLine)
            outdated.insert(key);
    }
    if (m_ownChanges) {
        // Deleted here, and the deletion committed
        std::erase_if(*m_ownChanges,
            [&](double key) { return !inBook.contains(key) && !indexed.contains(key); });
    }

    Progress progress{0, qsizetype(dropped.size() + outdated.size())};
    if (progress.total == 0)
        return 0;
    for (const double key : dropped)
        m_index.remove(key);
    progress.done = qsizetype(dropped.size());

    qsizetype sinceCommit = 0;
    auto commitStep = [&] {
        m_index.commit();
        sinceCommit = 0;
        if (m_report)
            m_report(progress);
    };
    // Indexes one recipe; false when the work is to stop there.
    auto index = [&](RecipeText &&recipe) {
        m_index.put(recipe);
        ++progress.done;
        if (++sinceCommit >= recipesPerStep)
            commitStep();
        return !stopRequested();
    };
    if (outdated.size() < lookupsBeforeOnePass) {
        for (const double key : outdated) {
            if (std::optional<RecipeText> recipe = m_book.recipe(key)) {
                if (!index(*std::move(recipe)))
                    break;
            } else {
                m_index.remove(key); // deleted since its version was read
                ++progress.done;
            }
        }
    } else {
        RecipesReadAhead reading(m_book, outdated);
        while (std::optional<RecipeText> recipe = reading.next()) {
            if (!index(*std::move(recipe)))
                break;
        }
    }
    commitStep();
    return progress.done;
}

void IndexSync::bringRecipeInLine(double key)
{
    if (std::optional<RecipeText> recipe = m_book.recipe(key))
        m_index.put(*recipe);
    else
        m_index.remove(key);
    m_index.commit();
}

} // namespace search
