#pragma once

#include <QByteArrayView>

namespace exchange {

/// The deepest nesting of elements a page may have to be parsed. Browsers stop nesting at 512;
/// recipe pages nest some tens of elements deep.
inline constexpr int maxHtmlNesting = 512;

/// Whether the HTML (UTF-8) may nest elements deeper than the limit, told by a linear scan of
/// its tags before it is parsed: the HTML parser takes time that grows faster than the square
/// of the depth, and frees its tree by recursion, so a hostile page nested a million deep would
/// hang or crash it. The scan counts every element whose end tag is required as open until its
/// end tag comes, and as deep as the elements the parser may add around it on its own, so it
/// errs on the deep side, never the shallow one.
bool nestsDeeperThan(QByteArrayView html, int limit);

} // namespace exchange
