/*
 * Generates the benchmark's recipe book and checks whether a file is one. generate creates a
 * .partial file with the program's schema and lets a BookWriter add the families, then the
 * recipes, through statements prepared once. It then moves the key generators on, commits the
 * single transaction and only after that renames the file into place. The layout is reproducible:
 * family names come from fixed word lists, each recipe's family from a shuffle with a fixed seed,
 * and its content from SampleRecipes. isComplete tells such a finished book from anything else by
 * three counts.
 */
#include "BenchRecipeBook.h"

#include "SampleRecipes.h"

#include "RecipeDatabase.h"
#include "codepage/Cp1252.h"
#include "firebird/Blob.h"
#include "firebird/Error.h"
#include "firebird/Generator.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

namespace BenchRecipeBook {
namespace {

// Progress is printed every 25,000 recipes, ten lines for the 250,000.
constexpr int progressStep = 25'000;

// None of these starts with an A, so the large family, "Apéritifs", is the first by name.
constexpr std::array categories = {
    u"Boissons",
    u"Confitures",
    u"Desserts",
    u"Entrées",
    u"Gâteaux",
    u"Gratins",
    u"Légumes",
    u"Pains",
    u"Pâtes",
    u"Plats uniques",
    u"Poissons",
    u"Potages",
    u"Salades",
    u"Sauces",
    u"Soupes",
    u"Tartes",
    u"Viandes",
    u"Volailles",
};

// Each category is joined to each qualifier to make the ordinary family names: 18 categories by 28
// qualifiers give 504 names.
constexpr std::array qualifiers = {
    u"de saison",
    u"d'hiver",
    u"d'été",
    u"d'automne",
    u"de printemps",
    u"de fête",
    u"du dimanche",
    u"de mamie",
    u"du marché",
    u"express",
    u"du soir",
    u"du midi",
    u"pour les enfants",
    u"pour recevoir",
    u"à l'italienne",
    u"à la provençale",
    u"à l'orientale",
    u"à l'asiatique",
    u"à la bretonne",
    u"à l'alsacienne",
    u"à la basquaise",
    u"à la lyonnaise",
    u"à la normande",
    u"à la savoyarde",
    u"sans gluten",
    u"sans four",
    u"en 15 minutes",
    u"au barbecue",
};
// With "Apéritifs" that makes 505 names, so familyNames can always cut exactly familyCount of
// them.
static_assert(categories.size() * qualifiers.size() >= familyCount - 1);

// Text columns are written as code page 1252 bytes; text with no encoding there throws fb::Error
// naming it instead of being written.
QByteArray cp1252(const QString &text)
{
    if (auto bytes = codepage::Cp1252::encode(text))
        return *bytes;
    throw fb::Error(QStringLiteral("Code page 1252 cannot hold \"%1\"").arg(text));
}

// Names come in key order: "Apéritifs" first, for key largeFamilyKey, then category by category,
// each with every qualifier. Cutting at 500 drops the last five combinations of the last category.
QStringList familyNames()
{
    QStringList names{QStringLiteral("Apéritifs")};
    for (const char16_t *category : categories) {
        for (const char16_t *qualifier : qualifiers)
            names.append(QString::fromUtf16(category) + u' ' + QString::fromUtf16(qualifier));
    }
    return names.mid(0, familyCount);
}

// The family of each recipe in the order they are written. Recipes arrive in a book over the
// years in no order of family, so a family's rows end up spread over the whole file.
std::vector<int> familyOfEachRecipe()
{
    // The first largeFamilySize entries carry the large key; each recipe r after them gets key 2 +
    // r % 499, so recipe 20,000 (20,000 % 499 = 40) goes to key 42. Of the 230,000 ordinary
    // recipes, 460 families get 461 each and 39 get 460.
    constexpr int largeKey = static_cast<int>(largeFamilyKey);
    std::vector<int> families;
    families.reserve(recipeCount);
    families.insert(families.end(), std::size_t(largeFamilySize), largeKey);
    for (int recipe = largeFamilySize; recipe < recipeCount; ++recipe)
        families.push_back(largeKey + 1 + recipe % (familyCount - 1));
    // A fixed seed makes the shuffle give the same spread on every generation with a given
    // standard library.
    std::shuffle(families.begin(), families.end(), std::mt19937(4242));
    return families;
}

// Throws when the statement has no parameter of that name, so a name that does not match the SQL
// fails before any row is written; when the name occurs more than once, its first position is
// used.
int parameterIndex(const fb::Statement &statement, const QString &name)
{
    const QList<int> positions = statement.parameterPositions(name);
    if (positions.isEmpty())
        throw fb::Error(QStringLiteral("The statement has no parameter %1").arg(name));
    return positions.first();
}

/// Fills a new file through two statements prepared once, in the caller's transaction.
class BookWriter
{
public:
    // Keeps references only: the attachment and transaction must outlive the writer, and the
    // writer commits nothing itself.
    BookWriter(fb::Attachment &attachment, fb::Transaction &transaction)
        : m_attachment(attachment)
        , m_transaction(transaction)
    {
    }

