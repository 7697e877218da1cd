#pragma once

#include "RecipeText.h"

#include <xapian.h>

#include <optional>
#include <string>

namespace search {

class FrenchStemmer;

/// A recipe as the index keeps it: the terms of its four texts (see Terms), its key and family
/// as boolean terms, and one value, "KEY VERSION", from which the index knows which version of
/// the recipe it holds without reading the book.
namespace RecipeDocument {

/// A word of the title counts as this many words of the other texts: a recipe named after
/// what the cook looks for comes before one that only mentions it.
inline constexpr Xapian::termcount titleWeight = 5;

inline constexpr Xapian::valueno keyAndVersionSlot = 0;

Xapian::Document make(const RecipeText &recipe, FrenchStemmer &stemmer);

struct KeyAndVersion
{
    double key = 0;
    qint64 version = 0;
};

std::string keyAndVersionValue(double key, qint64 version);
std::optional<KeyAndVersion> readKeyAndVersion(const std::string &value);

} // namespace RecipeDocument

} // namespace search
