/*
 * Times two exports and reports each one's time and output size to the Scoreboard; for JSON-LD it
 * also reports how much resident memory grew. run does JSON-LD first, over the whole RECETTES.GDB
 * in the given folder, then the cookbook PDF of one family from COOKBOOK.GDB, which is generated
 * only when that file is missing. Both go through exportSeconds, which times one ExportJob run,
 * keeps the last recipe count its progress reported and checks that the job succeeded. Each output
 * is written into a QTemporaryDir, which is removed with its files when the measuring method
 * returns.
 */
#include "ExportBench.h"

#include "BenchRecipeBook.h"
#include "ResidentMemory.h"
#include "SamplePictures.h"
#include "SampleRecipes.h"
#include "Scoreboard.h"

#include "RecipeDatabase.h"
#include "codepage/Cp1252.h"
#include "exchange/ExportJob.h"
#include "firebird/Blob.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

// Must match the recipes written by writeCookbookBook, because measureCookbook checks the exported
// count against it.
constexpr int cookbookRecipes = 500;
// Used both as the generated family's IDFAMILLE and as the family the cookbook export selects, so
// the two always name the same family.
constexpr double cookbookFamilyKey = 1;

QByteArray cp1252(const QString &text)
{
    // Text that code page 1252 cannot encode comes back as an empty byte array and is stored empty
    // instead of stopping the generation.
    return codepage::Cp1252::encode(text).value_or(QByteArray());
}

/// One family of 500 made-up recipes, each with a photo-sized picture of its own.
void writeCookbookBook(const QString &path)
{
    std::printf("Generating the cookbook's family of %d recipes in %s\n", cookbookRecipes,
        qPrintable(path));
    std::fflush(stdout);
    fb::Attachment attachment = RecipeDatabase::create(path);
    // Every insert and blob goes through this one transaction, committed once after the last
    // recipe.
    fb::Transaction transaction = fb::Transaction::start(attachment);
    fb::Statement family = fb::Statement::prepare(attachment, transaction,
        u"insert into FAMILLE (IDFAMILLE, FAMILLE) values (:IDFAMILLE, :FAMILLE)"_s);
    family.parameters().setDouble(0, cookbookFamilyKey);
    family.parameters().setText(1, cp1252(u"Desserts de fête"_s));
    family.execute(transaction);

    // Parameters are set by position, 0 to 14, in the order of the column list, so a new column
    // needs its index here and below.
    fb::Statement insert = fb::Statement::prepare(attachment, transaction,
        u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, DATE_CREATION, "
        u"DATE_DERN_MODIF, CALORIES, TXT_PREPARATION, TXT_CUISSON, TXT_ACCOMPAGNEMENT, PERSONNES, "
        u"IMAGE, INGREDIENTS, PREPARATION, QUALITE, DIFFICULTE) values (:K, :F, :T, :C, :M, :CAL, "
        u":P, :CU, :A, :PE, :I, :IN, :PR, :Q, :D)"_s);
    SampleRecipes samples;
    fb::Message &row = insert.parameters();
    for (int index = 0; index < cookbookRecipes; ++index) {
        const SampleRecipe recipe = samples.next();
        // The keys run from 1 to 500: index 0 gets key 1 and index 499 gets key 500.
        row.setDouble(0, index + 1);
        row.setDouble(1, cookbookFamilyKey);
        row.setText(2, cp1252(recipe.title));
        row.setDate(3, recipe.created);
        row.setDate(4, recipe.lastModified);
        row.setText(5, cp1252(recipe.calories));
        row.setText(6, cp1252(recipe.preparationTime));
        row.setText(7, cp1252(recipe.cookingTime));
        row.setText(8, cp1252(recipe.accompaniment));
        row.setText(9, cp1252(recipe.servings));
        // A different picture each, as photos are: the PDF keeps each one's bytes.
        row.setBlobId(10,
            fb::Blob::write(
                attachment, transaction, written(gradient(640 + index % 7, 480), "jpg")));
        // The ingredients and preparation RTF texts are stored as blobs, and the row keeps their
        // ids.
        row.setBlobId(11, fb::Blob::write(attachment, transaction, recipe.ingredientsRtf));
        row.setBlobId(12, fb::Blob::write(attachment, transaction, recipe.preparationRtf));
        row.setInt64(13, recipe.quality);
        row.setInt64(14, recipe.difficulty);
        insert.execute(transaction);
    }
    transaction.commit();
}

