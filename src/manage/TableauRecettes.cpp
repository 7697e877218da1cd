#include "TableauRecettes.h"

#include "Deplacement.h"
#include "FicheFamille.h"
#include "SuppFamille.h"
#include "SuppRecette.h"

#include "controls/Anchors.h"
#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "controls/WindowsFonts.h"
#include "data/DataModule.h"
#include "dbwidgets/Beep.h"
#include "dbwidgets/DBGrid.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "editor/FicheRecettes.h"
#include "guard/ErrorGuard.h"
#include "report/preview/PreviewWindow.h"
#include "reports/EditFamille.h"
#include "reports/EditFicheRecette.h"
#include "reports/EditRecette.h"
#include "search/window/SearchWindow.h"

#include <QDateTime>
#include <QGroupBox>
#include <QScopeGuard>
#include <QShortcut>

namespace manage {

namespace {

// The list's two record colours: a warm sand, and a pale yellow for every other record.
const QColor listBackground(0xf9, 0xd8, 0x99);
const QColor listAlternate(0xfb, 0xfd, 0xbb);

// A command that cannot run for lack of data beeps, and does nothing else.
bool refused(bool cannotRun)
{
    if (cannotRun)
        dbwidgets::Beep::beep();
    return cannotRun;
}

// Modal dialogs are released once the command that showed them is over, whichever way it ended.
auto releaseLater(QWidget *window)
{
    return qScopeGuard([window] { window->deleteLater(); });
}

// A list report leaves its dataset on its last row: the row that was current is found again by
// its key once the report is over, whichever way it ended. Should that search fail as well, its
// own error is shown, and an error that stopped the report still goes on to the command.
auto locateAgainLater(dataset::Dataset &dataset, const QString &keyField)
{
    const double key = dataset.fieldByName(keyField).asFloat();
    return qScopeGuard(
        [&dataset, keyField, key] { guard::run([&] { dataset.locate(keyField, key); }); });
}

} // namespace

TFrmTableauRecettes::TFrmTableauRecettes(
    data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner)
    : controls::ModalForm(
        owner, QStringLiteral("Gestion des Recettes"), QSize(770, 495), Border::Sizeable)
    , m_dm(dm)
    , m_printerChoice(printerChoice)
    , m_navigation(dm)
    , m_anchors(new controls::Anchors(panel()))
{
    setObjectName(QStringLiteral("FrmTableauRecettes"));
    createFamilyRow();
    createFamilyGroup();
    createRecipeGroup();
    createRecipeList();
    createRecipeNavigation();
    createSearch();
    // The drop-down, then the list: no other control takes the focus.
    setTabOrder(m_familyBox, m_recipeList);
    FormCreate();
}

template <class Button>
void TFrmTableauRecettes::addButton(QWidget *parent, const QString &name, const QString &caption,
    const QString &hint, const QRect &geometry, Handler handler, Qt::Edges anchors)
{
    auto *button = controls::FormControls::button<Button>(
        parent, name, caption, hint, geometry, this, handler);
    if (anchors)
        m_anchors->anchor(button, anchors);
}

void TFrmTableauRecettes::createFamilyRow()
{
    controls::FormControls::label(panel(), QStringLiteral("MyLabel3"),
        QStringLiteral("Famille de recettes :"), QPoint(22, 19),
        controls::FormControls::titleFont(), controls::FormControls::navy);

    m_familyBox = new dbwidgets::DBLookupComboBox(panel());
    m_familyBox->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_familyBox->setGeometry(24, 49, 468, 21);
    m_familyBox->setDropDownRows(25);
    m_familyBox->setListSource(&m_dm.DSFAMILLE);
    m_familyBox->setKeyField(QStringLiteral("IDFAMILLE"));
    m_familyBox->setListField(QStringLiteral("FAMILLE"));
    m_familyBox->setDataField(QStringLiteral("IDFamille"));
    m_familyBox->setDataSource(&m_dm.DSMemData);

    QWidget *p = panel();
    addButton<controls::TMyParcours1>(p, QStringLiteral("BtnFirstFamille"), QStringLiteral("<<"),
        QStringLiteral("Premier enregistrement de la table des familles"), QRect(503, 47, 20, 24),
        &TFrmTableauRecettes::BtnFirstFamilleClick);
    addButton<controls::TMyParcours1>(p, QStringLiteral("BtnPriorFamille"), QStringLiteral("<"),
        QStringLiteral("Enregistrement précédent de la  table des familles"),
        QRect(526, 47, 20, 24), &TFrmTableauRecettes::BtnPriorFamilleClick);
    addButton<controls::TMyParcours1>(p, QStringLiteral("BtnNextFamille"), QStringLiteral(">"),
        QStringLiteral("Enregistrement suivant de la table des familles"), QRect(549, 47, 20, 24),
        &TFrmTableauRecettes::BtnNextFamilleClick);
    addButton<controls::TMyParcours1>(p, QStringLiteral("BtnLastFamille"), QStringLiteral(">>"),
        QStringLiteral("Dernier enregistrement de la table des familles"), QRect(571, 47, 20, 24),
        &TFrmTableauRecettes::BtnLastFamilleClick);
    addButton<controls::TMyParcours1>(p, QStringLiteral("MyParcours11"), QStringLiteral("+"),
        QStringLiteral("Ajout d'une nouvelle famille de recettes"), QRect(594, 47, 20, 24),
        &TFrmTableauRecettes::BtnNouveauThemeClick);
}

void TFrmTableauRecettes::createFamilyGroup()
{
    QGroupBox *group = controls::FormControls::groupBox(
        panel(), QStringLiteral("GroupBox2"), QStringLiteral("Famille"), QRect(648, 8, 113, 105));
    m_anchors->anchor(group, Qt::RightEdge | Qt::TopEdge);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnModiiferTheme"),
        QStringLiteral("&Modifier"), QStringLiteral("Modification de la famille affichée"),
        QRect(18, 18, 80, 26), &TFrmTableauRecettes::BtnModiiferThemeClick);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnSupprimerTheme"),
        QStringLiteral("&Supprimer"), QStringLiteral("Suppression de la famille affichée"),
        QRect(18, 45, 80, 26), &TFrmTableauRecettes::BtnSupprimerThemeClick);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnImprimerTheme"),
        QStringLiteral("&Liste"),
        QStringLiteral("Visulisation et Impression de toutes les familles enregistrées"),
        QRect(18, 72, 80, 26), &TFrmTableauRecettes::BtnImprimerThemeClick);
}

