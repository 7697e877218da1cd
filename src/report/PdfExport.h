#pragma once

#include "ReportDocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

namespace report {

/// Writes the pages as a PDF with the fonts embedded, through a temporary file renamed into
/// place, on A4 paper or on the paper given, which takes each page as a printer would (shrunk to
/// fit a smaller paper, centred). Returns the message of a failure: a file that could not be
/// written whole is one, and an older file of that name is then left as it was.
[[nodiscard]] std::optional<QString> writePdf(const QString &fileName,
    const ReportDocument &document, const QString &title,
    const QPageSize &paper = QPageSize(QPageSize::A4),
    QPageLayout::Orientation orientation = QPageLayout::Portrait);

} // namespace report