    void writeFamilies()
    {
        fb::Statement insert = fb::Statement::prepare(m_attachment, m_transaction,
            QStringLiteral(
                "insert into FAMILLE (IDFAMILLE, FAMILLE) values (:IDFAMILLE, :FAMILLE)"));
        const int key = parameterIndex(insert, QStringLiteral("IDFAMILLE"));
        const int name = parameterIndex(insert, QStringLiteral("FAMILLE"));
        const QStringList names = familyNames();
        for (int index = 0; index < names.size(); ++index) {
            // Keys run up from largeFamilyKey, one per name in familyNames order, so the last
            // family gets key 500; they are set as doubles, as isComplete and the recipes set
            // them.
            insert.parameters().setDouble(key, largeFamilyKey + index);
            insert.parameters().setText(name, cp1252(names[index]));
            insert.execute(m_transaction);
        }
    }

    void writeRecipes()
    {
        fb::Statement insert = fb::Statement::prepare(m_attachment, m_transaction,
            QStringLiteral(
                "insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, DATE_CREATION, "
                "DATE_DERN_MODIF,"
                " CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, PERSONNES, "
                "INGREDIENTS,"
                " PREPARATION, QUALITE, DIFFICULTE)"
                " values (:IDRECETTE, :IDFAMILLE, :DESCRIPTION, :DATE_CREATION, :DATE_DERN_MODIF,"
                " :CALORIES, :TXT_PREPARATION, :TXT_CUISSON, :TXT_ACCOMPAGNEMENT, :PERSONNES, "
                ":INGREDIENTS,"
                " :PREPARATION, :QUALITE, :DIFFICULTE)"));
        // Looks up each named parameter once, before the loop, so the loop only sets values by
        // position.
        auto at = [&insert](const char16_t *name) {
            return parameterIndex(insert, QString::fromUtf16(name));
        };
        const int key = at(u"IDRECETTE"), family = at(u"IDFAMILLE"), title = at(u"DESCRIPTION");
        const int created = at(u"DATE_CREATION"), modified = at(u"DATE_DERN_MODIF");
        const int calories = at(u"CALORIES"), preparationTime = at(u"TXT_PREPARATION");
        const int cookingTime = at(u"TXT_CUISSON"), accompaniment = at(u"TXT_ACCOMPAGNEMENT");
        const int servings = at(u"PERSONNES"), ingredients = at(u"INGREDIENTS");
        const int preparation = at(u"PREPARATION"), quality = at(u"QUALITE"),
                  difficulty = at(u"DIFFICULTE");

        const std::vector<int> families = familyOfEachRecipe();
        SampleRecipes samples;
        QElapsedTimer clock;
        clock.start();
        fb::Message &row = insert.parameters();
        // One parameter message is refilled and executed for every recipe. Recipe i gets key i +
        // 1, so the last key equals recipeCount, which is the key isComplete looks for.
        for (int index = 0; index < recipeCount; ++index) {
            const SampleRecipe recipe = samples.next();
            row.setDouble(key, index + 1);
            row.setDouble(family, families[std::size_t(index)]);
            row.setText(title, cp1252(recipe.title));
            row.setDate(created, recipe.created);
            row.setDate(modified, recipe.lastModified);
            row.setText(calories, cp1252(recipe.calories));
            row.setText(preparationTime, cp1252(recipe.preparationTime));
            row.setText(cookingTime, cp1252(recipe.cookingTime));
            row.setText(accompaniment, cp1252(recipe.accompaniment));
            row.setText(servings, cp1252(recipe.servings));
            // Both rich texts are first written as blobs in the same transaction, and the row
            // takes their ids; no picture is written.
            row.setBlobId(
                ingredients, fb::Blob::write(m_attachment, m_transaction, recipe.ingredientsRtf));
            row.setBlobId(
                preparation, fb::Blob::write(m_attachment, m_transaction, recipe.preparationRtf));
            row.setInt64(quality, recipe.quality);
            row.setInt64(difficulty, recipe.difficulty);
            insert.execute(m_transaction);
            if ((index + 1) % progressStep == 0) {
                std::printf("  %d of %d recipes written (%.0f s)\n", index + 1, recipeCount,
                    double(clock.elapsed()) / 1000);
                std::fflush(stdout);
            }
        }
    }

private:
    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
};

} // namespace

// Opening throws fb::Error when the file cannot be opened; a query that returns no row counts as
// incomplete.
bool isComplete(const QString &path)
{
    fb::Attachment attachment = fb::Attachment::open(path, RecipeDatabase::owner());
    fb::Transaction transaction = fb::Transaction::start(attachment);
    // The book is written in one transaction, so it is either all there or not at all; these
    // three counts tell a finished book of this shape from an empty or a foreign file.
    fb::Statement counts = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("select (select count(*) from FAMILLE),"
                       " (select count(*) from RECETTES where IDFAMILLE = :LARGE),"
                       " (select count(*) from RECETTES where IDRECETTE = :LAST)"
                       " from RDB$DATABASE"));
    counts.parameters().setDouble(parameterIndex(counts, QStringLiteral("LARGE")), largeFamilyKey);
    counts.parameters().setDouble(parameterIndex(counts, QStringLiteral("LAST")), recipeCount);
    fb::Cursor cursor = counts.openCursor(transaction);
    if (!cursor.fetchNext())
        return false;
    const fb::Message &row = cursor.row();
    // All three must hold: exactly familyCount families, largeFamilySize recipes in the large
    // family, and one recipe with the last key, which is written last in the single transaction.
    return row.toInt64(0) == familyCount && row.toInt64(1) == largeFamilySize
        && row.toInt64(2) == 1;
}

