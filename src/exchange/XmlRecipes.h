#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <functional>

// What the readers of the XML exports of recipe programs share.
namespace exchange {

/// The most one recipe of an XML file may take, its pictures included: the reader stops there
/// rather than hold a text without end.
inline constexpr qint64 maxXmlRecipeBytes = 64 * 1024 * 1024;

/// The local name of a document's first element, read from its first bytes; empty when they
/// are not the start of an XML document.
QString rootElementName(QByteArrayView head);

/// Reads an XML export one recipe at a time: every element named recipeElement is handed to
/// readRecipe positioned on its start tag, which reads it up to its end tag; the recipe goes to
/// the sink when it has a title, and is refused otherwise. A damaged document, or one recipe
/// over maxXmlRecipeBytes, is refused at its line and the rest of the file is not read. Entities
/// are never fetched, and those a document declares expand within QXmlStreamReader's limit.
void readXmlRecipes(QIODevice &file, const Origin &origin, RecipeSink &sink,
    const QString &recipeElement, const std::function<Recipe(QXmlStreamReader &)> &readRecipe);

/// The text of the current element, that of the elements inside it included; the reader is
/// left on its end tag.
QString elementText(QXmlStreamReader &xml);

/// The value of an attribute of the current element, spaces around dropped.
QString attributeText(const QXmlStreamReader &xml, QLatin1StringView name);

/// The text with the C1 control characters read as the code page 1252 characters they stand
/// for: programs write files in 1252 and declare them ISO-8859-1, where "œ" and the typographic
/// quotes are controls no recipe holds.
QString withCp1252Punctuation(QString text);

/// The texts of the children of that name of the current element, in their order, those with
/// nothing but spaces left out; the reader is left on the element's end tag.
QStringList childTexts(QXmlStreamReader &xml, QLatin1StringView childName);

} // namespace exchange
