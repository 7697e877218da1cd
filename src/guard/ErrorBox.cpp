/*
 * Opens the modal error box under the application's title. It sits over the given parent, or over
 * the window the user is working in.
 */
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace guard {

void ErrorBox::show(QWidget *parent, const QString &message)
{
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("Cuisinotte"), message, QMessageBox::Ok, parent);
    box.exec();
}

void ErrorBox::showOverActiveWindow(const QString &message)
{
    QWidget *modal = QApplication::activeModalWidget();
    show(modal ? modal : QApplication::activeWindow(), message);
}

} // namespace guard
