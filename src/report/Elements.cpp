/*
 * Prints the report's elements: each works out its content when printed and adds it to a
 * PageCanvas as millimetre items, placed by its design rectangle moved to the band's origin. Text
 * elements share TextElement's print path, which asks the subclass for its text and then sets it
 * on one line or wraps it in the box; Label, DataText, SystemDate and Expression differ only in
 * where that text comes from. RichText reads and lays out its content in prepare() and then prints
 * it part by part, its position advancing through the document. Measures go through
 * ReferenceLayout's conversions between millimetres and reference pixels.
 */
#include "report/Elements.h"

#include "foundation/DateText.h"
#include "report/PageCanvas.h"
#include "report/ReferenceLayout.h"

#include "richtext/PageRange.h"
#include "richtext/ParagraphLayout.h"
#include "richtext/PlainTextCodec.h"
#include "richtext/RtfReader.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <QTextLayout>

namespace report {
namespace {

using ReferenceLayout::toMillimetres;
using ReferenceLayout::toPixels;

QRectF pixels(const QRectF &millimetres)
{
    // Each of the four numbers is converted on its own, giving the rich text layout an area in
    // reference pixels.
    return {toPixels(millimetres.x()), toPixels(millimetres.y()), toPixels(millimetres.width()),
        toPixels(millimetres.height())};
}

} // namespace

// ---- Text

TextElement::TextElement(const QRectF &designRect, const TextStyle &style)
    : ReportElement(designRect)
    , m_style(style)
    , m_metrics(style.font)
{
}

void TextElement::print(PageCanvas &canvas, const QPointF &bandOrigin)
{
    // The text is asked for on each print, so Expression sees this page's number and Label's
    // callback runs once for every print.
    const QString text = textToPrint(canvas);
    const QRectF box = rect().translated(bandOrigin);
    if (m_style.autoSize)
        printOneLine(canvas, box, text);
    else
        printWrapped(canvas, box, text);
}

// The element is as wide as its text and keeps its left edge, or its right edge when right
// justified; a text wider than the page runs past it rather than being cut or wrapped.
void TextElement::printOneLine(PageCanvas &canvas, const QRectF &box, const QString &text)
{
    const qreal width = m_metrics.width(text);
    // Example: a right-justified box whose right edge is at 150 mm, printing text 40 mm wide,
    // starts at 110 mm.
    const qreal left = m_style.alignment & Qt::AlignRight ? box.right() - width : box.left();
    // The background is at least the font's height, so a box drawn shorter than its text still
    // covers it; an empty text leaves a background of zero width.
    canvas.addRect(
        {left, box.top(), width, qMax(box.height(), m_metrics.height())}, m_style.background);
    if (!text.isEmpty())
        canvas.addText({left, box.top() + m_metrics.ascent()}, m_style.font, m_style.colour, text);
}

// Words wrap inside the fixed box; the lines that do not fit its height are not printed, the
// first line excepted.
void TextElement::printWrapped(PageCanvas &canvas, const QRectF &box, const QString &text)
{
    canvas.addRect(box, m_style.background);
    // Laid out in reference pixels on the reference device; each placed line is converted back to
    // millimetres.
    QTextLayout layout(text, ReferenceLayout::font(m_style.font), &ReferenceLayout::device());
    QTextOption option(m_style.alignment);
    // A word longer than the line is broken anywhere rather than running out of the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal widthInPixels = toPixels(box.width());
    layout.beginLayout();
    qreal top = 0;
    // Lines are stacked from y 0, each under the last; createLine gives an invalid line once all
    // the text is placed.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthInPixels);
        line.setPosition({0, top});
        top += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Example: a 10 mm box with 4.5 mm lines prints the lines ending at 4.5 and 9 mm and stops
        // before the third, which would end at 13.5 mm; the first line prints even when taller
        // than the box.
        if (i > 0 && toMillimetres(line.y() + line.height()) > box.height())
            break;
        // Trimmed so the spaces at a wrap point are not printed; cursorToX gives the line's start
        // including the alignment's offset.
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        canvas.addText({box.left() + toMillimetres(line.cursorToX(line.textStart())),
                           box.top() + toMillimetres(line.y() + line.ascent())},
            m_style.font, m_style.colour, part);
    }
}

Label::Label(
    const QRectF &designRect, const QString &caption, const TextStyle &style, PrintCallback onPrint)
    : TextElement(designRect, style)
    , m_caption(caption)
    , m_onPrint(std::move(onPrint))
{
}

QString Label::textToPrint(const PageCanvas &)
{
    // Copied so the callback changes only this print's text and the design caption stays for the
    // next print.
    QString text = m_caption;
    if (m_onPrint)
        m_onPrint(text);
    return text;
}

DataText::DataText(
    const QRectF &designRect, std::function<QString()> displayText, const TextStyle &style)
    : TextElement(designRect, style)
    , m_displayText(std::move(displayText))
{
}

QString DataText::textToPrint(const PageCanvas &)
{
    return m_displayText();
}

SystemDate::SystemDate(
    const QRectF &designRect, const TextStyle &style, std::function<QDate()> today)
    : TextElement(designRect, style)
    , m_today(std::move(today))
{
}

void SystemDate::prepare()
{
    // Read once here, so every page printed after one prepare shows the same date even if printing
    // runs past midnight.
    m_text = foundation::shortDateText(m_today());
}

