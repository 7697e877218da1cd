/*
 * Runs an import from start to end. It names the files, asking for them when none are given, and
 * lets TFrmImportation settle the paths and the target. It then runs exchange::ImportJob inside
 * the progress window's worker thread and shows the report. The job's progress is forwarded as a
 * count with no total.
 */
#include "ImportCommand.h"

#include "ImportReport.h"
#include "ImportWindow.h"
#include "JobProgress.h"

#include "exchange/ImportJob.h"

namespace app {

bool importRecipes(QWidget *owner, const QString &databasePath, const QList<BookFamily> &families,
    const QStringList &paths)
{
    // An empty paths list means the file dialog is shown. Cancelling it ends the import here with
    // false.
    const QStringList named = paths.isEmpty() ? chooseImportFiles(owner) : paths;
    if (named.isEmpty())
        return false;

    TFrmImportation choice(owner, families, named);
    if (choice.exec() != QDialog::Accepted)
        return false;

    exchange::ImportJob job(databasePath, choice.paths(), choice.target());
    exchange::ImportReport report;
    TFrmProgression progress(owner, QStringLiteral("Importation de recettes"),
        QStringLiteral("Importation en cours :"), QStringLiteral("Recettes lues : %1"),
        QStringLiteral("Recettes lues : %1"));
    // Blocks until the job ends. report is filled by reference on the worker thread and read only
    // after run returns.
    progress.run(
        [&job, &report](const TFrmProgression::Publish &publish, const std::atomic_bool &cancel) {
            report = job.run(
                [&publish](const exchange::ImportProgress &step) {
                    // A total of zero leaves the progress bar with no known end.
                    publish({step.recipesRead, 0, step.currentFile});
                },
                cancel);
        });

    TFrmRapportImportation reportWindow(owner, report);
    reportWindow.exec();
    // A cancelled or failed import still shows its report, but returns false.
    return !report.cancelled && !report.failure;
}

} // namespace app
