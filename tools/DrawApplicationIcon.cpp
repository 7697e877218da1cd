// Draws the application's icon: a chef's toque standing on an open recipe book, 32 x 32 pixels in
// the sixteen colours of Windows icons, written as an icon file of 4 bits a pixel with its
// transparency mask. Qt writes no 4-bit images, so the file is put together here.
//
// Pixel art this small reads best without blending: every shape is painted without
// antialiasing in one of the sixteen colours, and the outer edge of the whole picture is
// outlined in black afterwards, so that the icon stands out on any background.

#include "ApplicationIconDrawing.h"

#include "foundation/WholeFile.h"

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <array>
#include <optional>

namespace {

using namespace ApplicationIconDrawing;

const QColor black = QColor::fromRgb(palette[0]);

// Every painted pixel that touches the transparent surround, or the edge of the picture,
// becomes black.
QImage outlined(const QImage &image)
{
    const auto transparent = [&image](int x, int y) {
        return x < 0 || y < 0 || x >= side || y >= side || qAlpha(image.pixel(x, y)) == 0;
    };
    QImage result = image;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (transparent(x, y))
                continue;
            if (transparent(x - 1, y) || transparent(x + 1, y) || transparent(x, y - 1)
                || transparent(x, y + 1))
                result.setPixel(x, y, black.rgba());
        }
    }
    return result;
}

QImage draw()
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawBook(painter);
    drawToque(painter);
    painter.end();
    return outlined(image);
}

std::optional<quint8> paletteIndex(QRgb colour)
{
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour)
            return quint8(i);
    }
    return std::nullopt;
}

// An icon file holding one image: the directory, then a bitmap header whose height counts the
// colour rows and the mask rows, the palette, the colour rows two pixels a byte and the mask
// rows one bit a pixel, 1 for transparent. Rows run from the bottom up, each padded to four bytes.
std::optional<QByteArray> iconFile(const QImage &image)
{
    constexpr int colourRowBytes = side / 2;
    constexpr int maskRowBytes = (side / 8 + 3) / 4 * 4;
    constexpr int bitmapHeaderSize = 40;
    constexpr int imageSize = bitmapHeaderSize + int(palette.size()) * 4
        + side * (colourRowBytes + maskRowBytes);
    constexpr int directorySize = 6 + 16;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(1);
    out << quint8(side) << quint8(side) << quint8(palette.size()) << quint8(0) << quint16(1)
        << quint16(4) << quint32(imageSize) << quint32(directorySize);

    out << quint32(bitmapHeaderSize) << qint32(side) << qint32(2 * side) << quint16(1) << quint16(4)
        << quint32(0) << quint32(side * (colourRowBytes + maskRowBytes)) << qint32(0) << qint32(0)
        << quint32(palette.size()) << quint32(0);
    for (const QRgb colour : palette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);

    for (int y = side - 1; y >= 0; --y) {
        for (int x = 0; x < side; x += 2) {
            quint8 pair = 0;
            for (int half = 0; half < 2; ++half) {
                const QRgb pixel = image.pixel(x + half, y);
                const std::optional<quint8> index = qAlpha(pixel) == 0 ? quint8(0)
                                                                       : paletteIndex(pixel);
                if (!index)
                    return std::nullopt;
                pair |= quint8(*index << (half == 0 ? 4 : 0));
            }
            out << pair;
        }
    }
    for (int y = side - 1; y >= 0; --y) {
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < side; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        }
        out.writeRawData(row.constData(), int(row.size()));
    }
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_application_icon <output folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folder.path() << '\n';
        return 1;
    }

    const std::optional<QByteArray> icon = iconFile(draw());
    if (!icon) {
        err << "the drawing uses a colour outside the sixteen\n";
        return 1;
    }
    const QString path = folder.filePath(QStringLiteral("cuisinotte.ico"));
    if (const std::optional<QString> failure = foundation::writeWholeFile(path, *icon)) {
        err << "cannot write " << path << ": " << *failure << '\n';
        return 1;
    }
    return 0;
}
