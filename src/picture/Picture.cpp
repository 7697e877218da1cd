/*
 * Keeps a picture's kind, the file it came from and the image to show, built through one factory
 * per kind. A JPEG's shown image is turned by its EXIF orientation, while its file bytes stay as
 * given. fileContent hands back the stored file, or writes a bitmap out as BMP. blobOf encodes
 * bitmaps to JPEG, passes JPEG bytes through and clears the blob for every other kind.
 */
#include "Picture.h"

#include "ExifOrientation.h"

#include <QBuffer>
#include <QImageWriter>

namespace picture {

Picture::Picture(Kind kind, const QByteArray &file, const QImage &shown)
    : m_kind(kind)
    , m_file(file)
    , m_shown(shown)
{
}

Picture Picture::bitmap(const QImage &pixels)
{
    return Picture(Kind::Bitmap, QByteArray(), pixels);
}

Picture Picture::jpeg(const QByteArray &bytes, const QImage &decoded)
{
    return Picture(Kind::Jpeg, bytes, orientedForShowing(decoded, exifOrientation(bytes)));
}

Picture Picture::icon(const QByteArray &file, const QImage &image)
{
    return Picture(Kind::Icon, file, image);
}

Picture Picture::metafile(const QByteArray &file, MetafileKind format, const QImage &drawing)
{
    Picture made(Kind::Metafile, file, drawing);
    made.m_metafileKind = format;
    return made;
}

std::optional<PictureError> Picture::fileContent(QByteArray &content) const
{
    // A bitmap has no stored file, so one is written from its pixels.
    if (m_kind != Kind::Bitmap) {
        content = m_file;
        return std::nullopt;
    }
    QByteArray written;
    QBuffer device(&written);
    device.open(QIODevice::WriteOnly);
    QImageWriter writer(&device, "bmp");
    // On failure, content is left as it was.
    if (!writer.write(m_shown))
        return PictureError{
            QStringLiteral("Impossible d'écrire l'image en BMP : %1.").arg(writer.errorString())};
    content = written;
    return std::nullopt;
}

std::optional<PictureError> blobOf(
    const Picture &picture, QByteArray &blob, const JpegEncoding &encoding)
{
    switch (picture.kind()) {
    case Picture::Kind::Bitmap:
        return encodeJpeg(picture.shown(), blob, encoding);
    case Picture::Kind::Jpeg:
        blob = picture.jpegBytes();
        return std::nullopt;
    // These kinds give an empty blob and no error.
    case Picture::Kind::None:
    case Picture::Kind::Icon:
    case Picture::Kind::Metafile:
        break;
    }
    blob.clear();
    return std::nullopt;
}

} // namespace picture
