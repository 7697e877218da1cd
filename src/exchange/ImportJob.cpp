#include "ImportJob.h"

#include "ImportFormats.h"
#include "ImportSourcesAhead.h"
#include "RecipeBookWriter.h"

#include <QElapsedTimer>

#include <exception>

namespace exchange {

namespace {

/// How often, at most, the progress is told: often enough for a lively window, rarely enough
/// that a quarter of a million recipes do not spend their time in the callback.
constexpr qint64 progressIntervalMs = 50;

/// Hands every recipe a reader finds to the book writer and keeps the report.
class ReportingSink : public RecipeSink
{
public:
    ReportingSink(RecipeBookWriter &writer, ImportReport &report,
        const std::function<void(const ImportProgress &)> &progress,
        const std::function<void(const ImportLine &)> &lineListener)
        : m_writer(writer)
        , m_report(report)
        , m_progress(progress)
        , m_lineListener(lineListener)
    {
        m_sinceProgress.start();
    }

    void recipe(Recipe recipe) override
    {
        ++m_state.recipesRead;
        record(m_writer.add(recipe));
        tellProgress(false);
    }

    void refused(const Origin &where, const QString &reason) override
    {
        ImportLine line;
        line.kind = ImportLine::Kind::Refused;
        line.where = where.text();
        line.reason = reason;
        record(line);
    }

    void reading(const QString &file)
    {
        m_state.currentFile = file;
        tellProgress(true);
    }

    void tellProgress(bool now)
    {
        if (!m_progress || (!now && m_sinceProgress.elapsed() < progressIntervalMs))
            return;
        m_sinceProgress.restart();
        m_progress(m_state);
    }

private:
    void record(const ImportLine &line)
    {
        switch (line.kind) {
        case ImportLine::Kind::Imported:
            ++m_report.imported;
            ++m_report.importedByFamily[line.family];
            break;
        case ImportLine::Kind::Skipped:
            ++m_report.skipped;
            break;
        case ImportLine::Kind::Refused:
            ++m_report.refused;
            break;
        }
        if (line.kind != ImportLine::Kind::Imported || !line.reason.isEmpty())
            m_report.lines.append(line);
        if (m_lineListener)
            m_lineListener(line);
    }

    RecipeBookWriter &m_writer;
    ImportReport &m_report;
    const std::function<void(const ImportProgress &)> &m_progress;
    const std::function<void(const ImportLine &)> &m_lineListener;
    ImportProgress m_state;
    QElapsedTimer m_sinceProgress;
};

// Nothing of a failed or cancelled import stays in the book, so nothing of it is counted as
// imported either: what remains to say is what was refused and why it stopped.
void forgetImported(ImportReport &report)
{
    report.imported = 0;
    report.skipped = 0;
    report.importedByFamily.clear();
    report.lines.removeIf(
        [](const ImportLine &line) { return line.kind != ImportLine::Kind::Refused; });
}

} // namespace

ImportJob::ImportJob(QString databasePath, QStringList paths, ImportTarget target, bool dryRun)
    : m_databasePath(std::move(databasePath))
    , m_paths(std::move(paths))
    , m_target(std::move(target))
    , m_dryRun(dryRun)
{
}

void ImportJob::setLineListener(std::function<void(const ImportLine &)> listener)
{
    m_lineListener = std::move(listener);
}

ImportReport ImportJob::run(
    const std::function<void(const ImportProgress &)> &progress, const std::atomic_bool &cancel)
{
    ImportReport report;
    try {
        RecipeBookWriter writer(m_databasePath, m_target);
        ReportingSink sink(writer, report, progress, m_lineListener);
        // The files are read on a thread of their own while this one writes into the book, which
        // mostly waits for the disk.
        ImportSourcesAhead sources(m_paths, importFormats(), cancel);
        report.anyFileRead = sources.deliverTo(
            sink, [&sink](const QString &file) { sink.reading(file); });
        sink.tellProgress(true);
        if (cancel.load()) {
            report.cancelled = true;
            forgetImported(report);
            return report; // the writer rolls back as it goes
        }
        if (!m_dryRun)
            writer.commit();
    } catch (const std::exception &error) {
        report.failure = QString::fromUtf8(error.what());
        forgetImported(report);
    }
    return report;
}

} // namespace exchange
