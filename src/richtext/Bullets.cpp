/*
 * Draws each list paragraph's bullet as a filled disc in place of a Qt list marker, and gives its
 * size to the layout code. The disc takes the first character's format and point size, and
 * drawBullets walks the visible blocks and places each disc at the first line's stored indent.
 */
#include "richtext/Bullets.h"

#include "richtext/ParagraphLayout.h"
#include "richtext/RichTextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace richtext {
namespace {

constexpr qreal twipsPerPoint = 20;
// About the bullet character of the fonts word processors draw bullets with.
constexpr qreal diameterPerEm = 0.35;

// In the layout's pixels.
qreal diameter(qreal pointSize)
{
    // A 12-point bullet is 12 × 20 × 0.35 = 84 twips across, which is then divided into layout
    // pixels.
    return pointSize * twipsPerPoint / twipsPerPixel * diameterPerEm;
}

} // namespace

QTextListFormat bulletListFormat()
{
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListStyleUndefined); // no marker of Qt's
    bullets.setIndent(0);                                  // the paragraph's own indents place it
    return bullets;
}

QTextCharFormat bulletFormat(const QTextBlock &block)
{
    const QTextBlock::iterator first = block.begin();
    // An empty paragraph has no fragment, so the block's own format stands in.
    return first.atEnd() ? block.charFormat() : first.fragment().charFormat();
}

qreal bulletPointSize(const QTextBlock &block)
{
    const QTextCharFormat format = bulletFormat(block);
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    const QFont font = block.document()->defaultFont();
    // A pixel-sized font has no point size, so its pixels are converted through twips.
    return font.pointSizeF() > 0 ? font.pointSizeF()
                                 : font.pixelSize() * twipsPerPixel / twipsPerPoint;
}

int bulletWidth(qreal pointSize)
{
    // Multiplying back by twipsPerPixel cancels the pixel step, which leaves a width set by the
    // point size alone.
    return int(std::ceil(diameter(pointSize) * twipsPerPixel));
}

void drawBullets(QPainter &painter, const QTextDocument &document, const QRectF &area,
    const QColor &automaticColour)
{
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // hitTest gives -1 when nothing is hit, and qMax then starts the walk at the first block.
    const int top = layout->hitTest(area.topLeft(), Qt::FuzzyHit);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (QTextBlock block = document.findBlock(qMax(0, top)); block.isValid();
         block = block.next()) {
        // Blocks run top to bottom, so the first one starting below the area ends the walk.
        if (layout->blockBoundingRect(block).top() > area.bottom())
            break;
        const QTextLayout *text = block.layout();
        if (!block.textList() || text->lineCount() == 0)
            continue;
        const QTextLine firstLine = text->lineAt(0);
        const ParagraphIndents stored = indents(block.blockFormat());
        const QPointF baselineStart = text->position()
            + QPointF((stored.left + stored.firstLine) / twipsPerPixel,
                firstLine.y() + firstLine.ascent());
        // A disc centred half an x-height above the baseline, where the bullet character is.
        const QTextCharFormat format = bulletFormat(block);
        const qreal xHeight =
            QFontMetricsF(format.font().resolve(document.defaultFont()), &layoutDevice()).xHeight();
        const qreal size = diameter(bulletPointSize(block));
        // With xHeight 6 and size 5, the disc's top is (6 + 5) / 2 = 5.5 above the baseline.
        const QRectF disc(baselineStart.x(), baselineStart.y() - (xHeight + size) / 2, size, size);
        if (!disc.intersects(area))
            continue;
        const QBrush own = format.foreground();
        // A run without a brush of its own takes the automatic colour.
        painter.setBrush(own.style() == Qt::NoBrush ? automaticColour : own.color());
        painter.drawEllipse(disc);
    }
    painter.restore();
}

} // namespace richtext
