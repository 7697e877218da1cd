#pragma once

#include <QtGlobal>

/// How much of this process sits in physical memory, as the kernel counts it (VmRSS).
namespace ResidentMemory {

/// In kibibytes. Throws std::runtime_error when the kernel does not say.
qint64 currentKiB();

/// The most this process has held since the last resetPeak(), in kibibytes (VmHWM).
qint64 peakKiB();
/// Starts counting the peak again from what the process holds now.
void resetPeak();

} // namespace ResidentMemory
