#pragma once

#include "RecipeText.h"

#include "firebird/Statement.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

namespace search {

/// The recipes of a book as the search reads them, through a connection and transaction it is
/// given: what the transaction sees is what is indexed and shown. Reads only.
class BookRecipes
{
public:
    BookRecipes(fb::Attachment &attachment, fb::Transaction &transaction);

    /// Every recipe's record version, by key.
    std::unordered_map<double, qint64> versions();

    /// One recipe, or nothing when the book no longer has it.
    std::optional<RecipeText> recipe(double key);

    struct Family
    {
        double key = 0;
        QString name;
    };
    /// The families by name, as the family drop-downs list them.
    std::vector<Family> families();

    /// Every recipe in the book's own order, one at a time; stops when receive returns false.
    void forEachRecipe(const std::function<bool(RecipeText &&)> &receive);

private:
    RecipeText readRow(const fb::Message &row);

    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    fb::Statement m_oneRecipe;
};

} // namespace search
