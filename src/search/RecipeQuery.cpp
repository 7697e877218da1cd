#include "RecipeQuery.h"

#include "Terms.h"
#include "Words.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace search {

namespace {

// A prefix of one letter would stand for half the dictionary; the words it begins that are
// most frequent are kept, up to this many.
constexpr Xapian::termcount maxWordsOfPrefix = 60;

// The field names a cook can put before a word, folded, with their letter.
std::optional<RecipeField> fieldNamed(std::string_view name)
{
    if (name == "titre")
        return RecipeField::Title;
    if (name == "ingredient" || name == "ingredients")
        return RecipeField::Ingredients;
    if (name == "preparation")
        return RecipeField::Preparation;
    if (name == "accompagnement")
        return RecipeField::Accompaniment;
    return std::nullopt;
}

// What remains of the typed text once cut, with control characters as spaces and the quotes
// dropped when one has no partner.
QString cleaned(QStringView typed)
{
    QString text = typed.left(RecipeQuery::maxLength).toString();
    for (QChar &character : text) {
        if (character.category() == QChar::Other_Control || character.isSpace())
            character = u' ';
    }
    if (text.count(u'"') % 2 != 0)
        text.remove(u'"');
    return text;
}

std::vector<std::string> wordsOf(std::string_view folded)
{
    const QString text = QString::fromUtf8(folded.data(), qsizetype(folded.size()));
    std::vector<std::string> words;
    WordReader reader(text);
    Word word;
    while (reader.next(word))
        words.push_back(word.folded);
    return words;
}

} // namespace

RecipeQuery::RecipeQuery(QStringView typed, FrenchStemmer &stemmer)
{
    const QString text = cleaned(typed);
    const bool lastWordIsTyped = !text.isEmpty() && isWordCharacter(text.back());
    parse(foldedText(text), lastWordIsTyped, stemmer);
}

void RecipeQuery::parse(const std::string &folded, bool lastWordIsTyped, FrenchStemmer &stemmer)
{
    std::vector<Xapian::Query> wanted;
    std::vector<Xapian::Query> excluded;
    std::size_t position = 0;
    while (position < folded.size() && m_words < maxWords) {
        while (position < folded.size() && folded[position] == ' ')
            ++position;
        if (position >= folded.size())
            break;
        bool exclude = false;
        while (position < folded.size() && (folded[position] == '-' || folded[position] == '+')) {
            exclude = folded[position] == '-';
            ++position;
        }
        // "field:" before a word or a phrase
        std::string fieldPrefix;
        const std::size_t colon = folded.find(':', position);
        const std::size_t nextSpace = folded.find_first_of(" \"", position);
        if (colon != std::string::npos && colon < nextSpace) {
            if (const auto field = fieldNamed(
                    std::string_view(folded).substr(position, colon - position))) {
                fieldPrefix = Terms::fieldPrefix(*field);
                position = colon + 1;
            }
        }
        std::vector<std::string> words;
        bool phrase = false;
        bool endsQuery = false;
        if (position < folded.size() && folded[position] == '"') {
            const std::size_t close = folded.find('"', position + 1);
            words = wordsOf(std::string_view(folded).substr(position + 1, close - position - 1));
            position = close + 1;
            phrase = true;
        } else {
            const std::size_t end = std::min(folded.find_first_of(" \"", position), folded.size());
            words = wordsOf(std::string_view(folded).substr(position, end - position));
            position = end;
            endsQuery = position >= folded.size();
            // "pot-au-feu", "l'oignon": written as one, looked for as a phrase
            phrase = words.size() > 1;
        }
        if (words.empty())
            continue;

        Xapian::Query clause;
        if (phrase) {
            std::vector<Xapian::Query> terms;
            for (const std::string &word : words) {
                if (++m_words > maxWords)
                    break;
                terms.emplace_back(word);
                if (!exclude)
                    m_stems.push_back(std::string(Terms::stemmed) + stemmer.stem(word));
            }
            clause = Xapian::Query(Xapian::Query::OP_PHRASE, terms.begin(), terms.end());
            // A phrase in one field: its words are also that field's.
            if (!fieldPrefix.empty()) {
                std::vector<Xapian::Query> inField;
                for (const std::string &word : words)
                    inField.emplace_back(
                        std::string(Terms::stemmed) + fieldPrefix + stemmer.stem(word));
                clause = Xapian::Query(Xapian::Query::OP_FILTER, clause,
                    Xapian::Query(Xapian::Query::OP_AND, inField.begin(), inField.end()));
            }
        } else {
            const std::string &word = words.front();
            const bool typedPrefix = endsQuery && lastWordIsTyped && !exclude;
            if (isStopWord(word) && fieldPrefix.empty())
                continue;
            ++m_words;
            clause = wordQuery(word, fieldPrefix, typedPrefix, stemmer);
            if (!exclude) {
                m_stems.push_back(std::string(Terms::stemmed) + stemmer.stem(word));
                if (typedPrefix)
                    m_prefixes.push_back(word);
            }
        }
        (exclude ? excluded : wanted).push_back(clause);
    }
    if (wanted.empty())
        return; // nothing looked for: excluding alone finds nothing
    m_query = Xapian::Query(Xapian::Query::OP_AND, wanted.begin(), wanted.end());
    if (!excluded.empty())
        m_query = Xapian::Query(Xapian::Query::OP_AND_NOT, m_query,
            Xapian::Query(Xapian::Query::OP_OR, excluded.begin(), excluded.end()));
}

Xapian::Query RecipeQuery::wordQuery(const std::string &word, const std::string &fieldPrefix,
    bool typedPrefix, FrenchStemmer &stemmer)
{
    const std::string stem = std::string(Terms::stemmed) + fieldPrefix + stemmer.stem(word);
    std::vector<Xapian::Query> forms{Xapian::Query(stem)};
    if (fieldPrefix.empty())
        forms.emplace_back(word);
    if (typedPrefix) {
        // The words the index holds that begin so, in the field's own stems when there is one.
        const std::string begins = fieldPrefix.empty()
            ? word
            : std::string(Terms::stemmed) + fieldPrefix + word;
        forms.emplace_back(Xapian::Query::OP_WILDCARD, begins, maxWordsOfPrefix,
            Xapian::Query::WILDCARD_LIMIT_MOST_FREQUENT);
    }
    return Xapian::Query(Xapian::Query::OP_OR, forms.begin(), forms.end());
}

bool RecipeQuery::highlights(const std::string &foldedWord, FrenchStemmer &stemmer) const
{
    for (const std::string &prefix : m_prefixes) {
        if (foldedWord.starts_with(prefix))
            return true;
    }
    const std::string stem = std::string(Terms::stemmed) + stemmer.stem(foldedWord);
    return std::find(m_stems.begin(), m_stems.end(), stem) != m_stems.end();
}

} // namespace search
