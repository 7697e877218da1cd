#include "ImportSourcesAhead.h"

namespace exchange {

/// What the readers find, put in the queue as they find it.
class ImportSourcesAhead::QueueSink : public RecipeSink
{
public:
    QueueSink(const Findings::Feed &feed, const std::atomic_bool &cancel)
        : m_feed(feed)
        , m_cancel(cancel)
    {
    }

    // A record that finds the writing stopped is dropped: nobody takes it, and the reader stops
    // at its next record, when it asks goOn.
    void recipe(Recipe recipe) override
    {
        m_feed.push({Finding::Kind::Recipe, std::move(recipe), {}, {}});
    }

    void refused(const Origin &where, const QString &reason) override
    {
        m_feed.push({Finding::Kind::Refusal, {}, where, reason});
    }

    bool goOn() const override { return !m_cancel.load() && !m_feed.stopped(); }

private:
    const Findings::Feed &m_feed;
    const std::atomic_bool &m_cancel;
};

ImportSourcesAhead::ImportSourcesAhead(
    QStringList paths, QList<FileFormat> formats, const std::atomic_bool &cancel)
    : m_cancel(cancel)
    , m_findings(recordsAhead,
          [this, paths = std::move(paths), formats = std::move(formats)](
              const Findings::Feed &feed) { read(paths, formats, feed); })
{
}

bool ImportSourcesAhead::deliverTo(
    RecipeSink &sink, const std::function<void(const QString &file)> &reading)
{
    try {
        while (std::optional<Finding> finding = m_findings.next()) {
            switch (finding->kind) {
            case Finding::Kind::Recipe:
                sink.recipe(std::move(finding->recipe));
                break;
            case Finding::Kind::Refusal:
                sink.refused(finding->where, finding->text);
                break;
            case Finding::Kind::File:
                reading(finding->text);
                break;
            }
        }
    } catch (...) {
        m_findings.stop();
        throw;
    }
    // The reading has returned, as next() saw under the lock the reading's thread took last:
    // what it set before is seen here.
    return m_anyFileRead;
}

void ImportSourcesAhead::read(
    const QStringList &paths, const QList<FileFormat> &formats, const Findings::Feed &feed)
{
    QueueSink sink(feed, m_cancel);
    m_anyFileRead = readSources(paths, formats, sink, [&feed](const QString &file) {
        feed.push({Finding::Kind::File, {}, {}, file});
    });
}

} // namespace exchange
