#include "BookFields.h"

#include <algorithm>

namespace exchange {

// For example, 90 minutes gives "1 h 30 min", 120 gives "2 h", 45 gives "45 min" and 0 gives an
// empty text; missing or negative minutes fall back to the file's text with its spaces collapsed.
QString frenchDuration(const Duration &duration)
{
    if (!duration.minutes || *duration.minutes < 0)
        return duration.text.simplified();
    const int hours = *duration.minutes / 60;
    const int minutes = *duration.minutes % 60;
    if (hours == 0)
        return minutes == 0 ? QString() : QStringLiteral("%1 min").arg(minutes);
    if (minutes == 0)
        return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes);
}

int qualityFromStars(std::optional<int> stars)
{
    if (!stars || *stars < 1 || *stars > 5)
        return unratedQuality;
    // Each star moves one grade up, capped: 3 stars give 4, and 5 stars give 6, which is capped to
    // 5.
    return std::min(*stars + 1, highestQuality);
}

} // namespace exchange
