#pragma once

#include "Recipe.h"

#include <QIODevice>

namespace exchange {

/// Writes one recipe in MealMaster's "MMMMM" form, in code page 1252 with CRLF line ends as the
/// DOS and Windows programs that still read it expect: title, categories, yield, the
/// ingredients as whole lines in the text column, the sections, the directions wrapped at 80
/// columns. A character the code page cannot hold is written as its base letter. Recipes
/// written one after the other make a file of several recipes.
void writeMealMaster(const Recipe &recipe, QIODevice &out);

} // namespace exchange
