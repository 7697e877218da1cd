/*
 * Shows a modal question before a file is replaced, with the path in the platform's separators.
 * Only the Yes button counts as consent.
 */
#include "OverwriteQuestion.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace dialogs {

bool confirmOverwrite(QWidget *parent, const QString &fileName)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
        QStringLiteral("OK pour écraser %1").arg(QDir::toNativeSeparators(fileName)),
        QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Enter picks Yes and Escape picks Cancel; No, Cancel and any other way of leaving the box all
    // give false.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace dialogs
