#include "ApplicationIconDrawing.h"

#include <QPainter>
#include <QPolygonF>

namespace ApplicationIconDrawing {

namespace {

const QColor black = QColor::fromRgb(palette[0]);
const QColor maroon = QColor::fromRgb(palette[1]);
const QColor silver = QColor::fromRgb(palette[7]);
const QColor grey = QColor::fromRgb(palette[8]);
const QColor red = QColor::fromRgb(palette[9]);
const QColor navy = QColor::fromRgb(palette[4]);
const QColor white = QColor::fromRgb(palette[15]);

// The right page is the left one seen in a mirror standing on the spine.
QPolygonF mirrored(const QPolygonF &polygon)
{
    QPolygonF result;
    for (const QPointF &point : polygon)
        result.append(QPointF(side - point.x(), point.y()));
    return result;
}

} // namespace

void drawBook(QPainter &painter)
{
    // The left page's top rises from the spine to a rounded outer corner, as an open book's
    // pages curl up.
    const QPolygonF leftPage{QPointF(1.5, 17.5), QPointF(4, 16), QPointF(9, 16), QPointF(13, 17),
        QPointF(16, 18.5), QPointF(16, 27), QPointF(12, 25.5), QPointF(6, 25.5),
        QPointF(1.5, 26.5)};
    const QPolygonF rightPage = mirrored(leftPage);

    // The cover shows under the pages and beyond their outer edges; between them, the edges of
    // the other leaves.
    painter.setPen(Qt::NoPen);
    painter.setBrush(maroon);
    for (const QPointF &offset : {QPointF(2, 2), QPointF(2, 4)}) {
        painter.drawPolygon(leftPage.translated(-offset.x(), offset.y()));
        painter.drawPolygon(rightPage.translated(offset));
    }
    painter.setBrush(silver);
    painter.drawPolygon(leftPage.translated(0, 2));
    painter.drawPolygon(rightPage.translated(0, 2));
    painter.setBrush(white);
    painter.drawPolygon(leftPage.translated(0, 1));
    painter.drawPolygon(rightPage.translated(0, 1));
    painter.drawPolygon(leftPage);
    painter.drawPolygon(rightPage);

    // Lines of a recipe: a title, then the text in words of a few letters.
    painter.setPen(maroon);
    painter.drawLine(QPoint(5, 19), QPoint(11, 19));
    painter.drawLine(QPoint(side - 6, 19), QPoint(side - 12, 19));
    painter.setPen(navy);
    for (const int y : {21, 23}) {
        painter.drawLine(QPoint(3, y), QPoint(7, y));
        painter.drawLine(QPoint(9, y), QPoint(13, y));
        painter.drawLine(QPoint(side - 4, y), QPoint(side - 8, y));
        painter.drawLine(QPoint(side - 10, y), QPoint(side - 14, y));
    }

    // The fold between the pages, and the ribbon that marks the page.
    painter.setPen(grey);
    painter.drawLine(QPoint(15, 19), QPoint(15, 27));
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawPolygon(QPolygonF{
        QPointF(18, 27), QPointF(21, 27.5), QPointF(21, 32), QPointF(19.5, 30.5), QPointF(18, 32)});
}

void drawToque(QPainter &painter)
{
    // Three puffs of starched cloth, the middle one in front; each one's rim shows as a fold
    // where it lies over the others.
    painter.setPen(silver);
    painter.setBrush(white);
    painter.drawEllipse(QRectF(5.5, 4.5, 10, 10));
    painter.drawEllipse(QRectF(16.5, 4.5, 10, 10));
    painter.drawEllipse(QRectF(10.5, 1.5, 11, 11));

    // The shade under each puff, where the cloth turns away from the light.
    painter.setPen(Qt::NoPen);
    painter.setBrush(silver);
    painter.drawRect(QRect(7, 12, 4, 1));
    painter.drawRect(QRect(21, 12, 4, 1));

    // The band, with its pleats, sits on the book and casts a small shadow on the pages.
    painter.setPen(black);
    painter.setBrush(white);
    painter.drawRect(QRect(10, 12, 12, 8));
    painter.setPen(silver);
    for (const int x : {13, 16, 19})
        painter.drawLine(QPoint(x, 14), QPoint(x, 18));
    painter.drawLine(QPoint(21, 13), QPoint(21, 19));
    painter.setPen(grey);
    painter.drawLine(QPoint(9, 21), QPoint(22, 21));
}

} // namespace ApplicationIconDrawing
