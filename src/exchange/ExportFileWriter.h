#pragma once

#include "ExportFile.h"

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>

namespace exchange {

/// An export file written on a thread of its own: the caller hands a filled buffer over and goes
/// on filling the next while the system copies the last one into the file, the two side by side
/// on two cores. One buffer at most is on its way. A
/// failure throws foundation::Error on the caller's thread, at the next hand-over or at commit;
/// dropped without commit(), it leaves no file, as ExportFile does.
class ExportFileWriter
{
public:
    explicit ExportFileWriter(const QString &fileName);
    ExportFileWriter(const ExportFileWriter &) = delete;
    ExportFileWriter &operator=(const ExportFileWriter &) = delete;

    /// Takes buffer's bytes to write, once the buffer handed before is written, and gives that
    /// one back in its place, emptied with its room kept.
    void handOver(QByteArray &buffer);
    /// Waits for the last buffer to be written, then puts the file in place.
    void commit();

private:
    void waitForTheWriter(std::unique_lock<std::mutex> &lock);
    void writeWhatIsHanded(std::stop_token stop);

    ExportFile m_file;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    /// The buffer being written; only the writing thread touches it while m_writing is true.
    QByteArray m_handed;
    bool m_writing = false;
    std::exception_ptr m_failure;
    /// Last, so that it is stopped and joined before the rest goes.
    std::jthread m_writer;
};

} // namespace exchange
