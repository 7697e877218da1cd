#include "ImportBench.h"

#include "MealMasterFile.h"
#include "ResidentMemory.h"
#include "Scoreboard.h"

#include "RecipeDatabase.h"

#include "exchange/ImportJob.h"
#include "exchange/SchemaOrgHtml.h"
#include "firebird/Attachment.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <atomic>
#include <stdexcept>

#include <sys/resource.h>

namespace {

constexpr int importedRecipes = 250'000;
constexpr int importedCategories = 500;
const QString secondsUnit = QStringLiteral("s");
const QString mebibytes = QStringLiteral("MiB");

qint64 countOf(const QString &path, const QString &table)
{
    auto attachment = fb::Attachment::open(path, RecipeDatabase::owner());
    auto transaction = fb::Transaction::start(attachment);
    auto statement = fb::Statement::prepare(
        attachment, transaction, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    auto cursor = statement.openCursor(transaction);
    return cursor.fetchNext() ? cursor.row().toInt64(0) : -1;
}

// User and system time of the whole process, the engine's threads included.
double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The write system calls this process has made so far, every thread included: with forced
// writes each of the engine's page writes is one, and waits for the disk.
qint64 writeCalls()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (io.open(QIODevice::ReadOnly)) {
        // /proc files report a size of 0: read until no line comes.
        for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
            if (line.startsWith("syscw:"))
                return line.mid(6).trimmed().toLongLong();
        }
    }
    throw std::runtime_error("the count of write calls is missing from /proc/self/io");
}

// A page as recipe sites serve them: a long head of styles and scripts, navigation, comments
// and advertising around one recipe, whose JSON-LD sits in the head.
QByteArray savedRecipePage()
{
    QByteArray page = "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\">"
                      "<title>Blanquette de veau</title><style>";
    while (page.size() < 60'000)
        page += ".bloc-recette .etape{margin:0 0 1em;padding:.5em;color:#333;} ";
    page += "</style><script type=\"application/ld+json\">{\"@context\":\"https://schema.org\","
            "\"@graph\":[{\"@type\":\"WebSite\",\"name\":\"Cuisine\"},{\"@type\":\"Recipe\","
            "\"name\":\"Blanquette de veau\",\"recipeCategory\":\"Plats\",\"recipeYield\":\"6\","
            "\"prepTime\":\"PT30M\",\"cookTime\":\"PT1H30M\",\"recipeIngredient\":[";
    for (int line = 0; line < 20; ++line)
        page += QByteArray(line ? "," : "") + "\"" + QByteArray::number(100 + line)
            + " g de veau &amp; l&eacute;gumes\"";
    page += "],\"recipeInstructions\":[";
    for (int step = 0; step < 12; ++step)
        page += QByteArray(step ? "," : "")
            + "{\"@type\":\"HowToStep\",\"text\":\"Faire blanchir la viande, &eacute;cumer, "
              "ajouter la garniture aromatique et laisser fr&eacute;mir.\"}";
    page += "]}]}</script></head><body><nav><ul>";
    for (int link = 0; link < 400; ++link)
        page += "<li><a href=\"/recettes/" + QByteArray::number(link) + "\">Recette</a></li>";
    page += "</ul></nav><main>";
    while (page.size() < 400'000)
        page += "<div class=\"commentaire\"><p>Tr&egrave;s bonne recette, <b>merci</b> !</p>"
                "<span class=\"date\">12 mars</span></div><!-- publicité -->\n";
    page += "</main></body></html>";
    return page;
}

class CountingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe) override { ++recipes; }
    void refused(const exchange::Origin &, const QString &) override { ++refusals; }

    int recipes = 0;
    int refusals = 0;
};

class NothingNearby : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    QStringList siblings() const override { return {}; }
};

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
    check(folder.isValid(), "a temporary folder for the new book");
    const QString book = folder.filePath(QStringLiteral("IMPORT.GDB"));
    RecipeDatabase::create(book).detach();

    exchange::ImportJob job(book, {file}, {});
    const std::atomic_bool never = false;
    ResidentMemory::resetPeak();
    const double processorBefore = processorSeconds();
    const qint64 writesBefore = writeCalls();
    QElapsedTimer clock;
    clock.start();
    const exchange::ImportReport report = job.run({}, never);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double processor = processorSeconds() - processorBefore;
    const qint64 writes = writeCalls() - writesBefore;
    const qint64 peak = ResidentMemory::peakKiB();
    check(!report.failure && report.imported == importedRecipes && report.refused == 0,
        "every generated MealMaster recipe imported");
    check(countOf(book, QStringLiteral("RECETTES")) == importedRecipes, "every recipe in the book");
    check(countOf(book, QStringLiteral("FAMILLE")) == importedCategories, "a family per category");

    m_scoreboard.report(QStringLiteral("import of 250,000 MealMaster recipes into an empty book"),
        seconds, secondsUnit, Target::below(12, secondsUnit));
    // The engine writes each page through to the disk when the book asks for forced writes, as
    // books do by default: the time then depends on the disk as much as on the program, and the
    // processor time tells the program's share.
    m_scoreboard.report(QStringLiteral("processor time of that import"), processor, secondsUnit);
    // Each page of the book is written at least once: the writes cannot be fewer than its pages.
    m_scoreboard.report(
        QStringLiteral("write calls of that import"), double(writes), QStringLiteral("calls"));
    m_scoreboard.report(QStringLiteral("pages of the new book"),
        double(QFileInfo(book).size() / fb::createdPageSize), QStringLiteral("pages"));
    m_scoreboard.report(QStringLiteral("peak resident memory of that import"), double(peak) / 1024,
        mebibytes, Target::below(200, mebibytes));
}

void ImportBench::measureWebPage()
{
    const QByteArray page = savedRecipePage();
    const NothingNearby nothing;
    CountingSink sink;
    const double ms = medianMilliseconds(21, [&] {
        QBuffer file;
        file.setData(page);
        file.open(QIODevice::ReadOnly);
        exchange::readHtmlPage(file, {QStringLiteral("page.html")}, nothing, sink);
    });
    check(sink.recipes == 21 && sink.refusals == 0, "the saved page's recipe read every time");
    m_scoreboard.report(QStringLiteral("read a saved recipe page of %1 KB").arg(page.size() / 1000),
        ms, QStringLiteral("ms"), Target::below(20, QStringLiteral("ms")));
}
