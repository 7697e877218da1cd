#pragma once

namespace data {

class TDM;

/// The family and recipe navigation buttons of the windows that go through the recipe book
/// family by family: the four moves over the families, and the four over the current family's
/// recipes, on the data module's shared datasets. A move that cannot run beeps and does nothing
/// else.
///
/// Every family move is told to the selection record, even one that stays on the same family:
/// the family drop-down, which shows the selection record's family, then positions the
/// families again, and the recipes are read anew.
class FamilyRecipeNavigation
{
public:
    explicit FamilyRecipeNavigation(TDM &dm);

    void firstFamily();
    void priorFamily();
    void nextFamily();
    void lastFamily();

    void firstRecipe();
    void priorRecipe();
    void nextRecipe();
    void lastRecipe();

    /// Makes the family on which the family dataset stands the selection record's family, the
    /// one the drop-down names.
    void showCurrentFamily();

private:
    TDM &m_dm;
};

} // namespace data
