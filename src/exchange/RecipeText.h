#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace exchange::RecipeText {

/// The paragraphs of a rich text as plain text, the empty ones left out. Bytes that are no RTF
/// document are read as plain text, a line a paragraph, as the card's text control shows them.
QStringList paragraphs(QByteArrayView rtf);

/// The ISO 8601 duration of a time written as the program writes it ("1 h 30 min" → "PT1H30M",
/// "45 min" → "PT45M", "2 h" → "PT2H"), or nothing for any other text.
std::optional<QString> isoDuration(const QString &time);

} // namespace exchange::RecipeText
