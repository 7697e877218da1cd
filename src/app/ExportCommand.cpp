/*
 * Runs the export command. The user first picks a format and an optional family, then an output.
 * The export job then runs under a progress window, and the result is reported in a message box.
 * The job's failure is thrown only after the progress window has closed.
 */
#include "ExportCommand.h"

#include "ExportWindow.h"
#include "JobProgress.h"

#include "exchange/ExportJob.h"
#include "foundation/Error.h"

#include <QDir>
#include <QMessageBox>

namespace app {

void exportRecipes(QWidget *owner, const QString &databasePath, const QList<BookFamily> &families)
{
    TFrmExportation choice(owner, families);
    if (choice.exec() != QDialog::Accepted)
        return;
    // Without a family, every recipe is exported, and the output is offered under the name
    // "Cuisinotte".
    const std::optional<BookFamily> family = choice.family();
    const std::optional<QString> output = chooseExportOutput(
        owner, choice.format(), family ? family->name : QStringLiteral("Cuisinotte"));
    if (!output)
        return;

    exchange::ExportJob job(databasePath, choice.format(), *output,
        family ? std::optional<double>(family->key) : std::nullopt);
    std::optional<QString> failure;
    exchange::ExportProgress last;
    TFrmProgression progress(owner, QStringLiteral("Exportation de recettes"),
        QStringLiteral("Exportation en cours :"), QStringLiteral("Recettes écrites : %1"),
        QStringLiteral("Recettes écrites : %1 sur %2"));
    const QString where = QDir::toNativeSeparators(*output);
    // The job records each step in last and publishes its counts with the output path. The cancel
    // flag comes from the progress window.
    progress.run([&](const TFrmProgression::Publish &publish, const std::atomic_bool &cancel) {
        failure = job.run(
            [&publish, &last, &where](const exchange::ExportProgress &step) {
                last = step;
                publish({step.recipesWritten, step.recipesInAll, where});
            },
            cancel);
    });

    if (failure)
        throw foundation::Error(*failure);
    // A job that had written its last recipe when "Annuler" came has put its file in place.
    const int written = last.recipesWritten;
    // For example, 40 of 40 written when "Annuler" came counts as done. Nothing written out of 0
    // counts as cancelled.
    const bool cancelled = progress.cancelRequested()
        && (written < last.recipesInAll || last.recipesInAll == 0);
    const QString message = cancelled
        ? QStringLiteral("Exportation annulée : « %1 » n'a pas été écrit.").arg(where)
        : QStringLiteral("Exportation terminée : %1 %2 dans « %3 ».")
              .arg(written)
              .arg(written > 1 ? QStringLiteral("recettes écrites")
                               : QStringLiteral("recette écrite"))
              .arg(where);
    QMessageBox box(
        QMessageBox::NoIcon, QStringLiteral("Cuisinotte"), message, QMessageBox::Ok, owner);
    box.exec();
}

} // namespace app
