#include "RecipeBookWriter.h"

#include "BookFamilies.h"
#include "BookFields.h"
#include "BookPicture.h"
#include "RecipeDatabase.h"
#include "RecipeDuplicates.h"
#include "RecipeRtf.h"
#include "ShortText.h"
#include "firebird/Attachment.h"
#include "firebird/Blob.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QStringList>

namespace exchange {
namespace {

// The columns' lengths in characters, as the schema declares them.
constexpr int titleLength = 100;
constexpr int familyLength = 100;
constexpr int caloriesLength = 30;
constexpr int timeLength = 30;
constexpr int accompanimentLength = 50;
constexpr int personsLength = 50;

// The parameters in the order the statement below names them.
enum Parameter {
    FamilyKey,
    Title,
    Created,
    Modified,
    Calories,
    PreparationTime,
    CookingTime,
    Accompaniment,
    Persons,
    Image,
    Ingredients,
    Preparation,
    Quality,
    Difficulty,
};

// The key is drawn in the statement itself: no round trip per recipe for the generator.
const QString insertRecipe = QStringLiteral(
    "INSERT INTO RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, DATE_CREATION, DATE_DERN_MODIF, "
    "CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, PERSONNES, IMAGE, INGREDIENTS, "
    "PREPARATION, QUALITE, DIFFICULTE) VALUES (GEN_ID(GEN_RECETTES, 1), :IDFAMILLE, "
    ":DESCRIPTION, :DATE_CREATION, :DATE_DERN_MODIF, :CALORIES, :TXT_PREPARATION, :TXT_CUISSON, "
    ":TXT_ACCOMPAGNEMENT, :PERSONNES, :IMAGE, :INGREDIENTS, :PREPARATION, :QUALITE, "
    ":DIFFICULTE)");

int withinRange(int value, int highest, int fallback)
{
    return value >= 1 && value <= highest ? value : fallback;
}

} // namespace

class RecipeBookWriter::Book
{
public:
    Book(const QString &databasePath, const ImportTarget &target)
        : m_attachment(fb::Attachment::open(databasePath, RecipeDatabase::owner()))
        , m_transaction(fb::Transaction::start(m_attachment))
        , m_families(m_attachment, m_transaction)
        , m_duplicates(m_attachment, m_transaction)
        , m_insert(fb::Statement::prepare(m_attachment, m_transaction, insertRecipe))
        , m_today(QDate::currentDate())
    {
        if (target.kind == ImportTarget::Kind::OneFamily) {
            m_oneFamily = m_families.withKey(target.familyKey);
            if (!m_oneFamily)
                throw fb::Error(QStringLiteral("La famille « %1 » n'est plus dans le livre.")
                                    .arg(target.familyName));
        }
    }

    ImportLine add(const Recipe &recipe)
    {
        if (!m_transaction.isActive())
            throw fb::Error(QStringLiteral("L'importation est déjà enregistrée."));
        ImportLine line;
        line.where = recipe.origin.text();
        const QString title = recipe.stored ? recipe.title : recipe.title.simplified();
        if (title.trimmed().isEmpty()) {
            line.kind = ImportLine::Kind::Refused;
            line.title = recipe.title;
            line.reason = QStringLiteral("recette sans titre");
            return line;
        }
        m_changes.clear();
        const BookFamilies::Family family = familyOf(recipe);
        const ShortText storedTitle = fitted(title, titleLength, QStringLiteral("titre"));
        line.family = family.name;
        line.title = storedTitle.text;

        const QByteArray ingredients = recipe.stored ? recipe.stored->ingredientsRtf
                                                     : ingredientsRtf(recipe);
        const QString ingredientWords = recipe.stored ? plainTextOfStored(ingredients)
                                                      : ingredientsPlainText(recipe);
        if (m_duplicates.contains(family.key, family.existed, storedTitle.text, ingredientWords)) {
            line.kind = ImportLine::Kind::Skipped;
            line.reason = QStringLiteral("déjà présente");
            return line;
        }

        fb::Message &row = m_insert.parameters();
        row.setDouble(FamilyKey, family.key);
        row.setText(Title, storedTitle.bytes);
        row.setDate(Created, recipe.created.isValid() ? recipe.created : m_today);
        row.setDate(Modified, recipe.modified.isValid() ? recipe.modified : m_today);
        setBlob(Ingredients, ingredients);
        if (recipe.stored)
            setStoredValues(recipe, *recipe.stored);
        else
            setReadValues(recipe);
        m_insert.execute(m_transaction);
        m_duplicates.add(family.key, storedTitle.text, ingredientWords);

        line.reason = m_changes.join(QStringLiteral(" ; "));
        return line;
    }

