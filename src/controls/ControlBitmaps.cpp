#include "ControlBitmaps.h"

#include "foundation/Error.h"

#include <QImage>

namespace controls {

namespace ControlBitmaps {

QPixmap load(const QString &name)
{
    // Converted once to the screen's format so that each paint is a straight copy.
    const QImage image(QStringLiteral(":/controls/%1.bmp").arg(name));
    if (image.isNull())
        throw foundation::Error(QStringLiteral("Ressource %1 introuvable.").arg(name));
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

} // namespace ControlBitmaps

} // namespace controls
