#pragma once

#include "RecipeText.h"
#include "foundation/ReadAhead.h"

#include <optional>
#include <unordered_set>

namespace search {

class BookRecipes;

/// The recipes of a book that are wanted, in the book's order, read in a thread of its own a
/// little ahead of the one who takes them: reading the book and turning its rich texts into
/// plain text go on beside the indexing, on another processor. The book is not to be used by
/// anyone else while this reads it. Stops reading, and waits for its thread, when destroyed.
class RecipesReadAhead
{
public:
    RecipesReadAhead(BookRecipes &book, const std::unordered_set<double> &wanted);

    /// The next recipe wanted, or nothing once the book is read through. Throws what reading the
    /// book threw (fb::Error), once the recipes read before are taken.
    std::optional<RecipeText> next();

private:
    foundation::ReadAhead<RecipeText> m_ready;
};

} // namespace search
