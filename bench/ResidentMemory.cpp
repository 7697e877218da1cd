#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>

#include <stdexcept>

namespace ResidentMemory {

namespace {

qint64 statusKiB(const QByteArray &field)
{
    // /proc files report a size of 0, so atEnd() holds from the start: read until no line comes.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith(field))
                continue;
            bool ok = false;
            const qint64 kib =
                line.mid(field.size()).trimmed().chopped(3).trimmed().toLongLong(&ok);
            if (ok)
                return kib;
        }
    }
    throw std::runtime_error(field.toStdString() + " is missing from /proc/self/status");
}

} // namespace

qint64 currentKiB()
{
    return statusKiB("VmRSS:");
}

qint64 peakKiB()
{
    return statusKiB("VmHWM:");
}

void resetPeak()
{
    // Writing 5 to clear_refs sets the high-water mark back to the current size (Linux 4.0).
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        throw std::runtime_error("the peak of resident memory cannot be reset");
}

} // namespace ResidentMemory
