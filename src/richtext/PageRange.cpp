/*
 * Splits a document into page-sized runs of whole lines and draws them. PageLayout clones the
 * document, lays it out once at the layout device's resolution and the page width, and then scales
 * it to the device. fit records the top and bottom of the lines it takes in m_top and m_bottom,
 * and draw paints exactly that band, so draw must follow fit. The two free functions each build a
 * PageLayout for one page.
 */
#include "richtext/PageRange.h"

#include "foundation/Look.h"
#include "richtext/Bullets.h"
#include "richtext/ParagraphLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace richtext {
namespace {

constexpr qreal layoutDotsPerInch = foundation::screenDotsPerInch;
// Lines are compared in layout pixels summed from fractions.
constexpr qreal tolerance = 0.01;

qreal scaleOf(int dotsPerInch)
{
    // A device that reports no resolution is drawn unscaled, so the scale never becomes zero.
    return dotsPerInch > 0 ? dotsPerInch / layoutDotsPerInch : 1;
}

} // namespace

PageLayout::PageLayout(const QTextDocument &document, const QPaintDevice &device, qreal pageWidth)
    : m_scaleX(scaleOf(device.logicalDpiX()))
    , m_scaleY(scaleOf(device.logicalDpiY()))
    , m_document(document.clone())
{
    m_document->documentLayout()->setPaintDevice(&layoutDevice());
    m_document->setDocumentMargin(0);
    // The width is in layout pixels and is at least 1, so a zero or negative page width still lays
    // out.
    m_document->setTextWidth(qMax<qreal>(1, pageWidth / m_scaleX));
}

PageLayout::~PageLayout() = default;

PageRange PageLayout::fit(int firstCharacter, qreal pageHeight, Overflow overflow)
{
    m_pageHeight = pageHeight / m_scaleY;
    // characterCount counts the closing paragraph separator, which no page takes.
    const int length = m_document->characterCount() - 1;
    firstCharacter = qBound(0, firstCharacter, length);
    m_top = m_bottom = 0;
    if (firstCharacter == length)
        return {length, 0};

    QTextBlock block = m_document->findBlock(firstCharacter);
    int lineNumber =
        laidOut(block)->lineForTextPosition(firstCharacter - block.position()).lineNumber();
    // A position with no line gives -1, and the walk then starts at the block's first line.
    lineNumber = qMax(lineNumber, 0);
    m_top = m_bottom = lineTop(block, lineNumber);
    for (; block.isValid(); block = block.next(), lineNumber = 0) {
        const QTextLayout *text = laidOut(block);
        for (; lineNumber < text->lineCount(); ++lineNumber) {
            const qreal lineBottom = lineTop(block, lineNumber) + text->lineAt(lineNumber).height();
            // tolerance absorbs fractional drift, so a line that ends a hair past the page still
            // fits.
            if (lineBottom - m_top > m_pageHeight + tolerance) {
                // End before this line when something already fits, when nothing may be cut, or
                // when the page has no height. Otherwise the overlong first line is taken, cut at
                // the page's bottom.
                if (m_bottom > m_top || overflow == Overflow::TakeNothing || m_pageHeight <= 0)
                    return {block.position() + text->lineAt(lineNumber).textStart(),
                        heightInDevicePixels()};
                m_bottom = m_top + m_pageHeight;
                return {nextLineStart(block, lineNumber, length), heightInDevicePixels()};
            }
            m_bottom = lineBottom;
        }
    }
    // Every remaining line fitted, so the range runs to the document's end.
    return {length, heightInDevicePixels()};
}

void PageLayout::draw(QPainter &painter, const QPointF &topLeft) const
{
    if (m_bottom <= m_top)
        return;
    const qreal width = m_document->textWidth();
    // A first line may start left of the text's edge, into the margin, so only the height is cut.
    const QRectF shown(-width, m_top, 3 * width, m_bottom - m_top);
    painter.save();
    painter.translate(topLeft);
    painter.scale(m_scaleX, m_scaleY);
    // Scaling before the shift lets m_top be given in layout pixels: a band starting at m_top 300
    // is drawn from topLeft.
    painter.translate(0, -m_top);
    painter.setClipRect(shown, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown;
    context.palette.setColor(QPalette::Text, Qt::black); // the automatic colour on paper
    m_document->documentLayout()->draw(&painter, context);
    // Bullets go over the text, with the same band and black as the automatic colour.
    drawBullets(painter, *m_document, shown, Qt::black);
    painter.restore();
}

const QTextLayout *PageLayout::laidOut(const QTextBlock &block) const
{
    m_document->documentLayout()->blockBoundingRect(block); // lays the document out up to here
    return block.layout();
}

qreal PageLayout::lineTop(const QTextBlock &block, int lineNumber) const
{
    const QTextLayout *text = block.layout();
    return text->position().y() + text->lineAt(lineNumber).y();
}

int PageLayout::nextLineStart(const QTextBlock &block, int lineNumber, int length)
{
    const QTextLayout *text = block.layout();
    if (lineNumber + 1 < text->lineCount())
        return block.position() + text->lineAt(lineNumber + 1).textStart();
    // After a block's last line comes the next block's start, capped at the document's length.
    return qMin(block.position() + block.length(), length);
}

qreal PageLayout::heightInDevicePixels() const
{
    return (m_bottom - m_top) * m_scaleY;
}

PageRange measurePageRange(const QTextDocument &document, const QPaintDevice &device,
    const QRectF &pageRect, int firstCharacter)
{
    // With TakeNothing, an overlong first line gives an end at that line's start and a height of
    // 0.
    return PageLayout(document, device, pageRect.width())
        .fit(firstCharacter, pageRect.height(), PageLayout::Overflow::TakeNothing);
}

PageRange renderPageRange(
    const QTextDocument &document, QPainter &painter, const QRectF &pageRect, int firstCharacter)
{
    const QPaintDevice *device = painter.device();
    if (!device)
        return {firstCharacter, 0}; // a painter that paints nowhere
    PageLayout layout(document, *device, pageRect.width());
    const PageRange range = layout.fit(
        firstCharacter, pageRect.height(), PageLayout::Overflow::CutLine);
    layout.draw(painter, pageRect.topLeft());
    return range;
}

} // namespace richtext
