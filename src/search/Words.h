#pragma once

#include <QStringView>

#include <string>

namespace search {

/// A word of a text: where it stands in the text as written, and how the index spells it, in
/// UTF-8: lower case, accents dropped, the ligatures œ and æ written out ("Bœuf" is "boeuf"),
/// so that a cook who types without accents finds what was written with them.
struct Word
{
    qsizetype start = 0;
    qsizetype length = 0;
    std::string folded;
};

/// The text's words, one at a time: runs of letters and digits; an apostrophe, a hyphen or any
/// other sign ends a word ("l'oignon" is "l" and "oignon").
class WordReader
{
public:
    explicit WordReader(QStringView text)
        : m_text(text)
    {
    }

    /// The next word, or false at the end of the text.
    bool next(Word &word);

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

/// The whole text folded as the words are, signs kept: for queries.
std::string foldedText(QStringView text);

/// Whether the index counts the character as part of a word.
bool isWordCharacter(QChar character);

} // namespace search
