#pragma once

#include <QtGlobal>

/// How much of this process sits in physical memory, as the kernel counts it (VmRSS).
namespace ResidentMemory {

/// In kibibytes. Throws std::runtime_error when the kernel does not say.
qint64 currentKiB();

/// The most this process has held in physical memory since it started or since the last
/// resetPeak() (VmHWM), in kibibytes.
qint64 peakKiB();

/// Starts the peak over from what the process holds now, so that a measurement is not charged
/// with what came before it. Throws std::runtime_error when the kernel does not allow it.
void resetPeak();

} // namespace ResidentMemory
