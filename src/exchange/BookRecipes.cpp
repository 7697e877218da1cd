#include "BookRecipes.h"

#include "RecipeDatabase.h"
#include "codepage/Cp1252.h"
#include "firebird/Attachment.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "foundation/ReadAhead.h"

#include <QList>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace exchange {
namespace {

struct FamilyRow
{
    double key = 0;
    QString name;
};

// The columns in the order the select names them.
enum Column {
    Key,
    Title,
    Created,
    Modified,
    Calories,
    PreparationTime,
    CookingTime,
    Accompaniment,
    Persons,
    Picture,
    Ingredients,
    Preparation,
    Quality,
    Difficulty,
};

// In title order within the family, as the program lists them: the index on the family and
// the title hands the rows over in that order without sorting the family first.
const QString recipesOfFamily =
    u"select IDRECETTE, DESCRIPTION, DATE_CREATION, DATE_DERN_MODIF, "
    u"CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, "
    u"PERSONNES, IMAGE, INGREDIENTS, PREPARATION, QUALITE, DIFFICULTE "
    u"from RECETTES where IDFAMILLE = :IDFAMILLE order by DESCRIPTION"_s;

QString text(const fb::Message &row, int column)
{
    if (row.isNull(column))
        return {};
    const QString value = codepage::Cp1252::decode(row.text(column));
    // An empty column is an empty text, never a null one.
    return value.isNull() ? u""_s : value;
}

QDate date(const fb::Message &row, int column)
{
    return row.isNull(column) ? QDate() : row.toDate(column);
}

std::optional<int> number(const fb::Message &row, int column)
{
    if (row.isNull(column))
        return std::nullopt;
    return int(row.toInt64(column));
}

// The recipes go from the thread that reads the book to the one that writes them out a batch at
// a time: the two threads then meet a few thousand times in a book rather than once a recipe,
// and only a few batches are ever held.
using RecipeBatch = std::vector<BookRecipe>;
using RecipeBatches = foundation::ReadAhead<RecipeBatch>;
constexpr std::size_t recipesABatch = 32;
constexpr std::size_t batchesAhead = 4;

} // namespace

struct BookRecipes::Connection
{
    fb::Attachment attachment;
    fb::Transaction transaction;

    QByteArray blob(const fb::Message &row, int column)
    {
        if (row.isNull(column))
            return {};
        return fb::Blob::read(attachment, transaction, row.blobId(column));
    }

    QList<FamilyRow> families(std::optional<double> onlyKey)
    {
        fb::Statement select = fb::Statement::prepare(attachment, transaction,
            onlyKey ? u"select IDFAMILLE, FAMILLE from FAMILLE where IDFAMILLE = :IDFAMILLE"_s
                    : u"select IDFAMILLE, FAMILLE from FAMILLE order by FAMILLE, IDFAMILLE"_s);
        if (onlyKey)
            select.parameters().setDouble(0, *onlyKey);
        fb::Cursor cursor = select.openCursor(transaction);
        QList<FamilyRow> rows;
        while (cursor.fetchNext())
            rows.append({cursor.row().toDouble(0), text(cursor.row(), 1)});
        return rows;
    }

    void read(std::optional<double> familyKey, const RecipeBatches::Feed &batches)
    {
        fb::Statement select = fb::Statement::prepare(attachment, transaction, recipesOfFamily);
        RecipeBatch batch;
        for (const FamilyRow &family : families(familyKey)) {
            select.parameters().setDouble(0, family.key);
            fb::Cursor cursor = select.openCursor(transaction);
            while (cursor.fetchNext()) {
                batch.push_back(recipe(family.name, cursor.row()));
                if (batch.size() == recipesABatch && !batches.push(std::exchange(batch, {})))
                    return;
            }
        }
        if (!batch.empty())
            batches.push(std::move(batch));
    }

    BookRecipe recipe(const QString &family, const fb::Message &row)
    {
        BookRecipe recipe;
        recipe.family = family;
        recipe.key = row.toDouble(Key);
        recipe.title = text(row, Title);
        recipe.created = date(row, Created);
        recipe.modified = date(row, Modified);
        recipe.calories = text(row, Calories);
        recipe.preparationTime = text(row, PreparationTime);
        recipe.cookingTime = text(row, CookingTime);
        recipe.accompaniment = text(row, Accompaniment);
        recipe.persons = text(row, Persons);
        recipe.picture = blob(row, Picture);
        recipe.ingredientsRtf = blob(row, Ingredients);
        recipe.preparationRtf = blob(row, Preparation);
        recipe.quality = number(row, Quality);
        recipe.difficulty = number(row, Difficulty);
        return recipe;
    }
};

BookRecipes::BookRecipes(const QString &databasePath, std::optional<double> familyKey)
    : m_connection(std::make_unique<Connection>())
    , m_familyKey(familyKey)
{
    m_connection->attachment = fb::Attachment::open(databasePath, RecipeDatabase::owner());
    m_connection->transaction = fb::Transaction::start(m_connection->attachment);
}

BookRecipes::~BookRecipes() = default;

bool BookRecipes::familyExists()
{
    return !m_familyKey || !m_connection->families(m_familyKey).isEmpty();
}

int BookRecipes::count()
{
    fb::Statement select = fb::Statement::prepare(m_connection->attachment,
        m_connection->transaction,
        m_familyKey ? u"select count(*) from RECETTES where IDFAMILLE = :IDFAMILLE"_s
                    : u"select count(*) from RECETTES"_s);
    if (m_familyKey)
        select.parameters().setDouble(0, *m_familyKey);
    fb::Cursor cursor = select.openCursor(m_connection->transaction);
    return cursor.fetchNext() ? int(cursor.row().toInt64(0)) : 0;
}

void BookRecipes::forEach(const std::function<bool(const BookRecipe &)> &take)
{
    // The book is read on a thread of its own while the caller writes the recipes out: reading
    // is about a third of an export's work, and on two cores it then costs no time of its own.
    // Leaving early, by a false or a throw, stops the reader and waits for it.
    RecipeBatches batches(batchesAhead,
        [this](const RecipeBatches::Feed &feed) { m_connection->read(m_familyKey, feed); });
    while (const std::optional<RecipeBatch> batch = batches.next()) {
        for (const BookRecipe &recipe : *batch)
            if (!take(recipe))
                return;
    }
}

} // namespace exchange
