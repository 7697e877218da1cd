#pragma once

#include "ExchangeChoices.h"

#include "controls/ModalForm.h"
#include "exchange/ExportJob.h"

#include <QList>

#include <optional>

class QComboBox;
class QRadioButton;

namespace app {

/// Asks where the export goes, in the file dialog of its format: a file, or a folder for the web
/// pages. A file or a folder that holds something is replaced only once the user said so.
/// Nothing when the user cancels. suggestedName is the file's name without suffix.
std::optional<QString> chooseExportOutput(
    QWidget *owner, exchange::ExportFormat format, const QString &suggestedName);

/// "Exportation de recettes": what to write (the whole book or one family) and in which format.
class TFrmExportation : public controls::ModalForm
{
    Q_OBJECT

public:
    TFrmExportation(QWidget *owner, const QList<BookFamily> &families);

    exchange::ExportFormat format() const;
    /// The family chosen, or nothing for the whole book.
    std::optional<BookFamily> family() const;

private:
    void showFamilyChoice();
    void BtnOkClick();
    void BtnAnnulerClick();

    QRadioButton *m_wholeBook;
    QRadioButton *m_oneFamily;
    QComboBox *m_family;
    QList<std::pair<QRadioButton *, exchange::ExportFormat>> m_formats;
};

} // namespace app
