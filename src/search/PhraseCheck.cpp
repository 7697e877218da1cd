/*
 * Checks a recipe's stored stems for phrases. Each text's stems are split at spaces and compared
 * with the phrase at every starting place. The match decider reads the document's data once, then
 * keeps the recipe only when every wanted phrase is found and no excluded one is.
 */
#include "PhraseCheck.h"

#include "RecipeDocument.h"

#include <algorithm>
#include <string_view>

namespace search {

namespace {

// Whether the stems, separated by spaces, hold these ones in a row.
bool inARow(std::string_view text, const std::vector<std::string> &stems)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0; start < text.size();) {
        // When no space remains, find returns npos and min turns it into the end; runs of spaces
        // give empty words, which are skipped.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start)
            words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (stems.empty() || words.size() < stems.size())
        return false;
    // Example: the stems "pot au feu" within "le pot au feu" match at first = 1.
    for (std::size_t first = 0; first + stems.size() <= words.size(); ++first) {
        if (std::equal(stems.begin(), stems.end(), words.begin() + std::ptrdiff_t(first)))
            return true;
    }
    return false;
}

} // namespace

bool PhraseCheck::holds(const std::string &textStems, const Phrase &phrase)
{
    for (const RecipeField field : {RecipeField::Title, RecipeField::Ingredients,
             RecipeField::Preparation, RecipeField::Accompaniment}) {
        // A phrase without a field is looked for in each text separately, never across two texts.
        if ((!phrase.field || *phrase.field == field)
            && inARow(RecipeDocument::stemsOf(textStems, field), phrase.stems))
            return true;
    }
    return false;
}

bool PhraseCheck::operator()(const Xapian::Document &document) const
{
    const std::string textStems = document.get_data();
    return std::all_of(m_wanted.begin(), m_wanted.end(), [&](const Phrase &phrase) {
        return holds(textStems, phrase);
    }) && std::none_of(m_excluded.begin(), m_excluded.end(), [&](const Phrase &phrase) {
        return holds(textStems, phrase);
    });
}

} // namespace search
