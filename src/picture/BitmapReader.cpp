#include "BitmapReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>

namespace picture {
namespace {

constexpr qsizetype graphicHeaderSize = 8;
constexpr qsizetype fileHeaderSize = 14;
constexpr quint32 os2HeaderSize = 12;
constexpr quint32 windows4HeaderSize = 108;

enum Compression : quint32 { none = 0, rle8 = 1, rle4 = 2, bitFields = 3, alphaBitFields = 6 };

PictureError readError()
{
    return {QStringLiteral("Stream read error")};
}

// What the headers say of the pixels, read before any reader allocates one: the 12-byte OS/2
// header holds 16-bit dimensions, the others 32-bit ones, the height negative for a bitmap
// stored top down.
struct Layout
{
    qint64 width;
    qint64 height;
    int bitsPerPixel;
    quint32 compression;
    // Where the pixels start: where the file header says, or past the colour masks and the
    // palette when it says less, as Qt's reader takes them.
    qint64 pixelsStart;
};

std::optional<Layout> layoutOf(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    if (bytes.size() < fileHeaderSize + 12)
        return std::nullopt;
    const quint32 headerSize = qFromLittleEndian<quint32>(data + fileHeaderSize);
    Layout layout{};
    if (headerSize == os2HeaderSize) {
        layout = {qFromLittleEndian<quint16>(data + 18), qFromLittleEndian<quint16>(data + 20),
            qFromLittleEndian<quint16>(data + 24), none, 0};
    } else if (headerSize >= 40 && bytes.size() >= fileHeaderSize + 40) {
        // In 64 bits: the most negative 32-bit value has no 32-bit opposite.
        layout = {qAbs(qint64(qFromLittleEndian<qint32>(data + 18))),
            qAbs(qint64(qFromLittleEndian<qint32>(data + 22))),
            qFromLittleEndian<quint16>(data + 28), qFromLittleEndian<quint32>(data + 30), 0};
    } else {
        return std::nullopt;
    }
    qint64 masks = 0;
    if (headerSize < windows4HeaderSize && (layout.bitsPerPixel == 16 || layout.bitsPerPixel == 32))
        masks = layout.compression == bitFields    ? 12
            : layout.compression == alphaBitFields ? 16
                                                   : 0;
    qint64 palette = 0;
    if (layout.bitsPerPixel <= 8) {
        const quint32 used = headerSize == os2HeaderSize ? 0
                                                         : qFromLittleEndian<quint32>(data + 46);
        palette = qint64(used ? used : 1u << layout.bitsPerPixel)
            * (headerSize == os2HeaderSize ? 3 : 4);
    }
    layout.pixelsStart = std::max<qint64>(
        qFromLittleEndian<quint32>(data + 10), fileHeaderSize + headerSize + masks + palette);
    return layout;
}

// Whether run-length codes reach the end of the bitmap, or the end of its last row, before the
// bytes run out. Each code is two bytes: a run of points, or an escape (end of row, end of
// bitmap, a jump, or points given one by one, padded to a whole word).
bool runsAreWhole(QByteArrayView codes, qint64 height, bool fourBits)
{
    const auto *data = reinterpret_cast<const uchar *>(codes.data());
    qint64 at = 0;
    qint64 row = 0;
    while (row < height) {
        if (at + 2 > codes.size())
            return false;
        const uchar count = data[at];
        const uchar escape = data[at + 1];
        at += 2;
        if (count > 0)
            continue;
        switch (escape) {
        case 0:
            ++row;
            break;
        case 1:
            return true;
        case 2:
            if (at + 2 > codes.size())
                return false;
            // A jump lands on the picture's last row at the furthest; its end is still to come.
            row = std::min(row + data[at + 1], height - 1);
            at += 2;
            break;
        default: {
            const qint64 given = fourBits ? (escape + 1) / 2 : escape;
            at += (given + 1) & ~qint64(1);
            break;
        }
        }
    }
    return at <= codes.size();
}

// Qt's reader stops where the bytes do and gives what it has, the rest of the picture black
// or random.
bool pixelsAreWhole(QByteArrayView bytes, const Layout &layout)
{
    if (layout.pixelsStart > bytes.size())
        return false;
    const QByteArrayView pixels = bytes.sliced(layout.pixelsStart);
    if (layout.compression == rle8 || layout.compression == rle4)
        return runsAreWhole(pixels, layout.height, layout.compression == rle4);
    const qint64 rowSize = (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
    return rowSize * layout.height <= pixels.size();
}

} // namespace

QByteArrayView withoutGraphicHeader(QByteArrayView blob)
{
    if (blob.size() < graphicHeaderSize)
        return blob;
    const auto *bytes = reinterpret_cast<const uchar *>(blob.data());
    const bool hasHeader = qFromLittleEndian<quint16>(bytes) == 1
        && qFromLittleEndian<quint16>(bytes + 2) == 0x0100
        && qFromLittleEndian<quint32>(bytes + 4) == quint64(blob.size() - graphicHeaderSize);
    return hasHeader ? blob.sliced(graphicHeaderSize) : blob;
}

std::optional<PictureError> readBitmap(QByteArrayView bytes, QImage &image)
{
    if (bytes.isEmpty()) {
        image = QImage();
        return std::nullopt;
    }
    if (bytes.size() < fileHeaderSize)
        return readError();
    if (!bytes.startsWith("BM"))
        return PictureError{
            QStringLiteral("Bitmap image is not valid"), PictureError::Cause::NotAPicture};

    const std::optional<Layout> layout = layoutOf(bytes);
    if (layout && !fitsDecoded(layout->width, layout->height, 4))
        return tooLargeToShow(layout->width, layout->height);
    if (layout && !pixelsAreWhole(bytes, *layout))
        return readError();

    QByteArray content = bytes.toByteArray();
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "bmp");
    QImage read;
    if (!reader.read(&read) || read.isNull())
        return readError();
    image = read;
    return std::nullopt;
}

} // namespace picture
