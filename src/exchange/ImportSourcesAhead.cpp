#include "ImportSourcesAhead.h"

namespace exchange {

/// What the readers find, put in the queue as they find it.
class ImportSourcesAhead::QueueSink : public RecipeSink
{
public:
    explicit QueueSink(ImportSourcesAhead &ahead)
        : m_ahead(ahead)
    {
    }

    void recipe(Recipe recipe) override
    {
        m_ahead.push({Finding::Kind::Recipe, std::move(recipe), {}, {}});
    }

    void refused(const Origin &where, const QString &reason) override
    {
        m_ahead.push({Finding::Kind::Refusal, {}, where, reason});
    }

    bool goOn() const override
    {
        if (m_ahead.m_cancel.load())
            return false;
        const std::scoped_lock lock(m_ahead.m_mutex);
        return !m_ahead.m_stopped;
    }

private:
    ImportSourcesAhead &m_ahead;
};

ImportSourcesAhead::ImportSourcesAhead(
    QStringList paths, QList<FileFormat> formats, const std::atomic_bool &cancel)
    : m_cancel(cancel)
    , m_thread(
          [this, paths = std::move(paths), formats = std::move(formats)] { read(paths, formats); })
{
}

ImportSourcesAhead::~ImportSourcesAhead()
{
    stop();
    m_thread.join();
}

bool ImportSourcesAhead::deliverTo(
    RecipeSink &sink, const std::function<void(const QString &file)> &reading)
{
    try {
        for (;;) {
            Finding finding;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_findings.empty() || m_finished; });
                if (m_findings.empty()) {
                    if (m_failure)
                        std::rethrow_exception(m_failure);
                    return m_anyFileRead;
                }
                finding = std::move(m_findings.front());
                m_findings.pop_front();
            }
            m_changed.notify_all();
            switch (finding.kind) {
            case Finding::Kind::Recipe:
                sink.recipe(std::move(finding.recipe));
                break;
            case Finding::Kind::Refusal:
                sink.refused(finding.where, finding.text);
                break;
            case Finding::Kind::File:
                reading(finding.text);
                break;
            }
        }
    } catch (...) {
        stop();
        throw;
    }
}

void ImportSourcesAhead::read(const QStringList &paths, const QList<FileFormat> &formats)
{
    QueueSink sink(*this);
    bool anyFileRead = false;
    std::exception_ptr failure;
    try {
        anyFileRead = readSources(paths, formats, sink, [this](const QString &file) {
            push({Finding::Kind::File, {}, {}, file});
        });
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::scoped_lock lock(m_mutex);
        m_finished = true;
        m_anyFileRead = anyFileRead;
        m_failure = failure;
    }
    m_changed.notify_all();
}

void ImportSourcesAhead::push(Finding finding)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_findings.size() < recordsAhead || m_stopped; });
        if (m_stopped)
            return; // nobody takes it: the reader stops at its next record
        m_findings.push_back(std::move(finding));
    }
    m_changed.notify_all();
}

void ImportSourcesAhead::stop()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_stopped = true;
        m_findings.clear();
    }
    m_changed.notify_all();
}

} // namespace exchange
