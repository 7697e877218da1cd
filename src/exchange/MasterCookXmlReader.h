#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// MasterCook's XML export (".mx2"): a document whose root element is "mx2".
bool looksLikeMasterCookXml(QByteArrayView head, const QString &fileName);

/// Reads every "RcpE" recipe of the document as it goes: its name and author, servings,
/// preparation time, categories, ingredients (with their preparation, and the headings MasterCook
/// codes "S"), steps, notes, source and the calories of its nutrition text. The raw text
/// MasterCook keeps of a recipe becomes its steps only when it has neither ingredients nor steps.
void readMasterCookXml(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
