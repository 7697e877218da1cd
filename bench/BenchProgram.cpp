/*
 * Reads the command line, picks which measurements to run and on what, then runs them into one
 * Scoreboard whose summary sets the exit code: 0 when every target is met, 1 otherwise, 2 for
 * arguments it cannot parse. The rich text, pictures and import modes need no recipe book and
 * return at once. Every other mode first makes sure folder/RECETTES.GDB exists, generating it and
 * then replacing the process with a fresh image of itself. It refuses any file there that is not a
 * complete benchmark book, and only then does measure run the benches of the chosen scope.
 */
#include "BenchProgram.h"

#include "BenchRecipeBook.h"
#include "DataLayerBench.h"
#include "ExportBench.h"
#include "IllustrationBench.h"
#include "ImportBench.h"
#include "ManagementWindowBench.h"
#include "PictureBench.h"
#include "RecipeCardBench.h"
#include "ReportBench.h"
#include "RichTextBench.h"
#include "Scoreboard.h"
#include "SearchBench.h"
#include "ServerBench.h"
#include "StartupBench.h"
#include "ViewerBench.h"

#include "firebird/Client.h"
#include "firebird/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

#include <unistd.h>

namespace {

// Exit code for arguments that cannot be parsed, kept apart from 0 (every target met) and 1 (some
// target missed), which the measuring paths return.
constexpr int usageError = 2;

// Help goes to stdout with exit code 0; a usage error goes to stderr with usageError.
void printUsage(FILE *stream)
{
    std::fprintf(stream,
        "Usage: cuisinotte-bench [folder]\n"
        "       cuisinotte-bench --rich-text\n"
        "       cuisinotte-bench --pictures\n"
        "       cuisinotte-bench --import\n"
        "       cuisinotte-bench --reports [folder]\n"
        "       cuisinotte-bench --viewer [folder]\n"
        "       cuisinotte-bench --exports [folder]\n"
        "       cuisinotte-bench --search [folder]\n"
        "       cuisinotte-bench --server [folder]\n"
        "Measures Cuisinotte on a recipe book of %d recipes kept in folder/RECETTES.GDB\n"
        "(default: bench-data beside this program), generating it first when it is missing,\n"
        "the rich text layer on a large document and the JPEG codec on a 12-megapixel photo\n"
        "against libjpeg-turbo's djpeg and cjpeg. --rich-text and --pictures measure the rich\n"
        "text layer or the pictures alone, without the recipe book; --reports the data layer\n"
        "and the reports alone; --viewer the recipe viewer alone; --exports the JSON-LD export\n"
        "of the book and the cookbook PDF of a family of 500 recipes alone; --import the import\n"
        "of 250,000 recipes into a new empty book alone; --search the recipe search alone, its\n"
        "index made in a temporary folder; --server the start-up and the management window\n"
        "on the book opened over a Firebird server of the benchmark's own alone.\n",
        BenchRecipeBook::recipeCount);
}

} // namespace

BenchProgram::BenchProgram(char **argv)
    : m_argv(argv)
{
}