// The buttons are made in this order, which decides the two letters that two captions share:
// d is "Mo&difier"'s before "&Déplacer"'s, i is "L&iste"'s before "&Imprimer"'s.
void TFrmTableauRecettes::createRecipeGroup()
{
    QGroupBox *group = controls::FormControls::groupBox(panel(), QStringLiteral("GroupBox1"),
        QStringLiteral("  Recettes "), QRect(648, 112, 113, 241));
    m_anchors->anchor(group, Qt::RightEdge | Qt::TopEdge);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnNouvelleRecette"),
        QStringLiteral("N&ouvelle"),
        QStringLiteral("Ajout d'une nouvelle recette dans la famille sélectionnée"),
        QRect(18, 25, 80, 24), &TFrmTableauRecettes::BtnNouvelleRecetteClick);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnModifierRecette"),
        QStringLiteral("Mo&difier"), QStringLiteral("Modification de la recette sélectionnée"),
        QRect(18, 59, 80, 24), &TFrmTableauRecettes::BtnModifierRecetteClick);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnSupprimerRecette"),
        QStringLiteral("Su&pprimer"), QStringLiteral("Suppression de la recette sélectionnée"),
        QRect(18, 93, 80, 24), &TFrmTableauRecettes::BtnSupprimerRecetteClick);
    addButton<controls::TMyButton>(group, QStringLiteral("BtnImprimerRecette"),
        QStringLiteral("L&iste"),
        QStringLiteral(
            "Visulisation et Impression de la liste des recettes pour la famille affichée"),
        QRect(18, 161, 80, 24), &TFrmTableauRecettes::BtnImprimerRecetteClick);
    addButton<controls::TMyButton>(group, QStringLiteral("MyButton1"), QStringLiteral("&Imprimer"),
        QStringLiteral("Visulisation et Impression de la recette sélectionnée"),
        QRect(18, 196, 80, 24), &TFrmTableauRecettes::MyButton1Click);
    addButton<controls::TMyButton>(group, QStringLiteral("MyButton2"), QStringLiteral("&Déplacer"),
        QStringLiteral("Déplacement de la recette sélectionnée "), QRect(18, 127, 80, 24),
        &TFrmTableauRecettes::MyButton2Click);
}

