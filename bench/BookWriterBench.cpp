/*
 * Times exchange::RecipeBookWriter writing 250,000 generated recipes into a new empty book in a
 * temporary folder, measuring wall time, the whole process's processor time and peak resident
 * memory over that span. Each recipe is built from its number alone through fixed word tables, so
 * every run writes the same text. The checks that every recipe was imported and that the book
 * holds the expected rows come after the clock stops. The figures then go to the scoreboard with
 * their targets.
 */
#include "BookWriterBench.h"

#include "ResidentMemory.h"
#include "Scoreboard.h"

#include "RecipeDatabase.h"
#include "exchange/RecipeBookWriter.h"
#include "firebird/Attachment.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <array>

#include <sys/resource.h>

namespace {

const QString secondsUnit = QStringLiteral("s");
const QString mebibytes = QStringLiteral("MiB");

// These tables are indexed modulo their size by recipe numbers, so any number picks a word;
// food(20) is foods[2], "sucre en poudre".
constexpr std::array foods = {"farine", "beurre doux", "sucre en poudre", "œufs frais",
    "lait entier", "crème fraîche épaisse", "pommes Reinette", "poires Williams",
    "échalotes grises", "ail rose", "thym frais", "laurier", "carottes des sables",
    "pommes de terre", "bœuf à braiser", "vin rouge de Bourgogne", "sel de Guérande",
    "poivre noir du moulin"};
constexpr std::array units = {"g de", "cl de", "cuillères à soupe de", "pincées de", "kg de"};
constexpr std::array gestures = {"Mélanger", "Faire revenir", "Incorporer délicatement",
    "Laisser reposer", "Enfourner", "Fouetter vivement", "Napper"};

QString food(int seed)
{
    return QString::fromUtf8(foods[std::size_t(seed) % foods.size()]);
}

// Builds one instruction line from gesture (number + index) % 7, two foods and a time of 5 to 44
// minutes. For number 3 and index 2 that gives "Fouetter vivement", "ail rose", "crème fraîche
// épaisse" and 10 minutes.
QString step(int number, int index)
{
    return QStringLiteral("%1 %2 avec %3 pendant %4 minutes à feu doux, en remuant de temps en "
                          "temps pour que rien n'attache au fond de la cocotte, puis goûter.")
        .arg(QString::fromUtf8(gestures[std::size_t(number + index) % gestures.size()]),
            food(number + index * 3), food(number * 7 + index))
        .arg(5 + (number + index) % 40);
}

// The characters a recipe's texts hold, to state the size the figure is for.
qsizetype textSize(const exchange::Recipe &recipe)
{
    // Counts the UTF-16 code units of the text fields, plus one per ingredient or instruction line
    // for its line break; categories and times are left out.
    qsizetype size = recipe.title.size() + recipe.yield.size() + recipe.calories.size()
        + recipe.description.size() + recipe.author.size();
    size += recipe.notes.size();
    for (const auto &sections : {recipe.ingredients, recipe.instructions}) {
        for (const exchange::Section &section : sections) {
            size += section.name.size();
            for (const QString &line : section.lines)
                size += line.size() + 1;
        }
    }
    return size;
}

// Opens its own attachment on the committed book; returns -1 when the count gives no row.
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
    // RUSAGE_SELF sums every thread of the process.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) {
        return double(time.tv_sec) + double(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

BookWriterBench::BookWriterBench(Scoreboard &scoreboard)
    : m_scoreboard(scoreboard)
{
}

// Every field follows from number: a yield of 2 to 8 people, 10 to 59 minutes of preparation, 20
// to 169 of cooking, 200 to 799 kcal and 0 to 5 stars. The category is one of categoryCount, so
// the 250,000 recipes fall into exactly 500 families.
exchange::Recipe BookWriterBench::generatedRecipe(int number)
{
    exchange::Recipe recipe;
    recipe.origin.file = QStringLiteral("genere.mmf");
    recipe.origin.line = 1 + number * 60;
    recipe.title = QStringLiteral("Recette n° %1 de %2 et %3")
                       .arg(number)
                       .arg(food(number), food(number / 3 + 5));
    recipe.categories = {QStringLiteral("Catégorie %1").arg(number % categoryCount)};
    recipe.yield = QStringLiteral("%1 personnes").arg(2 + number % 7);
    recipe.preparationTime.minutes = 10 + number % 50;
    recipe.cookingTime.minutes = 20 + number % 150;
    recipe.calories = QStringLiteral("%1 kcal").arg(200 + number % 600);
    recipe.stars = number % 6;
    exchange::Section base{{}, {}};
    exchange::Section sauce{QStringLiteral("Pour la sauce"), {}};
    // Makes twelve ingredient lines with quantities of 50 to 499; the first eight go to the
    // unnamed section, the last four to the sauce's.
    for (int i = 0; i < 12; ++i) {
        const QString line = QStringLiteral("%1 %2 %3")
                                 .arg(50 + (number + i * 13) % 450)
                                 .arg(QString::fromUtf8(
                                          units[std::size_t(number + i) % units.size()]),
                                     food(number + i));
        (i < 8 ? base : sauce).lines.append(line);
    }
    recipe.ingredients = {base, sauce};
    exchange::Section steps{{}, {}};
    for (int i = 0; i < 6; ++i)
        steps.lines.append(step(number, i));
    recipe.instructions = {steps};
    recipe.description = QStringLiteral("Un plat de famille, tel qu'on le prépare le dimanche "
                                        "quand toute la maison se retrouve autour de la table.");
    recipe.notes = QStringLiteral("Se garde deux jours au frais dans une boîte fermée ; se "
                                  "réchauffe à couvert, à feu doux, avec un trait d'eau. On peut "
                                  "remplacer le vin par un bouillon, et préparer la veille tout ce "
                                  "qui peut l'être : les légumes épluchés et taillés, la sauce "
                                  "montée, la viande parée et mise à mariner au frais.");
    recipe.author = QStringLiteral("Cuisinier n° %1").arg(number % 97);
    return recipe;
}

void BookWriterBench::run()
{
    // QTemporaryDir removes the folder, and the book in it, when run returns.
    QTemporaryDir folder;
    check(folder.isValid(), "a temporary folder for the new book");
    const QString path = folder.filePath(QStringLiteral("IMPORT.GDB"));
    // The empty book is made before the clock starts, so its creation is not counted.
    RecipeDatabase::create(path).detach();

    // The peak is reset and the baseline read before the import, so peakKiB covers only the
    // import.
    ResidentMemory::resetPeak();
    const qint64 before = ResidentMemory::currentKiB();
    const double processorBefore = processorSeconds();
    QElapsedTimer clock;
    clock.start();
    int imported = 0;
    {
        // The writer is destroyed inside the timed block, so its teardown counts in the time.
        exchange::RecipeBookWriter writer(path, {});
        for (int number = 0; number < recipeCount; ++number) {
            // Only results of kind Imported are counted; any other kind makes the check below
            // fail.
            if (writer.add(generatedRecipe(number)).kind == exchange::ImportLine::Kind::Imported)
                ++imported;
        }
        writer.commit();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const double processor = processorSeconds() - processorBefore;
    const qint64 peak = ResidentMemory::peakKiB();
    // These checks run after the figures are taken, so the counting queries are not timed.
    check(imported == recipeCount, "every generated recipe imported");
    check(countOf(path, QStringLiteral("RECETTES")) == recipeCount, "every recipe in the book");
    check(countOf(path, QStringLiteral("FAMILLE")) == categoryCount, "a family per category");
    // The first 100 recipes give the average size quoted in the note, by integer division.
    qsizetype sampleSize = 0;
    for (int number = 0; number < 100; ++number)
        sampleSize += textSize(generatedRecipe(number));

    // The wall time must stay below 12 seconds; the peak memory figure below must stay under 200
    // MiB.
    m_scoreboard.report(QStringLiteral("import of 250,000 recipes into an empty book"), seconds,
        secondsUnit, Target::below(12, secondsUnit));
    // The engine writes each page through to the disk when the book asks for forced writes, as
    // books do by default: the time then depends on the disk as much as on the program, and the
    // processor time tells the program's share.
    m_scoreboard.report(QStringLiteral("processor time of that import"), processor, secondsUnit);
    m_scoreboard.report(QStringLiteral("peak resident memory of that import"), double(peak) / 1024,
        mebibytes, Target::below(200, mebibytes));
    m_scoreboard.note(QStringLiteral("  (%1 characters of text a recipe; %2 MiB resident before "
                                     "the import)")
                          .arg(sampleSize / 100)
                          .arg(double(before) / 1024, 0, 'f', 1));
}
