/*
 * Paints a built page's items with a QPainter. drawPage checks the page index and that the painter
 * has a device, and saves the painter state. It then scales the painter by the device's logical
 * resolution over the reference one and visits each item with PageDrawing, which turns the item's
 * millimetres into reference pixels, before restoring the state. drawPageOnPaper sets up a
 * centring translation and a shrink factor of at most 1, then calls drawPage under them.
 */
#include "report/PagePainter.h"

#include "report/ReferenceLayout.h"
#include "report/ReportDocument.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace report {
namespace {

// Draws in reference pixels: the coordinates text was laid out in.
class PageDrawing
{
public:
    PageDrawing(QPainter &painter, const ReportDocument &document)
        : m_painter(painter)
        , m_document(document)
    {
    }

    // An item naming no font of the document is skipped. The text is laid out as one unwrapped
    // line against the reference device, so its glyph positions match those it was measured with;
    // only the painter's scale then changes its size.
    void operator()(const TextItem &item) const
    {
        if (item.font < 0 || item.font >= int(m_document.fonts().size()))
            return;
        QTextLayout layout(item.text,
            ReferenceLayout::font(m_document.fonts()[std::size_t(item.font)]),
            &ReferenceLayout::device());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return;
        }
        line.setPosition({0, 0});
        layout.endLayout();
        m_painter.setPen(QColor::fromRgba(item.colour));
        const QPointF baseline = pixels(item.baseline);
        // The layout draws from the line's top, so the stored baseline is lifted by the line's
        // ascent in reference pixels.
        layout.draw(&m_painter, {baseline.x(), baseline.y() - line.ascent()});
    }

    void operator()(const RectItem &item) const
    {
        m_painter.fillRect(pixels(item.rect), QColor::fromRgba(item.colour));
    }

    void operator()(const LineItem &item) const
    {
        QPen pen(QColor::fromRgba(item.colour));
        pen.setWidthF(ReferenceLayout::toPixels(item.width));
        // Flat caps keep the line's ends at its stated points instead of extending them by half
        // the pen width.
        pen.setCapStyle(Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(QLineF(pixels(item.line.p1()), pixels(item.line.p2())));
    }

    void operator()(const EllipseItem &item) const
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(QColor::fromRgba(item.colour));
        m_painter.drawEllipse(pixels(item.rect));
        m_painter.setBrush(Qt::NoBrush);
    }

    void operator()(const ImageItem &item) const
    {
        const QImage image = m_document.decodedImage(item.image);
        if (!image.isNull())
            m_painter.drawImage(pixels(item.rect), image);
    }

private:
    static QPointF pixels(const QPointF &point)
    {
        return {ReferenceLayout::toPixels(point.x()), ReferenceLayout::toPixels(point.y())};
    }

    static QRectF pixels(const QRectF &rect)
    {
        return {pixels(rect.topLeft()), pixels(rect.bottomRight())};
    }

    QPainter &m_painter;
    const ReportDocument &m_document;
};

// A device at twice the reference resolution gives 2; one reporting no resolution (0 or less) is
// drawn at reference size.
qreal scaleOf(int dotsPerInch)
{
    return dotsPerInch > 0 ? dotsPerInch / ReferenceLayout::referenceDotsPerInch : 1;
}

} // namespace

void drawPage(QPainter &painter, const ReportDocument &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount() || !painter.device())
        return;
    const QPaintDevice &device = *painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scaleOf(device.logicalDpiX()), scaleOf(device.logicalDpiY()));
    const PageDrawing draw(painter, document);
    for (const PageItem &item : document.pages()[std::size_t(pageIndex)].items)
        std::visit(draw, item);
    painter.restore();
}

void drawPageOnPaper(
    QPainter &painter, const ReportDocument &document, int pageIndex, const QSizeF &paper)
{
    if (!painter.device())
        return;
    const QSizeF page = document.paperSize();
    // For an A4 page (210 × 297) on A5 paper (148 × 210): scale = min(1, 0.705, 0.707) ≈ 0.705, so
    // the page becomes about 148 × 209.3 and the offset is (0, 0.34) mm.
    const qreal scale = std::min(
        {1.0, paper.width() / page.width(), paper.height() / page.height()});
    const QPointF offset(
        (paper.width() - page.width() * scale) / 2, (paper.height() - page.height() * scale) / 2);
    const QPaintDevice &device = *painter.device();
    painter.save();
    // The offset is in millimetres and is turned into device pixels here, before the scale, so it
    // is not shrunk along with the page.
    painter.translate(offset.x() * device.logicalDpiX() / foundation::millimetresPerInch,
        offset.y() * device.logicalDpiY() / foundation::millimetresPerInch);
    painter.scale(scale, scale);
    drawPage(painter, document, pageIndex);
    painter.restore();
}

} // namespace report
