#include "JsonLdRecipe.h"

#include "BookRecipes.h"
#include "RecipeText.h"
#include "StoredProperties.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

namespace exchange::JsonLdRecipe {
namespace {

// QUALITE 1 is "Non notée": only the ratings from "Passable" up are ratings.
constexpr int notRated = 1;
constexpr int bestQuality = 5;

// A text the book has no value for is left out, so that the import gives back a null column
// rather than an empty one.
void putText(QJsonObject &object, QLatin1StringView name, const QString &value)
{
    if (!value.isNull())
        object.insert(name, value);
}

void putBase64(QJsonObject &object, QLatin1StringView name, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        object.insert(name, QString::fromLatin1(bytes.toBase64()));
}

QJsonObject stored(const BookRecipe &recipe)
{
    QJsonObject values;
    putText(values, stored::family, recipe.family);
    putBase64(values, stored::ingredientsRtf, recipe.ingredientsRtf);
    putBase64(values, stored::preparationRtf, recipe.preparationRtf);
    putBase64(values, stored::picture, recipe.picture);
    putText(values, stored::calories, recipe.calories);
    putText(values, stored::preparationTime, recipe.preparationTime);
    putText(values, stored::cookingTime, recipe.cookingTime);
    putText(values, stored::accompaniment, recipe.accompaniment);
    putText(values, stored::persons, recipe.persons);
    if (recipe.quality)
        values.insert(stored::quality, *recipe.quality);
    if (recipe.difficulty)
        values.insert(stored::difficulty, *recipe.difficulty);
    return values;
}

void putDuration(QJsonObject &object, const QString &name, const QString &time)
{
    if (const std::optional<QString> duration = RecipeText::isoDuration(time))
        object.insert(name, *duration);
}

// Calories kept as a bare number are said in the unit schema.org expects.
QString energy(const QString &calories)
{
    bool isNumber = false;
    calories.trimmed().toInt(&isNumber);
    return isNumber ? calories.trimmed() + u" calories"_s : calories.trimmed();
}

QJsonArray steps(const QStringList &paragraphs)
{
    QJsonArray list;
    for (const QString &paragraph : paragraphs)
        list.append(QJsonObject{{u"@type"_s, u"HowToStep"_s}, {u"text"_s, paragraph}});
    return list;
}

} // namespace

QJsonObject make(const BookRecipe &recipe, const QString &pictureAddress)
{
    QJsonObject object{
        {u"@context"_s, u"https://schema.org"_s},
        {u"@type"_s, u"Recipe"_s},
        {u"name"_s, recipe.title},
        {u"recipeCategory"_s, recipe.family},
    };
    if (!recipe.persons.trimmed().isEmpty())
        object.insert(u"recipeYield"_s, recipe.persons.trimmed());
    putDuration(object, u"prepTime"_s, recipe.preparationTime);
    putDuration(object, u"cookTime"_s, recipe.cookingTime);
    if (!recipe.calories.trimmed().isEmpty()) {
        object.insert(u"nutrition"_s,
            QJsonObject{
                {u"@type"_s, u"NutritionInformation"_s}, {u"calories"_s, energy(recipe.calories)}});
    }
    object.insert(u"recipeIngredient"_s,
        QJsonArray::fromStringList(RecipeText::paragraphs(recipe.ingredientsRtf)));
    object.insert(u"recipeInstructions"_s, steps(RecipeText::paragraphs(recipe.preparationRtf)));
    if (recipe.quality && *recipe.quality > notRated && *recipe.quality <= bestQuality) {
        object.insert(u"aggregateRating"_s,
            QJsonObject{{u"@type"_s, u"AggregateRating"_s},
                {u"ratingValue"_s, *recipe.quality - notRated}, {u"worstRating"_s, 1},
                {u"bestRating"_s, bestQuality - notRated}, {u"ratingCount"_s, 1}});
    }
    if (recipe.created.isValid())
        object.insert(u"dateCreated"_s, recipe.created.toString(Qt::ISODate));
    if (recipe.modified.isValid())
        object.insert(u"dateModified"_s, recipe.modified.toString(Qt::ISODate));
    if (!pictureAddress.isEmpty())
        object.insert(u"image"_s, pictureAddress);
    object.insert(stored::recipeProperty, stored(recipe));
    return object;
}

QByteArray compact(const QJsonObject &recipe)
{
    return QJsonDocument(recipe).toJson(QJsonDocument::Compact);
}

} // namespace exchange::JsonLdRecipe
