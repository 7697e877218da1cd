#include "FicheRecettes.h"

#include "AbandonQuestion.h"
#include "IllustrationPage.h"
#include "TextPage.h"

#include "controls/FormControls.h"
#include "controls/HintStatusBar.h"
#include "controls/MyPanel.h"
#include "controls/MyRichEdit.h"
#include "data/DataModule.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "guard/ErrorGuard.h"
#include "report/preview/PreviewWindow.h"
#include "reports/EditFicheRecette.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QStatusTipEvent>
#include <QTabWidget>

namespace editor {

TFrmFicheRecettes::TFrmFicheRecettes(
    data::TDM &dm, report::PrinterChoice &printerChoice, QWidget *owner)
    : controls::ModalForm(owner, QStringLiteral("Fiche Recettes"), QSize(757, 566), Border::Dialog)
    , m_dm(dm)
    , m_printerChoice(printerChoice)
{
    setObjectName(QStringLiteral("FrmFicheRecettes"));
    createTopArea();
    createPages();
    createButtons();
    createCommands();
    FormCreate();
}

TFrmFicheRecettes::~TFrmFicheRecettes()
{
    FormDestroy();
    // The controls are destroyed after this window's own part, and some signal as they go (a
    // page control losing its pages changes its current page): nothing may reach a handler of
    // a window that is gone.
    const QList<QObject *> controls = findChildren<QObject *>();
    for (QObject *control : controls)
        control->disconnect(this);
    QGuiApplication::clipboard()->disconnect(this);
}

void TFrmFicheRecettes::createTopArea()
{
    QWidget *p = panel();
    const auto label = [p](const QString &name, const QString &caption, QPoint topLeft) {
        controls::FormControls::label(
            p, name, caption, topLeft, p->font(), controls::FormControls::navy);
    };
    const auto edit = [this, p](const QString &name, const QString &field, const QRect &geometry) {
        auto *box = new dbwidgets::DBEdit(p);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setDataField(field);
        box->setDataSource(&m_dm.DSRECETTES);
        return box;
    };
    const auto lookup = [this, p](const QString &name, const QString &field,
                            dataset::DataSource *list, const QString &listField,
                            const QRect &geometry) {
        auto *box = new dbwidgets::DBLookupComboBox(p);
        box->setObjectName(name);
        box->setGeometry(geometry);
        box->setDropDownRows(7);
        box->setListSource(list);
        box->setKeyField(QStringLiteral("NUMERO"));
        box->setListField(listField);
        box->setDataField(field);
        box->setDataSource(&m_dm.DSRECETTES);
        return box;
    };

    label(QStringLiteral("MyLabel1"), QStringLiteral("Description :"), {31, 12});
    DBDescription = edit(
        QStringLiteral("DBDescription"), QStringLiteral("DESCRIPTION"), {114, 8, 623, 21});
    label(QStringLiteral("MyLabel5"), QStringLiteral("Qualité :"), {31, 37});
    auto *quality = lookup(QStringLiteral("DBLookupComboBox1"), QStringLiteral("QUALITE"),
        &m_dm.DSQualite, QStringLiteral("CRITERE"), {114, 33, 145, 21});
    label(QStringLiteral("MyLabel10"), QStringLiteral("Difficulté :"), {280, 37});
    auto *difficulty = lookup(QStringLiteral("DBLookupComboBox2"), QStringLiteral("DIFFICULTE"),
        &m_dm.DSDifficulte, QStringLiteral("VALEUR"), {344, 33, 145, 21});
    label(QStringLiteral("MyLabel6"), QStringLiteral("Date de création :"), {535, 37});
    auto *created = edit(
        QStringLiteral("DBEdit2"), QStringLiteral("DATE_CREATION"), {647, 33, 89, 21});
    created->setFieldReadOnly(true);
    // Beside the number of people, which the ingredients are counted for.
    label(QStringLiteral("MyLabel3"), QStringLiteral("Ingrédients :"), {32, 64});
    auto *people = edit(QStringLiteral("DBEdit4"), QStringLiteral("PERSONNES"), {115, 57, 265, 21});
    label(QStringLiteral("MyLabel2"), QStringLiteral("Date dernière modification :"), {479, 60});
    auto *modified = edit(
        QStringLiteral("DBEdit3"), QStringLiteral("DATE_DERN_MODIF"), {647, 57, 89, 21});
    modified->setFieldReadOnly(true);
    label(QStringLiteral("MyLabel7"), QStringLiteral("Calories :"), {32, 87});
    auto *calories = edit(
        QStringLiteral("DBEdit1"), QStringLiteral("CALORIES"), {114, 82, 153, 21});
    label(QStringLiteral("MyLabel4"), QStringLiteral("Temps de préparation :"), {432, 85});
    auto *preparationTime = edit(
        QStringLiteral("DBEdit5"), QStringLiteral("TXT_PREPARATION"), {568, 81, 169, 21});
    label(QStringLiteral("MyLabel9"), QStringLiteral("Accompagnement :"), {32, 109});
    auto *accompaniment = edit(
        QStringLiteral("DBEdit7"), QStringLiteral("TXT_ACCOMPAGNEMENT"), {144, 104, 273, 21});
    label(QStringLiteral("MyLabel8"), QStringLiteral("Temps de cuisson :"), {455, 106});
    auto *cookingTime = edit(
        QStringLiteral("DBEdit6"), QStringLiteral("TXT_CUISSON"), {568, 105, 169, 21});

    PgeControl = new QTabWidget(p);
    PgeControl->setObjectName(QStringLiteral("PgeControl"));
    PgeControl->setGeometry(18, 136, 729, 366);

    QWidget *order[] = {DBDescription, quality, difficulty, created, PgeControl, modified, people,
        calories, preparationTime, accompaniment, cookingTime};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TFrmFicheRecettes::createPages()
{
    PgeIngredients = new TextPage(FormattingToolBar::Page::Ingredients, &m_dm.DSRECETTES);
    PgePreparation = new TextPage(FormattingToolBar::Page::Preparation, &m_dm.DSRECETTES);
    PgeIllustration = new IllustrationPage(&m_dm.DSRECETTES);
    guard::connect(
        PgeIllustration, &IllustrationPage::printRequested, this, &TFrmFicheRecettes::FilePrint);
    PgeControl->addTab(PgeIngredients, QStringLiteral("I&ngredients"));
    PgeControl->addTab(PgePreparation, QStringLiteral("&Préparation"));
    PgeControl->addTab(PgeIllustration, QStringLiteral("&Illustration"));
    guard::connect(
        PgeControl, &QTabWidget::currentChanged, this, &TFrmFicheRecettes::activePageChanged);
    // A file dropped on a text is the window's, as one dropped anywhere else on it.
    for (TextPage *page : {PgeIngredients, PgePreparation})
        page->editor()->viewport()->installEventFilter(this);
}

void TFrmFicheRecettes::createButtons()
{
    QWidget *p = panel();
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnIngredients"),
        QStringLiteral("I&ngrédients"), QStringLiteral("Voir la page Ingrédients"),
        QRect(24, 518, 80, 24), this, &TFrmFicheRecettes::BtnIngredientsClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnPreparation"),
        QStringLiteral("&Préparation"), QStringLiteral("Voir la page Préparation"),
        QRect(113, 518, 80, 24), this, &TFrmFicheRecettes::BtnPreparationClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnIllustration"),
        QStringLiteral("I&llustration"), QStringLiteral("Voir la page Illustration"),
        QRect(203, 518, 80, 24), this, &TFrmFicheRecettes::BtnIllustrationClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("MyButton1"),
        QStringLiteral("&Imprimer"), QStringLiteral("Visulisation et Impression de cette recette"),
        QRect(294, 518, 80, 24), this, &TFrmFicheRecettes::FilePrint);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("BtnOk"),
        QStringLiteral("&Ok"), QString(), QRect(450, 518, 80, 24), this,
        &TFrmFicheRecettes::BtnOkClick);
    controls::FormControls::button<controls::TMyButton>(p, QStringLiteral("Btnannuler"),
        QStringLiteral("&Annuler"), QString(), QRect(544, 518, 80, 24), this,
        &TFrmFicheRecettes::BtnannulerClick);
}

