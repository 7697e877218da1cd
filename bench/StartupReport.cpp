/*
 * Formats and reads back the one line a start-up run prints: the prefix, then the resident memory
 * in KiB; parse gives nothing for any other line or for a non-numeric count.
 */
#include "StartupReport.h"

namespace StartupReport {
namespace {

const QByteArray prefix = "main window shown, VmRSS kB: ";

} // namespace

QByteArray line(qint64 residentKiB)
{
    return prefix + QByteArray::number(residentKiB) + '\n';
}

std::optional<qint64> parse(const QByteArray &line)
{
    if (!line.startsWith(prefix))
        return std::nullopt;
    bool ok = false;
    const qint64 kib = line.mid(prefix.size()).trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return kib;
}

} // namespace StartupReport