QString SystemDate::textToPrint(const PageCanvas &)
{
    return m_text;
}

// ---- Expression

Expression::Expression(const QRectF &designRect, const QString &expression, const TextStyle &style)
    : TextElement(designRect, style)
{
    // A term is a constant in single quotes, where two quotes stand for one, or PageNumber.
    static const QRegularExpression term(
        QStringLiteral(R"(\s*(?:'((?:[^']|'')*)'|(PageNumber))\s*)"),
        QRegularExpression::CaseInsensitiveOption);
    // Parsing walks term by term: the anchor makes each match start exactly at position, and each
    // term must be followed by the end or a '+'. Example: "'Page ' + PageNumber" gives the
    // constant "Page " and then the page number; "'it''s'" gives it's. An empty expression or a
    // trailing + matches no term and throws.
    qsizetype position = 0;
    while (true) {
        const QRegularExpressionMatch match = term.match(expression, position,
            QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            throw ExpressionError("Expression non reconnue : " + expression.toStdString());
        // Capture 2 is the PageNumber keyword, matched in any letter case.
        if (match.hasCaptured(2))
            m_terms.push_back({true, {}});
        else
            m_terms.push_back(
                {false, match.captured(1).replace(QStringLiteral("''"), QStringLiteral("'"))});
        position = match.capturedEnd();
        if (position == expression.size())
            break;
        if (expression.at(position) != u'+')
            throw ExpressionError("Expression non reconnue : " + expression.toStdString());
        ++position;
    }
}

QString Expression::textToPrint(const PageCanvas &canvas)
{
    QString text;
    for (const Term &term : m_terms)
        text += term.pageNumber ? QString::number(canvas.pageNumber()) : term.constant;
    return text;
}

// ---- Line

HorizontalLine::HorizontalLine(const QRectF &designRect)
    : ReportElement(designRect)
{
}

void HorizontalLine::print(PageCanvas &canvas, const QPointF &bandOrigin)
{
    const QRectF box = rect().translated(bandOrigin);
    // Drawn 0.2 mm thick at the box's vertical middle, whatever the box's height.
    const qreal middle = box.center().y();
    canvas.addLine({box.left(), middle, box.right(), middle}, 0.2, Qt::black);
}

// ---- Rich text

RichText::RichText(
    const QRectF &designRect, std::function<QByteArray()> content, const QFont &defaultFont)
    : StretchingElement(designRect)
    , m_content(std::move(content))
    , m_defaultFont(defaultFont)
{
}

RichText::~RichText() = default;

void RichText::prepare()
{
    // A new document on each prepare, so a second build starts from fresh content and position 0.
    m_document = std::make_unique<QTextDocument>();
    m_document->setDefaultFont(m_defaultFont);
    richtext::setDefaultTabTwips(*m_document, richtext::standardTabTwips); // also for plain text
    const QByteArray content = m_content();
    // A true result from readRtf sends the content through the plain-text decoder instead, with
    // its line ends made Unix ones.
    if (richtext::readRtf(content, *m_document))
        m_document->setPlainText(richtext::withUnixLineEnds(richtext::decodePlainText(content)));
    m_layout = std::make_unique<richtext::PageLayout>(
        *m_document, ReferenceLayout::device(), toPixels(rect().width()));
    m_position = 0;
}

bool RichText::isFinished() const
{
    // characterCount includes the document's final paragraph separator, hence the minus one; an
    // element never prepared counts as finished.
    return !m_document || m_position >= m_document->characterCount() - 1;
}

bool RichText::fitsIn(const QSizeF &size) const
{
    if (isFinished())
        return true;
    // TakeNothing only measures how far the rest would go; the position is left as it is, so
    // asking twice gives the same answer.
    const int end = m_layout
                        ->fit(m_position, toPixels(size.height()),
                            richtext::PageLayout::Overflow::TakeNothing)
                        .end;
    return end >= m_document->characterCount() - 1;
}

void RichText::printPart(PageCanvas &canvas, const QRectF &box)
{
    // The box is whitened first, even when nothing is left to print.
    canvas.addRect(box, Qt::white);
    if (isFinished())
        return;
    const QRectF area = pixels(box);
    // CutLine, not fitsIn's TakeNothing, is used when the part is actually taken; the end found
    // becomes the next part's start.
    m_position =
        m_layout->fit(m_position, area.height(), richtext::PageLayout::Overflow::CutLine).end;
    // The recording painter turns the drawing into page items; endRecording then closes it before
    // the next element adds its own.
    m_layout->draw(canvas.recordingPainter(), area.topLeft());
    canvas.endRecording();
}

// ---- Picture

void PictureElement::print(PageCanvas &canvas, const QPointF &bandOrigin)
{
    const ReportImage shown = image();
    // An empty image prints nothing, not even a background.
    if (shown.bytes.isEmpty())
        return;
    QRectF box = rect().translated(bandOrigin);
    // Example: a 100 × 50 mm box in a 40 × 40 mm room becomes 40 × 20 mm, its top-left corner
    // kept; a 30 × 20 mm box in that room stays as it is.
    if (!m_room.isEmpty() && (box.width() > m_room.width() || box.height() > m_room.height()))
        box.setSize(box.size().scaled(m_room, Qt::KeepAspectRatio));
    canvas.addImage(box, shown);
}

} // namespace report
