/*
 * Spells the index's terms. Each field has its own upper-case letter, and recipe and family keys
 * are written as whole numbers after their own prefixes. French stems are computed once for each
 * distinct word and then kept. A sorted list of common French words is searched to drop them from
 * queries.
 */
#include "Terms.h"

#include <QString>

#include <algorithm>
#include <array>

namespace search {

namespace Terms {

std::string_view fieldPrefix(RecipeField field)
{
    switch (field) {
    case RecipeField::Title:
        return "S";
    case RecipeField::Ingredients:
        return "I";
    case RecipeField::Preparation:
        return "P";
    case RecipeField::Accompaniment:
        return "A";
    }
    // Reached only for a value outside the four enumerators.
    return "X";
}

std::string keyText(double key)
{
    // Fixed notation with no decimals, so a key of 10000000 is written "10000000", never "1e+07",
    // and the same key always gives the same term.
    return QString::number(key, 'f', 0).toStdString();
}

std::string keyTerm(double recipeKey)
{
    return std::string(Terms::recipeKey) + keyText(recipeKey);
}

std::string familyTerm(double familyKey)
{
    return std::string(Terms::family) + keyText(familyKey);
}

} // namespace Terms

FrenchStemmer::FrenchStemmer()
    : m_stemmer("french")
{
}

const std::string &FrenchStemmer::stem(const std::string &foldedWord)
{
    auto found = m_stems.find(foldedWord);
    if (found == m_stems.end())
        found = m_stems.emplace(foldedWord, m_stemmer(foldedWord)).first;
    // The reference points into the map, whose elements stay in place as it grows, so it lasts as
    // long as this stemmer.
    return found->second;
}

namespace {

// Folded, and kept sorted for the binary search.
constexpr std::array<std::string_view, 60> stopWords = {"a", "au", "aux", "avec", "c", "ce", "ces",
    "cet", "cette", "d", "dans", "de", "des", "du", "elle", "elles", "en", "est", "et", "etre",
    "il", "ils", "j", "je", "l", "la", "le", "les", "leur", "leurs", "lui", "m", "ma", "mais", "me",
    "mes", "n", "ne", "nous", "on", "ou", "par", "pour", "qu", "que", "qui", "s", "sa", "se", "ses",
    "son", "sont", "sur", "t", "te", "un", "une", "vos", "vous", "y"};

} // namespace

bool isStopWord(std::string_view foldedWord)
{
    // Checked when compiling: the binary search needs the list in order, so a word added out of
    // place stops the build.
    static_assert(std::is_sorted(stopWords.begin(), stopWords.end()));
    return std::binary_search(stopWords.begin(), stopWords.end(), foldedWord);
}

} // namespace search