int BenchProgram::run()
{
    const QStringList arguments = QCoreApplication::arguments();
    // Only the exact two-argument forms match here; one of these four flags followed by a folder
    // stays in rest and is refused below as an extra argument.
    if (arguments.size() == 2 && (arguments[1] == u"-h" || arguments[1] == u"--help")) {
        printUsage(stdout);
        return 0;
    }
    if (arguments.size() == 2 && arguments[1] == u"--rich-text")
        return measureRichTextAlone();
    if (arguments.size() == 2 && arguments[1] == u"--pictures")
        return measurePicturesAlone();
    if (arguments.size() == 2 && arguments[1] == u"--import")
        return measureImportAlone();
    QStringList rest = arguments.mid(1);
    Scope scope = Scope::Everything;
    // removeAll takes the flag out wherever it stands, so both "--reports folder" and "folder
    // --reports" work. Only the first flag matched is removed: with "--reports --viewer" the
    // second flag is left in rest and refused below.
    if (rest.removeAll(QStringLiteral("--reports")) > 0)
        scope = Scope::Reports;
    else if (rest.removeAll(QStringLiteral("--viewer")) > 0)
        scope = Scope::Viewer;
    else if (rest.removeAll(QStringLiteral("--exports")) > 0)
        scope = Scope::Exports;
    else if (rest.removeAll(QStringLiteral("--search")) > 0)
        scope = Scope::Search;
    else if (rest.removeAll(QStringLiteral("--server")) > 0)
        scope = Scope::Server;
    // Once the scope flag is gone, at most one argument may remain, the folder, and it must not
    // look like an option.
    if (rest.size() > 1 || (rest.size() == 1 && rest[0].startsWith(u'-'))) {
        printUsage(stderr);
        return usageError;
    }

    // Without a folder, bench-data beside the executable is used; a relative folder is made
    // absolute against the current directory.
    const QString folder = QDir(
        rest.value(0, QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data")))
                               .absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(
            qPrintable(QStringLiteral("cannot make the folder %1").arg(folder)));
    const QString path = folder + QStringLiteral("/RECETTES.GDB");
    // restartAfterGeneration never returns, so the check below only runs on a book that already
    // existed when this image started.
    if (!QFileInfo::exists(path)) {
        BenchRecipeBook::generate(path);
        restartAfterGeneration();
    }
    // Any other file may be somebody's real recipe book: it is never replaced, only refused.
    QString problem;
    // A file that cannot be opened as a database throws fb::Error; its message becomes the reason
    // shown, just as a book of the wrong shape gives its own reason.
    try {
        if (!BenchRecipeBook::isComplete(path))
            problem = QStringLiteral("it holds other data");
    } catch (const fb::Error &error) {
        problem = error.message();
    }
    if (!problem.isEmpty()) {
        throw std::runtime_error(
            qPrintable(QStringLiteral("%1 is not the benchmark's recipe book of %2 recipes; remove "
                                      "it or name another folder.\n%3")
                           .arg(path)
                           .arg(BenchRecipeBook::recipeCount)
                           .arg(problem)));
    }
    return measure(folder, scope);
}

// Each scope other than Everything runs its few benches, prints the summary and returns;
// Everything runs them all in the order below. Benches that make files of their own (exports,
// import, server, start-up) get the folder, the others get the book's path.
int BenchProgram::measure(const QString &databaseFolder, Scope scope)
{
    Scoreboard scoreboard;
    const QString path = databaseFolder + QStringLiteral("/RECETTES.GDB");
    if (scope == Scope::Reports) {
        DataLayerBench(path, scoreboard).run(); // the bare fetch loop the recipe list is held to
        ReportBench(path, scoreboard).run();
        scoreboard.printSummary();
        return scoreboard.allTargetsMet() ? 0 : 1;
    }
    if (scope == Scope::Exports) {
        ExportBench(databaseFolder, scoreboard).run();
        scoreboard.printSummary();
        return scoreboard.allTargetsMet() ? 0 : 1;
    }
    if (scope == Scope::Viewer) {
        ViewerBench(path, scoreboard).run();
        scoreboard.printSummary();
        return scoreboard.allTargetsMet() ? 0 : 1;
    }
    if (scope == Scope::Search) {
        SearchBench(path, scoreboard).run();
        scoreboard.printSummary();
        return scoreboard.allTargetsMet() ? 0 : 1;
    }
    if (scope == Scope::Server) {
#ifdef CUISINOTTE_STARTUP_BENCH
        // Compiled only with CUISINOTTE_STARTUP_BENCH; without it this scope still prints a
        // summary, with a note in place of the figures.
        ServerBench(databaseFolder, scoreboard).run();
#else
        scoreboard.note(QStringLiteral(
            "book over a server not measured: the program was not built with this benchmark"));
#endif
        scoreboard.printSummary();
        return scoreboard.allTargetsMet() ? 0 : 1;
    }
#ifdef CUISINOTTE_STARTUP_BENCH
    // The start-up bench is compiled in only with CUISINOTTE_STARTUP_BENCH; otherwise a note
    // records that it was skipped.
    StartupBench(databaseFolder, scoreboard).run();
#else
    scoreboard.note(
        QStringLiteral("start-up not measured: the program was not built with this benchmark"));
#endif
    DataLayerBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    ManagementWindowBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
#ifdef CUISINOTTE_STARTUP_BENCH
    // Without the macro, a full run leaves the server bench out with no note of its own.
    ServerBench(databaseFolder, scoreboard).run();
#endif
    RecipeCardBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    IllustrationBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    ViewerBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    ReportBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    ExportBench(databaseFolder, scoreboard).run();
    ImportBench(databaseFolder, scoreboard).run();
    SearchBench(databaseFolder + QStringLiteral("/RECETTES.GDB"), scoreboard).run();
    RichTextBench(scoreboard).run();
    PictureBench(scoreboard).run();
    scoreboard.printSummary();
    return scoreboard.allTargetsMet() ? 0 : 1;
}

// Always uses bench-data beside the executable, whatever folder other modes would be given, and
// never opens the recipe book.
int BenchProgram::measureImportAlone()
{
    Scoreboard scoreboard;
    // The generated MealMaster file is kept beside the benchmark's book for later runs.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data");
    check(QDir().mkpath(folder), "the benchmark's data folder");
    ImportBench(folder, scoreboard).run();
    scoreboard.printSummary();
    return scoreboard.allTargetsMet() ? 0 : 1;
}

int BenchProgram::measureRichTextAlone()
{
    Scoreboard scoreboard;
    RichTextBench(scoreboard).run();
    scoreboard.printSummary();
    return scoreboard.allTargetsMet() ? 0 : 1;
}

int BenchProgram::measurePicturesAlone()
{
    Scoreboard scoreboard;
    PictureBench(scoreboard).run();
    scoreboard.printSummary();
    return scoreboard.allTargetsMet() ? 0 : 1;
}

// Stops the Firebird client's engine, flushes output and execs /proc/self/exe with the argv kept
// at construction, so the new image parses the same arguments and now finds the book.
void BenchProgram::restartAfterGeneration()
{
    // Measured by a new image of this program, so that nothing the generation left in memory
    // (the engine's pools, the heap) counts in the figures. The engine is stopped first so that
    // the new image, which keeps this process id, finds no lock owner of ours left behind.
    fb::Status status;
    fb::Client::provider()->shutdown(&status, 0, fb_shutrsn_app_stopped);
    // execv discards stdio buffers, so progress lines still buffered, as on a pipe, would
    // otherwise be lost.
    std::fflush(stdout);
    // /proc/self/exe is Linux-specific; on success execv does not return, so the throw below is
    // reached only when it fails.
    execv("/proc/self/exe", m_argv);
    throw std::runtime_error(
        "cannot start the benchmark again after the generation; run it once more");
}
