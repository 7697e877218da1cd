#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// Gourmet's XML export (".grmt"): a document whose root element is "gourmetDoc".
bool looksLikeGourmet(QByteArrayView head, const QString &fileName);

/// Reads every "recipe" of the document as it goes: title, category and cuisine, source and
/// link, yields, preparation and cooking times, rating ("4/5 stars"), picture, ingredients in
/// their groups (those that refer to another recipe by its name), instructions and
/// modifications.
void readGourmet(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
