#pragma once

#include <QByteArray>
#include <QString>

namespace exchange {

/// What a recipe's picture becomes in the book's IMAGE, which holds JPEG only.
struct BookPicture
{
    /// The JPEG bytes to store; empty for no picture.
    QByteArray jpeg;
    /// Why a picture the recipe had is not kept, in French; empty when nothing was lost.
    QString problem;
};

/// A JPEG file is kept byte for byte once the picture layer has decoded it; a PNG, WebP or GIF
/// picture is encoded as JPEG at quality 85. Anything else, damaged, or over the picture layer's
/// limit gives no picture and a problem.
BookPicture bookPictureOf(const QByteArray &bytes);

inline constexpr int convertedJpegQuality = 85;

} // namespace exchange
