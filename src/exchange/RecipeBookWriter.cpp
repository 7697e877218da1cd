/*
 * Inserts imported recipes into the Firebird book inside one transaction, which only commit ends.
 * Book opens the attachment with a large page cache, starts the transaction and prepares a single
 * INSERT, which each add fills through its Parameter slots. add refuses an untitled recipe and
 * maps the stored family, or the first category, to a family. It then builds the ingredients,
 * skips a recipe the duplicate index already holds, draws a key from RecipeKeys, and sets the
 * remaining values either from a stored record or from what a reader found. m_changes collects the
 * current recipe's truncations and picture problems for its report line. RecipeBookWriter only
 * forwards to a Book it owns through a unique_ptr.
 */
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
#include "firebird/Generator.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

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
    // Values 0 to 14 are the positions of the named parameters in insertRecipe, in the same order.
    // Changing one order without the other puts values in the wrong columns.
    RecipeKey,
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

// The Title parameter fills the DESCRIPTION column.
const QString insertRecipe = QStringLiteral(
    "INSERT INTO RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, DATE_CREATION, DATE_DERN_MODIF, "
    "CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, PERSONNES, IMAGE, INGREDIENTS, "
    "PREPARATION, QUALITE, DIFFICULTE) VALUES (:IDRECETTE, :IDFAMILLE, :DESCRIPTION, "
    ":DATE_CREATION, :DATE_DERN_MODIF, :CALORIES, :TXT_PREPARATION, :TXT_CUISSON, "
    ":TXT_ACCOMPAGNEMENT, :PERSONNES, :IMAGE, :INGREDIENTS, :PREPARATION, :QUALITE, "
    ":DIFFICULTE)");

// The import's own page cache, 32 MiB of 16 KiB pages in place of the engine's few hundred
// pages: enough to keep the indexes' pages of a quarter of a million recipes in memory, so that
// each page is written about once however many recipes touch it; a larger cache writes hardly
// fewer pages and only takes more memory.
constexpr int importPageBuffers = 2048;

// Recipe keys are drawn from the book's generator in blocks that grow with the import, up to
// this many at once: a small import takes few values, a large one few round trips.
constexpr int largestKeyBlock = 4096;

// With a highest value of 5, both 0 and 6 give the fallback, while 3 stays 3.
int withinRange(int value, int highest, int fallback)
{
    return value >= 1 && value <= highest ? value : fallback;
}

class RecipeKeys
{
public:
    RecipeKeys(fb::Attachment &attachment, fb::Transaction &transaction)
        : m_attachment(attachment)
        , m_transaction(transaction)
    {
    }

    // The block doubles before it is drawn, and the generator's returned value is taken as the
    // block's last key. On the first call 8 becomes 16, and if the generator returns 116, keys 101
    // to 116 are handed out. Later blocks are 32, 64 and so on, up to 4096.
    qint64 next()
    {
        if (m_next > m_last) {
            m_block = std::min(m_block * 2, largestKeyBlock);
            m_last = fb::Generator::next(
                m_attachment, m_transaction, QStringLiteral("GEN_RECETTES"), m_block);
            m_next = m_last - m_block + 1;
        }
        return m_next++;
    }

private:
    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    int m_block = 8;
    qint64 m_next = 1;
    qint64 m_last = 0;
};

} // namespace

class RecipeBookWriter::Book
{
public:
    // The members are built in declaration order, and each helper after the transaction uses both
    // the attachment and the transaction. Those two must therefore stay declared first.
    Book(const QString &databasePath, const ImportTarget &target)
        : m_attachment(
            fb::Attachment::open(databasePath, RecipeDatabase::owner(), importPageBuffers))
        , m_transaction(fb::Transaction::start(m_attachment))
        , m_families(m_attachment, m_transaction)
        , m_duplicates(m_attachment, m_transaction)
        , m_insert(fb::Statement::prepare(m_attachment, m_transaction, insertRecipe))
        , m_keys(m_attachment, m_transaction)
        , m_today(QDate::currentDate())
    {
        // The target family is looked up once. If it is missing, the constructor throws before any
        // recipe is inserted.
        if (target.kind == ImportTarget::Kind::OneFamily) {
            m_oneFamily = m_families.withKey(target.familyKey);
            if (!m_oneFamily)
                throw fb::Error(QStringLiteral("La famille « %1 » n'est plus dans le livre.")
                                    .arg(target.familyName));
        }
    }

