#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// True when the first bytes of a file hold MasterCook's "*  Exported from  MasterCook  *".
bool looksLikeMasterCookText(QByteArrayView head, const QString &fileName);

/// Reads every recipe of a MasterCook text export (.mxp) as it goes: title, author, servings,
/// preparation time, categories, the table of amounts, measures and ingredients, directions,
/// notes and calories. A recipe without a title is refused with the line of its header.
void readMasterCookText(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
