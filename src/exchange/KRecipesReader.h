#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// KRecipes' export (".kreml"): a document whose root element is "krecipes".
bool looksLikeKRecipes(QByteArrayView head, const QString &fileName);

/// Reads every "krecipe" of the document as it goes: title, authors, first picture, categories,
/// yield, preparation time, ingredients (in their groups, amounts given as one number or as a
/// range), instructions and the mean of its ratings' stars.
void readKRecipes(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
