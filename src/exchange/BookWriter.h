#pragma once

namespace exchange {

struct BookRecipe;

/// Where an export puts the recipes, one at a time in the book's order. Nothing is in place
/// before finish(); a writer dropped without it leaves nothing behind. Failures are thrown as
/// foundation::Error with a French message.
class BookWriter
{
public:
    virtual ~BookWriter() = default;
    virtual void add(const BookRecipe &recipe) = 0;
    virtual void finish() = 0;
};

} // namespace exchange