    void commit()
    {
        if (!m_transaction.isActive())
            throw fb::Error(QStringLiteral("L'importation est déjà enregistrée."));
        m_transaction.commit();
    }

private:
    BookFamilies::Family familyOf(const Recipe &recipe)
    {
        if (m_oneFamily)
            return *m_oneFamily;
        QString name = recipe.stored ? recipe.stored->family : recipe.categories.value(0);
        name = name.simplified();
        if (name.isEmpty())
            name = defaultFamilyName();
        const ShortText bookName = fitted(name, familyLength, QStringLiteral("famille"));
        if (auto family = m_families.named(bookName.text))
            return *family;
        return m_families.create(bookName.text);
    }

    void setReadValues(const Recipe &recipe)
    {
        fb::Message &row = m_insert.parameters();
        setShortText(
            Calories, recipe.calories.simplified(), caloriesLength, QStringLiteral("calories"));
        setShortText(PreparationTime, frenchDuration(recipe.preparationTime), timeLength,
            QStringLiteral("temps de préparation"));
        setShortText(CookingTime, frenchDuration(recipe.cookingTime), timeLength,
            QStringLiteral("temps de cuisson"));
        row.setNull(Accompaniment);
        setShortText(
            Persons, recipe.yield.simplified(), personsLength, QStringLiteral("personnes"));
        const BookPicture picture = bookPictureOf(recipe.picture);
        if (!picture.problem.isEmpty())
            m_changes.append(picture.problem);
        setBlob(Image, picture.jpeg);
        setBlob(Preparation, preparationRtf(recipe));
        row.setInt64(Quality, qualityFromStars(recipe.stars));
        row.setInt64(Difficulty, unstatedDifficulty);
    }

    void setStoredValues(const Recipe &recipe, const StoredRecipe &stored)
    {
        fb::Message &row = m_insert.parameters();
        setShortText(Calories, stored.calories, caloriesLength, QStringLiteral("calories"));
        setShortText(PreparationTime, stored.preparationTime, timeLength,
            QStringLiteral("temps de préparation"));
        setShortText(
            CookingTime, stored.cookingTime, timeLength, QStringLiteral("temps de cuisson"));
        setShortText(Accompaniment, stored.accompaniment, accompanimentLength,
            QStringLiteral("accompagnement"));
        setShortText(Persons, stored.persons, personsLength, QStringLiteral("personnes"));
        setBlob(Image, recipe.picture);
        setBlob(Preparation, stored.preparationRtf);
        row.setInt64(Quality, withinRange(stored.quality, highestQuality, unratedQuality));
        row.setInt64(
            Difficulty, withinRange(stored.difficulty, highestDifficulty, unstatedDifficulty));
    }

    ShortText fitted(const QString &text, int columnLength, const QString &fieldName)
    {
        ShortText fit = fitShortText(text, columnLength);
        if (fit.changed())
            m_changes.append(fit.reason(fieldName, columnLength));
        return fit;
    }

    void setShortText(
        Parameter parameter, const QString &text, int columnLength, const QString &fieldName)
    {
        if (text.isEmpty())
            m_insert.parameters().setNull(parameter);
        else
            m_insert.parameters().setText(parameter, fitted(text, columnLength, fieldName).bytes);
    }

    void setBlob(Parameter parameter, const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            m_insert.parameters().setNull(parameter);
        else
            m_insert.parameters().setBlobId(
                parameter, fb::Blob::write(m_attachment, m_transaction, bytes));
    }

    fb::Attachment m_attachment;
    fb::Transaction m_transaction;
    BookFamilies m_families;
    RecipeDuplicates m_duplicates;
    fb::Statement m_insert;
    QDate m_today;
    std::optional<BookFamilies::Family> m_oneFamily;
    /// What had to change in the recipe being added, for its report line.
    QStringList m_changes;
};

RecipeBookWriter::RecipeBookWriter(const QString &databasePath, const ImportTarget &target)
    : m_book(std::make_unique<Book>(databasePath, target))
{
}

// Dropping the book rolls its transaction back when it was not committed.
RecipeBookWriter::~RecipeBookWriter() = default;

ImportLine RecipeBookWriter::add(const Recipe &recipe)
{
    return m_book->add(recipe);
}

void RecipeBookWriter::commit()
{
    m_book->commit();
}

} // namespace exchange