void generate(const QString &path)
{
    // Written under another name and renamed when committed: a run that is cut short leaves
    // no file that a later run could take for a finished book.
    const QString partial = path + QStringLiteral(".partial");
    // A .partial file left by an earlier run that was cut short is removed first, so create starts
    // from nothing.
    QFile::remove(partial);
    std::printf("Generating %d recipes in %d families into %s\n", recipeCount, familyCount,
        qPrintable(path));
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    {
        // The block ends the attachment and transaction objects before the rename.
        fb::Attachment attachment = RecipeDatabase::create(partial);
        fb::Transaction transaction = fb::Transaction::start(attachment);
        BookWriter writer(attachment, transaction);
        writer.writeFamilies();
        writer.writeRecipes();
        // The generators are moved on by the numbers of keys written here by hand, familyCount and
        // recipeCount.
        fb::Generator::next(attachment, transaction, QStringLiteral("GEN_FAMILLE"), familyCount);
        fb::Generator::next(attachment, transaction, QStringLiteral("GEN_RECETTES"), recipeCount);
        // Until this commit nothing of the book is visible; a failure before it leaves only the
        // .partial file.
        transaction.commit();
    }
    // A failed rename throws and leaves the committed book under its .partial name, which later
    // runs neither accept nor keep.
    if (!QFile::rename(partial, path))
        throw fb::Error(QStringLiteral("Cannot rename %1 to %2").arg(partial, path));
    std::printf("Generated in %.0f s\n", double(clock.elapsed()) / 1000);
    std::fflush(stdout);
}

} // namespace BenchRecipeBook
