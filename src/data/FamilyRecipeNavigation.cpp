#include "FamilyRecipeNavigation.h"

#include "DataModule.h"

#include "dbwidgets/DatasetNavigation.h"

FamilyRecipeNavigation::FamilyRecipeNavigation(TDM &dm)
    : m_dm(dm)
{
}

void FamilyRecipeNavigation::firstFamily()
{
    if (DatasetNavigation::first(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::priorFamily()
{
    if (DatasetNavigation::prior(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::nextFamily()
{
    if (DatasetNavigation::next(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::lastFamily()
{
    if (DatasetNavigation::last(m_dm.IBFAMILLE))
        showCurrentFamily();
}

void FamilyRecipeNavigation::firstRecipe()
{
    DatasetNavigation::first(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::priorRecipe()
{
    DatasetNavigation::prior(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::nextRecipe()
{
    DatasetNavigation::next(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::lastRecipe()
{
    DatasetNavigation::last(m_dm.IBRECETTES);
}

void FamilyRecipeNavigation::showCurrentFamily()
{
    const double family = m_dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat();
    m_dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(family);
}