bool TFrmFicheRecettes::textPageIsActive() const
{
    return PgeControl->currentWidget() == PgeIngredients
        || PgeControl->currentWidget() == PgePreparation;
}

// A page made active by the program is not one the user picked.
void TFrmFicheRecettes::showPage(QWidget *page)
{
    m_changingPage = true;
    const auto done = qScopeGuard([this] { m_changingPage = false; });
    PgeControl->setCurrentWidget(page);
}

// The page's own show handler runs first, whichever way it was chosen; until the window is
// shown, FormShow runs it.
void TFrmFicheRecettes::activePageChanged()
{
    if (!isVisible())
        return;
    if (PgeControl->currentWidget() == PgeIngredients)
        PgeIngredientsShow();
    else if (PgeControl->currentWidget() == PgePreparation)
        PgePreparationShow();
    if (!m_changingPage)
        PgeControlChange();
}

// While the recipe dataset is still browsed: the caller edits or appends the recipe later.
void TFrmFicheRecettes::FormCreate()
{
    CurrentEditor = PgePreparation;
    CurrentEditor->ApplyDefaultTextFormat();
    showPage(PgeIngredients);
}

void TFrmFicheRecettes::showEvent(QShowEvent *event)
{
    controls::ModalForm::showEvent(event);
    if (event->spontaneous())
        return;
    guard::run([this] {
        if (PgeControl->currentWidget() == PgeIngredients)
            PgeIngredientsShow();
        else if (PgeControl->currentWidget() == PgePreparation)
            PgePreparationShow();
        FormShow();
    });
}

