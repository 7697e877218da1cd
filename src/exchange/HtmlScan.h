#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace exchange {

/// The deepest nesting of elements a page may have to be parsed. Browsers stop nesting at 512;
/// recipe pages nest some tens of elements deep.
inline constexpr int maxHtmlNesting = 512;

/// The most elements a page may have to be parsed. The parser's tree takes some hundreds of
/// bytes an element: a page of 64 MB of bare tags would take gigabytes. A saved recipe page has
/// some tens of thousands.
inline constexpr qsizetype maxHtmlElements = 250'000;

/// What a scan of a page's tags tells before it is parsed.
enum class HtmlShape { Parsable, TooDeep, TooManyElements };

/// Scans the HTML (UTF-8) as nestsDeeperThan does, and counts its elements on the way.
HtmlShape htmlShape(QByteArrayView html, int maxNesting, qsizetype maxElements);

/// What one pass over a page's tags finds before, or instead of, parsing it.
struct PageScan
{
    HtmlShape shape = HtmlShape::Parsable;
    /// The text of each <script type="application/ld+json">, as written.
    std::vector<QByteArray> jsonLdBlocks;
    /// The address of <link rel="canonical">, the page's own.
    QString canonicalAddress;
};

/// Scans the HTML as htmlShape does, and finds on the way what a recipe page says in its
/// JSON-LD: most pages say their recipe there, and the scan takes a tenth of the time the
/// parser takes to build the page's tree. Once a limit is passed, the blocks found so far are
/// given with the shape.
PageScan scanPage(QByteArrayView html, int maxNesting, qsizetype maxElements);

/// Whether the HTML (UTF-8) may nest elements deeper than the limit, told by a linear scan of
/// its tags before it is parsed: the HTML parser takes time that grows faster than the square
/// of the depth, and frees its tree by recursion, so a hostile page nested a million deep would
/// hang or crash it. The scan counts every element whose end tag is required as open until its
/// end tag comes, and as deep as the elements the parser may add around it on its own, so it
/// errs on the deep side, never the shallow one.
bool nestsDeeperThan(QByteArrayView html, int limit);

} // namespace exchange
