/*
 * Applies the settings shared by the program's file dialogs. With ByTheCaller, the dialog's own
 * overwrite question is switched off so that confirmOverwrite can ask instead.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace dialogs {

void setUpFileDialog(QFileDialog &dialog, const QStringList &filters, const QString &defaultSuffix,
    OverwriteConfirmation overwriteConfirmation)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
        overwriteConfirmation == OverwriteConfirmation::ByTheCaller);
    dialog.setNameFilters(filters);
    // Clearing CaseSensitive makes the name filters match regardless of letter case.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix(defaultSuffix);
}

} // namespace dialogs
