#pragma once

#include "report/ReportDocument.h"

namespace report {

/// A build of pages done a page at a time: whoever shows its progress lets its own event loop
/// run between two pages, and nothing that loop runs can happen inside one.
class PageBuild
{
public:
    virtual ~PageBuild() = default;

    /// Every page is built.
    virtual bool isFinished() const = 0;
    /// Builds the next page; once there is nothing more to read, the last pages.
    virtual void buildNextPage() = 0;
    /// How far the build has got, a whole percentage: 100 once finished.
    virtual int percent() const = 0;
    /// The pages built, once finished.
    virtual ReportDocument takeDocument() = 0;
};

} // namespace report
