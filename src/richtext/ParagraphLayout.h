#pragma once

#include <QTextBlockFormat>

#include <optional>

class QPaintDevice;
class QTextBlock;
class QTextDocument;

// How a rich text document places its lines as word processors show RTF, in Qt's layout.
//
// RTF measures everything from the left edge of the text: a paragraph's first line starts at
// \li + \fi, its following lines at \li, and its tab stops are every \deftab from that edge, the
// hanging indent (\li right of the first line) being one too. A bulleted paragraph has its
// bullet where its first line starts and its text at the next tab stop after the bullet. Qt
// measures tab stops from the start of each line instead, and draws a list's marker left of its
// text: so each paragraph is given the start of its first line and its tab stops as Qt counts
// them, while its indents stay stored in twips (RichTextFormat.h) as RTF gives them.
namespace richtext {

// RTF's default tab stops, every half inch, when the document gives none.
inline constexpr int standardTabTwips = 720;

// The document's default tab stops, in twips.
int defaultTabTwips(const QTextDocument &document);
void setDefaultTabTwips(QTextDocument &document, int twips);

// The device every rich text is laid out against: 96 dots per inch, as on the screen.
QPaintDevice &layoutDevice();

// Lays the paragraph out by its stored indents and the document's default tab stops, in twips;
// a bulleted paragraph gives the width of its bullet, in twips too.
void layOutParagraph(
    QTextBlockFormat &format, int defaultTab, std::optional<int> bulletWidth = std::nullopt);

// The same for a paragraph of a document, with its bullet if it has one; its format changes
// only when its layout does.
void layOutParagraph(const QTextBlock &block);

} // namespace richtext
