/*
 * Keeps the printer set-up chosen last as a plain value and puts it back onto a new QPrinter.
 * remember copies the printer name, output format, file name, paper and orientation, applyTo sets
 * them again, and forget drops them.
 */
#include "report/preview/PrinterChoice.h"

namespace report {

void PrinterChoice::remember(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    m_choice = Choice{printer.printerName(), printer.outputFormat(), printer.outputFileName(),
        layout.pageSize(), layout.orientation()};
}

void PrinterChoice::applyTo(QPrinter &printer) const
{
    // These A4 portrait values are used before any choice and after forget.
    QPageSize paper(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    if (m_choice) {
        printer.setOutputFormat(m_choice->format);
        // Only a native choice names a printer; a PDF choice relies on its format and file name.
        if (m_choice->format == QPrinter::NativeFormat)
            printer.setPrinterName(m_choice->printerName);
        printer.setOutputFileName(m_choice->outputFileName);
        paper = m_choice->paper;
        orientation = m_choice->orientation;
    }
    // The margins are the printer's own: the pages are drawn from the paper's corner.
    printer.setPageSize(paper);
    printer.setPageOrientation(orientation);
}

void PrinterChoice::forget()
{
    m_choice.reset();
}

} // namespace report
