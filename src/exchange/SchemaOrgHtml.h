#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// Whether the file is an HTML page, told from its first bytes: markup naming <html>, <head>
/// or <body>, or any markup in a file whose name ends in .html or .htm.
bool looksLikeHtmlPage(QByteArrayView head, const QString &fileName);

/// Reads the recipes of a web page saved from a recipe site: those of its schema.org JSON-LD
/// blocks, or when it has none, those it marks with Microdata. A page without a recipe, over
/// maxSchemaOrgFileBytes, nesting elements deeper than maxHtmlNesting or with more than
/// maxHtmlElements is refused. Pictures
/// are read beside the page, never fetched.
void readHtmlPage(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
