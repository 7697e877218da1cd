#pragma once

#include <QDate>
#include <QString>

namespace foundation {

/// A day as the program shows and prints it: in the short date format of the program's locale
/// (the system's unless one was chosen), the French one where the system names no language.
QString shortDateText(const QDate &date);

} // namespace foundation
