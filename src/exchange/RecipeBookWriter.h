#pragma once

#include "ImportJob.h"
#include "Recipe.h"

#include <QString>

#include <memory>

namespace exchange {

/// Puts recipes into a recipe book, all or nothing: on an attachment and in a transaction of its
/// own, so that nothing shows to the program until commit(), and everything added is rolled back
/// when the writer is dropped uncommitted. Made for a worker thread: no widget, no event loop.
///
/// Each recipe goes into its family (ImportTarget), its fields fitted to the book's columns, its
/// texts written as the recipe card's RTF and its picture as JPEG; one whose title and
/// ingredients a recipe of its family already has is skipped. A recipe exported by Cuisinotte
/// (Recipe::stored) comes back with every stored value as it was.
///
/// A failure of the book itself (it cannot be opened, a write is refused) throws fb::Error: the
/// import has failed as a whole and the writer must be dropped.
class RecipeBookWriter
{
public:
    RecipeBookWriter(const QString &databasePath, const ImportTarget &target);
    ~RecipeBookWriter();
    RecipeBookWriter(const RecipeBookWriter &) = delete;
    RecipeBookWriter &operator=(const RecipeBookWriter &) = delete;

    /// The line of the import report for this recipe: imported (with what had to change),
    /// skipped as already present, or refused.
    ImportLine add(const Recipe &recipe);
    /// Makes every recipe added visible to the program; the writer takes no more after it.
    void commit();

    /// The family of recipes without a category.
    static QString defaultFamilyName() { return QStringLiteral("Recettes importées"); }

private:
    class Book;
    std::unique_ptr<Book> m_book;
};

} // namespace exchange