void TFrmTableauRecettes::createRecipeList()
{
    m_recipeList = new dbwidgets::DBGrid(panel());
    m_recipeList->setObjectName(QStringLiteral("wwDBGrid1"));
    m_recipeList->setGeometry(16, 77, 626, 394);
    QFont titleFont = controls::WindowsFonts::font(QStringLiteral("MS Sans Serif"), 11);
    titleFont.setBold(true);
    m_recipeList->setTitleFont(titleFont);
    m_recipeList->setTitleColour(controls::FormControls::navy);
    m_recipeList->setRowColours(listBackground, listAlternate);
    m_recipeList->addColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 100);
    m_recipeList->setDataSource(&m_dm.DSRECETTES);
    guard::connect(m_recipeList, &dbwidgets::DBGrid::gridDoubleClicked, this,
        &TFrmTableauRecettes::BtnModifierRecetteClick);
    m_anchors->anchor(m_recipeList, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TFrmTableauRecettes::createRecipeNavigation()
{
    QWidget *p = panel();
    const Qt::Edges corner = Qt::RightEdge | Qt::BottomEdge;
    addButton<controls::TMyButton>(p, QStringLiteral("BtnFermer"), QStringLiteral("&Fermer"),
        QStringLiteral("Fermer la fenêtre"), QRect(668, 411, 80, 24),
        &TFrmTableauRecettes::BtnFermerClick, corner);
    addButton<controls::TMyParcours>(p, QStringLiteral("BtnFirstRecette"), QStringLiteral("<<"),
        QStringLiteral("Première recette de la famille sélectionnée"), QRect(664, 462, 20, 24),
        &TFrmTableauRecettes::BtnFirstRecetteClick, corner);
    addButton<controls::TMyParcours>(p, QStringLiteral("BtnPriorRecette"), QStringLiteral("<"),
        QStringLiteral("Recette précédente de la famille sélectionnée"), QRect(687, 462, 20, 24),
        &TFrmTableauRecettes::BtnPriorRecetteClick, corner);
    addButton<controls::TMyParcours>(p, QStringLiteral("BtnNextRecette"), QStringLiteral(">"),
        QStringLiteral("Recette suivante de la famille sélectionnée"), QRect(710, 462, 20, 24),
        &TFrmTableauRecettes::BtnNextRecetteClick, corner);
    addButton<controls::TMyParcours>(p, QStringLiteral("BtnLastRecette"), QStringLiteral(">>"),
        QStringLiteral("Dernière recette de la famille sélectionnée"), QRect(733, 462, 20, 24),
        &TFrmTableauRecettes::BtnLastRecetteClick, corner);
}

// Under the recipe commands, with its own letter; Ctrl+F opens the search as everywhere else.
void TFrmTableauRecettes::createSearch()
{
    addButton<controls::TMyButton>(panel(), QStringLiteral("BtnRechercher"),
        QStringLiteral("&Rechercher"),
        QStringLiteral(
            "Recherche d'une recette par les mots de son titre, de ses ingrédients ou de "
            "sa préparation"),
        QRect(668, 372, 80, 24), &TFrmTableauRecettes::BtnRechercherClick,
        Qt::RightEdge | Qt::TopEdge);
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    guard::connect(find, &QShortcut::activated, this, &TFrmTableauRecettes::BtnRechercherClick);
}

void TFrmTableauRecettes::FormCreate()
{
    m_navigation.showCurrentFamily();
    setWindowState(Qt::WindowMaximized);
}

void TFrmTableauRecettes::BtnFirstFamilleClick()
{
    m_navigation.firstFamily();
}

void TFrmTableauRecettes::BtnPriorFamilleClick()
{
    m_navigation.priorFamily();
}

void TFrmTableauRecettes::BtnNextFamilleClick()
{
    m_navigation.nextFamily();
}

void TFrmTableauRecettes::BtnLastFamilleClick()
{
    m_navigation.lastFamily();
}

void TFrmTableauRecettes::BtnFirstRecetteClick()
{
    m_navigation.firstRecipe();
}

void TFrmTableauRecettes::BtnPriorRecetteClick()
{
    m_navigation.priorRecipe();
}

void TFrmTableauRecettes::BtnNextRecetteClick()
{
    m_navigation.nextRecipe();
}

void TFrmTableauRecettes::BtnLastRecetteClick()
{
    m_navigation.lastRecipe();
}

// A new family is appended before the card shows it; the card posts it, or its destruction
// cancels it.
void TFrmTableauRecettes::BtnNouveauThemeClick()
{
    auto *card = new TFrmFicheFamille(m_dm, this);
    const auto release = releaseLater(card);
    m_dm.IBFAMILLE.append();
    if (card->exec() == QDialog::Accepted)
        m_navigation.showCurrentFamily();
}

void TFrmTableauRecettes::BtnModiiferThemeClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty()))
        return;
    auto *card = new TFrmFicheFamille(m_dm, this);
    const auto release = releaseLater(card);
    m_dm.IBFAMILLE.edit();
    card->exec();
}

void TFrmTableauRecettes::BtnSupprimerThemeClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty()))
        return;
    auto *dialog = new TFrmSuppFamille(m_dm, this);
    const auto release = releaseLater(dialog);
    if (dialog->exec() == QDialog::Accepted)
        m_navigation.showCurrentFamily();
}

