#include "RecipeDocument.h"

#include "Terms.h"
#include "Words.h"

#include <charconv>

namespace search::RecipeDocument {

namespace {

// Each text starts this far past the last word of the one before, so that no phrase is found
// across two texts.
constexpr Xapian::termpos gapBetweenTexts = 100;

struct TextOfField
{
    RecipeField field;
    const QString &text;
};

} // namespace

Xapian::Document make(const RecipeText &recipe, FrenchStemmer &stemmer)
{
    Xapian::Document document;
    Xapian::termpos position = 0;
    const TextOfField texts[] = {
        {RecipeField::Title, recipe.title},
        {RecipeField::Ingredients, recipe.ingredients},
        {RecipeField::Preparation, recipe.preparation},
        {RecipeField::Accompaniment, recipe.accompaniment},
    };
    std::string term;
    for (const TextOfField &text : texts) {
        const Xapian::termcount weight = text.field == RecipeField::Title ? titleWeight
                                                                          : Xapian::termcount(1);
        const std::string_view prefix = Terms::fieldPrefix(text.field);
        WordReader reader(text.text);
        Word word;
        while (reader.next(word)) {
            term.assign(Terms::stemmed).append(prefix).append(stemmer.stem(word.folded));
            document.add_posting(term, ++position, weight);
        }
        position += gapBetweenTexts;
    }
    document.add_boolean_term(Terms::keyTerm(recipe.key));
    document.add_boolean_term(Terms::familyTerm(recipe.family));
    document.add_value(keyAndVersionSlot, keyAndVersionValue(recipe.key, recipe.version));
    return document;
}

std::string keyAndVersionValue(double key, qint64 version)
{
    return Terms::keyText(key) + ' ' + std::to_string(version);
}

std::optional<KeyAndVersion> readKeyAndVersion(const std::string &value)
{
    const std::size_t space = value.find(' ');
    if (space == std::string::npos)
        return std::nullopt;
    KeyAndVersion read;
    const char *begin = value.data();
    const char *end = begin + value.size();
    if (std::from_chars(begin, begin + space, read.key).ec != std::errc())
        return std::nullopt;
    if (std::from_chars(begin + space + 1, end, read.version).ec != std::errc())
        return std::nullopt;
    return read;
}

} // namespace search::RecipeDocument
