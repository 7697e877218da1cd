#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace exchange {

/// Whether the file is an HTML page, told from its first bytes: markup naming <html>, <head>
/// or <body>, or any markup in a file whose name ends in .html or .htm.
bool looksLikeHtmlPage(QByteArrayView head, const QString &fileName);

/// What the pages of this program's web export name as their generator. Their index page holds
/// no recipe: read again with the folder, it is passed over as the folder's pictures are.
inline constexpr char ownPagesGenerator[] = "Cuisinotte";

/// Reads the recipes of a web page saved from a recipe site: those of its schema.org JSON-LD
/// blocks, or when it has none, those it marks with Microdata. A page without a recipe, over
/// maxSchemaOrgFileBytes, nesting elements deeper than maxHtmlNesting or with more than
/// maxHtmlElements is refused, unless it is one of this program's own pages. Pictures are read
/// beside the page, never fetched.
void readHtmlPage(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink);

} // namespace exchange
