/*
 * Builds the read-only recipe viewer: a family row and a recipe row bound to the data module's
 * family, selection and recipe datasets, a page control with the ingredients, preparation and
 * illustration, and a row of command buttons. The navigation buttons only call the
 * FamilyRecipeNavigation member, which moves the shared datasets; every bound widget then follows
 * the current record by itself. The constructor must build the rows and pages before it sets the
 * tab order and calls FormCreate, which uses the page control. Printing builds the recipe card on
 * the stack and previews it. Searching opens the search window and then stands the data module on
 * the recipe chosen.
 */
#include "FicheVisualisation.h"

#include "controls/FormControls.h"
#include "controls/HintStatusBar.h"
#include "controls/MyDBImage.h"
#include "controls/MyPanel.h"
#include "controls/MyRichEdit.h"
#include "data/DataModule.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "guard/ErrorGuard.h"
#include "report/preview/PreviewWindow.h"
#include "reports/EditFicheRecette.h"
#include "search/window/SearchWindow.h"

#include <QFrame>
#include <QScopeGuard>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>

namespace viewer {

namespace {

// The page control shows its tabs as a row of buttons over pages without a frame.
const QString buttonTabs = QStringLiteral(
    "QTabWidget::pane { border: none; }"
    "QTabBar::tab { background: #d4d0c8; color: black; border: 2px outset #f0ece4;"
    " padding: 2px 10px; margin: 2px 3px 3px 0px; min-width: 60px; }"
    "QTabBar::tab:selected { background: #e8e4dc; border-style: inset; }");

// Each page's content is 760 by 370: the ingredients view of 351 plus its status bar of 19 make
// 370, and the preparation frame and the illustration take this whole size.
constexpr QSize pageSize(760, 370);

} // namespace

// The widgets are made first because setTabOrder and FormCreate need them all in place.
// m_navigation is built from dm, and it is declared after m_dm, so it is initialised after it.
TFrmFicheVisualisation::TFrmFicheVisualisation(
    data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner)
    : controls::ModalForm(owner, QStringLiteral("Visualisation"), QSize(800, 558), Border::Dialog)
    , m_dm(dm)
    , m_printerChoice(printerChoice)
    , m_navigation(dm)
{
    setObjectName(QStringLiteral("FrmFicheVisualisation"));
    createFamilyRow();
    createRecipeRow();
    createPages();
    createButtons();
    // The panel has the focus when the window opens, so that the buttons' letters work alone;
    // it can be clicked back into focus, but Tab passes it by.
    panel()->setFocusPolicy(Qt::ClickFocus);
    // Tab goes from the page control to the two text views, then to the title and the family
    // drop-down; the panel is left out of the chain by its ClickFocus policy.
    setTabOrder(PgeControl, EditIngredients);
    setTabOrder(EditIngredients, EditPreparation);
    setTabOrder(EditPreparation, DBEdit2);
    setTabOrder(DBEdit2, DBLookupComboBox2);
    FormCreate();
}

// The button type picks the look: TMyParcours1 for the family and recipe steps, TMyButton for the
// commands. Every button goes on the panel, with this window as the receiver of the member
// handler.
template <class Button>
void TFrmFicheVisualisation::addButton(const QString &name, const QString &caption,
    const QString &hint, const QRect &geometry, Handler handler)
{
    controls::FormControls::button<Button>(panel(), name, caption, hint, geometry, this, handler);
}

void TFrmFicheVisualisation::createFamilyRow()
{
    QWidget *p = panel();
    auto *title = controls::FormControls::label(p, QStringLiteral("MyLabel1"),
        QStringLiteral("Famille  :"), QPoint(29, 29), controls::FormControls::titleFont(),
        controls::FormControls::navy);
    // With auto size off, the label keeps the fixed box set on the next line, whatever the width
    // of its text.
    title->setAutoSize(false);
    title->setGeometry(29, 29, 98, 24);

    // The list comes from DSFAMILLE and shows FAMILLE, while the value kept is IDFAMILLE, written
    // to the IDFamille field of DSMemData. That selection field is what the search window's
    // standOnRecipe sets, so choosing by hand and choosing by search take the same path.
    DBLookupComboBox2 = new dbwidgets::DBLookupComboBox(p);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setGeometry(145, 29, 520, 21);
    DBLookupComboBox2->setDropDownRows(20);
    DBLookupComboBox2->setListSource(&m_dm.DSFAMILLE);
    DBLookupComboBox2->setKeyField(QStringLiteral("IDFAMILLE"));
    DBLookupComboBox2->setListField(QStringLiteral("FAMILLE"));
    DBLookupComboBox2->setDataField(QStringLiteral("IDFamille"));
    DBLookupComboBox2->setDataSource(&m_dm.DSMemData);

    // The four family buttons are 20 wide and set 23 apart, starting at 685, on the same line as
    // the drop-down.
    addButton<controls::TMyParcours1>(QStringLiteral("BtnFirstFamille"), QStringLiteral("<<"),
        QStringLiteral("Premier enregistrement de la table des familles"), QRect(685, 29, 20, 24),
        &TFrmFicheVisualisation::BtnFirstFamilleClick);
    addButton<controls::TMyParcours1>(QStringLiteral("BtnPriorFamille"), QStringLiteral("<"),
        QStringLiteral("Enregistrement précédent de la  table des familles"),
        QRect(708, 29, 20, 24), &TFrmFicheVisualisation::BtnPriorFamilleClick);
    addButton<controls::TMyParcours1>(QStringLiteral("BtnNextFamille"), QStringLiteral(">"),
        QStringLiteral("Enregistrement suivant de la table des familles"), QRect(731, 29, 20, 24),
        &TFrmFicheVisualisation::BtnNextFamilleClick);
    addButton<controls::TMyParcours1>(QStringLiteral("BtnLastFamille"), QStringLiteral(">>"),
        QStringLiteral("Dernier enregistrement de la table des familles"), QRect(754, 29, 20, 24),
        &TFrmFicheVisualisation::BtnLastFamilleClick);
}

void TFrmFicheVisualisation::createRecipeRow()
{
    QWidget *p = panel();
    auto *title = controls::FormControls::label(p, QStringLiteral("MyLabel2"),
        QStringLiteral("Recettes :"), QPoint(27, 54), controls::FormControls::titleFont(),
        controls::FormControls::navy);
    title->setAutoSize(false);
    title->setGeometry(27, 54, 105, 24);

    // The field is read-only and bound to DESCRIPTION of DSRECETTES, so the box always shows the
    // title of the current recipe and never edits it.
    DBEdit2 = new dbwidgets::DBEdit(p);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setGeometry(144, 56, 521, 21);
    DBEdit2->setFieldReadOnly(true);
    DBEdit2->setDataField(QStringLiteral("DESCRIPTION"));
    DBEdit2->setDataSource(&m_dm.DSRECETTES);

    // These buttons step through DSRECETTES, which holds the recipes of the family chosen above.
    addButton<controls::TMyParcours1>(QStringLiteral("MyParcours11"), QStringLiteral("<<"),
        QStringLiteral("Première recette de la famille sélectionnée"), QRect(685, 55, 20, 24),
        &TFrmFicheVisualisation::BtnFirstRecetteClick);
    addButton<controls::TMyParcours1>(QStringLiteral("MyParcours12"), QStringLiteral("<"),
        QStringLiteral("Recette précédente de la famille sélectionnée"), QRect(708, 55, 20, 24),
        &TFrmFicheVisualisation::BtnPriorRecetteClick);
    addButton<controls::TMyParcours1>(QStringLiteral("MyParcours13"), QStringLiteral(">"),
        QStringLiteral("Recette suivante de la famille sélectionnée"), QRect(731, 55, 20, 24),
        &TFrmFicheVisualisation::BtnNextRecetteClick);
    addButton<controls::TMyParcours1>(QStringLiteral("MyParcours14"), QStringLiteral(">>"),
        QStringLiteral("Dernière recette de la famille sélectionnée"), QRect(755, 55, 20, 24),
        &TFrmFicheVisualisation::BtnLastRecetteClick);
}

void TFrmFicheVisualisation::createPages()
{
    PgeControl = new QTabWidget(panel());
    PgeControl->setObjectName(QStringLiteral("PgeControl"));
    PgeControl->setGeometry(20, 104, 768, 401);
    PgeControl->setStyleSheet(buttonTabs);

    // The pages are made without a parent; addTab below reparents each one to the tab widget,
    // which then owns it.
    PgeIngredients = new QWidget;
    PgeIngredients->setObjectName(QStringLiteral("PgeIngredients"));
    EditIngredients = createTextView(
        PgeIngredients, QStringLiteral("EditIngredients"), QStringLiteral("INGREDIENTS"));
    // The view takes the page down to 351, and the status bar fills the last 19 of the 370.
    EditIngredients->setGeometry(0, 0, 760, 351);
    auto *ingredientsStatus = new controls::HintStatusBar(PgeIngredients);
    ingredientsStatus->setObjectName(QStringLiteral("StatusBar1"));
    ingredientsStatus->setGeometry(0, 351, 760, 19);

    // The preparation stands in a framed panel that fills its page.
    PgePreparation = new QWidget;
    PgePreparation->setObjectName(QStringLiteral("PgePreparation"));
    auto *frame = new QFrame(PgePreparation);
    frame->setObjectName(QStringLiteral("Panel1"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(QRect(QPoint(0, 0), pageSize));
    EditPreparation = createTextView(
        frame, QStringLiteral("EditPreparation"), QStringLiteral("PREPARATION"));
    // The view and the status bar sit one pixel inside the frame, which leaves room for its raised
    // border: a width of 758 in 760, and a height running from 1 to 369.
    EditPreparation->setGeometry(1, 1, 758, 349);
    auto *preparationStatus = new controls::HintStatusBar(frame);
    preparationStatus->setObjectName(QStringLiteral("StatusBar"));
    preparationStatus->setGeometry(1, 350, 758, 19);

    PgeIllustration = new QWidget;
    PgeIllustration->setObjectName(QStringLiteral("PgeIllustration"));
    // The image is read-only and bound to IMAGE of the current recipe, and it fills the whole
    // page.
    MyDBImage = new controls::TMyDBImage(PgeIllustration);
    MyDBImage->setObjectName(QStringLiteral("MyDBImage"));
    MyDBImage->setGeometry(QRect(QPoint(0, 0), pageSize));
    MyDBImage->setReadOnly(true);
    MyDBImage->setDataField(QStringLiteral("IMAGE"));
    MyDBImage->setDataSource(&m_dm.DSRECETTES);

    // The order of addTab sets the order of the tabs; the page buttons below select pages by
    // widget, so they do not depend on that order.
    PgeControl->addTab(PgeIngredients, QStringLiteral("&Ingredients"));
    PgeControl->addTab(PgePreparation, QStringLiteral("&Préparation"));
    PgeControl->addTab(PgeIllustration, QStringLiteral("&Illustration"));
}

// Text that carries no formatting of its own is shown in the window's bold navy.
controls::TMyRichEdit *TFrmFicheVisualisation::createTextView(
    QWidget *parent, const QString &name, const QString &field)
{
    // Both scroll bars are always shown, so the text area keeps the same size from one recipe to
    // the next. The text follows the field of the current record of DSRECETTES.
    auto *view = new controls::TMyRichEdit(parent);
    view->setObjectName(name);
    controls::FormControls::setBoldNavyText(view, QStringLiteral("MS Sans Serif"), 11);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setFieldReadOnly(true);
    view->setDataField(field);
    view->setDataSource(&m_dm.DSRECETTES);
    return view;
}

void TFrmFicheVisualisation::createButtons()
{
    // The letters marked with & are the shortcuts that work alone while the panel has the focus.
    addButton<controls::TMyButton>(QStringLiteral("BtnIngredients"), QStringLiteral("I&ngrédients"),
        QStringLiteral("Voir la page Ingrédients"), QRect(111, 510, 80, 24),
        &TFrmFicheVisualisation::BtnIngredientsClick);
    addButton<controls::TMyButton>(QStringLiteral("BtnPreparation"), QStringLiteral("&Préparation"),
        QStringLiteral("Voir la page Préparation"), QRect(216, 510, 80, 24),
        &TFrmFicheVisualisation::BtnPreparationClick);
    addButton<controls::TMyButton>(QStringLiteral("BtnIllustration"),
        QStringLiteral("I&llustration"), QStringLiteral("Voir la page Illustration"),
        QRect(322, 510, 80, 24), &TFrmFicheVisualisation::BtnIllustrationClick);
    addButton<controls::TMyButton>(QStringLiteral("BtnImprimer"), QStringLiteral("&Imprimer"),
        QStringLiteral("Visulisation et Impression de cette recette"), QRect(422, 510, 80, 24),
        &TFrmFicheVisualisation::BtnImprimerClick);
    addButton<controls::TMyButton>(QStringLiteral("BtnFermer"), QStringLiteral("&Fermer"),
        QStringLiteral("Fermer la fenêtre"), QRect(522, 511, 80, 24),
        &TFrmFicheVisualisation::BtnFermerClick);
    addButton<controls::TMyButton>(QStringLiteral("BtnRechercher"), QStringLiteral("&Rechercher"),
        QStringLiteral("Recherche d'une recette par les mots de son titre, de ses ingrédients ou "
                       "de sa préparation"),
        QRect(622, 510, 80, 24), &TFrmFicheVisualisation::BtnRechercherClick);
    // Ctrl+F runs the same handler as the Rechercher button. Because it is attached to the window,
    // it works whatever widget has the focus.
    auto *find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    guard::connect(find, &QShortcut::activated, this, &TFrmFicheVisualisation::BtnRechercherClick);
}

// The window opens on the family and recipe that were current, on the ingredients: the
// datasets do not move.
void TFrmFicheVisualisation::FormCreate()
{
    PgeControl->setCurrentWidget(PgeIngredients);
    m_navigation.showCurrentFamily();
}

// Only a show made by the program moves the focus to the panel. A spontaneous show comes from the
// window system, for instance when the window is restored, and it leaves the focus where the user
// put it.
void TFrmFicheVisualisation::showEvent(QShowEvent *event)
{
    controls::ModalForm::showEvent(event);
    if (!event->spontaneous())
        panel()->setFocus();
}

// Each navigation handler only forwards to m_navigation; the drop-down, the title, the texts and
// the image follow the datasets it moves.
void TFrmFicheVisualisation::BtnFirstFamilleClick()
{
    m_navigation.firstFamily();
}

void TFrmFicheVisualisation::BtnPriorFamilleClick()
{
    m_navigation.priorFamily();
}

void TFrmFicheVisualisation::BtnNextFamilleClick()
{
    m_navigation.nextFamily();
}

void TFrmFicheVisualisation::BtnLastFamilleClick()
{
    m_navigation.lastFamily();
}

void TFrmFicheVisualisation::BtnFirstRecetteClick()
{
    m_navigation.firstRecipe();
}

void TFrmFicheVisualisation::BtnPriorRecetteClick()
{
    m_navigation.priorRecipe();
}

void TFrmFicheVisualisation::BtnNextRecetteClick()
{
    m_navigation.nextRecipe();
}

void TFrmFicheVisualisation::BtnLastRecetteClick()
{
    m_navigation.lastRecipe();
}

// These buttons change only the page shown; they move no dataset.
void TFrmFicheVisualisation::BtnIngredientsClick()
{
    PgeControl->setCurrentWidget(PgeIngredients);
}

void TFrmFicheVisualisation::BtnPreparationClick()
{
    PgeControl->setCurrentWidget(PgePreparation);
}

void TFrmFicheVisualisation::BtnIllustrationClick()
{
    PgeControl->setCurrentWidget(PgeIllustration);
}

// No emptiness test: with no recipe the card still shows its fixed texts. The card moves
// neither the families nor the recipes, so nothing is put back.
void TFrmFicheVisualisation::BtnImprimerClick()
{
    // The card's form lives on the stack until this method returns, so its QuickRep1 is used only
    // during the preview call.
    reports::TFrmEditFicheRecette form(m_dm);
    report::preview(form.QuickRep1, m_printerChoice, this);
}

void TFrmFicheVisualisation::BtnFermerClick()
{
    close();
}

// The chosen recipe is shown as if the user had chosen its family, then stepped to it; the
// page shown stays the one the user was reading.
void TFrmFicheVisualisation::BtnRechercherClick()
{
    // The window is made on the heap with this viewer as its owner. The scope guard calls
    // deleteLater on every way out, exceptions included, and it runs only after chosen() has been
    // read. The recipe is used only when the window was accepted and one was chosen; standOnRecipe
    // moves nothing more when the recipe is no longer there.
    auto *window = new search::SearchWindow(m_dm, this);
    const auto release = qScopeGuard([window] { window->deleteLater(); });
    if (window->exec() == QDialog::Accepted && window->chosen())
        search::standOnRecipe(m_dm, *window->chosen());
}

} // namespace viewer
