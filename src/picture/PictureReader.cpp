/*
 * Turns bytes into a Picture, choosing the reader by a file name's extension or, for a recipe's
 * blob, by its first two bytes. pictureFromBlob takes a JPEG by its FF D8 start and otherwise
 * reads a bitmap after any graphic header. pictureFromFile dispatches on the lower-cased extension
 * to the bitmap, JPEG, icon or metafile reader, and readPictureFile loads the whole file, bounded
 * by maxFileSize, before that dispatch. Each reader assigns the picture only after it succeeds, so
 * an error leaves the caller's picture untouched.
 */
#include "PictureReader.h"

#include "BitmapReader.h"
#include "JpegCodec.h"
#include "MetafileReader.h"

#include "foundation/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace picture {
namespace {

enum class FileKind { Unlisted, Bitmap, Jpeg, Icon, Wmf, Emf };

FileKind fileKindOf(const QString &fileName)
{
    // suffix() is the text after the last dot, so "a.tar.JPG" gives "jpg"; a name with no dot has
    // an empty suffix and is Unlisted.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == u"bmp")
        return FileKind::Bitmap;
    if (extension == u"jpg" || extension == u"jpeg")
        return FileKind::Jpeg;
    if (extension == u"ico")
        return FileKind::Icon;
    if (extension == u"wmf")
        return FileKind::Wmf;
    if (extension == u"emf")
        return FileKind::Emf;
    return FileKind::Unlisted;
}

PictureError notAPicture(const QString &message)
{
    return {message, PictureError::Cause::NotAPicture};
}

bool startsAsJpeg(QByteArrayView bytes)
{
    // FF D8 is the JPEG start-of-image marker; the size check keeps an empty or one-byte blob from
    // being indexed past its end.
    return bytes.size() >= 2 && static_cast<uchar>(bytes[0]) == 0xff
        && static_cast<uchar>(bytes[1]) == 0xd8;
}

std::optional<PictureError> readJpeg(QByteArrayView bytes, Picture &picture)
{
    QImage decoded;
    // The cause is decodeJpeg's own, passed on unchanged; the picture is not touched on this path.
    if (std::optional<PictureError> error = decodeJpeg(bytes, decoded))
        return error;
    picture = Picture::jpeg(bytes.toByteArray(), decoded);
    return std::nullopt;
}

// An icon file holds the same picture at several sizes: the largest is the one worth showing.
// Its directory (6 bytes, then 16 an entry) may announce more pictures than it holds: entries
// past the end of the file are not looked for, and entries that describe no picture are passed
// over.
std::optional<PictureError> readIcon(QByteArrayView bytes, Picture &picture)
{
    // Copied because QBuffer reads from a QByteArray; the same copy is kept as the icon's file.
    QByteArray content = bytes.toByteArray();
    QBuffer device(&content);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "ico");
    QImage largest;
    // Example: a 70-byte file has room for (70 − 6) / 16 = 4 entries, so a directory claiming 200
    // images is read only up to 4; a file under 22 bytes has room for none and is refused as not
    // valid.
    const qsizetype entriesInTheFile = std::max<qsizetype>(0, (content.size() - 6) / 16);
    for (int i = 0, count = int(std::min<qsizetype>(reader.imageCount(), entriesInTheFile));
         i < count; ++i) {
        // A failed jump stops the loop, keeping the images found so far.
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        // An entry whose size cannot be read is skipped rather than ending the loop.
        if (!size.isValid())
            continue;
        // Checked from the announced size, at 4 bytes a pixel, before read() allocates; one
        // oversized entry refuses the whole icon even when smaller entries were fine.
        if (!fitsDecoded(size.width(), size.height(), 4))
            return tooLargeToShow(size.width(), size.height());
        const QImage image = reader.read();
        // Areas are compared as 64-bit products; a null largest has area 0, so the first non-null
        // image replaces it, and on equal areas the earlier entry stays.
        if (!image.isNull()
            && qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height())
            largest = image;
    }
    if (largest.isNull())
        return notAPicture(QStringLiteral("Icon image is not valid"));
    picture = Picture::icon(content, largest);
    return std::nullopt;
}

std::optional<PictureError> readMetafileFile(
    QByteArrayView bytes, MetafileKind kind, Picture &picture)
{
    QImage drawing;
    if (std::optional<PictureError> error = readMetafile(bytes, kind, drawing)) {
        // A metafile reader's Unreadable becomes NotAPicture, so a damaged .wmf or .emf counts as
        // no picture of its kind; TooLarge and NotAPicture pass through as they are.
        if (error->cause == PictureError::Cause::Unreadable)
            error->cause = PictureError::Cause::NotAPicture;
        return error;
    }
    picture = Picture::metafile(bytes.toByteArray(), kind, drawing);
    return std::nullopt;
}

} // namespace

std::optional<PictureError> pictureFromBlob(QByteArrayView blob, Picture &picture)
{
    if (startsAsJpeg(blob))
        return readJpeg(blob, picture);
    QImage bitmap;
    if (std::optional<PictureError> error = readBitmap(withoutGraphicHeader(blob), bitmap))
        return error;
    // A null bitmap without an error gives the empty Picture, not a Bitmap with no pixels.
    picture = bitmap.isNull() ? Picture() : Picture::bitmap(bitmap);
    return std::nullopt;
}

std::optional<PictureError> pictureFromFile(
    const QString &fileName, QByteArrayView content, Picture &picture)
{
    switch (fileKindOf(fileName)) {
    case FileKind::Bitmap: {
        QImage bitmap;
        if (std::optional<PictureError> error = readBitmap(content, bitmap))
            return error;
        picture = bitmap.isNull() ? Picture() : Picture::bitmap(bitmap);
        return std::nullopt;
    }
    case FileKind::Jpeg:
        // A header libjpeg rejects is no JPEG picture, and is not taken without a word; damage
        // met after it is a picture that cannot be read, and is said.
        return readJpeg(content, picture);
    case FileKind::Icon:
        return readIcon(content, picture);
    case FileKind::Wmf:
        return readMetafileFile(content, MetafileKind::Wmf, picture);
    case FileKind::Emf:
        return readMetafileFile(content, MetafileKind::Emf, picture);
    case FileKind::Unlisted:
        break;
    }
    // The suffix is shown as the name spells it, not lower-cased.
    return notAPicture(
        QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(fileName).suffix()));
}

std::optional<PictureError> readPictureFile(const QString &fileName, Picture &picture)
{
    // Refused before any disk access by passing an empty content, which pictureFromFile does not
    // read for an unlisted kind.
    if (fileKindOf(fileName) == FileKind::Unlisted)
        return pictureFromFile(fileName, {}, picture);
    QByteArray content;
    const std::optional<foundation::ReadFailure> failure = foundation::readWholeFile(
        fileName, maxFileSize, content);
    if (!failure)
        return pictureFromFile(fileName, content, picture);
    // The size limit becomes a message in megabytes: 256 while maxFileSize equals maxDecodedBytes.
    if (failure->cause == foundation::ReadFailure::Cause::TooLarge) {
        return PictureError{
            QStringLiteral("Le fichier « %1 » est trop grand pour être une image : %2 Mo au plus.")
                .arg(QDir::toNativeSeparators(fileName))
                .arg(maxFileSize / (1024 * 1024)),
            PictureError::Cause::TooLarge};
    }
    // Any other read failure keeps the default cause, Unreadable, and adds the reader's own
    // reason.
    return PictureError{QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(fileName), failure->reason)};
}

} // namespace picture
