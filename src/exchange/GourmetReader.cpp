/*
 * Reads Gourmet's XML: readXmlRecipes hands each "recipe" element to readRecipe, which walks its
 * children once and skips any it does not know. Ingredients go through readIngredients, which may
 * call itself one level down for a group, while readIngredient or readReference turn each entry
 * into a line. Source and yield are settled only after the last child, since the elements may come
 * in any order.
 */
#include "GourmetReader.h"

#include "FieldText.h"
#include "XmlRecipes.h"

#include <QRegularExpression>

#include <cmath>

namespace exchange {

namespace {

// "4/5 stars", "8/10", or a number of stars alone.
std::optional<int> starsIn(const QString &rating)
{
    static const QRegularExpression outOf(
        QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(?:/\\s*(\\d+))?"));
    // Anchored at the start only, so trailing words such as "stars" are allowed; a value without
    // "/n" is out of 5.
    const QRegularExpressionMatch match = outOf.match(rating);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const double scale = match.captured(2).isEmpty() ? 5 : match.captured(2).toDouble();
    // A zero scale or a value above it gives nothing; otherwise it is brought to five and rounded
    // half away from zero: "8/10" gives 4 and "3.5" gives 4.
    if (scale <= 0 || value > scale)
        return std::nullopt;
    return int(std::lround(value * 5 / scale));
}

QString readIngredient(QXmlStreamReader &xml)
{
    QString amount;
    QString unit;
    QString item;
    // Reads child elements up to this ingredient's end tag; those other than amount, unit and item
    // are skipped with their contents.
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1StringView("amount"))
            amount = elementText(xml);
        else if (element == QLatin1StringView("unit"))
            unit = elementText(xml);
        else if (element == QLatin1StringView("item"))
            item = elementText(xml);
        else
            xml.skipCurrentElement();
    }
    return ingredientLine(amount, unit, item);
}

// A reference to another recipe used as an ingredient: its amount as an attribute, its title
// as the text.
QString readReference(QXmlStreamReader &xml)
{
    const QString amount = attributeText(xml, QLatin1StringView("amount"));
    return ingredientLine(amount, {}, elementText(xml));
}

// The ingredients of the list, or of a group in it: Gourmet nests no group in another, and a
// group found inside one is skipped rather than followed down.
void readIngredients(QXmlStreamReader &xml, QList<Section> &sections, bool inGroup)
{
    // The group name is local to this call, so top-level entries read under the empty name and,
    // after a group ends, open a new section of their own through addIngredient.
    QString group;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        // groupname counts only inside a group; each one renames the group for the entries after
        // it.
        if (element == QLatin1StringView("groupname") && inGroup)
            group = elementText(xml).simplified();
        else if (element == QLatin1StringView("ingredient"))
            addIngredient(sections, group, readIngredient(xml));
        else if (element == QLatin1StringView("ingref"))
            addIngredient(sections, group, readReference(xml));
        else if (element == QLatin1StringView("inggroup") && !inGroup)
            readIngredients(xml, sections, true);
        else
            xml.skipCurrentElement();
    }
}

Recipe readRecipe(QXmlStreamReader &xml)
{
    Recipe recipe;
    QString source;
    QString link;
    QString servings;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1StringView("title")) {
            recipe.title = elementText(xml).simplified();
        } else if (element == QLatin1StringView("category")
            || element == QLatin1StringView("cuisine")) {
            const QString category = elementText(xml).simplified();
            if (!category.isEmpty())
                recipe.categories.append(category);
        } else if (element == QLatin1StringView("source")) {
            source = elementText(xml);
        } else if (element == QLatin1StringView("link")) {
            link = elementText(xml);
        } else if (element == QLatin1StringView("yields")) {
            recipe.yield = elementText(xml).simplified();
        } else if (element == QLatin1StringView("servings")) {
            servings = elementText(xml).simplified();
        } else if (element == QLatin1StringView("preptime")) {
            recipe.preparationTime = durationFromWords(elementText(xml));
        } else if (element == QLatin1StringView("cooktime")) {
            recipe.cookingTime = durationFromWords(elementText(xml));
        } else if (element == QLatin1StringView("rating")) {
            recipe.stars = starsIn(elementText(xml));
        } else if (element == QLatin1StringView("image")) {
            // The picture text is base64 taken as Latin-1 bytes; text that does not decode leaves
            // the picture as it was.
            if (const std::optional<QByteArray> picture = fromBase64Text(
                    elementText(xml).toLatin1()))
                recipe.picture = *picture;
        } else if (element == QLatin1StringView("ingredient-list")) {
            readIngredients(xml, recipe.ingredients, false);
        } else if (element == QLatin1StringView("instructions")) {
            const QStringList steps = stepsFromText(elementText(xml));
            // All instructions become one section without a name, left out when every line is
            // blank.
            if (!steps.isEmpty())
                recipe.instructions.append(Section{{}, steps});
        } else if (element == QLatin1StringView("modifications")) {
            appendParagraph(recipe.notes, elementText(xml));
        } else if (element == QLatin1StringView("description")) {
            appendParagraph(recipe.description, elementText(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    // servings is a fallback for an empty yields, whichever of the two came first.
    if (recipe.yield.isEmpty())
        recipe.yield = servings;
    recipe.source = sourceText(source, link);
    return recipe;
}

} // namespace

bool looksLikeGourmet(QByteArrayView head, const QString &)
{
    // Only the root element's name counts; the file name is not looked at.
    return rootElementName(head) == QLatin1StringView("gourmetDoc");
}

void readGourmet(QIODevice &file, const Origin &origin, const NearbyFiles &, RecipeSink &sink)
{
    readXmlRecipes(file, origin, sink, QStringLiteral("recipe"), readRecipe);
}

} // namespace exchange