// The family dataset comes back to its family, and the recipe list is read again for it.
void TFrmTableauRecettes::BtnImprimerThemeClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty()))
        return;
    const auto locateAgain = locateAgainLater(m_dm.IBFAMILLE, QStringLiteral("IDFAMILLE"));
    reports::TFrmEditFamille form(m_dm); // released before the family is found again
    report::preview(form.QuickRep1, m_printerChoice, this);
}

// The card is made before the new recipe exists, which gets its dates, its family and the first
// ratings; the card posts it, or its destruction cancels it.
void TFrmTableauRecettes::BtnNouvelleRecetteClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty()))
        return;
    auto *card = new editor::TFrmFicheRecettes(m_dm, m_printerChoice, this);
    const auto release = releaseLater(card);
    dataset::QueryDataset &recipes = m_dm.IBRECETTES;
    recipes.append();
    recipes.fieldByName(QStringLiteral("DATE_CREATION")).setValue(QDateTime::currentDateTime());
    recipes.fieldByName(QStringLiteral("DATE_DERN_MODIF")).setValue(QDateTime::currentDateTime());
    recipes.fieldByName(QStringLiteral("IDFAMILLE"))
        .setValue(m_dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat());
    recipes.fieldByName(QStringLiteral("QUALITE")).setValue(1);
    recipes.fieldByName(QStringLiteral("DIFFICULTE")).setValue(1);
    card->exec();
    indexForSearch(currentRecipeKey());
}

void TFrmTableauRecettes::BtnModifierRecetteClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty() || m_dm.IBRECETTES.isEmpty()))
        return;
    auto *card = new editor::TFrmFicheRecettes(m_dm, m_printerChoice, this);
    const auto release = releaseLater(card);
    m_dm.IBRECETTES.edit();
    card->exec();
    indexForSearch(currentRecipeKey());
}

void TFrmTableauRecettes::BtnSupprimerRecetteClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty() || m_dm.IBRECETTES.isEmpty()))
        return;
    const double deleted = currentRecipeKey();
    auto *dialog = new TFrmSuppRecette(m_dm, this);
    const auto release = releaseLater(dialog);
    dialog->exec();
    indexForSearch(deleted);
}

// The move dialog tests nothing: on an empty list its post is refused, and the re-read below
// drops what it left.
void TFrmTableauRecettes::MyButton2Click()
{
    const double moved = currentRecipeKey();
    auto *dialog = new TFrmDepacer(m_dm, this);
    const auto release = releaseLater(dialog);
    if (dialog->exec() == QDialog::Accepted) {
        m_dm.IBRECETTES.close();
        m_dm.IBRECETTES.open();
        indexForSearch(moved);
    }
}

void TFrmTableauRecettes::BtnImprimerRecetteClick()
{
    if (refused(m_dm.IBFAMILLE.isEmpty() || m_dm.IBRECETTES.isEmpty()))
        return;
    const auto locateAgain = locateAgainLater(m_dm.IBRECETTES, QStringLiteral("IDRECETTE"));
    reports::TFrmEditRecette form(m_dm); // released before the recipe is found again
    report::preview(form.QuickRep1, m_printerChoice, this);
}

// The card prints the current recipe and moves neither the recipes nor the families: nothing
// is put back. The family is not tested: a recipe always has one.
void TFrmTableauRecettes::MyButton1Click()
{
    if (refused(m_dm.IBRECETTES.isEmpty()))
        return;
    reports::TFrmEditFicheRecette form(m_dm);
    report::preview(form.QuickRep1, m_printerChoice, this);
}

void TFrmTableauRecettes::BtnFermerClick()
{
    close();
}

// The chosen recipe is shown as if the user had chosen its family, then stepped to it.
void TFrmTableauRecettes::BtnRechercherClick()
{
    auto *window = new search::SearchWindow(m_dm, this);
    const auto release = releaseLater(window);
    if (window->exec() == QDialog::Accepted && window->chosen())
        search::standOnRecipe(m_dm, *window->chosen());
}

// A recipe posted, moved or deleted here is found by the search at once, before the commit
// that follows the window's closing.
void TFrmTableauRecettes::indexForSearch(double recipeKey)
{
    if (recipeKey != 0)
        search::indexOwnChange(m_dm, recipeKey);
}

// 0 when the list is empty: the generator gives no recipe that key.
double TFrmTableauRecettes::currentRecipeKey() const
{
    if (!m_dm.IBRECETTES.isActive() || m_dm.IBRECETTES.isEmpty())
        return 0;
    return m_dm.IBRECETTES.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
}

} // namespace manage
