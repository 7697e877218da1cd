#pragma once

#include "PictureError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <optional>

namespace picture {

/// The most scans a JPEG file may hold. Each scan of a progressive file is a pass of the
/// decoder over the whole picture, some 4 ms for a 12-megapixel photo however few bytes the
/// scan takes; cameras and programs write ten or so.
inline constexpr int maxJpegScans = 100;

/// Decodes a complete JPEG file into 24-bit colour (Format_RGB888), with libjpeg's accurate
/// integer DCT: greyscale is shown grey, CMYK and YCCK (Adobe's, stored inverted) are converted
/// to colour, progressive and arithmetic-coded files are read. A photo whose points would not
/// fit in maxDecodedBytes is decoded by libjpeg at a half, a quarter or an eighth of its size,
/// the largest that fits; anything else at full size.
///
/// Every libjpeg error comes back as a value and leaves the image as it was: a header libjpeg
/// rejects as PictureError::Cause::NotAPicture, damage met after it as Unreadable. So are two
/// files refused before they hold the program: one of more than maxJpegScans scans, and one
/// whose header announces more 8 × 8 blocks than its bytes hold bits. Damaged data libjpeg can
/// go past (a file cut short) decodes as far as it goes.
[[nodiscard]] std::optional<PictureError> decodeJpeg(QByteArrayView jpeg, QImage &image);

/// How a picture is encoded; the defaults are what a recipe's bitmap is stored as.
struct JpegEncoding
{
    /// 1 to 100; the quality tables are always forced to baseline.
    int quality = 50;
    bool greyscale = false;
    bool progressive = false;
};

/// Encodes the image as a JPEG file with libjpeg's default parameters and the given quality,
/// colour and scan order. An image without pixels gives no bytes.
[[nodiscard]] std::optional<PictureError> encodeJpeg(
    const QImage &image, QByteArray &jpeg, const JpegEncoding &encoding = {});

} // namespace picture
