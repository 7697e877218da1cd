/*
 * Reads KRecipes XML exports into Recipe values. readKRecipes hands readXmlRecipes the element
 * name "krecipe" and readRecipe, which passes each child of a recipe to the reader for its
 * section. Each reader walks the children of its element, skips any element it does not know and
 * fills the Recipe it is given. Amounts, ingredients and yields are turned into text, and ratings
 * into a rounded mean of stars. All readers share one QXmlStreamReader position, and each returns
 * with the stream at the end of the element it was called on.
 */
#include "KRecipesReader.h"

#include "FieldText.h"
#include "XmlRecipes.h"

#include <cmath>

namespace exchange {

namespace {

// An amount is a number, or a range as "<min>1</min><max>2</max>".
QString readAmount(QXmlStreamReader &xml)
{
    // The text directly in the element, used only when neither a min nor a max is given.
    QString amount;
    QString minimum;
    QString maximum;
    // Read token by token rather than child by child, because the amount's own text sits among its
    // min and max children. The loop stops at the first EndElement it reads.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            amount += xml.text();
        else if (token == QXmlStreamReader::EndElement)
            break;
        else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("min"))
            minimum = elementText(xml).trimmed();
        else if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1StringView("max"))
            maximum = elementText(xml).trimmed();
        else if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
    }
    // A range is made only when both ends are given and differ: min 1 and max 2 give "1-2", while
    // min 2 and max 2 give "2". One end alone is used as it is, and the element's own text is
    // taken only when neither end is given.
    if (!minimum.isEmpty() && !maximum.isEmpty() && minimum != maximum)
        return QStringLiteral("%1-%2").arg(minimum, maximum);
    if (!minimum.isEmpty())
        return minimum;
    if (!maximum.isEmpty())
        return maximum;
    return amount.trimmed();
}

// The parts are gathered whatever the order of the children and joined by ingredientLine as
// amount, unit, name and preparation; a part that is absent stays empty.
QString readIngredient(QXmlStreamReader &xml)
{
    QString name;
    QString amount;
    QString unit;
    QString preparation;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1StringView("name"))
            name = elementText(xml);
        else if (element == QLatin1StringView("amount"))
            amount = readAmount(xml);
        else if (element == QLatin1StringView("unit"))
            unit = elementText(xml);
        else if (element == QLatin1StringView("prep"))
            preparation = elementText(xml);
        else
            xml.skipCurrentElement();
    }
    return ingredientLine(amount, unit, name, preparation);
}

void readIngredients(QXmlStreamReader &xml, Recipe &recipe)
{
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1StringView("ingredient")) {
            // An ingredient outside any group goes in with an empty group name.
            addIngredient(recipe.ingredients, {}, readIngredient(xml));
        } else if (xml.name() == QLatin1StringView("ingredient-group")) {
            // The group's name attribute, with its runs of whitespace made one, names every
            // ingredient inside the group; other children of the group are skipped.
            const QString group = attributeText(xml, QLatin1StringView("name")).simplified();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1StringView("ingredient"))
                    addIngredient(recipe.ingredients, group, readIngredient(xml));
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
}

void readPictures(QXmlStreamReader &xml, Recipe &recipe)
{
    while (xml.readNextStartElement()) {
        // Only the first picture that decodes is kept: once recipe.picture holds bytes, every
        // later pic is skipped unread. A pic that fromBase64Text rejects leaves the picture empty,
        // so the next one is tried.
        if (xml.name() != QLatin1StringView("pic") || !recipe.picture.isEmpty()) {
            xml.skipCurrentElement();
            continue;
        }
        if (const std::optional<QByteArray> picture = fromBase64Text(elementText(xml).toLatin1()))
            recipe.picture = *picture;
    }
}

void readDescription(QXmlStreamReader &xml, Recipe &recipe)
{
    // Authors are gathered and joined with ", " after the loop, so several author elements give
    // one field and blank ones are dropped. recipe.author is set even when no author was found.
    QStringList authors;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1StringView("title")) {
            // A later title replaces an earlier one.
            recipe.title = elementText(xml).simplified();
        } else if (element == QLatin1StringView("author")) {
            const QString author = elementText(xml).simplified();
            if (!author.isEmpty())
                authors.append(author);
        } else if (element == QLatin1StringView("pictures")) {
            readPictures(xml, recipe);
        } else if (element == QLatin1StringView("category")) {
            // Categories from every category element are added after those already read.
            recipe.categories += childTexts(xml, QLatin1StringView("cat"));
        } else if (element == QLatin1StringView("yield")) {
            QString amount;
            QString type;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1StringView("amount"))
                    amount = readAmount(xml);
                else if (xml.name() == QLatin1StringView("type"))
                    type = elementText(xml);
                else
                    xml.skipCurrentElement();
            }
            // Amount and type are joined by a space and trimmed, so a missing part leaves no stray
            // space. Amount "4" with type "servings" gives "4 servings", and amount "1-2" with no
            // type gives "1-2".
            recipe.yield =
                QStringLiteral("%1 %2").arg(amount.simplified(), type.simplified()).trimmed();
        } else if (element == QLatin1StringView("preparation-time")) {
            recipe.preparationTime = durationFromWords(elementText(xml));
        } else {
            xml.skipCurrentElement();
        }
    }
    recipe.author = authors.join(QStringLiteral(", "));
}

// The stars of every criterion of every rating, as their mean rounded.
void readRatings(QXmlStreamReader &xml, Recipe &recipe)
{
    double total = 0;
    int count = 0;
    // Stars may sit at any depth below krecipe-ratings, so tokens are read one by one up to that
    // element's end.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement
            && xml.name() == QLatin1StringView("krecipe-ratings"))
            break;
        if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1StringView("stars"))
            continue;
        bool ok = false;
        const double stars = elementText(xml).trimmed().toDouble(&ok);
        // Values that are not numbers, or that fall outside 0 to 5, are left out of the mean.
        if (ok && stars >= 0 && stars <= 5) {
            total += stars;
            ++count;
        }
    }
    // With no valid stars, recipe.stars keeps the value it had. lround rounds halves away from
    // zero, so stars of 4 and 5 give 4.5 and then 5.
    if (count > 0)
        recipe.stars = int(std::lround(total / count));
}

Recipe readRecipe(QXmlStreamReader &xml)
{
    Recipe recipe;
    while (xml.readNextStartElement()) {
        const QStringView element = xml.name();
        if (element == QLatin1StringView("krecipe-description")) {
            readDescription(xml, recipe);
        } else if (element == QLatin1StringView("krecipe-ingredients")) {
            readIngredients(xml, recipe);
        } else if (element == QLatin1StringView("krecipe-instructions")) {
            // The whole instructions text is split into steps and kept as one section with no
            // name; text that yields no steps adds no section.
            const QStringList steps = stepsFromText(elementText(xml));
            if (!steps.isEmpty())
                recipe.instructions.append(Section{{}, steps});
        } else if (element == QLatin1StringView("krecipe-ratings")) {
            readRatings(xml, recipe);
        } else {
            xml.skipCurrentElement();
        }
    }
    return recipe;
}

} // namespace

bool looksLikeKRecipes(QByteArrayView head, const QString &)
{
    // Only the name of the root element is looked at; the file name is not used.
    return rootElementName(head) == QLatin1StringView("krecipes");
}

void readKRecipes(QIODevice &file, const Origin &origin, const NearbyFiles &, RecipeSink &sink)
{
    readXmlRecipes(file, origin, sink, QStringLiteral("krecipe"), readRecipe);
}

} // namespace exchange
