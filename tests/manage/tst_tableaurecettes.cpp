/*
 * Checks the recipe management window, manage::TFrmTableauRecettes: its designed layout, its
 * behaviour when maximised, its tab stops and the command behind each button. Each test builds a
 * ManagementWindow or an OpenRecipeBook from one of four sample books and clicks buttons or types
 * keys. It then reads the current family and recipe back from the data module and the drop-down. A
 * command that cannot run must beep, while the others open a modal dialog or a print preview,
 * which OpenedDialog or PreviewAnswer records and closes. Many checks rely on the name order of
 * the Several book and on the title order of its recipes.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "PreviewAnswer.h"
#include "WindowDriver.h"

#include "controls/MyButtons.h"
#include "controls/MyLabel.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBGrid.h"
#include "editor/FicheRecettes.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Picks a sample book: none, two families whose first has no recipes, one family with two recipes,
// or six families for navigation, reports and type-ahead.
enum class Book { Empty, FirstFamilyWithoutRecipes, OneFamily, Several };

QList<SampleFamily> familiesOf(Book book)
{
    switch (book) {
    case Book::Empty:
        return {};
    case Book::FirstFamilyWithoutRecipes:
        return {{QStringLiteral("Entrées"), {}},
            {QStringLiteral("Soupes"), {QStringLiteral("Velouté")}}};
    case Book::OneFamily:
        return {
            {QStringLiteral("Desserts"), {QStringLiteral("Tarte"), QStringLiteral("Clafoutis")}}};
    case Book::Several:
        // Several leaves the switch, so every path, this one included, reaches a return.
        break;
    }
    // Listed out of name order, and the checks still expect name order; tarama et dips falls
    // between Tajines and Tartes, so that order ignores case. Tajines is the one family without
    // recipes.
    return {
        {QStringLiteral("Tartes"),
            {QStringLiteral("Tarte aux pommes"), QStringLiteral("Tarte au citron")}},
        {QStringLiteral("Desserts"),
            {QStringLiteral("Flan"), QStringLiteral("Clafoutis"), QStringLiteral("Éclair")}},
        {QStringLiteral("tarama et dips"), {QStringLiteral("Tarama")}},
        {QStringLiteral("Apéritifs"), {QStringLiteral("Olives")}},
        {QStringLiteral("Soupes"), {QStringLiteral("Velouté"), QStringLiteral("Minestrone")}},
        {QStringLiteral("Tajines"), {}},
    };
}

// In name order: Apéritifs, Desserts, Soupes, Tajines, tarama et dips, Tartes.

/// What a command opened: the class of the modal dialog it showed, which is then closed with
/// Cancel, or nothing.
class OpenedDialog : public ModalAnswer
{
public:
    // Stores the class name that the Qt meta-object gives the next modal dialog, namespace
    // included, then closes that dialog at once.
    OpenedDialog()
        : ModalAnswer([this](QWidget *dialog) {
            m_className = QString::fromLatin1(dialog->metaObject()->className());
            dialog->close();
            return true;
        })
    {
    }

    // Empty when no dialog was shown, which commandsThatCannotRunBeep takes to mean the command
    // opened nothing.
    QString className() const { return m_className; }

private:
    QString m_className;
};

} // namespace

class TestTableauRecettes : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a control's object name, caption, tooltip and design rectangle. The & in a
    // caption marks its Alt letter, and two pairs share one: Mo&difier with &Déplacer, and L&iste
    // with &Imprimer.
    void everyControlIsWhereItWasDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("<< families")
            << "BtnFirstFamille"
            << "<<"
            << "Premier enregistrement de la table des familles" << QRect(503, 47, 20, 24);
        QTest::newRow("< families")
            << "BtnPriorFamille"
            << "<"
            << "Enregistrement précédent de la  table des familles" << QRect(526, 47, 20, 24);
        QTest::newRow("> families")
            << "BtnNextFamille"
            << ">"
            << "Enregistrement suivant de la table des familles" << QRect(549, 47, 20, 24);
        QTest::newRow(">> families")
            << "BtnLastFamille"
            << ">>"
            << "Dernier enregistrement de la table des familles" << QRect(571, 47, 20, 24);
        QTest::newRow("+") << "MyParcours11"
                           << "+"
                           << "Ajout d'une nouvelle famille de recettes" << QRect(594, 47, 20, 24);
        QTest::newRow("modify family")
            << "BtnModiiferTheme"
            << "&Modifier"
            << "Modification de la famille affichée" << QRect(18, 18, 80, 26);
        QTest::newRow("delete family")
            << "BtnSupprimerTheme"
            << "&Supprimer"
            << "Suppression de la famille affichée" << QRect(18, 45, 80, 26);
        QTest::newRow("list families")
            << "BtnImprimerTheme"
            << "&Liste"
            << "Visulisation et Impression de toutes les familles enregistrées"
            << QRect(18, 72, 80, 26);
        QTest::newRow("new recipe")
            << "BtnNouvelleRecette"
            << "N&ouvelle"
            << "Ajout d'une nouvelle recette dans la famille sélectionnée" << QRect(18, 25, 80, 24);
        QTest::newRow("modify recipe")
            << "BtnModifierRecette"
            << "Mo&difier"
            << "Modification de la recette sélectionnée" << QRect(18, 59, 80, 24);
        QTest::newRow("delete recipe")
            << "BtnSupprimerRecette"
            << "Su&pprimer"
            << "Suppression de la recette sélectionnée" << QRect(18, 93, 80, 24);
        QTest::newRow("list recipes")
            << "BtnImprimerRecette"
            << "L&iste"
            << "Visulisation et Impression de la liste des recettes pour la famille affichée"
            << QRect(18, 161, 80, 24);
        QTest::newRow("print recipe")
            << "MyButton1"
            << "&Imprimer"
            << "Visulisation et Impression de la recette sélectionnée" << QRect(18, 196, 80, 24);
        QTest::newRow("move recipe")
            << "MyButton2"
            << "&Déplacer"
            << "Déplacement de la recette sélectionnée " << QRect(18, 127, 80, 24);
        QTest::newRow("close") << "BtnFermer"
                               << "&Fermer"
                               << "Fermer la fenêtre" << QRect(668, 411, 80, 24);
        QTest::newRow("<< recipes")
            << "BtnFirstRecette"
            << "<<"
            << "Première recette de la famille sélectionnée" << QRect(664, 462, 20, 24);
        QTest::newRow("< recipes")
            << "BtnPriorRecette"
            << "<"
            << "Recette précédente de la famille sélectionnée" << QRect(687, 462, 20, 24);
        QTest::newRow("> recipes")
            << "BtnNextRecette"
            << ">"
            << "Recette suivante de la famille sélectionnée" << QRect(710, 462, 20, 24);
        QTest::newRow(">> recipes")
            << "BtnLastRecette"
            << ">>"
            << "Dernière recette de la famille sélectionnée" << QRect(733, 462, 20, 24);
    }
    void everyControlIsWhereItWasDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QRect, geometry);

        // Before it is shown maximised, the window stands at its design size.
        OpenRecipeBook book(familiesOf(Book::OneFamily));
        // Built but never shown, so each geometry is still the designed one, not the maximised
        // one.
        manage::TFrmTableauRecettes window(book.dm, book.printerChoice, nullptr);
        auto *button = window.findChild<controls::TMyControl *>(name);
        QVERIFY(button);
        QCOMPARE(button->caption(), caption);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), geometry);
        // NoFocus on every button leaves the drop-down and the grid as the only tab stops.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    }

    // Shows the window, which opens maximised, and checks which controls grow or move with the
    // extra space beyond the design size of 770 by 495.
    void windowOpensMaximisedAndKeepsItsControlsAtTheirEdges()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        manage::TFrmTableauRecettes &window = managed.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Gestion des Recettes"));
        QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
        // The maximised size arrives after the show, so the test polls until the width exceeds the
        // design width.
        QTRY_VERIFY(window.width() > 770);

        const QWidget *panel = window.findChild<QWidget *>(QStringLiteral("MyPanel1"));
        QCOMPARE(panel->size(), window.size());
        // For a 1024 by 700 panel, grownWidth is 254 and grownHeight 205, so the grid must be 880
        // by 599.
        const int grownWidth = panel->width() - 770;
        const int grownHeight = panel->height() - 495;
        QVERIFY(grownHeight > 0);

        auto geometryOf = [&](const QString &name) {
            return window.findChild<QWidget *>(name)->geometry();
        };
        // The grid stretches both ways. The group boxes follow the right edge, Fermer and the
        // recipe arrows follow both the right edge and the bottom, and the drop-down and family
        // arrows stay where they were designed.
        QCOMPARE(geometryOf(QStringLiteral("wwDBGrid1")),
            QRect(16, 77, 626 + grownWidth, 394 + grownHeight));
        QCOMPARE(geometryOf(QStringLiteral("GroupBox2")), QRect(648 + grownWidth, 8, 113, 105));
        QCOMPARE(geometryOf(QStringLiteral("GroupBox1")), QRect(648 + grownWidth, 112, 113, 241));
        QCOMPARE(geometryOf(QStringLiteral("BtnFermer")),
            QRect(668 + grownWidth, 411 + grownHeight, 80, 24));
        QCOMPARE(geometryOf(QStringLiteral("BtnLastRecette")),
            QRect(733 + grownWidth, 462 + grownHeight, 20, 24));
        QCOMPARE(geometryOf(QStringLiteral("DBLookupComboBox2")), QRect(24, 49, 468, 21));
        QCOMPARE(geometryOf(QStringLiteral("BtnFirstFamille")), QRect(503, 47, 20, 24));

        QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(),
            QStringLiteral("  Recettes "));
        QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("GroupBox2"))->title(),
            QStringLiteral("Famille"));
        QCOMPARE(window.findChild<controls::TMyLabel *>(QStringLiteral("MyLabel3"))->caption(),
            QStringLiteral("Famille de recettes :"));
    }

    void onlyTheDropDownAndTheListTakeTheFocus()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        QWidget *box = managed.familyBox();
        QWidget *list = managed.window.findChild<dbwidgets::DBGrid *>(QStringLiteral("wwDBGrid1"));
        QList<QWidget *> takers;
        const auto children = managed.window.findChildren<QWidget *>();
        // Keeps every child that takes tab focus and lives in this window itself.
        for (QWidget *child : children) {
            // The drop-down's list is a window of its own.
            if (child->focusPolicy() & Qt::TabFocus && child->window() == &managed.window)
                takers.append(child);
        }
        // Exactly two tab stops: the family drop-down and the recipe grid.
        QCOMPARE(takers.size(), 2);
        QVERIFY(takers.contains(box) && takers.contains(list));
        managed.window.activateWindow();
        box->setFocus();
        // Tab from the drop-down must land on the grid; QTRY_COMPARE waits while the focus change
        // goes through the event loop.
        QTest::keyClick(box, Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), list);
    }

    // The window must open on the family row that is current, not on a key left in dxMemData.
    void opensOnTheCurrentFamily()
    {
        OpenRecipeBook book(familiesOf(Book::Several));
        book.dm.IBFAMILLE.next();
        // A family chosen during an earlier opening is forgotten.
        book.dm.dxMemData.fieldByName(QStringLiteral("IDFamille"))
            .setValue(book.familyKey(QStringLiteral("Tartes")));
        book.dm.IBFAMILLE.locate(QStringLiteral("FAMILLE"), QStringLiteral("Desserts"));
        manage::TFrmTableauRecettes window(book.dm, book.printerChoice, nullptr);
        QCOMPARE(book.currentFamily(), QStringLiteral("Desserts"));
        // After opening, the selected key must be Desserts', so the stored Tartes key no longer
        // counts.
        QCOMPARE(book.selectedFamilyKey(), book.familyKey(QStringLiteral("Desserts")));
        QCOMPARE(
            window.findChild<dbwidgets::DBLookupComboBox *>()->text(), QStringLiteral("Desserts"));
    }

    void noFamilyOpensOnAnEmptyDropDownAndList()
    {
        ManagementWindow managed(familiesOf(Book::Empty));
        QCOMPARE(managed.shownFamily(), QString());
        QCOMPARE(managed.book.selectedFamilyKey(), 0.0);
        // The grid's model has no rows when there is no family.
        QCOMPARE(managed.window.findChild<dbwidgets::DBGrid *>()->model()->rowCount(), 0);
    }

    // Without a recipe, modifying one beeps: the beep shows that the double click reached it.
    void doubleClickInTheListModifiesTheRecipe()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        auto *list = managed.window.findChild<dbwidgets::DBGrid *>();
        dataset::DatasetState state = dataset::DatasetState::Inactive;
        QString title;
        DialogAnswer<editor::TFrmFicheRecettes> card([&](editor::TFrmFicheRecettes &window) {
            state = managed.book.dm.IBRECETTES.state();
            title = window.findChild<dbwidgets::DBEdit *>(u"DBDescription"_s)->text();
            window.reject();
        });
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, {20, 10});
        QVERIFY(card.answered());
        // The card sees the recipe row already in Edit mode and shows its title; once the card is
        // rejected, the row returns to Browse.
        QCOMPARE(state, dataset::DatasetState::Edit);
        QCOMPARE(title, managed.book.currentRecipe());
        runDeferredDeletes();
        QCOMPARE(managed.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
    }

    // The card gets a new recipe of the family shown: today in both dates, the first ratings,
    // nothing else; cancelled, it leaves no row.
    void aNewRecipeIsHandedToTheCardWithItsDefaults()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        dataset::QueryDataset &recipes = managed.book.dm.IBRECETTES;
        const QStringList before = managed.book.recipeTitles();
        QVariantList values;
        // Reads the defaults while the card is still open, then cancels it with Btnannuler.
        DialogAnswer<editor::TFrmFicheRecettes> card([&](editor::TFrmFicheRecettes &window) {
            for (const char16_t *field : {u"DATE_CREATION", u"DATE_DERN_MODIF", u"IDFAMILLE",
                     u"QUALITE", u"DIFFICULTE", u"DESCRIPTION"})
                values.append(recipes.fieldByName(QString::fromUtf16(field)).value());
            clickButton(&window, u"Btnannuler"_s);
        });
        managed.click(u"BtnNouvelleRecette"_s);
        QVERIFY(card.answered());
        const QVariant today = QDate::currentDate();
        QCOMPARE(values,
            (QVariantList{today, today, managed.book.familyKey(u"Desserts"_s), 1, 1, QVariant()}));
        runDeferredDeletes();
        // Cancelling the card leaves the recipe titles as they were, so no row was added.
        QCOMPARE(managed.book.recipeTitles(), before);
    }

    void commandsThatCannotRunBeep_data()
    {
        QTest::addColumn<Book>("book");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("outcome"); // "beep", a dialog's class, or "" for nothing seen

        // The first four steer the families and the last four the recipes; mid(4) below keeps only
        // the recipe ones.
        const QStringList navigation{QStringLiteral("BtnFirstFamille"),
            QStringLiteral("BtnPriorFamille"), QStringLiteral("BtnNextFamille"),
            QStringLiteral("BtnLastFamille"), QStringLiteral("BtnFirstRecette"),
            QStringLiteral("BtnPriorRecette"), QStringLiteral("BtnNextRecette"),
            QStringLiteral("BtnLastRecette")};
        const QStringList needFamily{QStringLiteral("BtnModiiferTheme"),
            QStringLiteral("BtnSupprimerTheme"), QStringLiteral("BtnImprimerTheme"),
            QStringLiteral("BtnNouvelleRecette")};
        const QStringList needRecipe{QStringLiteral("BtnModifierRecette"),
            QStringLiteral("BtnSupprimerRecette"), QStringLiteral("BtnImprimerRecette"),
            QStringLiteral("MyButton1")};
        const QString beep = QStringLiteral("beep");

        // With no family, all sixteen buttons of these lists beep: eight arrows, four family
        // commands and four recipe commands.
        for (const QString &button : navigation + needFamily + needRecipe)
            QTest::addRow("no family: %s", qPrintable(button)) << Book::Empty << button << beep;
        // "+" and Déplacer still open their dialogs when there is no family.
        QTest::newRow("no family: +") << Book::Empty << "MyParcours11"
                                      << "manage::TFrmFicheFamille";
        QTest::newRow("no family: move") << Book::Empty << "MyButton2"
                                         << "manage::TFrmDepacer";

        // With a family but no recipes, only the recipe arrows and recipe commands beep: eight
        // rows.
        for (const QString &button : navigation.mid(4) + needRecipe)
            QTest::addRow("no recipe: %s", qPrintable(button))
                << Book::FirstFamilyWithoutRecipes << button << beep;
        QTest::newRow("no recipe: modify family")
            << Book::FirstFamilyWithoutRecipes << "BtnModiiferTheme"
            << "manage::TFrmFicheFamille";
        QTest::newRow("no recipe: delete family")
            << Book::FirstFamilyWithoutRecipes << "BtnSupprimerTheme"
            << "manage::TFrmSuppFamille";
        QTest::newRow("no recipe: move") << Book::FirstFamilyWithoutRecipes << "MyButton2"
                                         << "manage::TFrmDepacer";
        QTest::newRow("no recipe: new recipe")
            << Book::FirstFamilyWithoutRecipes << "BtnNouvelleRecette"
            << "editor::TFrmFicheRecettes";

        // With recipes, these commands open their dialog or the print preview, each of which
        // OpenedDialog catches.
        QTest::newRow("recipes: delete recipe") << Book::OneFamily << "BtnSupprimerRecette"
                                                << "manage::TFrmSuppRecette";
        QTest::newRow("recipes: list families") << Book::OneFamily << "BtnImprimerTheme"
                                                << "report::PreviewWindow";
        QTest::newRow("recipes: list recipes") << Book::OneFamily << "BtnImprimerRecette"
                                               << "report::PreviewWindow";
        QTest::newRow("recipes: print recipe") << Book::OneFamily << "MyButton1"
                                               << "report::PreviewWindow";
        QTest::newRow("recipes: modify recipe") << Book::OneFamily << "BtnModifierRecette"
                                                << "editor::TFrmFicheRecettes";
    }
    void commandsThatCannotRunBeep()
    {
        QFETCH(Book, book);
        QFETCH(QString, button);
        QFETCH(QString, outcome);

        ManagementWindow managed(familiesOf(book));
        OpenedDialog opened;
        // beepsDuring counts the beeps during the click, while OpenedDialog records and closes any
        // dialog it opens.
        const int beeps = beepsDuring([&] { managed.click(button); });
        runDeferredDeletes();
        // A beep row must beep once and open nothing; any other row must not beep and must open
        // the named class.
        QCOMPARE(beeps, outcome == u"beep" ? 1 : 0);
        QCOMPARE(opened.className(), outcome == u"beep" ? QString() : outcome);
    }

    // On a single family, First and Prior beep at once. The first Next does not beep; it sets eof
    // while Desserts stays shown. From there Next and Last both beep.
    void oneFamilyBeepsAtBothEnds()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnFirstFamille")); }), 1);
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnPriorFamille")); }), 1);
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnNextFamille")); }), 0);
        QVERIFY(managed.book.dm.IBFAMILLE.eof());
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnNextFamille")); }), 1);
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnLastFamille")); }), 1);
    }

    // Starting on Apéritifs, first by name, each row presses arrows and expects the family reached
    // and its first recipe by title.
    void familyButtonsStepAndTheDropDownFollows_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("recipe");

        QTest::newRow(">") << QStringList{u">"_s} << "Desserts"
                           << "Clafoutis";
        QTest::newRow("> >") << QStringList{u">"_s, u">"_s} << "Soupes"
                             << "Minestrone";
        // Tartes is last; its first title is Tarte au citron, which sorts before Tarte aux pommes.
        QTest::newRow(">>") << QStringList{u">>"_s} << "Tartes"
                            << "Tarte au citron";
        // One step back from Tartes reaches tarama et dips, the family before it by name.
        QTest::newRow(">> <") << QStringList{u">>"_s, u"<"_s} << "tarama et dips"
                              << "Tarama";
        QTest::newRow("> > <<") << QStringList{u">"_s, u">"_s, u"<<"_s} << "Apéritifs"
                                << "Olives";
    }
    void familyButtonsStepAndTheDropDownFollows()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, family);
        QFETCH(QString, recipe);

        // Maps the arrow captions used in the rows to the buttons' object names.
        const QHash<QString, QString> names{
            {QStringLiteral("<<"), QStringLiteral("BtnFirstFamille")},
            {QStringLiteral("<"), QStringLiteral("BtnPriorFamille")},
            {QStringLiteral(">"), QStringLiteral("BtnNextFamille")},
            {QStringLiteral(">>"), QStringLiteral("BtnLastFamille")}};
        ManagementWindow managed(familiesOf(Book::Several));
        for (const QString &button : buttons)
            managed.click(names.value(button));
        QCOMPARE(managed.book.currentFamily(), family);
        QCOMPARE(managed.shownFamily(), family);
        // The drop-down's selected key follows each step along with the dataset row.
        QCOMPARE(managed.book.selectedFamilyKey(), managed.book.familyKey(family));
        QCOMPARE(managed.book.currentRecipe(), recipe);
    }

    void recipeButtonsStepThroughTheList()
    {
        ManagementWindow managed(familiesOf(Book::Several));
        managed.click(QStringLiteral("BtnNextFamille")); // Desserts: Clafoutis, Éclair, Flan
        // Clafoutis is first, so Prior beeps.
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnPriorRecette")); }), 1);
        managed.click(QStringLiteral("BtnNextRecette"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Éclair"));
        managed.click(QStringLiteral("BtnLastRecette"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Flan"));
        // Flan is last, and here the first Next past it already beeps.
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnNextRecette")); }), 1);
        managed.click(QStringLiteral("BtnFirstRecette"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Clafoutis"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));
    }

    void choosingInTheDropDownShowsThatFamily()
    {
        ManagementWindow managed(familiesOf(Book::Several));
        dbwidgets::DBLookupComboBox *box = managed.familyBox();
        box->setFocus();
        // Alt+Down opens the drop-down's list.
        typeKey(box, Qt::Key_Down, QString(), Qt::AltModifier);
        QVERIFY(box->isListVisible());
        QListView *list = box->listView();
        // Row 2 of the name-ordered list is Soupes.
        list->setCurrentIndex(list->model()->index(2, 0)); // Soupes
        typeKey(list, Qt::Key_Return, QStringLiteral("\r"));
        QVERIFY(!box->isListVisible());
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Soupes"));
        // Choosing a family rereads its recipes, sorted by title.
        QCOMPARE(managed.book.recipeTitles(), (QStringList{u"Minestrone"_s, u"Velouté"_s}));

        // > starts from the chosen family, so it reaches Tajines, the family without recipes.
        managed.click(QStringLiteral("BtnNextFamille"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Tajines"));
        QVERIFY(managed.book.dm.IBRECETTES.isEmpty());
    }

    void choosingTheFamilyShownChangesNothing()
    {
        ManagementWindow managed(familiesOf(Book::Several));
        managed.click(QStringLiteral("BtnNextFamille"));
        managed.click(QStringLiteral("BtnNextRecette"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Éclair"));

        dbwidgets::DBLookupComboBox *box = managed.familyBox();
        box->dropDown();
        QListView *list = box->listView();
        // The open list starts on row 1, Desserts, the family already shown.
        QCOMPARE(list->currentIndex().row(), 1);
        typeKey(list, Qt::Key_Return, QStringLiteral("\r"));
        // The recipes were not read again: the list still stands on the second one.
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Éclair"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));
    }

    // Type-ahead builds a prefix from keys typed close together and matches it against the names
    // in order, ignoring case. The clock is injected, so the gaps between keys are exact.
    void typingInTheDropDownChoosesByTheBeginningOfTheName()
    {
        ManagementWindow managed(familiesOf(Book::Several));
        dbwidgets::DBLookupComboBox *box = managed.familyBox();
        qint64 now = 100000;
        box->setClock([&now] { return now; });
        box->setFocus();

        typeKey(box, Qt::Key_T, QStringLiteral("T"));
        now += 300;
        typeKey(box, Qt::Key_A, QStringLiteral("a"));
        now += 300;
        typeKey(box, Qt::Key_R, QStringLiteral("R"));
        // T, a and R with 300 ms gaps form tar; Tartes starts with it too, but tarama et dips
        // comes first by name.
        QCOMPARE(managed.shownFamily(), QStringLiteral("tarama et dips"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Tarama"));

        // No time passes before this t, so the prefix grows to tart; that result is not checked.
        typeKey(box, Qt::Key_T, QStringLiteral("t"));
        // A 2001 ms pause starts a new search, so the a alone picks Apéritifs instead of extending
        // tart.
        now += 2001;
        typeKey(box, Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Apéritifs"));
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Apéritifs"));
    }

    // Each report is shown in the preview. A list runs its dataset through every row; once the
    // preview is closed the family, or the recipe, that was current is current again. The card
    // moves neither.
    void reportsShowTheirPreviewAndPutTheListsBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QString>("recipe"); // current once the preview is closed

        // Apéritifs, Soupes and Tartes in the preview show that the list covered the first,
        // current and last families. Afterwards the recipe list stands on its first title,
        // Minestrone, not on Velouté.
        QTest::newRow("families") << "BtnImprimerTheme"
                                  << QStringList{u"Liste des familles"_s, u"Apéritifs"_s,
                                         u"Soupes"_s, u"Tartes"_s}
                                  << "Minestrone";
        // The list holds both Soupes recipes, and Velouté is current again once the preview
        // closes.
        QTest::newRow("recipes") << "BtnImprimerRecette"
                                 << QStringList{u"Liste des recettes"_s, u"Soupes"_s,
                                        u"Minestrone"_s, u"Velouté"_s}
                                 << "Velouté";
        // The card prints only the current recipe, Velouté.
        QTest::newRow("card") << "MyButton1"
                              << QStringList{u"Fiche Recette"_s, u"Soupes"_s, u"Velouté"_s}
                              << "Velouté";
    }
    void reportsShowTheirPreviewAndPutTheListsBack()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, printed);
        QFETCH(QString, recipe);

        ManagementWindow managed(familiesOf(Book::Several));
        // Two > reach Soupes and one recipe > reaches Velouté, so every report starts away from
        // the first rows.
        managed.click(QStringLiteral("BtnNextFamille"));
        managed.click(QStringLiteral("BtnNextFamille"));
        managed.click(QStringLiteral("BtnNextRecette"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Velouté"));

        // Set up before the click, so it can answer the preview the click opens and record its
        // caption and texts.
        PreviewAnswer preview;
        managed.click(button);
        QVERIFY(preview.answered());
        QCOMPARE(preview.caption(), u"Aperçu avant l'impression"_s);
        for (const QString &text : printed)
            QVERIFY2(preview.texts().contains(text), qPrintable(text));
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Soupes"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Soupes"));
        QCOMPARE(managed.book.currentRecipe(), recipe);
        QCOMPARE(managed.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
    }

    void altLettersGoToTheFirstButtonThatCarriesThem_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "BtnModifierRecette"
                               << "MyButton2";
        QTest::newRow("Alt+I") << int(Qt::Key_I) << "BtnImprimerRecette"
                               << "MyButton1";
    }
    void altLettersGoToTheFirstButtonThatCarriesThem()
    {
        QFETCH(int, key);
        QFETCH(QString, first);
        QFETCH(QString, second);

        ManagementWindow managed(familiesOf(Book::OneFamily));
        QSignalSpy firstClicks(managed.window.findChild<controls::TMyControl *>(first),
            &controls::TMyControl::clicked);
        QSignalSpy secondClicks(managed.window.findChild<controls::TMyControl *>(second),
            &controls::TMyControl::clicked);
        managed.window.activateWindow();
        // Catches and closes whatever dialog the first button opens, so the key press can return.
        OpenedDialog opened;
        // The Alt key is sent to the drop-down; the window must pass it on to the first button
        // carrying that letter.
        QTest::keyClick(managed.familyBox(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(firstClicks.size(), 1);
        QCOMPARE(secondClicks.size(), 0);
    }

    // Fermer must end the dialog with Rejected, reported once through finished, and leave it
    // hidden.
    void closeEndsWithCancel()
    {
        ManagementWindow managed(familiesOf(Book::OneFamily));
        QSignalSpy finished(&managed.window, &QDialog::finished);
        managed.click(QStringLiteral("BtnFermer"));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
        QVERIFY(!managed.window.isVisible());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestTableauRecettes)

#include "tst_tableaurecettes.moc"