double exportSeconds(const QString &database, exchange::ExportFormat format, const QString &output,
    std::optional<double> family, int &recipes)
{
    // A const false flag handed to run, so nothing can set it while the export is timed.
    const std::atomic_bool never = false;
    std::optional<QString> error;
    const double milliseconds = millisecondsOf([&] {
        error = exchange::ExportJob(database, format, output, family)
                    .run(
                        [&recipes](const exchange::ExportProgress &progress) {
                            // Each progress report overwrites the count, so after run it holds the
                            // last report's recipesWritten, which is what the callers check.
                            recipes = progress.recipesWritten;
                        },
                        never);
    });
    // The message is printed before check fails, so the reason for the failure shows in the
    // output.
    if (error)
        std::fprintf(stderr, "export failed: %s\n", qPrintable(*error));
    check(!error, "the export succeeds");
    // Converts milliseconds to seconds, for example 12,500 ms gives 12.5 s.
    return milliseconds / 1000;
}

} // namespace

ExportBench::ExportBench(const QString &databaseFolder, Scoreboard &scoreboard)
    : m_folder(databaseFolder)
    , m_scoreboard(scoreboard)
{
}

void ExportBench::run()
{
    measureJsonLd();
    measureCookbook();
}

void ExportBench::measureJsonLd()
{
    QTemporaryDir folder;
    check(folder.isValid(), "a temporary folder");
    const QString output = folder.filePath(u"livre.json"_s);
    int recipes = 0;
    // Takes current resident memory, not the peak, so the figure reported later is what the export
    // still holds after it ends.
    const qint64 memoryBefore = ResidentMemory::currentKiB();
    // No family is given, so the whole book is exported; that is why the count must equal
    // BenchRecipeBook::recipeCount.
    const double seconds = exportSeconds(m_folder + u"/RECETTES.GDB"_s,
        exchange::ExportFormat::JsonLd, output, std::nullopt, recipes);
    check(recipes == BenchRecipeBook::recipeCount, "every recipe exported");
    m_scoreboard.report(u"export: the 250,000-recipe book to JSON-LD"_s, seconds, u"s"_s,
        Target::below(20, u"s"_s));
    m_scoreboard.report(
        u"export: JSON-LD file size"_s, double(QFileInfo(output).size()) / (1024 * 1024), u"MB"_s);
    m_scoreboard.report(u"export: resident memory grown by the JSON-LD export"_s,
        double(ResidentMemory::currentKiB() - memoryBefore) / 1024, u"MB"_s);
}

void ExportBench::measureCookbook()
{
    const QString book = cookbookPath();
    QTemporaryDir folder;
    check(folder.isValid(), "a temporary folder");
    const QString output = folder.filePath(u"livre.pdf"_s);
    int recipes = 0;
    const double seconds = exportSeconds(
        book, exchange::ExportFormat::CookbookPdf, output, cookbookFamilyKey, recipes);
    check(recipes == cookbookRecipes, "every card built");
    m_scoreboard.report(u"export: cookbook PDF of a family of 500 recipes"_s, seconds, u"s"_s,
        Target::below(10, u"s"_s));
    m_scoreboard.report(
        u"export: cookbook PDF size"_s, double(QFileInfo(output).size()) / (1024 * 1024), u"MB"_s);
}

QString ExportBench::cookbookPath()
{
    // An existing file is reused as it is, so a change to writeCookbookBook only takes effect once
    // the old COOKBOOK.GDB is removed.
    const QString path = m_folder + u"/COOKBOOK.GDB"_s;
    if (!QFileInfo::exists(path))
        writeCookbookBook(path);
    return path;
}