    ImportLine add(const Recipe &recipe)
    {
        // Once committed, the transaction is no longer active, so any further add throws.
        if (!m_transaction.isActive())
            throw fb::Error(QStringLiteral("L'importation est déjà enregistrée."));
        ImportLine line;
        line.where = recipe.origin.text();
        // A stored recipe keeps its title exactly, while any other has its whitespace collapsed. A
        // refused line reports the title as it was given, with no family.
        const QString title = recipe.stored ? recipe.title : recipe.title.simplified();
        if (title.trimmed().isEmpty()) {
            line.kind = ImportLine::Kind::Refused;
            line.title = recipe.title;
            line.reason = QStringLiteral("recette sans titre");
            return line;
        }
        // Cleared for each recipe. familyOf, fitted and the picture conversion append to it.
        m_changes.clear();
        const BookFamilies::Family family = familyOf(recipe);
        const ShortText storedTitle = fitted(title, titleLength, QStringLiteral("titre"));
        line.family = family.name;
        line.title = storedTitle.text;

        // Both the ingredients and the plain words for the duplicate check come from the stored
        // RTF when there is one. Otherwise they come from the recipe's sections.
        const QByteArray ingredients = recipe.stored ? recipe.stored->ingredientsRtf
                                                     : ingredientsRtf(recipe);
        const QString ingredientWords = recipe.stored ? plainTextOfStored(ingredients)
                                                      : ingredientsPlainText(recipe);
        // A skipped recipe takes no key and inserts nothing.
        if (m_duplicates.contains(family.key, family.existed, storedTitle.text, ingredientWords)) {
            line.kind = ImportLine::Kind::Skipped;
            line.reason = QStringLiteral("déjà présente");
            return line;
        }

        // The same parameter message is reused for every recipe. Both value paths set all 15
        // parameters, so no value carries over from the recipe before.
        fb::Message &row = m_insert.parameters();
        row.setDouble(RecipeKey, double(m_keys.next()));
        row.setDouble(FamilyKey, family.key);
        row.setText(Title, storedTitle.bytes);
        // An invalid date becomes the day the Book was built, so the whole import carries one
        // date.
        row.setDate(Created, recipe.created.isValid() ? recipe.created : m_today);
        row.setDate(Modified, recipe.modified.isValid() ? recipe.modified : m_today);
        setBlob(Ingredients, ingredients);
        if (recipe.stored)
            setStoredValues(recipe, *recipe.stored);
        else
            setReadValues(recipe);
        m_insert.execute(m_transaction);
        // The recipe joins the duplicate index after its insert, so a repeat later in the same
        // import is skipped too.
        m_duplicates.add(family.key, storedTitle.text, ingredientWords);

        // The changes are joined with " ; ", and the reason is empty when nothing had to change.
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
        // The cache is keyed by the raw category text. An empty category falls back to the default
        // family name.
        const QString category = recipe.stored ? recipe.stored->family : recipe.categories.value(0);
        // Most recipes of a large import share a few hundred categories.
        auto known = m_familyByCategory.constFind(category);
        if (known == m_familyByCategory.cend()) {
            QString name = category.simplified();
            if (name.isEmpty())
                name = defaultFamilyName();
            const ShortText bookName = fitShortText(name, familyLength);
            auto family = m_families.named(bookName.text);
            if (!family)
                family = m_families.create(bookName.text);
            // The cached change is stored with the family, so every recipe of that category
            // reports it, not only the first.
            known = m_familyByCategory.insert(category,
                {*family,
                    bookName.changed() ? bookName.reason(QStringLiteral("famille"), familyLength)
                                       : QString()});
        }
        if (!known->change.isEmpty())
            m_changes.append(known->change);
        return known->family;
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
        // A recipe from a reader never has an accompaniment.
        row.setNull(Accompaniment);
        setShortText(
            Persons, recipe.yield.simplified(), personsLength, QStringLiteral("personnes"));
        // The picture is converted to JPEG for the book. An empty result becomes NULL through
        // setBlob.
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
        // A stored picture is written back as its bytes stand, without conversion.
        setBlob(Image, recipe.picture);
        setBlob(Preparation, stored.preparationRtf);
        // A stored quality or difficulty out of range falls back to unrated or unstated.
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
        // Empty text is stored as NULL. Any other text is fitted to the column, and a cut is
        // recorded in m_changes.
        if (text.isEmpty())
            m_insert.parameters().setNull(parameter);
        else
            m_insert.parameters().setText(parameter, fitted(text, columnLength, fieldName).bytes);
    }

    void setBlob(Parameter parameter, const QByteArray &bytes)
    {
        // Empty bytes are stored as NULL. Any other bytes are written as a blob in the same
        // transaction, and its id is bound to the parameter.
        if (bytes.isEmpty())
            m_insert.parameters().setNull(parameter);
        else
            m_insert.parameters().setBlobId(
                parameter, fb::Blob::write(m_attachment, m_transaction, bytes));
    }

    // Members are destroyed in reverse order, so the statement and the transaction go before the
    // attachment.
    fb::Attachment m_attachment;
    fb::Transaction m_transaction;
    BookFamilies m_families;
    RecipeDuplicates m_duplicates;
    fb::Statement m_insert;
    RecipeKeys m_keys;
    QDate m_today;
    std::optional<BookFamilies::Family> m_oneFamily;
    struct CategoryFamily
    {
        BookFamilies::Family family;
        /// What had to change in the category's name to make it the family's.
        QString change;
    };
    // Kept for the whole import, so each category is resolved to a family only once.
    QHash<QString, CategoryFamily> m_familyByCategory;
    /// What had to change in the recipe being added, for its report line.
    QStringList m_changes;
};

// Opening the book, starting the transaction and preparing the insert all happen here, so a
// failure throws from the constructor.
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
