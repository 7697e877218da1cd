#pragma once

#include <QString>

#include <optional>

class QPrinter;

namespace report {

class ReportDocument;

/// Prints every page of the document once, on one side of the paper, with the printer, paper
/// and job name the printer is set to, whatever copies, pages or two-sided printing it was set
/// to, or the print system's defaults. Each page is drawn from the paper's corner, shrunk to fit
/// a smaller paper and centred on any other. A printer set to print into a file writes it as
/// writePdf does. A document without pages prints nothing. Returns the message of a failure or
/// of a cancelled job.
[[nodiscard]] std::optional<QString> printDocument(
    QPrinter &printer, const ReportDocument &document);

/// Whether the printer prints into a file, which needs no print queue.
bool printsIntoFile(const QPrinter &printer);

} // namespace report
