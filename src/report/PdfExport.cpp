/*
 * Writes a report as a PDF through QSaveFile. The writer is set to 1200 dots per inch with a
 * margin-free layout of the given paper and orientation. Each page is drawn on the paper's full
 * size with drawPageOnPaper, and the file is committed only after the painter has ended. Each
 * failure returns a message naming the file in native separators; returning before the commit
 * leaves the save file uncommitted, so it is discarded.
 */
#include "report/PdfExport.h"

#include "foundation/WholeFile.h"
#include "report/PagePainter.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Fine enough that the scaled text of the reference layout keeps its shapes when zoomed in.
constexpr int resolution = 1200;

QString failure(const QString &fileName, const QString &reason)
{
    return u"Le fichier PDF « %1 » n'a pas pu être écrit : %2"_s.arg(
        QDir::toNativeSeparators(fileName), reason);
}

} // namespace

std::optional<QString> writePdf(const QString &fileName, const ReportDocument &document,
    const QString &title, const QPageSize &paper, QPageLayout::Orientation orientation)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return failure(fileName, file.errorString());

    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(u"Cuisinotte"_s);
    writer.setResolution(resolution);
    // No margins: the pages are drawn from the paper's corner, as on a printer in full-page mode.
    const QPageLayout layout(paper, orientation, QMarginsF());
    if (!writer.setPageLayout(layout))
        return failure(fileName, u"le format du papier n'a pas pu être choisi."_s);
    // The full rect in millimetres has the orientation applied, so landscape swaps the paper's
    // width and height.
    const QSizeF paperSize = layout.fullRect(QPageLayout::Millimeter).size();

    QPainter painter;
    if (!painter.begin(&writer))
        return failure(fileName, u"le document n'a pas pu être commencé."_s);
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer starts on a page of its own, so a new page is asked for only from the second
        // page on.
        if (page > 0 && !writer.newPage())
            return failure(fileName, u"une nouvelle page n'a pas pu être commencée."_s);
        drawPageOnPaper(painter, document, page, paperSize);
    }
    if (!painter.end())
        return failure(fileName, u"le document n'a pas pu être terminé."_s);
    if (!foundation::commitWhole(file))
        return failure(fileName, file.errorString());
    return std::nullopt;
}

} // namespace report
