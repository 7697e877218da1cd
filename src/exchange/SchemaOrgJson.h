#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// Whether the file is schema.org JSON, told from its first bytes: a JSON object or list that
/// names a schema.org "@context" or an "@type", or any JSON object or list named recipe.json.
bool looksLikeSchemaOrgJson(QByteArrayView head, const QString &fileName);

/// Reads the recipes of a schema.org JSON file: one Recipe, a list of them, or an "@graph",
/// like the recipe.json files of self-hosted recipe servers, whose picture is the file beside
/// it, and our own export, whose exact values are read back. A file without a recipe, over
/// maxSchemaOrgFileBytes or nested deeper than maxJsonNesting is refused.
void readSchemaOrgJson(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
