#include "report/WholeFile.h"

#include <QSaveFile>

namespace report {

// A file left uncommitted is dropped with the QSaveFile, and keeps the error that stopped it.
bool commitWhole(QSaveFile &file)
{
    return file.flush() && file.commit();
}

} // namespace report
