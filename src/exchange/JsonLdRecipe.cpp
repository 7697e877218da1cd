/*
 * Appends one recipe as a compact schema.org Recipe through a JsonWriter that writes straight into
 * the caller's buffer. The standard properties are derived from the stored values: times become
 * ISO durations, bare calories get a unit, the RTF texts split into paragraphs and the quality
 * becomes a rating. The stored values then follow unchanged in an object of their own. A value the
 * book lacks, or one that does not convert, is left out rather than written empty, and each helper
 * writes a name and its value together so that the writer stays balanced.
 */
#include "JsonLdRecipe.h"

#include "BookRecipes.h"
#include "JsonWriter.h"
#include "RecipeText.h"
#include "StoredProperties.h"

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace exchange::JsonLdRecipe {
namespace {

// QUALITE 1 is "Non notée": only the ratings from "Passable" up are ratings.
constexpr int notRated = 1;
// Qualities 2 to 5 become ratings 1 to 4; any other value gives no rating.
constexpr int bestQuality = 5;

// A text the book has no value for is left out, so that the import gives back a null column
// rather than an empty one.
void putText(JsonWriter &json, QLatin1StringView name, const QString &value)
{
    // Only a null text is left out; an empty but non-null text is written as "".
    if (value.isNull())
        return;
    json.name(name);
    json.string(value);
}

void putBase64(JsonWriter &json, QLatin1StringView name, const QByteArray &bytes)
{
    // No bytes means no property, so a recipe without a picture carries no picture key.
    if (bytes.isEmpty())
        return;
    json.name(name);
    json.base64(bytes);
}

void putNumber(JsonWriter &json, QLatin1StringView name, std::optional<int> value)
{
    if (!value)
        return;
    json.name(name);
    json.number(*value);
}

// Every stored value goes under one object, each helper leaving out what is absent, so the import
// can tell an absent value from an empty one.
void putStored(JsonWriter &json, const BookRecipe &recipe)
{
    json.name(stored::recipeProperty);
    json.beginObject();
    putText(json, stored::family, recipe.family);
    putBase64(json, stored::ingredientsRtf, recipe.ingredientsRtf);
    putBase64(json, stored::preparationRtf, recipe.preparationRtf);
    putBase64(json, stored::picture, recipe.picture);
    putText(json, stored::calories, recipe.calories);
    putText(json, stored::preparationTime, recipe.preparationTime);
    putText(json, stored::cookingTime, recipe.cookingTime);
    putText(json, stored::accompaniment, recipe.accompaniment);
    putText(json, stored::persons, recipe.persons);
    putNumber(json, stored::quality, recipe.quality);
    putNumber(json, stored::difficulty, recipe.difficulty);
    json.endObject();
}

void putDuration(JsonWriter &json, QLatin1StringView name, const QString &time)
{
    // A time that isoDuration cannot convert leaves the property out altogether.
    if (const std::optional<QString> duration = RecipeText::isoDuration(time)) {
        json.name(name);
        json.string(*duration);
    }
}

// Calories kept as a bare number are said in the unit schema.org expects.
void putNutrition(JsonWriter &json, const QString &calories)
{
    const QString trimmed = calories.trimmed();
    if (trimmed.isEmpty())
        return;
    bool isNumber = false;
    // The whole trimmed text must be an integer: "350" gives "350 calories", while "350 kcal" is
    // written as it stands.
    trimmed.toInt(&isNumber);
    json.name("nutrition"_L1);
    json.beginObject();
    json.name("@type"_L1);
    json.string("NutritionInformation"_L1);
    json.name("calories"_L1);
    json.string(isNumber ? trimmed + u" calories"_s : trimmed);
    json.endObject();
}

void putIngredients(JsonWriter &json, const QByteArray &rtf)
{
    // The array is written even when no paragraph comes out, as an empty list.
    json.name("recipeIngredient"_L1);
    json.beginArray();
    for (const QString &paragraph : RecipeText::paragraphs(rtf))
        json.string(paragraph);
    json.endArray();
}

void putSteps(JsonWriter &json, const QByteArray &rtf)
{
    json.name("recipeInstructions"_L1);
    json.beginArray();
    for (const QString &paragraph : RecipeText::paragraphs(rtf)) {
        json.beginObject();
        json.name("@type"_L1);
        json.string("HowToStep"_L1);
        json.name("text"_L1);
        json.string(paragraph);
        json.endObject();
    }
    json.endArray();
}

void putRating(JsonWriter &json, std::optional<int> quality)
{
    // Quality 4 gives a ratingValue of 3 out of a bestRating of 4; qualities 0, 1 or 6 give no
    // rating at all.
    if (!quality || *quality <= notRated || *quality > bestQuality)
        return;
    json.name("aggregateRating"_L1);
    json.beginObject();
    json.name("@type"_L1);
    json.string("AggregateRating"_L1);
    json.name("ratingValue"_L1);
    json.number(*quality - notRated);
    json.name("worstRating"_L1);
    json.number(1);
    json.name("bestRating"_L1);
    json.number(bestQuality - notRated);
    json.name("ratingCount"_L1);
    json.number(1);
    json.endObject();
}

// The ISO form QDate::toString(Qt::ISODate) gives for the years a Firebird date holds (1 to
// 9999), written without the locale machinery behind it, which cost more than the rest of the
// recipe's short texts.
void putDate(JsonWriter &json, QLatin1StringView name, QDate date)
{
    if (!date.isValid())
        return;
    char iso[16];
    // %04d pads years below 1000 to four digits, so the year 987 gives "0987". The longest result
    // is ten characters, well within the 16-byte buffer.
    const int length = std::snprintf(
        iso, sizeof iso, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    json.name(name);
    json.string(QLatin1StringView(iso, length));
}

} // namespace

void append(QByteArray &output, const BookRecipe &recipe, const QString &pictureAddress)
{
    JsonWriter json(output);
    json.beginObject();
    json.name("@context"_L1);
    json.string("https://schema.org"_L1);
    json.name("@type"_L1);
    json.string("Recipe"_L1);
    json.name("name"_L1);
    json.string(recipe.title);
    json.name("recipeCategory"_L1);
    json.string(recipe.family);
    // The number of persons is trimmed only here; the stored copy keeps it as the book has it.
    if (const QString persons = recipe.persons.trimmed(); !persons.isEmpty()) {
        json.name("recipeYield"_L1);
        json.string(persons);
    }
    putDuration(json, "prepTime"_L1, recipe.preparationTime);
    putDuration(json, "cookTime"_L1, recipe.cookingTime);
    putNutrition(json, recipe.calories);
    putIngredients(json, recipe.ingredientsRtf);
    putSteps(json, recipe.preparationRtf);
    putRating(json, recipe.quality);
    putDate(json, "dateCreated"_L1, recipe.created);
    putDate(json, "dateModified"_L1, recipe.modified);
    // The image is written only when the caller gives where the picture lies; the picture's bytes
    // still go into the stored object.
    if (!pictureAddress.isEmpty()) {
        json.name("image"_L1);
        json.string(pictureAddress);
    }
    // The stored values come last, after every standard property.
    putStored(json, recipe);
    json.endObject();
}

} // namespace exchange::JsonLdRecipe
