#include "report/preview/PrintJob.h"

#include "report/PagePainter.h"
#include "report/PdfExport.h"
#include "report/ReportDocument.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

// Where the pages were going, as the user chose it.
QString destinationOf(const QPrinter &printer)
{
    return printer.printerName().isEmpty() ? QString()
                                           : u" sur « %1 »"_s.arg(printer.printerName());
}

std::optional<QString> failureOf(const QPrinter &printer)
{
    switch (printer.printerState()) {
    case QPrinter::Error:
        return u"L'impression%1 a échoué : l'imprimante a signalé une erreur."_s.arg(
            destinationOf(printer));
    case QPrinter::Aborted:
        return u"L'impression a été annulée."_s;
    case QPrinter::Idle:
    case QPrinter::Active:
        break;
    }
    return std::nullopt;
}

// One print of the whole report on one side. Two-sided printing is asked off explicitly: a
// printer left to its own default may print both sides.
void printOnceWhole(QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges({});
    printer.setPageOrder(QPrinter::FirstPageFirst);
    printer.setDuplex(QPrinter::DuplexNone);
}

} // namespace

bool printsIntoFile(const QPrinter &printer)
{
    return !printer.outputFileName().isEmpty();
}

std::optional<QString> printDocument(QPrinter &printer, const ReportDocument &document)
{
    if (document.pageCount() == 0)
        return std::nullopt;
    printOnceWhole(printer);
    const QPageLayout layout = printer.pageLayout();
    // A file the user named is written whole or not at all.
    if (printsIntoFile(printer))
        return writePdf(printer.outputFileName(), document, printer.docName(), layout.pageSize(),
            layout.orientation());

    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (const auto failure = failureOf(printer))
            return failure;
        return u"L'impression n'a pas pu commencer%1."_s.arg(destinationOf(printer));
    }
    bool everyPage = true;
    for (int page = 0; page < document.pageCount() && everyPage; ++page) {
        if (page > 0)
            everyPage = printer.newPage();
        if (everyPage)
            drawPageOnPaper(painter, document, page, paper);
    }
    const bool ended = painter.end();
    if (const auto failure = failureOf(printer))
        return failure;
    if (!everyPage || !ended)
        return u"L'impression%1 n'a pas pu aller jusqu'au bout."_s.arg(destinationOf(printer));
    return std::nullopt;
}

} // namespace report
