#include "ImportBench.h"

#include "MealMasterFile.h"
#include "ResidentMemory.h"
#include "Scoreboard.h"

#include "RecipeDatabase.h"

#include "exchange/ImportJob.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>

namespace {

constexpr int importedRecipes = 250'000;
constexpr int importedCategories = 500;

} // namespace

ImportBench::ImportBench(const QString &dataFolder, Scoreboard &scoreboard)
    : m_dataFolder(dataFolder)
    , m_scoreboard(scoreboard)
{
}

void ImportBench::run()
{
    measureMealMasterImport();
    measureWebPage();
}

void ImportBench::measureMealMasterImport()
{
    const QString file = m_dataFolder + QStringLiteral("/import-250000.mmf");
    if (!QFileInfo::exists(file))
        MealMasterFile::generate(file, importedRecipes, importedCategories);

    QTemporaryDir folder;
    check(folder.isValid(), "a temporary folder for the imported book");
    const QString book = folder.filePath(QStringLiteral("RECETTES.GDB"));
    RecipeDatabase::create(book).detach();

    exchange::ImportJob job(book, {file}, {});
    const std::atomic_bool never = false;
    ResidentMemory::resetPeak();
    const qint64 before = ResidentMemory::currentKiB();
    exchange::ImportReport report;
    const double ms = millisecondsOf([&] { report = job.run({}, never); });
    const double peakMiB = double(ResidentMemory::peakKiB() - before) / 1024;
    check(!report.failure && report.imported == importedRecipes && report.refused == 0,
        "every generated MealMaster recipe imported");
    m_scoreboard.report(QStringLiteral("import 250,000 MealMaster recipes into an empty book"),
        ms / 1000, QStringLiteral("s"), Target::below(12, QStringLiteral("s")));
    m_scoreboard.report(QStringLiteral("import 250,000 MealMaster recipes, memory taken"), peakMiB,
        QStringLiteral("MiB"), Target::below(200, QStringLiteral("MiB")));
}

void ImportBench::measureWebPage()
{
    // Written once the web page reader lands.
}
