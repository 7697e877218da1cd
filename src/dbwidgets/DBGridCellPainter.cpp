/*
 * Paints one grid cell by hand: the selection's highlight when the row is selected, else the
 * model's background colour for the record, then the display text on one line, clipped inside the
 * margins and aligned left or right by the model's alignment, and last the style's focus frame
 * when the cell has the focus.
 */
#include "DBGridCellPainter.h"

#include <QApplication>
#include <QPainter>

namespace dbwidgets {

namespace {

// The space between the cell's edges and its text.
constexpr int textMargin = 2;

} // namespace

void DBGridCellPainter::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The colour group follows whether the window is active.
    const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Active)
        ? QPalette::Active
        : QPalette::Inactive;
    // Unselected with no colour from the model, the cell is not filled here.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (background.isValid())
        painter->fillRect(option.rect, background.value<QColor>());

    // One line from a base point, clipped to the cell: no line layout for text that never wraps.
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect textBox = option.rect.adjusted(textMargin, 0, -textMargin, 0);
    const QFontMetrics &metrics = option.fontMetrics;
    const bool right =
        Qt::Alignment::fromInt(index.data(Qt::TextAlignmentRole).toInt()).testFlag(Qt::AlignRight);
    // right() is the last pixel inside, so +1 gives the edge: a box from 2 to 97 with text 40 wide
    // starts it at 58, ending on 97.
    const int x = right ? textBox.right() + 1 - metrics.horizontalAdvance(text) : textBox.left();
    // Centres the line: box 20 high, font 14 high, ascent 11 puts the baseline at top + 3 + 11.
    const int baseline = textBox.top() + (textBox.height() - metrics.height()) / 2
        + metrics.ascent();
    // Keeps the clip, font and pen from reaching the next cell's painting.
    painter->save();
    painter->setClipRect(textBox, Qt::IntersectClip);
    painter->setFont(option.font);
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPoint(x, baseline), text);
    painter->restore();

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // Copies only the base option's part: rectangle, state, palette and direction.
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(
            group, selected ? QPalette::Highlight : QPalette::Base);
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

} // namespace dbwidgets
