/*
 * Delivers synthetic input straight to a widget with sendEvent, so each event is handled at once
 * without going through the window system or the event queue: a left click at the widget's centre,
 * or a key press and release.
 */
#include "WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace WindowInput {

void click(QWidget *control)
{
    const QPointF centre = QRectF(control->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, control->mapToGlobal(centre),
        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    // The release carries no held buttons, as after a real click.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, control->mapToGlobal(centre),
        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

void pressKey(QWidget *control, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(control, &release);
}

} // namespace WindowInput
