#pragma once

#include "controls/ModalForm.h"
#include "data/FamilyRecipeNavigation.h"

class QTabWidget;
namespace controls {
class TMyDBImage;
class TMyRichEdit;
} // namespace controls
namespace data {
class TDM;
}
namespace dbwidgets {
class DBEdit;
class DBLookupComboBox;
} // namespace dbwidgets
namespace report {
class PrinterChoice;
}

namespace viewer {

/// The recipe viewer: the recipes read one at a time, with no way to change them. The family
/// drop-down and the family and recipe navigation buttons choose the recipe; its title, its
/// ingredients, its preparation and its illustration are shown read-only, one page at a time;
/// "&Imprimer" prints its card. It owns no data and writes nothing: it moves the data module's
/// shared datasets, and leaves them where the user left them.
class TFrmFicheVisualisation : public controls::ModalForm
{
    Q_OBJECT

public:
    /// Its recipe card prints on printerChoice.
    TFrmFicheVisualisation(data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner);

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Handler = void (TFrmFicheVisualisation::*)();

    void createFamilyRow();
    void createRecipeRow();
    void createPages();
    controls::TMyRichEdit *createTextView(
        QWidget *parent, const QString &name, const QString &field);
    void createButtons();
    template <class Button>
    void addButton(const QString &name, const QString &caption, const QString &hint,
        const QRect &geometry, Handler handler);

    void FormCreate();
    void BtnFirstFamilleClick();
    void BtnPriorFamilleClick();
    void BtnNextFamilleClick();
    void BtnLastFamilleClick();
    void BtnFirstRecetteClick();
    void BtnPriorRecetteClick();
    void BtnNextRecetteClick();
    void BtnLastRecetteClick();
    void BtnIngredientsClick();
    void BtnPreparationClick();
    void BtnIllustrationClick();
    void BtnImprimerClick();
    void BtnFermerClick();
    void BtnRechercherClick();

    data::TDM &m_dm;
    report::PrinterChoice &m_printerChoice;
    data::FamilyRecipeNavigation m_navigation;
    dbwidgets::DBLookupComboBox *DBLookupComboBox2 = nullptr;
    dbwidgets::DBEdit *DBEdit2 = nullptr;
    QTabWidget *PgeControl = nullptr;
    QWidget *PgeIngredients = nullptr;
    QWidget *PgePreparation = nullptr;
    QWidget *PgeIllustration = nullptr;
    controls::TMyRichEdit *EditIngredients = nullptr;
    controls::TMyRichEdit *EditPreparation = nullptr;
    controls::TMyDBImage *MyDBImage = nullptr;
};

} // namespace viewer
