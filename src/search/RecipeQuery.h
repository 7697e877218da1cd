#pragma once

#include "PhraseCheck.h"
#include "Terms.h"

#include <QStringView>

#include <xapian.h>

#include <optional>
#include <string>
#include <vector>

namespace search {

/// What a cook types, as a query of the index. Every word must be found, in any text of the
/// recipe or, after "titre:", "ingrédient:", "préparation:" or "accompagnement:", in that one;
/// case, accents and ligatures do not count, nor do plurals and verb forms (French stems); the
/// last word, still being typed, also stands for the words it begins (a single letter, for the
/// words of the titles it begins). "crème fraîche" in quotes
/// is a phrase, -lardons excludes. Nothing is ever an error: an unmatched quote is read as if it
/// were not there, signs that mean nothing are skipped, and a query of only common words
/// ("de la") is empty.
class RecipeQuery
{
public:
    /// Longer queries are cut here: no recipe is found by more words than that.
    static constexpr qsizetype maxLength = 1000;
    static constexpr int maxWords = 32;

    RecipeQuery(QStringView typed, FrenchStemmer &stemmer);

    bool isEmpty() const { return m_query.empty(); }
    /// The recipes that have the words looked for; of those, the ones phraseCheck keeps.
    const Xapian::Query &query() const { return m_query; }
    /// Nothing when the query has no phrase.
    const Xapian::MatchDecider *phraseCheck() const
    {
        return m_phrases.isEmpty() ? nullptr : &m_phrases;
    }

    /// Whether a word of a recipe (folded as the index folds it) is one the query looks for,
    /// to be shown in bold in the extract.
    bool highlights(const std::string &foldedWord, FrenchStemmer &stemmer) const;

private:
    void parse(const std::string &folded, bool lastWordIsTyped, FrenchStemmer &stemmer);
    Xapian::Query wordQuery(const std::string &word, std::optional<RecipeField> field,
        bool typedPrefix, FrenchStemmer &stemmer);
    static Xapian::Query wordsOfPhraseQuery(const Phrase &phrase);

    Xapian::Query m_query;
    PhraseCheck m_phrases;
    std::vector<std::string> m_stems; // of the words looked for, for the extract
    std::vector<std::string> m_prefixes;
    int m_words = 0;
};

} // namespace search
