#pragma once

#include "Extract.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace search {

class BookRecipes;
class RecipeQuery;

/// A recipe found, as the results show it.
struct FoundRecipe
{
    double key = 0;
    double family = 0;
    QString familyName;
    QString title;
    QList<ExtractPiece> extract;
};

/// Searches a book's index, best first. Each recipe the index offers is read again from the
/// book before it is shown: one the book no longer has, or has in another version than the one
/// indexed, is passed over, so that a stale entry is never offered. Never changes the book.
class RecipeSearch
{
public:
    explicit RecipeSearch(const QString &indexFolder);
    ~RecipeSearch();

    /// Sees what was committed to the index since it was opened.
    void reopen();

    /// At most count recipes, of the one family when it is given. An empty query, or an index
    /// that cannot be read (not made yet), finds nothing. Throws fb::Error when the book cannot
    /// be read.
    std::vector<FoundRecipe> find(
        QStringView typed, std::optional<double> family, int count, BookRecipes &book);

    /// The recipes the searches passed over because the index holds another version than the
    /// book, since last asked: to be indexed again.
    std::vector<double> takeStale() { return std::exchange(m_stale, {}); }

private:
    struct Index;
    bool open();
    std::vector<FoundRecipe> run(
        const RecipeQuery &parsed, std::optional<double> family, int count, BookRecipes &book);

    QString m_folder;
    std::unique_ptr<Index> m_index;
    std::vector<double> m_stale;
};

} // namespace search
