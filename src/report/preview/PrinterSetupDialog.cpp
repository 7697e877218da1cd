#include "report/preview/PrinterSetupDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>

using namespace Qt::Literals::StringLiterals;

namespace report {

PrinterSetupDialog::PrinterSetupDialog(QPrinter *printer, QWidget *parent)
    : QPrintDialog(printer, parent)
{
    setObjectName(u"PrinterSetupDialog"_s);
    setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto *buttons = findChild<QDialogButtonBox *>()) {
        for (QAbstractButton *button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                button->setText(u"OK"_s);
            // "Options" opens the copies, the page ranges and two-sided printing.
            else if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->hide();
        }
    }
}

// The paper's properties come in a dialog of their own, made when asked for; its margins go
// before it shows.
bool PrinterSetupDialog::event(QEvent *event)
{
    if (event->type() == QEvent::ChildPolished) {
        if (auto *properties = qobject_cast<QDialog *>(
                static_cast<QChildEvent *>(event)->child())) {
            if (auto *margin = properties->findChild<QDoubleSpinBox *>(u"topMargin"_s))
                margin->parentWidget()->hide();
        }
    }
    return QPrintDialog::event(event);
}

} // namespace report
