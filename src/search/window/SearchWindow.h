#pragma once

#include "controls/ModalForm.h"
#include "search/RecipeSearch.h"

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
namespace controls {
class TMyLabel;
}
namespace data {
class TDM;
}

namespace search {

class BackgroundIndexing;
class BookRecipes;

/// "Rechercher une recette": a search box, a family filter and the recipes found as the cook
/// types, best first, each with its family and an extract whose matched words are in bold.
/// Enter or a double click on a recipe closes the window with that recipe chosen; Escape
/// closes it with none. It opens the book's index, brought in line in the background while it
/// searches what is indexed so far, and reads the book through the program's own transaction,
/// so that what it offers is what the program shows. It never changes the book.
class SearchWindow : public controls::ModalForm
{
    Q_OBJECT

public:
    /// Recipes shown at most: a cook who does not see it among them types one more word.
    static constexpr int shownResults = 20;

    SearchWindow(data::TDM &dm, QWidget *owner);
    ~SearchWindow() override;

    /// The recipe chosen, once the window closed with one.
    const std::optional<FoundRecipe> &chosen() const { return m_chosen; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createSearchRow();
    void createResults();
    void createButtons();
    void fillFamilies();

    void startIndexing();
    void indexingRebuilds(const QString &notice);
    void indexingProgressed(qsizetype done, qsizetype total);
    void indexingFinished(const QString &message);
    void reindexStale();

    void searchAgain();
    void showResults(const std::vector<FoundRecipe> &results);
    void showStatus();
    void choose(QListWidgetItem *item);
    void BtnAfficherClick();
    void BtnFermerClick();

    data::TDM &m_dm;
    QString m_indexFolder;
    std::unique_ptr<BookRecipes> m_book;
    RecipeSearch m_search;
    BackgroundIndexing *m_indexing = nullptr;

    QLineEdit *m_query = nullptr;
    QComboBox *m_family = nullptr;
    QListWidget *m_results = nullptr;
    controls::TMyLabel *m_status = nullptr;

    std::vector<FoundRecipe> m_found;
    std::optional<FoundRecipe> m_chosen;
    QString m_indexingNotice;
    QString m_indexingLine;
};

/// Stands the data module on the recipe as the user would by hand: its family chosen in the
/// family drop-down (the selection record's IDFamille), then the recipe located in the list.
/// Returns false, moving nothing more, when the recipe is not there.
bool standOnRecipe(data::TDM &dm, const FoundRecipe &recipe);

/// Indexes at once a recipe this program posted, moved or deleted, as its own transaction
/// sees it, so that a search finds it before it is committed. An index not made yet is left
/// for the first search to make; an index that cannot be written now (another program holds
/// it, a full disk) is left for the next pass, which the results' check against the book
/// makes safe. Never throws: the command that changed the recipe is over and done.
void indexOwnChange(data::TDM &dm, double recipeKey) noexcept;

} // namespace search
