/*
 * Turns a recipe into a Xapian document and reads back what the document stores. make walks the
 * four texts in a fixed order and adds a field-prefixed stem term for each word, with title words
 * weighted more. It also builds the data: the stems of each text joined by spaces, one text per
 * line. stemsOf finds a text's line by its field's number, so it depends on that order. The value
 * is written as "KEY VERSION" and parsed back by readKeyAndVersion.
 */
#include "RecipeDocument.h"

#include "Terms.h"
#include "Words.h"

#include <charconv>
#include <utility>

namespace search::RecipeDocument {

namespace {

// Between the stems of one text, and between the texts, in the document's data.
constexpr char stemSeparator = ' ';
constexpr char textSeparator = '\n';

struct TextOfField
{
    RecipeField field;
    // A reference, valid only while the recipe passed to make lives.
    const QString &text;
};

} // namespace

Xapian::Document make(const RecipeText &recipe, FrenchStemmer &stemmer)
{
    Xapian::Document document;
    std::string textStems;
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
        bool firstOfText = true;
        while (reader.next(word)) {
            const std::string &stem = stemmer.stem(word.folded);
            term.assign(Terms::stemmed).append(prefix).append(stem);
            document.add_term(term, weight);
            // The first stem of a text gets no space before it: "tart" then "pomm" gives "tart
            // pomm".
            if (!std::exchange(firstOfText, false))
                textStems += stemSeparator;
            textStems += stem;
        }
        // Every text ends with a newline, even one without words, so the text keeps its line
        // number.
        textStems += textSeparator;
    }
    document.set_data(textStems);
    document.add_boolean_term(Terms::keyTerm(recipe.key));
    document.add_boolean_term(Terms::familyTerm(recipe.family));
    document.add_value(keyAndVersionSlot, keyAndVersionValue(recipe.key, recipe.version));
    return document;
}

std::string_view stemsOf(std::string_view textStems, RecipeField field)
{
    // The field's number serves as the count of lines to skip, so it must match the order in which
    // make writes the texts.
    for (int text = 0; text < int(field); ++text) {
        const std::size_t end = textStems.find(textSeparator);
        // Data with fewer lines gives an empty text rather than an error.
        if (end == std::string_view::npos)
            return {};
        textStems.remove_prefix(end + 1);
    }
    return textStems.substr(0, textStems.find(textSeparator));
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
    // If either half fails to parse, the whole value counts as unreadable.
    if (std::from_chars(begin, begin + space, read.key).ec != std::errc())
        return std::nullopt;
    if (std::from_chars(begin + space + 1, end, read.version).ec != std::errc())
        return std::nullopt;
    return read;
}

} // namespace search::RecipeDocument
