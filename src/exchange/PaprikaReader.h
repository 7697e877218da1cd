#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// One recipe of a Paprika export: a ".paprikarecipes" file is a zip archive, and each of its
/// ".paprikarecipe" entries is a recipe as gzipped JSON. The walk over the sources opens the
/// archive and hands each entry here.
bool looksLikePaprikaEntry(QByteArrayView head, const QString &fileName);

/// Reads the recipe of one entry: name, ingredients and directions as lines, notes,
/// description, servings, times in words, categories, rating, source and its address, the
/// calories of its nutrition text, the day it was created, and its photo (base64 in the entry,
/// or the first of its photos).
void readPaprikaEntry(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
