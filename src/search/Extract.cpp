/*
 * Builds the short passages that search results show. Text is first flattened to single spaces.
 * around then reads it word by word with WordReader, marks each word the query highlights, and
 * shows up to length characters starting a few words before the first match. beginning just cuts
 * the head of the text. addPiece merges as it goes, so two neighbouring pieces always differ in
 * whether they are matched.
 */
#include "Extract.h"

#include "RecipeQuery.h"
#include "Words.h"

#include <vector>

namespace search::Extract {

namespace {

// Words shown before the first matched one, so that it is read in its context.
constexpr int wordsBefore = 4;

const QString ellipsis = QStringLiteral("…");

// Line ends and tabs become spaces, and runs of spaces one space.
QString flattened(QStringView text)
{
    QString flat;
    flat.reserve(text.size());
    bool space = false;
    for (const QChar character : text) {
        // Control characters count as spaces. A space is only written before a following
        // character, so leading and trailing white space disappear.
        if (character.isSpace() || character.category() == QChar::Other_Control) {
            space = true;
            continue;
        }
        if (space && !flat.isEmpty())
            flat += u' ';
        space = false;
        flat += character;
    }
    return flat;
}

void addPiece(QList<ExtractPiece> &pieces, QString text, bool matched)
{
    if (text.isEmpty())
        return;
    // Merging keeps the gap before a matched word apart from the word itself, but never leaves two
    // plain pieces side by side.
    if (!pieces.isEmpty() && pieces.back().matched == matched)
        pieces.back().text += text;
    else
        pieces.append({std::move(text), matched});
}

} // namespace

QList<ExtractPiece> around(const QString &text, const RecipeQuery &query, FrenchStemmer &stemmer)
{
    const QString flat = flattened(text);
    std::vector<Word> words;
    std::vector<bool> matched;
    WordReader reader(flat);
    Word word;
    std::size_t first = std::size_t(-1);
    while (reader.next(word)) {
        const bool isMatched = query.highlights(word.folded, stemmer);
        if (isMatched && first == std::size_t(-1))
            first = words.size();
        words.push_back(word);
        matched.push_back(isMatched);
        // Past the first match, only the words the extract can show are needed.
        if (first != std::size_t(-1) && words.back().start - words[first].start > length)
            break;
    }
    if (first == std::size_t(-1))
        return {};

    // Backs up by wordsBefore words: with the first match at word 2 the window starts at word 0,
    // and with it at word 10 it starts at word 6.
    const std::size_t startWord = first > wordsBefore ? first - wordsBefore : 0;
    const qsizetype start = words[startWord].start;
    // end caps the window at length characters after its first word: with start 300 in a
    // 1000-character text, end is 460.
    const qsizetype end = std::min(flat.size(), start + length);
    QList<ExtractPiece> pieces;
    // A window that does not start at the text's first character opens with an ellipsis.
    if (start > 0)
        addPiece(pieces, ellipsis + u' ', false);
    qsizetype position = start;
    for (std::size_t index = startWord; index < words.size(); ++index) {
        const Word &shown = words[index];
        // A word that would cross end is left out whole, never cut.
        if (shown.start + shown.length > end)
            break;
        addPiece(pieces, flat.mid(position, shown.start - position), false);
        addPiece(pieces, flat.mid(shown.start, shown.length), matched[index]);
        position = shown.start + shown.length;
    }
    if (position < flat.size()) {
        // The signs after the last word shown (a full stop, a comma) go with it.
        qsizetype signs = position;
        // Stops at a space, a word character or end, so punctuation right after the last word is
        // kept but the next word is not.
        while (signs < end && !isWordCharacter(flat[signs]) && flat[signs] != u' ')
            ++signs;
        addPiece(pieces, flat.mid(position, signs - position), false);
        // Anything left after these signs means the text goes on, so a closing ellipsis is added.
        if (signs < flat.size())
            addPiece(pieces, QStringLiteral(" ") + ellipsis, false);
    }
    return pieces;
}

QList<ExtractPiece> beginning(const QString &text)
{
    const QString flat = flattened(text);
    if (flat.size() <= length)
        return flat.isEmpty() ? QList<ExtractPiece>{} : QList<ExtractPiece>{{flat, false}};
    // The cut falls at the last space at or before index length, so no word is split. When there
    // is no such space, the cut is at exactly length characters.
    qsizetype cut = flat.lastIndexOf(u' ', length);
    if (cut <= 0)
        cut = length;
    return {{flat.left(cut) + QStringLiteral(" ") + ellipsis, false}};
}

} // namespace search::Extract
