/*
 * Finds recipes already present by holding two 64-bit hashes per (family, title, ingredients) in
 * one set, fed both by add() for recipes this import writes and by readFromBook(), which loads a
 * family's recipes of one title through a prepared query. A title is queried at most once per
 * family, and only for families that existed before the import.
 */
#include "RecipeDuplicates.h"

#include "RecipeRtf.h"
#include "codepage/Cp1252.h"
#include "firebird/Blob.h"

namespace exchange {
namespace {

// Two seeds give two independent hashes of the same family, title and ingredients.
constexpr size_t firstSeed = 0x9e3779b97f4a7c15u;
constexpr size_t secondSeed = 0xc2b2ae3d27d4eb4fu;

} // namespace

RecipeDuplicates::RecipeDuplicates(fb::Attachment &attachment, fb::Transaction &transaction)
    : m_attachment(attachment)
    , m_transaction(transaction)
    , m_sameTitle(fb::Statement::prepare(attachment, transaction,
          QStringLiteral("SELECT DESCRIPTION, INGREDIENTS FROM RECETTES "
                         "WHERE IDFAMILLE = :IDFAMILLE AND DESCRIPTION = :DESCRIPTION")))
{
}

RecipeDuplicates::Key RecipeDuplicates::keyOf(
    double familyKey, const QString &storedTitle, QStringView ingredients)
{
    // Runs of white space in the title count as one space; the caller simplifies the ingredients
    // already.
    const QString title = storedTitle.simplified();
    const size_t family = qHash(familyKey);
    const auto hashed = [&](size_t seed) {
        return quint64(qHash(ingredients, qHash(title, seed ^ family)));
    };
    return {hashed(firstSeed), hashed(secondSeed)};
}

bool RecipeDuplicates::contains(
    double familyKey, bool familyExisted, const QString &title, const QString &ingredients)
{
    if (familyExisted) {
        // Empty ingredients turn the key into one for the (family, title) pair, kept in its own
        // set.
        const Key titleKey = keyOf(familyKey, title, {});
        if (!m_titlesRead.contains(titleKey)) {
            readFromBook(familyKey, title);
            m_titlesRead.insert(titleKey);
        }
    }
    return m_recipes.contains(keyOf(familyKey, title, ingredients));
}

void RecipeDuplicates::add(double familyKey, const QString &title, const QString &ingredients)
{
    m_recipes.insert(keyOf(familyKey, title, ingredients));
}

void RecipeDuplicates::readFromBook(double familyKey, const QString &title)
{
    const auto bytes = codepage::Cp1252::encode(title);
    if (!bytes)
        return; // the book holds code page 1252 only: no title there can be this one
    m_sameTitle.parameters().setDouble(0, familyKey);
    m_sameTitle.parameters().setText(1, *bytes);
    auto cursor = m_sameTitle.openCursor(m_transaction);
    while (cursor.fetchNext()) {
        const QString bookTitle = codepage::Cp1252::decode(cursor.row().text(0));
        const QByteArray ingredients = cursor.row().isNull(1)
            ? QByteArray()
            : fb::Blob::read(m_attachment, m_transaction, cursor.row().blobId(1));
        // Stored in m_recipes, so later recipes of this title match without another query.
        add(familyKey, bookTitle, plainTextOfStored(ingredients));
    }
}

} // namespace exchange
