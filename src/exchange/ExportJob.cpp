/*
 * Runs one export from start to end and turns each outcome into an optional French message:
 * nothing on success, the cancel sentence, or a failure's text. The PDF goes through CookbookPdf
 * with the same progress and cancel. The other formats get a BookWriter from writerFor, fed one
 * recipe at a time from BookRecipes and finished only when the walk ran to its end.
 */
#include "ExportJob.h"

#include "BookRecipes.h"
#include "CookbookPdf.h"
#include "JsonLdExport.h"
#include "MealMasterExport.h"
#include "WebPagesExport.h"

#include "foundation/Error.h"

#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace exchange {
namespace {

const QString cancelled = u"L'exportation a été annulée : rien n'a été écrit."_s;

// CookbookPdf is dealt with in run before this is called, so it ends at the throw like a value
// outside the enum.
std::unique_ptr<BookWriter> writerFor(ExportFormat format, const QString &output)
{
    switch (format) {
    case ExportFormat::JsonLd:
        return std::make_unique<JsonLdExport>(output);
    case ExportFormat::WebPages:
        return std::make_unique<WebPagesExport>(output);
    case ExportFormat::MealMaster:
        return std::make_unique<MealMasterExport>(output);
    case ExportFormat::CookbookPdf:
        break;
    }
    throw foundation::Error(u"Ce format d'exportation n'existe pas."_s);
}

QString bookFailure(const std::exception &error)
{
    return u"Les recettes n'ont pas pu être exportées : %1"_s.arg(QString::fromUtf8(error.what()));
}

} // namespace

ExportJob::ExportJob(
    QString databasePath, ExportFormat format, QString output, std::optional<double> familyKey)
    : m_databasePath(std::move(databasePath))
    , m_format(format)
    , m_output(std::move(output))
    , m_familyKey(familyKey)
{
}

std::optional<QString> ExportJob::run(
    const std::function<void(const ExportProgress &)> &tell, const std::atomic_bool &cancel)
{
    // The command-line tool and the tests follow no progress.
    const std::function<void(const ExportProgress &)> progress = tell
        ? tell
        : [](const ExportProgress &) {};
    // A foundation::Error brings its own French message, returned as is; any other standard
    // exception is put in bookFailure's sentence.
    try {
        BookRecipes book(m_databasePath, m_familyKey);
        if (!book.familyExists())
            return u"Aucune famille n'a la clé %1."_s.arg(*m_familyKey);
        const int recipesInAll = book.count();
        if (m_format == ExportFormat::CookbookPdf) {
            if (!CookbookPdf(m_databasePath, m_familyKey)
                     .write(m_output, recipesInAll, progress, cancel))
                return cancelled;
            return std::nullopt;
        }
        // The total is counted once beforehand, so each report carries it: with 12 recipes, 0 of
        // 12 goes out first, then 1 of 12 up to 12 of 12.
        ExportProgress done{0, recipesInAll};
        const std::unique_ptr<BookWriter> writer = writerFor(m_format, m_output);
        progress(done);
        bool stopped = false;
        book.forEach([&](const BookRecipe &recipe) {
            // Cancel is checked before each recipe; once stopped, finish() is never called and run
            // returns the cancel message.
            if (cancel) {
                stopped = true;
                return false;
            }
            writer->add(recipe);
            ++done.recipesWritten;
            progress(done);
            return true;
        });
        if (stopped)
            return cancelled;
        writer->finish();
        return std::nullopt;
    } catch (const foundation::Error &error) {
        return error.message();
    } catch (const std::exception &error) {
        return bookFailure(error);
    }
}

} // namespace exchange
