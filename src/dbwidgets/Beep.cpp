/*
 * Counts each beep in a file-wide counter, then sounds the system beep.
 */
#include "Beep.h"

#include <QApplication>

namespace dbwidgets {

namespace {

int beepCount = 0;

} // namespace

void Beep::beep()
{
    ++beepCount;
    QApplication::beep();
}

int Beep::count()
{
    return beepCount;
}

} // namespace dbwidgets
