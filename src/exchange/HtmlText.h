#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// gumbo.h's node type, named here so that only the readers that parse pages include gumbo.
struct GumboInternalNode;

namespace exchange {

/// The text a fragment of HTML shows: entities (named and numeric) decoded, tags, comments,
/// scripts and styles dropped, white space collapsed to single spaces and trimmed.
QString htmlPlainText(QStringView fragment);

/// The paragraphs of a fragment of HTML, each as htmlPlainText gives it, empty ones left out.
/// Paragraphs end at line breaks written in the text, at <br> and at block elements (<p>,
/// <li>, <div>, headings...), the ways recipe sites write steps in one string.
QStringList htmlParagraphs(QStringView fragment);

/// The text of an element of a parsed page: its white space collapsed as a browser shows it,
/// with a line break wherever a block element or a <br> ends a line, so that
/// splitLinesOfText() gives the lines one sees.
QString elementText(const GumboInternalNode &element);

/// The non-empty lines of a text, each with its white space collapsed.
QStringList splitLinesOfText(QStringView text);

} // namespace exchange
