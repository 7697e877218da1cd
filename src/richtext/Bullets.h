#pragma once

#include <QTextCharFormat>
#include <QTextListFormat>

class QColor;
class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

// The bullets of bulleted paragraphs. A bulleted paragraph belongs to a list that Qt draws no
// marker for (Qt draws its markers left of the text, out of sight at no indent): its bullet is a
// disc, in the size and colour of its first character, drawn where its first line's indent puts
// it, on the screen and on paper alike.
namespace richtext {

// The list of bulleted paragraphs.
QTextListFormat bulletListFormat();

// The format the paragraph's bullet takes: its first character's, or for an empty paragraph its
// mark's.
QTextCharFormat bulletFormat(const QTextBlock &block);
// The size of that format, in points, that of the document's default font when it has none.
qreal bulletPointSize(const QTextBlock &block);

// The room a bullet of that size takes, in twips. It is known from the size alone, so that a
// document is read without measuring fonts.
int bulletWidth(qreal pointSize);

// Draws the bullets of the document that lie in the area, given as the document's layout
// measures it, in the painter's coordinates; a bullet whose text has no colour of its own takes
// the automatic colour.
void drawBullets(QPainter &painter, const QTextDocument &document, const QRectF &area,
    const QColor &automaticColour);

} // namespace richtext
