#pragma once

#include "Recipe.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the web page reader and the schema.org JSON reader share: reading a file within the
// limit, parsing JSON-LD safely, finding the Recipe objects in it and turning one into a
// Recipe.
namespace exchange {

/// The largest web page or JSON file read.
inline constexpr qint64 maxSchemaOrgFileBytes = 64 * 1024 * 1024;
/// The deepest nesting of arrays and objects a JSON text may have.
inline constexpr int maxJsonNesting = 256;

/// The whole content of the device, or a French reason when it is over maxBytes (told before
/// more than maxBytes are held) or cannot be read.
std::variant<QByteArray, QString> readWholeDevice(QIODevice &device, qint64 maxBytes);

/// Parses a JSON text: its depth is checked before Qt's parser sees it, invalid UTF-8 is read
/// with replacement characters, a byte order mark is skipped, and the control characters pages
/// leave raw inside strings (line breaks of steps) are taken as the escapes they stand for.
/// Gives the value, or a French reason.
std::variant<QJsonValue, QString> parseJsonText(QByteArray text);

/// The Recipe objects in a JSON-LD value: the value itself, the items of a list, of an
/// "@graph", a "mainEntity" or an ItemList, at any depth.
QList<QJsonObject> findRecipeObjects(const QJsonValue &value);

/// Whether an object's "@type" (a name or a list of names, with or without the schema.org
/// address) says Recipe.
bool isRecipeObject(const QJsonObject &object);

/// Where the pictures a recipe names are looked for. Addresses are never fetched: a `data:`
/// address is decoded, a relative one is read beside the file, and the file name of a network
/// address is looked for in the folder a browser saves a page's pictures to.
struct PicturePlaces
{
    const NearbyFiles &nearby;
    /// "Tarte_files" for the page "Tarte.html", empty for a file that is not a saved page.
    QString savedPageFolder;
    /// For a JSON file: its name, so that a picture beside it of the server's name ("full.jpg")
    /// or of its own name ("tarte.jpg" beside "tarte.json") is taken when its address leads
    /// nowhere.
    QString jsonFileName;
};

/// How the strings of the object are written: JSON-LD puts HTML in them, Microdata values are
/// already the text the page shows.
enum class StringMarkup { Html, ShownText };

/// The recipe an object describes, or a French reason when it cannot be one (no title).
std::variant<Recipe, QString> recipeFromSchemaOrg(const QJsonObject &object, const Origin &origin,
    const PicturePlaces &pictures, StringMarkup markup);

/// Sends each object's recipe to the sink, or its refusal (naming its rank when there are
/// several), stopping when the sink says so. pageAddress, the address of the page the recipes
/// were saved from, is the source of those that name none.
void sendRecipes(const QList<QJsonObject> &objects, const Origin &origin,
    const PicturePlaces &pictures, StringMarkup markup, RecipeSink &sink,
    const QString &pageAddress = {});

/// A length of time from an ISO 8601 duration ("PT1H30M", "P0DT0H20M", "PT90M"); text that is
/// not one is kept as text.
Duration durationFromSchemaOrg(const QString &text);

/// The bytes of a `data:` address, or nothing when it is not one, is damaged, or its picture is
/// over the picture layer's limit.
std::optional<QByteArray> dataAddressBytes(QStringView address);

} // namespace exchange
