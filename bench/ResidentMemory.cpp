#include "ResidentMemory.h"

#include <QByteArray>
#include <QFile>

#include <stdexcept>

namespace ResidentMemory {

namespace {

qint64 statusKiB(QByteArrayView field)
{
    // /proc files report a size of 0, so atEnd() holds from the start: read until no line comes.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (!line.startsWith(field))
                continue;
            bool ok = false;
            const qint64 kib
                = line.mid(field.size()).trimmed().chopped(3).trimmed().toLongLong(&ok);
            if (ok)
                return kib;
        }
    }
    throw std::runtime_error(
        QByteArray(field).append(" is missing from /proc/self/status").toStdString());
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
    // Writing 5 to clear_refs resets the kernel's high-water mark of the resident set.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        throw std::runtime_error("cannot reset the peak resident memory (/proc/self/clear_refs)");
}

} // namespace ResidentMemory
