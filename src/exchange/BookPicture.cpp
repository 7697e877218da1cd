/*
 * Turns a recipe's picture bytes into JPEG for the book, or into a French reason for dropping it.
 * Empty input gives nothing, and oversized input is refused. Bytes that open with the JPEG marker
 * are checked by decoding and then kept unchanged. Anything else is sniffed by Qt: its format and
 * header size are checked before any pixels are read, then it is flattened onto white and encoded
 * at quality 85.
 */
#include "BookPicture.h"

#include "picture/JpegCodec.h"
#include "picture/PictureError.h"
#include "picture/PictureReader.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace exchange {
namespace {

// Formats whose pictures recipes carry and that Qt's readers decode; WebP needs Qt's image
// formats plugin.
bool isConvertedFormat(const QByteArray &format)
{
    return format == "png" || format == "webp" || format == "gif";
}

QString tooLarge()
{
    // Integer division gives the limit in whole megabytes.
    return QStringLiteral("image trop grande : plus de %1 Mo")
        .arg(picture::maxDecodedBytes / (1024 * 1024));
}

// JPEG has no transparency: what was see-through stands on white, as on a web page.
QImage onWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    // The default source-over drawing blends partly transparent pixels with the white beneath
    // them.
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

BookPicture fromJpeg(const QByteArray &bytes)
{
    QImage decoded;
    if (const auto error = picture::decodeJpeg(bytes, decoded))
        return {{}, QStringLiteral("image laissée de côté : %1").arg(error->message)};
    return {bytes, {}};
}

BookPicture converted(const QByteArray &bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device);
    // The buffer has no file name, so the format is guessed from the content.
    const QByteArray format = reader.format();
    if (!isConvertedFormat(format)) {
        return {{},
            QStringLiteral("image d'un format que le livre ne prend pas "
                           "(il prend JPEG, PNG, WebP et GIF)")};
    }
    const QSize size = reader.size();
    // The size comes from the header, at 4 bytes a pixel, so an oversized picture is refused
    // before its pixels are allocated; an unreadable size counts as an unreadable image.
    if (!size.isValid() || !picture::fitsDecoded(size.width(), size.height(), 4))
        return {{}, size.isValid() ? tooLarge() : QStringLiteral("image illisible")};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {{}, QStringLiteral("image illisible : %1").arg(reader.errorString())};
    QByteArray jpeg;
    if (const auto error = picture::encodeJpeg(
            onWhite(image), jpeg, {.quality = convertedJpegQuality}))
        return {{}, QStringLiteral("image non convertie en JPEG : %1").arg(error->message)};
    return {jpeg, {}};
}

} // namespace

BookPicture bookPictureOf(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    if (bytes.size() > picture::maxFileSize)
        return {{}, tooLarge()};
    // FF D8 is the JPEG start-of-image marker.
    if (bytes.startsWith("\xFF\xD8"))
        return fromJpeg(bytes);
    return converted(bytes);
}

} // namespace exchange
