#pragma once

#include "Recipe.h"

#include <QByteArray>
#include <QString>

namespace exchange {

/// The recipe card's two rich texts written straight as RTF, in the card's default text format
/// (MS Sans Serif 8 pt, bold, navy), a paragraph per ingredient or step; section names stand
/// underlined in paragraphs of their own. Every character is kept: code page 1252 as \'hh, the
/// rest as \uN. Both are empty when the recipe has nothing to put in them.
QByteArray ingredientsRtf(const Recipe &recipe);
/// The steps, then the description, the notes, the author and the source in italics.
QByteArray preparationRtf(const Recipe &recipe);

/// The ingredients' words as the duplicate rule compares them: the text of every paragraph
/// ingredientsRtf writes, with each run of white space made one space.
QString ingredientsPlainText(const Recipe &recipe);

/// The words of a text as the book holds it, RTF or plain, compared as ingredientsPlainText
/// gives them.
QString plainTextOfStored(const QByteArray &stored);

} // namespace exchange
