/*
 * Formats a date in the default locale's short format, or in the French one when that locale is C.
 */
#include "DateText.h"

#include <QLocale>

namespace foundation {

QString shortDateText(const QDate &date)
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::French, QLocale::France);
    return locale.toString(date, QLocale::ShortFormat);
}

} // namespace foundation
