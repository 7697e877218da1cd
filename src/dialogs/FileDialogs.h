#pragma once

#include <QStringList>

class QFileDialog;

namespace dialogs {

/// Who asks before a file the user chose in a save dialog is replaced.
enum class OverwriteConfirmation {
    /// The dialog asks its own question.
    ByTheDialog,
    /// The caller asks, once the dialog is closed (see confirmOverwrite).
    ByTheCaller,
};

/// Sets up one of the program's file dialogs: Qt's own dialog, whose filters can be told to
/// ignore the letter case (on Linux "*.TXT" alone would hide "notes.txt"), the given filters
/// and default extension, and who asks before a file is replaced.
void setUpFileDialog(QFileDialog &dialog, const QStringList &filters, const QString &defaultSuffix,
    OverwriteConfirmation overwriteConfirmation = OverwriteConfirmation::ByTheCaller);

} // namespace dialogs
