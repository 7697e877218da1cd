#pragma once

#include "RecipeText.h"
#include "Terms.h"

#include <xapian.h>

#include <optional>
#include <string>
#include <string_view>

namespace search {

/// A recipe as the index keeps it: the terms of its four texts (see Terms), each counted as
/// often as it is written but without its places, its key and family as boolean terms, one
/// value, "KEY VERSION", from which the index knows which version of the recipe it holds
/// without reading the book, and as its data the stems of its four texts in their order, from
/// which a phrase is checked (PhraseCheck). Word places kept by the index would take most of
/// its size and of the time it takes to make; a phrase is looked for far less often.
namespace RecipeDocument {

/// A word of the title counts as this many words of the other texts: a recipe named after
/// what the cook looks for comes before one that only mentions it.
inline constexpr Xapian::termcount titleWeight = 5;

inline constexpr Xapian::valueno keyAndVersionSlot = 0;

Xapian::Document make(const RecipeText &recipe, FrenchStemmer &stemmer);

/// The stems of one text, separated by spaces, out of a document's data.
std::string_view stemsOf(std::string_view textStems, RecipeField field);

struct KeyAndVersion
{
    double key = 0;
    qint64 version = 0;
};

std::string keyAndVersionValue(double key, qint64 version);
std::optional<KeyAndVersion> readKeyAndVersion(const std::string &value);

} // namespace RecipeDocument

} // namespace search
