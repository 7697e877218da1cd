#pragma once

class QPainter;
class QRectF;
class QSizeF;

namespace report {

class ReportDocument;

/// Draws one built page with the painter, whose device holds the whole paper from its top-left
/// corner (a printer in full-page mode, a PDF writer, a picture of the page); millimetres are
/// turned into the device's pixels by its resolution. Text keeps the layout it was given at the
/// reference resolution: only its size changes with the device.
void drawPage(QPainter &painter, const ReportDocument &document, int pageIndex);

/// Draws the page as drawPage does on paper of the given size in millimetres, which may not be
/// the page's own: on a smaller paper the page is shrunk to fit, keeping its proportions, and on
/// any other it is centred. It is never enlarged.
void drawPageOnPaper(
    QPainter &painter, const ReportDocument &document, int pageIndex, const QSizeF &paper);

} // namespace report
