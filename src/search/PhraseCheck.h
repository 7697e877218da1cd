#pragma once

#include "Terms.h"

#include <xapian.h>

#include <optional>
#include <string>
#include <vector>

namespace search {

/// Words that must follow one another, as stems, in one text of the recipe or in any.
struct Phrase
{
    std::optional<RecipeField> field;
    std::vector<std::string> stems;
};

/// Keeps the recipes that hold every phrase wanted and none of the phrases excluded, read from
/// the stems of its texts that the index keeps with each recipe (RecipeDocument). The index
/// holds no word places: the query finds the recipes that have the words, this tells which
/// have them in a row.
class PhraseCheck : public Xapian::MatchDecider
{
public:
    void want(Phrase phrase) { m_wanted.push_back(std::move(phrase)); }
    void exclude(Phrase phrase) { m_excluded.push_back(std::move(phrase)); }

    bool isEmpty() const { return m_wanted.empty() && m_excluded.empty(); }

    bool operator()(const Xapian::Document &document) const override;

    /// Whether the stems of a recipe's texts, as RecipeDocument keeps them, hold the phrase.
    static bool holds(const std::string &textStems, const Phrase &phrase);

private:
    std::vector<Phrase> m_wanted;
    std::vector<Phrase> m_excluded;
};

} // namespace search
