#include "richtext/ParagraphLayout.h"

#include "foundation/Look.h"
#include "richtext/Bullets.h"
#include "richtext/RichTextFormat.h"

#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace richtext {
namespace {

constexpr qreal layoutDotsPerInch = foundation::screenDotsPerInch;
constexpr qreal metresPerInch = 0.0254;
// Enough for a line 16 inches long at the default half inch, longer than a page or a screen
// holds; past them Qt's own stops take over, counted from the line's start.
constexpr int maxTabStops = 32;

// The first default stop right of the position, which may be left of the text's edge.
int nextDefaultStop(int position, int defaultTab)
{
    return (int(std::floor(double(position) / defaultTab)) + 1) * defaultTab;
}

// Where the text after a tab typed at the position goes: the hanging indent when it is still
// to come, else the next default stop.
int nextStop(int position, std::optional<int> hangingIndent, int defaultTab)
{
    if (hangingIndent && *hangingIndent > position)
        return *hangingIndent;
    return nextDefaultStop(position, defaultTab);
}

// The stops of a line starting at lineStart, in Qt's terms: pixels from the line's start. Qt's
// own default stops, counted from there, are the document's only when the line starts on one;
// otherwise the document's are listed.
QList<QTextOption::Tab> tabStops(int lineStart, std::optional<int> hangingIndent, int defaultTab)
{
    QList<QTextOption::Tab> stops;
    const auto add = [&](int stop) {
        stops.append(QTextOption::Tab((stop - lineStart) / twipsPerPixel, QTextOption::LeftTab));
    };
    int last = lineStart;
    if (hangingIndent && *hangingIndent > lineStart) {
        add(*hangingIndent);
        last = *hangingIndent;
    }
    if (nextDefaultStop(lineStart, defaultTab) - lineStart != defaultTab) {
        for (int stop = nextDefaultStop(last, defaultTab); stops.size() < maxTabStops;
             stop += defaultTab)
            add(stop);
    }
    return stops;
}

// A paragraph Qt formatted alone (plain text) keeps its indents in its margins; it is given
// them in twips only when its layout changes, so that typing into it changes no format and its
// keystrokes stay one step of the undo history.
bool sameLayout(const QTextBlockFormat &a, const QTextBlockFormat &b)
{
    return a.leftMargin() == b.leftMargin() && a.rightMargin() == b.rightMargin()
        && a.textIndent() == b.textIndent() && a.tabPositions() == b.tabPositions();
}

} // namespace

int defaultTabTwips(const QTextDocument &document)
{
    return qMax(1, qRound(document.defaultTextOption().tabStopDistance() * twipsPerPixel));
}

void setDefaultTabTwips(QTextDocument &document, int twips)
{
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(twips / twipsPerPixel);
    document.setDefaultTextOption(option);
}

QPaintDevice &layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(layoutDotsPerInch / metresPerInch);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

void layOutParagraph(QTextBlockFormat &format, int defaultTab, std::optional<int> bulletWidth)
{
    const ParagraphIndents stored = indents(format);
    setIndents(format, stored);
    const int firstLine = stored.left + stored.firstLine;
    const std::optional<int> hangingIndent = stored.firstLine < 0 ? std::optional(stored.left)
                                                                  : std::nullopt;
    const int lineStart = bulletWidth
        ? nextStop(firstLine + *bulletWidth, hangingIndent, defaultTab)
        : firstLine;
    format.setTextIndent((lineStart - stored.left) / twipsPerPixel);
    const QList<QTextOption::Tab> stops = tabStops(lineStart, hangingIndent, defaultTab);
    if (stops.isEmpty())
        format.clearProperty(QTextFormat::TabPositions);
    else
        format.setTabPositions(stops);
}

void layOutParagraph(const QTextBlock &block)
{
    const QTextDocument &document = *block.document();
    QTextBlockFormat format = block.blockFormat();
    std::optional<int> bullet;
    if (block.textList())
        bullet = bulletWidth(bulletPointSize(block));
    layOutParagraph(format, defaultTabTwips(document), bullet);
    if (!sameLayout(format, block.blockFormat()))
        QTextCursor(block).setBlockFormat(format);
}

} // namespace richtext
