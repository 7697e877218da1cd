#pragma once

#include "report/PageBuild.h"

#include <QList>

#include <functional>
#include <memory>

/// Pages given whole, built in steps that each go as far as the next percentage: what the
/// print preview is handed when the pages themselves are not what is looked at.
class SteppedPages : public report::PageBuild
{
public:
    SteppedPages(const report::ReportDocument &document, const QList<int> &percents,
        std::function<void()> eachStep = {});

    bool isFinished() const override;
    /// Runs eachStep first, which may throw as a failed page would.
    void buildNextPage() override;
    int percent() const override;
    report::ReportDocument takeDocument() override;

private:
    report::ReportDocument m_document;
    QList<int> m_percents;
    std::function<void()> m_eachStep;
    qsizetype m_done = 0;
};

/// Pages already built, handed over in one step.
std::unique_ptr<report::PageBuild> builtPages(const report::ReportDocument &document);
