/*
 * Recognizes and reads schema.org JSON files. looksLikeSchemaOrgJson sniffs the first bytes once
 * any byte order mark and surrounding whitespace are gone. readSchemaOrgJson reads the whole
 * device under the size cap, parses it with the shared JSON checks and gathers every Recipe object
 * for sendRecipes. Each failure goes to the sink as a refusal and ends the read.
 */
#include "SchemaOrgJson.h"

#include "SchemaOrgRecipe.h"

#include <QFileInfo>

namespace exchange {
namespace {

QByteArrayView withoutByteOrderMark(QByteArrayView head)
{
    return head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head;
}

QString fileNameOf(const Origin &origin)
{
    // An archive entry, when set, names the file rather than the archive's path, so a recipe.json
    // inside an archive is still matched by its own name.
    return QFileInfo(origin.entry.isEmpty() ? origin.file : origin.entry).fileName();
}

} // namespace

bool looksLikeSchemaOrgJson(QByteArrayView head, const QString &fileName)
{
    const QByteArrayView text = withoutByteOrderMark(head).trimmed();
    if (!text.startsWith('{') && !text.startsWith('['))
        return false;
    return text.contains("schema.org") || text.contains("\"@type\"")
        || QFileInfo(fileName).fileName().compare(
               QLatin1StringView("recipe.json"), Qt::CaseInsensitive)
        == 0;
}

void readSchemaOrgJson(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)
{
    std::variant<QByteArray, QString> content = readWholeDevice(file, maxSchemaOrgFileBytes);
    if (const QString *reason = std::get_if<QString>(&content)) {
        sink.refused(origin, *reason);
        return;
    }
    const std::variant<QJsonValue, QString> json = parseJsonText(
        std::get<QByteArray>(std::move(content)));
    if (const QString *reason = std::get_if<QString>(&json)) {
        sink.refused(origin, *reason);
        return;
    }
    const QList<QJsonObject> recipes = findRecipeObjects(std::get<QJsonValue>(json));
    if (recipes.isEmpty()) {
        sink.refused(origin,
            QStringLiteral("Le fichier ne contient pas de recette schema.org (un objet dont "
                           "« @type » est « Recipe »)."));
        return;
    }
    // No saved-page folder is given, so web addresses in "image" find nothing; only pictures
    // reached through the nearby files are read.
    const PicturePlaces pictures{nearby, {}, fileNameOf(origin)};
    sendRecipes(recipes, origin, pictures, StringMarkup::Html, sink);
}

} // namespace exchange
