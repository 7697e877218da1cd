#pragma once

#include <xapian.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace search {

/// The parts of a recipe a word can be looked for in alone.
enum class RecipeField { Title, Ingredients, Preparation, Accompaniment };

/// How the index spells its terms. Each word of a recipe is kept once: its French stem (so that
/// plurals and verb forms are one word), folded, after "Z" and the letter of the text it is in,
/// counted as often as the text has it. A word looked for anywhere is looked for in the four
/// texts. The recipe's key and family are boolean terms.
namespace Terms {

inline constexpr std::string_view stemmed = "Z";
inline constexpr std::string_view recipeKey = "Q";
inline constexpr std::string_view family = "F";

/// The letter of a field's terms (upper case, so that no folded word starts with it).
std::string_view fieldPrefix(RecipeField field);

/// A recipe or family key as the terms write it: the whole number, without exponent.
std::string keyText(double key);
std::string keyTerm(double recipeKey);
std::string familyTerm(double familyKey);

} // namespace Terms

/// French stems, remembered: a recipe book uses a few thousand distinct words, and the
/// stemmer is the indexer's slowest step for each word it sees. Not shared between threads.
class FrenchStemmer
{
public:
    FrenchStemmer();

    const std::string &stem(const std::string &foldedWord);

private:
    Xapian::Stem m_stemmer;
    std::unordered_map<std::string, std::string> m_stems;
};

/// Words too common in French to tell recipes apart: a query drops them, except in a phrase.
bool isStopWord(std::string_view foldedWord);

} // namespace search
