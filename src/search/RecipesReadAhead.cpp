#include "RecipesReadAhead.h"

#include "BookRecipes.h"

namespace search {

namespace {

// Recipes read and not taken yet, at most: a few hundred kilobytes of text.
constexpr std::size_t readAhead = 64;

} // namespace

RecipesReadAhead::RecipesReadAhead(BookRecipes &book, const std::unordered_set<double> &wanted)
    : m_book(book)
    , m_wanted(wanted)
    , m_reader([this] { read(); })
{
}

RecipesReadAhead::~RecipesReadAhead()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

std::optional<RecipeText> RecipesReadAhead::next()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_readThrough; });
    if (m_ready.empty()) {
        if (m_error)
            std::rethrow_exception(m_error);
        return std::nullopt;
    }
    RecipeText recipe = std::move(m_ready.front());
    m_ready.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return recipe;
}

// Runs in the reader's thread.
void RecipesReadAhead::read()
{
    std::exception_ptr error;
    try {
        m_book.forEachRecipe([this](RecipeText &&recipe) {
            if (!m_wanted.contains(recipe.key))
                return true;
            std::unique_lock lock(m_lock);
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < readAhead; });
            if (m_stop)
                return false;
            m_ready.push_back(std::move(recipe));
            lock.unlock();
            m_changed.notify_all();
            return true;
        });
    } catch (...) {
        error = std::current_exception();
    }
    {
        const std::lock_guard lock(m_lock);
        m_error = error;
        m_readThrough = true;
    }
    m_changed.notify_all();
}

} // namespace search
