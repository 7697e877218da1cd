#pragma once

#include <QColor>
#include <QRgb>

#include <array>

class QPainter;

// The application icon's picture, a chef's toque standing on an open recipe book, drawn in a
// square of 32 units in the sixteen colours of Windows icons. The 32 x 32 icon paints it pixel
// for pixel; the desktop's icons paint the same shapes at any size.
namespace ApplicationIconDrawing {

constexpr int side = 32;

// The VGA colours in the order Windows gives them to 16-colour bitmaps and icons.
constexpr std::array<QRgb, 16> palette = {
    0xff000000,
    0xff800000,
    0xff008000,
    0xff808000,
    0xff000080,
    0xff800080,
    0xff008080,
    0xffc0c0c0,
    0xff808080,
    0xffff0000,
    0xff00ff00,
    0xffffff00,
    0xff0000ff,
    0xffff00ff,
    0xff00ffff,
    0xffffffff,
};

void drawBook(QPainter &painter);
void drawToque(QPainter &painter);

} // namespace ApplicationIconDrawing
