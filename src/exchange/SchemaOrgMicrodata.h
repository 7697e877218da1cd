#pragma once

#include <QJsonObject>
#include <QList>

struct GumboInternalNode;

namespace exchange {

/// The schema.org/Recipe items a parsed page marks with Microdata (itemscope, itemtype,
/// itemprop), each written as the JSON-LD object that says the same, so that one mapping reads
/// both. Values are the text the page shows (StringMarkup::ShownText), with a line break where
/// a block element ends a line.
QList<QJsonObject> microdataRecipes(const GumboInternalNode &document);

} // namespace exchange
