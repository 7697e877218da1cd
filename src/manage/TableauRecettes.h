#pragma once

#include "controls/ModalForm.h"
#include "data/FamilyRecipeNavigation.h"

namespace controls {
class Anchors;
}
namespace data {
class TDM;
}
namespace dbwidgets {
class DBGrid;
class DBLookupComboBox;
} // namespace dbwidgets
namespace report {
class PrinterChoice;
}

namespace manage {

/// The recipe management window: the family drop-down and the family and recipe navigation
/// buttons, the list of the chosen family's recipes, and every family and recipe command. It
/// owns no data and commits nothing; it works on the data module's shared datasets and keeps
/// the drop-down's family (the selection record's IDFamille) on the family row that is current.
class TFrmTableauRecettes : public controls::ModalForm
{
    Q_OBJECT

public:
    /// The reports it prints, and those of the recipe cards it opens, print on printerChoice.
    TFrmTableauRecettes(data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner);

private:
    using Handler = void (TFrmTableauRecettes::*)();

    void createFamilyRow();
    void createFamilyGroup();
    void createRecipeGroup();
    void createRecipeList();
    void createRecipeNavigation();
    void createSearch();
    template <class Button>
    void addButton(QWidget *parent, const QString &name, const QString &caption,
        const QString &hint, const QRect &geometry, Handler handler, Qt::Edges anchors = {});

    void FormCreate();
    void BtnFirstFamilleClick();
    void BtnPriorFamilleClick();
    void BtnNextFamilleClick();
    void BtnLastFamilleClick();
    void BtnFirstRecetteClick();
    void BtnPriorRecetteClick();
    void BtnNextRecetteClick();
    void BtnLastRecetteClick();

    void BtnNouveauThemeClick();
    void BtnModiiferThemeClick();
    void BtnSupprimerThemeClick();
    void BtnImprimerThemeClick();

    void BtnNouvelleRecetteClick();
    void BtnModifierRecetteClick();
    void BtnSupprimerRecetteClick();
    void MyButton2Click();
    void BtnImprimerRecetteClick();
    void MyButton1Click();

    void BtnFermerClick();
    void BtnRechercherClick();
    /// Indexes the recipe again for the search, as the program's transaction now has it.
    void indexForSearch(double recipeKey);
    double currentRecipeKey() const;

    data::TDM &m_dm;
    report::PrinterChoice &m_printerChoice;
    data::FamilyRecipeNavigation m_navigation;
    controls::Anchors *m_anchors;
    dbwidgets::DBLookupComboBox *m_familyBox = nullptr;
    dbwidgets::DBGrid *m_recipeList = nullptr;
};

} // namespace manage