// The toolbar is brought in line with the text the card opens on, and the status bar shows its
// caret.
void TFrmFicheRecettes::FormShow()
{
    m_shownRecipe = recipeValues();
    CurrentEditor->SelectionChange();
    setAcceptDrops(true);
    DBDescription->setFocus();
}

// What was not posted goes: a new recipe leaves no row, a changed one is read again as it is in
// the database. Nothing may leave a destructor, so a failure is shown here.
void TFrmFicheRecettes::FormDestroy()
{
    if (m_dm.IBRECETTES.isEditing()) {
        guard::run([this] {
            m_dm.IBRECETTES.cancel();
            m_dm.IBRECETTES.refresh();
        });
    }
}

// The formatting rectangle is kept at its distances to the text's edges, so that setting it
// whenever a text becomes the current one does what setting it at every paint would.
void TFrmFicheRecettes::PgeIngredientsShow()
{
    CurrentEditor = PgeIngredients;
    CurrentEditor->SetTextMargins();
}

void TFrmFicheRecettes::PgePreparationShow()
{
    CurrentEditor = PgePreparation;
    CurrentEditor->SetTextMargins();
}

void TFrmFicheRecettes::PgeControlChange()
{
    CurrentEditor->SelectionChange();
}

void TFrmFicheRecettes::BtnIngredientsClick()
{
    showPage(PgeIngredients);
    CurrentEditor->SelectionChange();
}

void TFrmFicheRecettes::BtnPreparationClick()
{
    showPage(PgePreparation);
    CurrentEditor->SelectionChange();
}

void TFrmFicheRecettes::BtnIllustrationClick()
{
    showPage(PgeIllustration);
}

// Every control hands what it shows to the record, so that the report shows the recipe as the
// window does, the field being typed in included; the record is not posted.
void TFrmFicheRecettes::FilePrint()
{
    DBDescription->setFocus();
    m_dm.IBRECETTES.updateRecord();
    const auto giveFocusBack = qScopeGuard([this] {
        if (textPageIsActive())
            CurrentEditor->editor()->setFocus();
    });
    reports::TFrmEditFicheRecette form(m_dm); // released before the focus goes back
    report::preview(form.QuickRep1, m_printerChoice, this);
}

// The recipes are read again so that the recipe takes its place by description; its key is
// the only way to find it again after that. A refused post stops here, the window open.
void TFrmFicheRecettes::BtnOkClick()
{
    dataset::QueryDataset &recipes = m_dm.IBRECETTES;
    if (recipes.isEditing()) {
        if (recipes.state() == dataset::DatasetState::Edit)
            recipes.fieldByName(QStringLiteral("DATE_DERN_MODIF"))
                .setValue(QDateTime::currentDateTime());
        recipes.post();
        const double key = recipes.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
        recipes.close();
        recipes.open();
        recipes.locate(QStringLiteral("IDRECETTE"), key, dataset::LocateOption::CaseInsensitive);
    }
    accept();
}

void TFrmFicheRecettes::BtnannulerClick()
{
    reject();
}

// The close box is easily hit by a slip of the mouse: what was changed is dropped only once the
// user agrees. A failure on the way keeps the card open.
void TFrmFicheRecettes::closeEvent(QCloseEvent *event)
{
    bool closes = false;
    guard::run(
        [this, &closes] { closes = recipeValues() == m_shownRecipe || confirmAbandon(this); });
    if (closes)
        controls::ModalForm::closeEvent(event);
    else
        event->ignore();
}

QVariantList TFrmFicheRecettes::recipeValues()
{
    dataset::QueryDataset &recipes = m_dm.IBRECETTES;
    recipes.updateRecord();
    QVariantList values;
    for (int field = 0; field < recipes.fieldCount(); ++field)
        values.append(recipes.field(field).value());
    return values;
}

// The long part of the hint of the control under the mouse, in the status bar of the page
// shown; the illustration page, which has none, lends the ingredients' one, out of sight.
void TFrmFicheRecettes::ShowHint(const QString &hint)
{
    const TextPage *shown = PgeControl->currentWidget() == PgePreparation ? PgePreparation
                                                                          : PgeIngredients;
    shown->statusBar()->showHint(hint);
}

bool TFrmFicheRecettes::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return controls::ModalForm::event(event);
}

} // namespace editor
