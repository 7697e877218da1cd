/*
 * Hands a prepared document to the preview as if it were built in steps. Each buildNextPage runs
 * the optional callback and then counts one step. percent gives the percentage of the last
 * finished step, and isFinished holds once every listed percentage is reached.
 */
#include "SteppedPages.h"

SteppedPages::SteppedPages(const report::ReportDocument &document, const QList<int> &percents,
    std::function<void()> eachStep)
    : m_document(document)
    , m_percents(percents)
    , m_eachStep(std::move(eachStep))
{
}

bool SteppedPages::isFinished() const
{
    return m_done == m_percents.size();
}

void SteppedPages::buildNextPage()
{
    if (m_eachStep)
        m_eachStep();
    // The count rises only after the callback returns, so a callback that throws leaves the step
    // unfinished.
    ++m_done;
}

int SteppedPages::percent() const
{
    // With percents 30 and 100, this gives 0 before any step, 30 after one and 100 after two.
    return m_done > 0 ? m_percents.at(m_done - 1) : 0;
}

report::ReportDocument SteppedPages::takeDocument()
{
    return m_document;
}

std::unique_ptr<report::PageBuild> builtPages(const report::ReportDocument &document)
{
    return std::make_unique<SteppedPages>(document, QList<int>{100});
}
