/*
 * Catches any exception that escapes event delivery and hands its message to a replaceable escape
 * handler. By default, that handler shows the error box.
 */
#include "GuardedApplication.h"

#include "ErrorBox.h"
#include "ErrorGuard.h"

#include <exception>

namespace guard {

namespace {

GuardedApplication::EscapeHandler &escapeHandler()
{
    // A function-local static, so the default is there before the first event, and
    // setEscapeHandler replaces it for all later ones.
    static GuardedApplication::EscapeHandler handler = [](const QString &message) {
        ErrorBox::showOverActiveWindow(message);
    };
    return handler;
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        escapeHandler()(messageOf(std::current_exception()));
    }
    // Qt gets back a normal return, as if the event had been handled.
    return true;
}

void GuardedApplication::setEscapeHandler(EscapeHandler handler)
{
    escapeHandler() = std::move(handler);
}

} // namespace guard
