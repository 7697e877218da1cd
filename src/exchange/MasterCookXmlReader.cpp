/*
 * Reads MasterCook's XML export: readXmlRecipes hands each "RcpE" element to readRecipe, which
 * walks its children one at a time and fills a Recipe. Ingredient elements go through
 * readIngredient, which shares a heading string with readRecipe so that a coded heading applies to
 * the ingredients after it. Values that can come from two places are settled after the walk:
 * servings before yield, source before alternate source, and the raw text only when nothing else
 * gave the recipe content.
 */
#include "MasterCookXmlReader.h"

#include "FieldText.h"
#include "XmlRecipes.h"

namespace exchange {

namespace {

// An "IngR" element: the quantity, unit and name as attributes, the preparation inside. One
// coded "S" is the heading of the ingredients after it.
void readIngredient(QXmlStreamReader &xml, QList<Section> &sections, QString &heading)
{
    // The attributes are read before the loop below moves the reader off the IngR start tag.
    const QString name = attributeText(xml, QLatin1StringView("name"));
    const QString unit = attributeText(xml, QLatin1StringView("unit"));
    const QString quantity = attributeText(xml, QLatin1StringView("qty"));
    const bool isHeading = attributeText(xml, QLatin1StringView("code"))
                               .compare(QStringLiteral("S"), Qt::CaseInsensitive)
        == 0;
    QString preparation;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1StringView("IPrp"))
            appendParagraph(preparation, elementText(xml));
        else
            xml.skipCurrentElement();
    }
    // A heading adds no ingredient; it only replaces the heading passed to addIngredient for the
    // later IngR elements of this recipe.
    if (isHeading)
        heading = name;
    else
        addIngredient(sections, heading, ingredientLine(quantity, unit, name, preparation));
}

Recipe readRecipe(QXmlStreamReader &xml)
{
    Recipe recipe;
    recipe.title = attributeText(xml, QLatin1StringView("name"));
    recipe.author = attributeText(xml, QLatin1StringView("author"));
    QString rawText;
    QString yield;
    QString alternateSource;
    QString heading;
    // Branches that read only attributes skip the element themselves, so the next
    // readNextStartElement starts after its end tag.
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        if (name == QLatin1StringView("Serv")) {
            recipe.yield = attributeText(xml, QLatin1StringView("qty"));
            xml.skipCurrentElement();
        } else if (name == QLatin1StringView("Yield")) {
            // qty "2" with unit "loaves" gives "2 loaves"; an empty unit leaves "2" after
            // trimming.
            yield = QStringLiteral("%1 %2")
                        .arg(attributeText(xml, QLatin1StringView("qty")),
                            attributeText(xml, QLatin1StringView("unit")))
                        .trimmed();
            xml.skipCurrentElement();
        } else if (name == QLatin1StringView("PrpT")) {
            recipe.preparationTime = durationFromWords(
                attributeText(xml, QLatin1StringView("elapsed")));
            xml.skipCurrentElement();
        } else if (name == QLatin1StringView("CatS")) {
            recipe.categories += childTexts(xml, QLatin1StringView("CatT"));
        } else if (name == QLatin1StringView("IngR")) {
            readIngredient(xml, recipe.ingredients, heading);
        } else if (name == QLatin1StringView("DirS")) {
            Section steps;
            // Each DirT may hold several steps. All of them go into one section per DirS, and a
            // DirS without steps adds no section.
            for (const QString &direction : childTexts(xml, QLatin1StringView("DirT")))
                steps.lines += stepsFromText(direction);
            if (!steps.lines.isEmpty())
                recipe.instructions.append(steps);
        } else if (name == QLatin1StringView("Desc")) {
            appendParagraph(recipe.description, elementText(xml));
        } else if (name == QLatin1StringView("Note")) {
            appendParagraph(recipe.notes, elementText(xml));
        } else if (name == QLatin1StringView("Srce")) {
            recipe.source = elementText(xml).simplified();
        } else if (name == QLatin1StringView("AltS")) {
            alternateSource = sourceText(attributeText(xml, QLatin1StringView("label")),
                attributeText(xml, QLatin1StringView("source")));
            xml.skipCurrentElement();
        } else if (name == QLatin1StringView("Natn")) {
            const QString cuisine = elementText(xml).simplified();
            if (!cuisine.isEmpty())
                recipe.categories.append(cuisine);
        } else if (name == QLatin1StringView("Nutr")) {
            recipe.calories = caloriesIn(elementText(xml));
        } else if (name == QLatin1StringView("RTxt")) {
            rawText = elementText(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
    // Serv wins over Yield, whatever their order in the element.
    if (recipe.yield.isEmpty())
        recipe.yield = yield;
    if (recipe.source.isEmpty())
        recipe.source = alternateSource;
    // RTxt is a last resort: its text is split into steps of one unnamed section.
    if (recipe.ingredients.isEmpty() && recipe.instructions.isEmpty()) {
        const QStringList lines = stepsFromText(rawText);
        if (!lines.isEmpty())
            recipe.instructions.append(Section{{}, lines});
    }
    return recipe;
}

} // namespace

bool looksLikeMasterCookXml(QByteArrayView head, const QString &)
{
    return rootElementName(head) == QLatin1StringView("mx2");
}

void readMasterCookXml(QIODevice &file, const Origin &origin, const NearbyFiles &, RecipeSink &sink)
{
    readXmlRecipes(file, origin, sink, QStringLiteral("RcpE"), readRecipe);
}

} // namespace exchange
