#include "ImportFormats.h"

#include "GourmetReader.h"
#include "KRecipesReader.h"
#include "MasterCookText.h"
#include "MasterCookXmlReader.h"
#include "MealMasterReader.h"
#include "PaprikaReader.h"
#include "SchemaOrgHtml.h"
#include "SchemaOrgJson.h"

namespace exchange {

QList<FileFormat> importFormats()
{
    // The XML exports and Paprika's gzipped entries carry a signature of their own; a page and a
    // JSON file are told by their first characters; the text formats by a header line anywhere
    // in the head, which a page quoting a MealMaster recipe could also hold, so they come last.
    return {
        {QStringLiteral("Paprika"), looksLikePaprikaEntry, readPaprikaEntry},
        {QStringLiteral("MasterCook (XML)"), looksLikeMasterCookXml, readMasterCookXml},
        {QStringLiteral("KRecipes"), looksLikeKRecipes, readKRecipes},
        {QStringLiteral("Gourmet"), looksLikeGourmet, readGourmet},
        {QStringLiteral("schema.org (JSON)"), looksLikeSchemaOrgJson, readSchemaOrgJson},
        {QStringLiteral("page web"), looksLikeHtmlPage, readHtmlPage},
        {QStringLiteral("MasterCook (texte)"), looksLikeMasterCookText, readMasterCookText},
        {QStringLiteral("MealMaster"), looksLikeMealMaster, readMealMaster},
    };
}

} // namespace exchange
