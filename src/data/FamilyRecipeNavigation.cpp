/*
 * Moves the family and recipe datasets through DatasetNavigation. A family move that reports
 * success copies the new family's IDFAMILLE into the selection record. Recipe moves only move
 * IBRECETTES and copy nothing.
 */
#include "FamilyRecipeNavigation.h"

#include "DataModule.h"

#include "dbwidgets/DatasetNavigation.h"

namespace data {

FamilyRecipeNavigation::FamilyRecipeNavigation(TDM &dm)
    : m_dm(dm)
{
}

void FamilyRecipeNavigation::firstFamily()
{
    // A move that reports failure leaves the selection record as it was.
    if (dbwidgets::DatasetNavigation::first(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::priorFamily()
{
    if (dbwidgets::DatasetNavigation::prior(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::nextFamily()
{
    if (dbwidgets::DatasetNavigation::next(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::lastFamily()
{
    if (dbwidgets::DatasetNavigation::last(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::firstRecipe()
{
    dbwidgets::DatasetNavigation::first(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::priorRecipe()
{
    dbwidgets::DatasetNavigation::prior(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::nextRecipe()
{
    dbwidgets::DatasetNavigation::next(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::lastRecipe()
{
    dbwidgets::DatasetNavigation::last(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::showCurrentFamily()
{
    // The target is the single selection row that openRecipeBook appends.
    const double family = m_dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat();
    m_dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(family);
}

} // namespace data
