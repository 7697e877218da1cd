#pragma once

#include "ImportSources.h"
#include "Recipe.h"
#include "foundation/ReadAhead.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace exchange {

/// readSources on a thread of its own, what it finds handed over in the order found: the files
/// are read and parsed while the book writes the recipes found before. The reading waits when
/// it is a few records ahead, so that memory stays the same whatever the files' size. Destroying
/// it stops the reading if it still runs, and waits for its thread.
class ImportSourcesAhead
{
public:
    /// How many records the reading may be ahead of the writing.
    static constexpr std::size_t recordsAhead = 16;

    /// Starts reading at once; it stops at the next record once cancel is set.
    ImportSourcesAhead(
        QStringList paths, QList<FileFormat> formats, const std::atomic_bool &cancel);

    /// Hands every record to the sink and every file opened to `reading`, on the calling thread
    /// and in the order readSources found them, until the reading ends; returns what
    /// readSources returned. What the sink throws stops the reading and is thrown on; what the
    /// reading threw is thrown here.
    bool deliverTo(RecipeSink &sink, const std::function<void(const QString &file)> &reading);

private:
    struct Finding
    {
        enum class Kind { Recipe, Refusal, File };
        Kind kind = Kind::Recipe;
        Recipe recipe;
        Origin where;
        /// The refusal's reason, or the file's name.
        QString text;
    };
    using Findings = foundation::ReadAhead<Finding>;
    class QueueSink;

    // Runs on the reading's thread.
    void read(
        const QStringList &paths, const QList<FileFormat> &formats, const Findings::Feed &feed);

    const std::atomic_bool &m_cancel;
    /// What readSources returned, set by the reading before it returns.
    bool m_anyFileRead = false;
    Findings m_findings; // last: the reading starts once everything it uses is there
};

} // namespace exchange
