#include "ErrorGuard.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QWidget>

namespace guard {

QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue.");
    }
}

void returnFocusLater(QWidget *widget) noexcept
{
    try {
        QMetaObject::invokeMethod(
            widget, [widget] { widget->setFocus(); }, Qt::QueuedConnection);
    } catch (...) {
    }
}

namespace {

EndingMessage &endingMessage()
{
    static EndingMessage test;
    return test;
}

// Once the program is ending, the commands the event loops unwind through fail one after the
// other for the same reason: the user has been told once.
bool ending = false;

void show(const QString &message, bool ends)
{
    if (ending)
        return;
    ErrorBox::showOverActiveWindow(message);
    if (ends) {
        ending = true;
        QCoreApplication::exit(1);
    }
}

} // namespace

void setEndingErrors(EndingMessage test)
{
    endingMessage() = std::move(test);
    ending = false;
}

void report(const std::exception_ptr &error, Report when) noexcept
{
    // Whatever goes wrong while telling the user, a handler in the guard must still return.
    try {
        const QString ends = endingMessage() ? endingMessage()(error) : QString();
        const QString message = ends.isEmpty() ? messageOf(error) : ends;
        if (when == Report::Now) {
            show(message, !ends.isEmpty());
            return;
        }
        QMetaObject::invokeMethod(
            qApp, [message, ends] { show(message, !ends.isEmpty()); }, Qt::QueuedConnection);
    } catch (...) {
    }
}

} // namespace guard
