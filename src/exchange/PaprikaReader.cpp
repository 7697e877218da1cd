/*
 * Turns one gzipped Paprika entry into a Recipe and hands it to the sink. readPaprikaEntry reads
 * the entry's bytes under maxEntryBytes, gunzips them under the same limit and parses the JSON. It
 * then passes the object to recipeFrom, which maps each field through text and fetches the picture
 * through photo. Each failure along the way (too large, not unpackable, not a JSON object, no
 * title) reaches the sink as a refusal with the entry's origin, so only a titled recipe reaches
 * sink.recipe.
 */
#include "PaprikaReader.h"

#include "Archive.h"
#include "FieldText.h"
#include "Gzip.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace exchange {

namespace {

// A field Paprika writes as text, a number or null.
QString text(const QJsonObject &recipe, QLatin1StringView name)
{
    const QJsonValue value = recipe.value(name);
    // A number is written back as text, so servings of 4 reads "4". Any other value that is not a
    // string (null, missing, an array) comes out empty through toString.
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString().trimmed();
}

QByteArray photo(const QJsonObject &recipe, const NearbyFiles &nearby)
{
    // The order of preference is the entry's own photo_data, then the first element of photos
    // whose data decodes, then a file named by "photo" among the nearby files. The result is empty
    // when none of these gives bytes.
    if (const std::optional<QByteArray> data = fromBase64Text(
            recipe.value(QLatin1StringView("photo_data")).toString().toLatin1()))
        return *data;
    for (const QJsonValue &photo : recipe.value(QLatin1StringView("photos")).toArray()) {
        if (const std::optional<QByteArray> data = fromBase64Text(
                photo.toObject().value(QLatin1StringView("data")).toString().toLatin1()))
            return *data;
    }
    // The name goes through text, so it is trimmed. An empty name skips the lookup, and a name
    // with no nearby file gives an empty picture.
    const QString name = text(recipe, QLatin1StringView("photo"));
    return name.isEmpty() ? QByteArray() : nearby.read(name).value_or(QByteArray());
}

Recipe recipeFrom(const QJsonObject &json, const NearbyFiles &nearby)
{
    Recipe recipe;
    recipe.title = text(json, QLatin1StringView("name")).simplified();
    // Ingredients and directions are both split into lines by stepsFromText. Each becomes one
    // unnamed Section, and text that yields no lines adds no section.
    const QStringList ingredients = stepsFromText(text(json, QLatin1StringView("ingredients")));
    if (!ingredients.isEmpty())
        recipe.ingredients.append(Section{{}, ingredients});
    const QStringList steps = stepsFromText(text(json, QLatin1StringView("directions")));
    if (!steps.isEmpty())
        recipe.instructions.append(Section{{}, steps});
    recipe.description = text(json, QLatin1StringView("description"));
    recipe.notes = text(json, QLatin1StringView("notes"));
    recipe.yield = text(json, QLatin1StringView("servings"));
    recipe.preparationTime = durationFromWords(text(json, QLatin1StringView("prep_time")));
    recipe.cookingTime = durationFromWords(text(json, QLatin1StringView("cook_time")));
    // The total says something of its own only when neither part is given.
    const QString total = text(json, QLatin1StringView("total_time"));
    // The total is kept as its words in the notes and is not read as a duration.
    if (recipe.preparationTime.isEmpty() && recipe.cookingTime.isEmpty() && !total.isEmpty())
        appendParagraph(recipe.notes, QStringLiteral("Durée totale : %1").arg(total));
    for (const QJsonValue &category : json.value(QLatin1StringView("categories")).toArray()) {
        const QString name = category.toString().simplified();
        if (!name.isEmpty())
            recipe.categories.append(name);
    }
    // Paprika's 0 is a recipe not rated.
    const double rating = json.value(QLatin1StringView("rating")).toDouble();
    if (rating >= 1 && rating <= 5)
        recipe.stars = int(std::lround(rating));
    recipe.source = sourceText(
        text(json, QLatin1StringView("source")), text(json, QLatin1StringView("source_url")));
    recipe.calories = caloriesIn(text(json, QLatin1StringView("nutritional_info")));
    // Only the first 19 characters, "yyyy-MM-dd HH:mm:ss", are parsed, so any suffix after the
    // seconds is ignored. Text that does not fit gives an invalid date, and the book writer stores
    // today's date in its place.
    recipe.created = QDateTime::fromString(
        text(json, QLatin1StringView("created")).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                         .date();
    recipe.picture = photo(json, nearby);
    return recipe;
}

// The device's bytes up to one past the limit, read a piece at a time: asking for the limit at
// once would allocate it for every small entry.
QByteArray readUpTo(QIODevice &file, qint64 limit)
{
    constexpr qint64 pieceBytes = 64 * 1024;
    QByteArray content;
    // The loop reads at most limit + 1 bytes in all. Each read asks for the smaller of 64 KiB and
    // what is left to reach limit + 1. An empty piece ends the loop, whether the device has
    // reached its end or failed.
    while (content.size() <= limit) {
        const QByteArray piece = file.read(std::min(pieceBytes, limit + 1 - content.size()));
        if (piece.isEmpty())
            break;
        content += piece;
    }
    return content;
}

} // namespace

bool looksLikePaprikaEntry(QByteArrayView head, const QString &fileName)
{
    return looksGzipped(head)
        && fileName.endsWith(QStringLiteral(".paprikarecipe"), Qt::CaseInsensitive);
}

void readPaprikaEntry(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)
{
    // Reading one byte past the limit separates an entry that is too large from one that is
    // exactly at the limit.
    const QByteArray packed = readUpTo(file, maxEntryBytes);
    if (packed.size() > maxEntryBytes) {
        sink.refused(origin,
            QStringLiteral("la recette Paprika dépasse %1 Mo.").arg(maxEntryBytes / (1024 * 1024)));
        return;
    }
    QByteArray json;
    // gunzip returns a failure text or nothing. The unpacked JSON is held to the same limit as the
    // packed bytes.
    if (const std::optional<QString> failure = gunzip(packed, maxEntryBytes, json)) {
        sink.refused(origin, QStringLiteral("la recette Paprika ne se lit pas : %1").arg(*failure));
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON that is an array or a plain value is refused with the second message, not the
    // parse error.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        sink.refused(origin,
            error.error != QJsonParseError::NoError
                ? QStringLiteral("la recette Paprika n'est pas du JSON lisible (%1).")
                      .arg(error.errorString())
                : QStringLiteral("la recette Paprika n'est pas un objet JSON."));
        return;
    }
    Recipe recipe = recipeFrom(document.object(), nearby);
    // The origin is copied onto the recipe even when it is refused next, because refused takes the
    // origin directly.
    recipe.origin = origin;
    if (recipe.title.isEmpty()) {
        sink.refused(origin, QStringLiteral("la recette n'a pas de titre."));
        return;
    }
    sink.recipe(std::move(recipe));
}

} // namespace exchange
