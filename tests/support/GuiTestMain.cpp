/*
 * Installs an escape handler on GuardedApplication that turns each exception reaching the
 * application into a test failure.
 */
#include "GuiTestMain.h"

#include "guard/GuardedApplication.h"

void failTestsOnEscapedExceptions()
{
    guard::GuardedApplication::setEscapeHandler([](const QString &message) {
        const QByteArray failure = "An exception crossed Qt's frames: " + message.toUtf8();
        QTest::qFail(failure.constData(), __FILE__, __LINE__);
    });
}
