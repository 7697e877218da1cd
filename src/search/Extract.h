#pragma once

#include <QList>
#include <QString>

namespace search {

class FrenchStemmer;
class RecipeQuery;

/// A piece of an extract: text as the recipe has it, and whether it is a word the query
/// looked for.
struct ExtractPiece
{
    QString text;
    bool matched = false;

    friend bool operator==(const ExtractPiece &, const ExtractPiece &) = default;
};

/// A short passage of a recipe's text around the first word the query looked for, its matched
/// words marked, the line ends as spaces, "…" where it was cut.
namespace Extract {

/// About this many characters of text are shown.
inline constexpr qsizetype length = 160;

/// The passage of text, or an empty list when none of its words is looked for.
QList<ExtractPiece> around(const QString &text, const RecipeQuery &query, FrenchStemmer &stemmer);

/// The beginning of text, nothing marked: for a recipe found by its title alone.
QList<ExtractPiece> beginning(const QString &text);

} // namespace Extract

} // namespace search
