/*
 * Runs a second thread that waits on m_changed for m_writing to turn true, writes m_handed through
 * ExportFile outside the lock, then clears the flag and stores any exception under the lock.
 * handOver and commit both first wait for that flag to fall and rethrow a stored failure on the
 * caller's thread.
 */
#include "ExportFileWriter.h"

namespace exchange {

ExportFileWriter::ExportFileWriter(const QString &fileName)
    : m_file(fileName)
    , m_writer([this](std::stop_token stop) { writeWhatIsHanded(stop); })
{
}

void ExportFileWriter::handOver(QByteArray &buffer)
{
    std::unique_lock lock(m_mutex);
    waitForTheWriter(lock);
    // The swap gives the caller back the buffer the thread emptied, so the same two buffers take
    // turns.
    std::swap(m_handed, buffer);
    m_writing = true;
    m_changed.notify_all();
}

void ExportFileWriter::commit()
{
    std::unique_lock lock(m_mutex);
    waitForTheWriter(lock);
    // The writing thread waits for the next buffer meanwhile: the file is the caller's alone.
    m_file.commit();
}

void ExportFileWriter::waitForTheWriter(std::unique_lock<std::mutex> &lock)
{
    m_changed.wait(lock, [this] { return !m_writing; });
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void ExportFileWriter::writeWhatIsHanded(std::stop_token stop)
{
    for (;;) {
        std::unique_lock lock(m_mutex);
        // Returns false only once a stop is asked and no buffer is waiting, which ends the thread.
        if (!m_changed.wait(lock, stop, [this] { return m_writing; }))
            return;
        lock.unlock();
        std::exception_ptr failure;
        try {
            m_file.write(m_handed);
        } catch (...) {
            failure = std::current_exception();
        }
        m_handed.resize(0);
        lock.lock();
        m_failure = failure;
        m_writing = false;
        m_changed.notify_all();
    }
}

} // namespace exchange
