/*
 * Reads recipes and recipe families from a Firebird database through an attachment and transaction
 * it borrows, and runs only select statements. Text columns are decoded from code page 1252, while
 * the ingredients and preparation blobs are read and reduced to plain text by storedTextAsPlain.
 * versions gives a light map from key to record version. recipe and forEachRecipe both use the
 * recipeColumns select and share readRow, whose Column positions must follow that select's order.
 */
#include "BookRecipes.h"

#include "codepage/Cp1252.h"
#include "firebird/Blob.h"
#include "richtext/RtfPlainText.h"

namespace search {

namespace {

// The columns readRow reads, in its order.
const QString recipeColumns = QStringLiteral(
    "select R.IDRECETTE, R.RDB$RECORD_VERSION, R.IDFAMILLE, F.FAMILLE, R.DESCRIPTION,"
    " R.TXT_ACCOMPAGNEMENT, R.INGREDIENTS, R.PREPARATION"
    " from RECETTES R join FAMILLE F on F.IDFAMILLE = R.IDFAMILLE");

// Each value is the zero-based position of its column in recipeColumns, so a column added there
// must be added here at the same place.
enum Column { Key, Version, FamilyKey, FamilyName, Title, Accompaniment, Ingredients, Preparation };

QString text(const fb::Message &row, int column)
{
    // A null column becomes a null QString and is never passed to decode.
    return row.isNull(column) ? QString() : codepage::Cp1252::decode(row.text(column));
}

} // namespace

BookRecipes::BookRecipes(fb::Attachment &attachment, fb::Transaction &transaction)
    : m_attachment(attachment)
    , m_transaction(transaction)
{
}

std::unordered_map<double, qint64> BookRecipes::versions()
{
    fb::Statement select = fb::Statement::prepare(m_attachment, m_transaction,
        QStringLiteral("select IDRECETTE, RDB$RECORD_VERSION from RECETTES"));
    fb::Cursor cursor = select.openCursor(m_transaction);
    std::unordered_map<double, qint64> versions;
    // Keys are read as doubles; if a key repeated, emplace would keep its first version.
    while (cursor.fetchNext())
        versions.emplace(cursor.row().toDouble(0), cursor.row().toInt64(1));
    return versions;
}

std::optional<RecipeText> BookRecipes::recipe(double key)
{
    // The one-recipe statement is prepared on first use and kept in m_oneRecipe, so later lookups
    // only bind a new key.
    if (!m_oneRecipe.isPrepared())
        m_oneRecipe = fb::Statement::prepare(m_attachment, m_transaction,
            recipeColumns + QStringLiteral(" where R.IDRECETTE = :KEY"));
    m_oneRecipe.parameters().setDouble(0, key);
    fb::Cursor cursor = m_oneRecipe.openCursor(m_transaction);
    // An empty result gives nothing rather than a default RecipeText.
    if (!cursor.fetchNext())
        return std::nullopt;
    return readRow(cursor.row());
}

std::vector<BookRecipes::Family> BookRecipes::families()
{
    fb::Statement select = fb::Statement::prepare(m_attachment, m_transaction,
        QStringLiteral("select IDFAMILLE, FAMILLE from FAMILLE order by FAMILLE"));
    fb::Cursor cursor = select.openCursor(m_transaction);
    std::vector<Family> families;
    while (cursor.fetchNext())
        families.push_back({cursor.row().toDouble(0), text(cursor.row(), 1)});
    return families;
}

void BookRecipes::forEachRecipe(const std::function<bool(RecipeText &&)> &receive)
{
    fb::Statement select = fb::Statement::prepare(m_attachment, m_transaction, recipeColumns);
    fb::Cursor cursor = select.openCursor(m_transaction);
    while (cursor.fetchNext()) {
        // A false return from the callback ends the fetch loop at once.
        if (!receive(readRow(cursor.row())))
            return;
    }
}

RecipeText BookRecipes::readRow(const fb::Message &row)
{
    // Each non-null blob is fetched by its id through the same attachment and transaction as its
    // row.
    auto richText = [&](int column) {
        if (row.isNull(column))
            return QString();
        return richtext::storedTextAsPlain(
            fb::Blob::read(m_attachment, m_transaction, row.blobId(column)));
    };
    RecipeText recipe;
    recipe.key = row.toDouble(Key);
    recipe.version = row.toInt64(Version);
    recipe.family = row.toDouble(FamilyKey);
    recipe.familyName = text(row, FamilyName);
    recipe.title = text(row, Title);
    recipe.accompaniment = text(row, Accompaniment);
    recipe.ingredients = richText(Ingredients);
    recipe.preparation = richText(Preparation);
    return recipe;
}

} // namespace search
