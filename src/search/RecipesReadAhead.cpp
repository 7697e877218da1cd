#include "RecipesReadAhead.h"

#include "BookRecipes.h"

namespace search {

namespace {

// Recipes read and not taken yet, at most: a few hundred kilobytes of text.
constexpr std::size_t readAhead = 64;

} // namespace

RecipesReadAhead::RecipesReadAhead(BookRecipes &book, const std::unordered_set<double> &wanted)
    : m_ready(readAhead, [&book, &wanted](const foundation::ReadAhead<RecipeText>::Feed &feed) {
        book.forEachRecipe([&wanted, &feed](RecipeText &&recipe) {
            if (!wanted.contains(recipe.key))
                return true;
            return feed.push(std::move(recipe));
        });
    })
{
}

std::optional<RecipeText> RecipesReadAhead::next()
{
    return m_ready.next();
}

} // namespace search
