/*
 * Formats an Origin for the report: the file, then "#entry" when set, then ":line" when the line
 * is positive.
 */
#include "Recipe.h"

namespace exchange {

QString Origin::text() const
{
    if (!entry.isEmpty())
        return line > 0 ? QStringLiteral("%1#%2:%3").arg(file, entry).arg(line)
                        : QStringLiteral("%1#%2").arg(file, entry);
    return line > 0 ? QStringLiteral("%1:%2").arg(file).arg(line) : file;
}

} // namespace exchange
