#include "richtext/ShownCharFormat.h"

#include "foundation/Look.h"
#include "richtext/RichTextFormat.h"

#include <QFont>
#include <QTextCharFormat>

#include <cmath>

namespace richtext {
namespace {

// A font given by its height in pixels, as the windows give theirs, has the whole size in
// points of a 96 dots-per-inch screen: 11 pixels are 8 points, as the toolbar shows them and as
// they are kept and printed, not 8.25.
qreal pointsOfPixels(int pixels)
{
    return std::round(pixels * foundation::pointsPerInch / foundation::screenDotsPerInch);
}

qreal pointSizeOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return format.fontPointSize();
    if (format.hasProperty(QTextFormat::FontPixelSize))
        return pointsOfPixels(format.intProperty(QTextFormat::FontPixelSize));
    if (defaultFont.pointSizeF() > 0)
        return defaultFont.pointSizeF();
    return pointsOfPixels(defaultFont.pixelSize());
}

} // namespace

ShownCharFormat shownCharFormat(const QTextCharFormat &format, const QFont &defaultFont)
{
    ShownCharFormat shown;
    shown.family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
    if (shown.family.isEmpty())
        shown.family = defaultFont.families().value(0, defaultFont.family());
    shown.halfPoints = qMax(1, qRound(pointSizeOf(format, defaultFont) * 2));
    const QBrush foreground = format.foreground();
    if (foreground.style() != Qt::NoBrush)
        shown.colour = foreground.color().rgb();
    shown.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() > QFont::Medium
                                                             : defaultFont.bold();
    shown.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic()
                                                               : defaultFont.italic();
    const bool underlineSet = format.hasProperty(QTextFormat::TextUnderlineStyle)
        || format.hasProperty(QTextFormat::FontUnderline);
    shown.underline = underlineSet ? format.fontUnderline() : defaultFont.underline();
    shown.charset = format.intProperty(FontCharset);
    shown.pitch = format.intProperty(FontPitch);
    return shown;
}

} // namespace richtext
