#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// True when the first bytes of a file hold a MealMaster recipe header.
bool looksLikeMealMaster(QByteArrayView head, const QString &fileName);

/// Reads every recipe of a MealMaster file as it goes, line by line, whatever its size: each
/// recipe with the line of its header, a recipe without a title refused with that line, text
/// before, between and after the recipes left aside.
void readMealMaster(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
