#include "Words.h"

#include <QString>

#include <array>

namespace search {

namespace {

/// How one UTF-16 unit is folded: at most three characters of two bytes each come out of it.
struct FoldedCharacter
{
    char bytes[7] = {};
    unsigned char length = 0;
    bool inWord = false;
};

void appendUtf8(FoldedCharacter &folded, char16_t c)
{
    auto put = [&folded](unsigned value) {
        if (folded.length < sizeof folded.bytes)
            folded.bytes[folded.length++] = char(value);
    };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xc0 | (c >> 6));
        put(0x80 | (c & 0x3f));
    } else {
        put(0xe0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3f));
        put(0x80 | (c & 0x3f));
    }
}

// The base letters of a character: its canonical or compatibility decomposition without the
// marks, in lower case ("É" is "e", the "ﬁ" ligature "fi"). Œ, Æ and ß have no decomposition
// but are written out all the same, as a French reader spells them without the ligature.
FoldedCharacter fold(char16_t unit)
{
    FoldedCharacter folded;
    const QChar character(unit);
    if (character.isSurrogate())
        return folded;
    folded.inWord = character.isLetterOrNumber() || character.isMark();
    if (character.isMark())
        return folded; // a combining accent: the letter before it stands alone
    const char16_t lower = character.toLower().unicode();
    switch (lower) {
    case u'œ':
        appendUtf8(folded, u'o');
        appendUtf8(folded, u'e');
        return folded;
    case u'æ':
        appendUtf8(folded, u'a');
        appendUtf8(folded, u'e');
        return folded;
    case u'ß':
        appendUtf8(folded, u's');
        appendUtf8(folded, u's');
        return folded;
    default:
        break;
    }
    const QChar lowered(lower);
    const QChar::Decomposition tag = lowered.decompositionTag();
    if (tag == QChar::Canonical || (tag == QChar::Compat && folded.inWord)) {
        const QString parts = lowered.decomposition();
        for (const QChar part : parts) {
            if (part.isMark())
                continue;
            // The parts are decomposed again: a letter with two accents decomposes in two steps.
            const FoldedCharacter inner = fold(part.unicode());
            for (int i = 0; i < inner.length; ++i)
                if (folded.length < sizeof folded.bytes)
                    folded.bytes[folded.length++] = inner.bytes[i];
        }
        if (folded.length > 0)
            return folded;
    }
    appendUtf8(folded, lower);
    return folded;
}

// Every UTF-16 unit folded once, when first needed: the indexer folds every character of the
// book, and Qt's character properties are too slow to ask for each of them.
class FoldTable
{
public:
    FoldTable()
    {
        for (std::size_t unit = 0; unit < m_table.size(); ++unit)
            m_table[unit] = fold(char16_t(unit));
    }

    const FoldedCharacter &operator[](char16_t unit) const { return m_table[unit]; }

private:
    std::array<FoldedCharacter, 0x10000> m_table;
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

} // namespace

bool WordReader::next(Word &word)
{
    const FoldTable &table = foldTable();
    const qsizetype size = m_text.size();
    while (m_position < size && !table[m_text[m_position].unicode()].inWord)
        ++m_position;
    if (m_position >= size)
        return false;
    word.start = m_position;
    word.folded.clear();
    while (m_position < size) {
        const FoldedCharacter &folded = table[m_text[m_position].unicode()];
        if (!folded.inWord)
            break;
        word.folded.append(folded.bytes, folded.length);
        ++m_position;
    }
    word.length = m_position - word.start;
    return true;
}

std::string foldedText(QStringView text)
{
    const FoldTable &table = foldTable();
    std::string folded;
    folded.reserve(std::size_t(text.size()));
    for (const QChar character : text) {
        const FoldedCharacter &one = table[character.unicode()];
        if (one.length > 0)
            folded.append(one.bytes, one.length);
        else if (!one.inWord)
            folded.push_back(' '); // a surrogate or a sign with no folded form
    }
    return folded;
}

bool isWordCharacter(QChar character)
{
    return foldTable()[character.unicode()].inWord;
}

} // namespace search
