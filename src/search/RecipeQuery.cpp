#include "RecipeQuery.h"

#include "Terms.h"
#include "Words.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace search {

namespace {

// A prefix stands for the words it begins that are most frequent, up to this many: a short one
// begins a good part of the dictionary, and the results show the best twenty anyway.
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
        std::optional<RecipeField> field;
        const std::size_t colon = folded.find(':', position);
        const std::size_t nextSpace = folded.find_first_of(" \"", position);
        if (colon != std::string::npos && colon < nextSpace) {
            field = fieldNamed(std::string_view(folded).substr(position, colon - position));
            if (field)
                position = colon + 1;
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
            Phrase wanted{field, {}};
            for (const std::string &word : words) {
                if (++m_words > maxWords)
                    break;
                wanted.stems.push_back(stemmer.stem(word));
            }
            if (wanted.stems.empty())
                continue;
            if (exclude) {
                // A recipe that has the words apart is not excluded: the check alone decides.
                m_phrases.exclude(std::move(wanted));
                continue;
            }
            clause = wordsOfPhraseQuery(wanted);
            m_stems.insert(m_stems.end(), wanted.stems.begin(), wanted.stems.end());
            m_phrases.want(std::move(wanted));
        } else {
            const std::string &word = words.front();
            const bool typedPrefix = endsQuery && lastWordIsTyped && !exclude;
            // A common word of one letter ("l'", "d'", "à") is not what a cook looks for: typed
            // last, the letter is the beginning of a word.
            if (isStopWord(word) && !field && !(typedPrefix && word.size() == 1))
                continue;
            ++m_words;
            clause = wordQuery(word, field, typedPrefix, stemmer);
            if (!exclude) {
                m_stems.push_back(stemmer.stem(word));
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

namespace {

// The texts a word is looked for in: the one named, or all four.
std::vector<RecipeField> fieldsOf(std::optional<RecipeField> field)
{
    if (field)
        return {*field};
    return {RecipeField::Title, RecipeField::Ingredients, RecipeField::Preparation,
        RecipeField::Accompaniment};
}

std::string stemTerm(RecipeField field, const std::string &stem)
{
    return std::string(Terms::stemmed).append(Terms::fieldPrefix(field)).append(stem);
}

} // namespace

Xapian::Query RecipeQuery::wordQuery(const std::string &word, std::optional<RecipeField> field,
    bool typedPrefix, FrenchStemmer &stemmer)
{
    const std::string &stem = stemmer.stem(word);
    std::vector<Xapian::Query> forms;
    // A single letter begins a good part of the words of every text, and looking through them
    // all would take far longer than a keystroke: it stands for the words of the titles, or of
    // the text named, that it begins.
    if (typedPrefix && word.size() == 1)
        return Xapian::Query(Xapian::Query::OP_WILDCARD,
            stemTerm(field.value_or(RecipeField::Title), word), maxWordsOfPrefix,
            Xapian::Query::WILDCARD_LIMIT_MOST_FREQUENT);
    for (const RecipeField one : fieldsOf(field)) {
        forms.emplace_back(stemTerm(one, stem));
        // The stems of the words that begin so: "choc" stands for "chocolat".
        if (typedPrefix)
            forms.emplace_back(Xapian::Query::OP_WILDCARD, stemTerm(one, word), maxWordsOfPrefix,
                Xapian::Query::WILDCARD_LIMIT_MOST_FREQUENT);
    }
    return Xapian::Query(Xapian::Query::OP_OR, forms.begin(), forms.end());
}

// Every stem of the phrase in one of the texts: whether they stand in a row there is for the
// phrase check to tell.
Xapian::Query RecipeQuery::wordsOfPhraseQuery(const Phrase &phrase)
{
    std::vector<Xapian::Query> inEachField;
    for (const RecipeField one : fieldsOf(phrase.field)) {
        std::vector<Xapian::Query> terms;
        for (const std::string &stem : phrase.stems)
            terms.emplace_back(stemTerm(one, stem));
        inEachField.emplace_back(Xapian::Query::OP_AND, terms.begin(), terms.end());
    }
    return Xapian::Query(Xapian::Query::OP_OR, inEachField.begin(), inEachField.end());
}

bool RecipeQuery::highlights(const std::string &foldedWord, FrenchStemmer &stemmer) const
{
    for (const std::string &prefix : m_prefixes) {
        if (foldedWord.starts_with(prefix))
            return true;
    }
    return std::find(m_stems.begin(), m_stems.end(), stemmer.stem(foldedWord)) != m_stems.end();
}

} // namespace search
