/*
 * Drives the recipe viewer window with the mouse and keyboard on a scratch recipe book, and checks
 * what it shows, where it beeps and what it leaves in the database. Each test builds a Viewer,
 * which owns an OpenRecipeBook filled from sampleBook and opens the window on that book's data
 * module only when open is called, so rows can be stored first. findRecipe, store and
 * committedRecipe move the family and recipe datasets and commit through the book. Modal previews
 * and message boxes are caught by PreviewAnswer and MessageBoxWatcher objects created before the
 * click that opens them.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "OpenRecipeBook.h"
#include "PreviewAnswer.h"
#include "SamplePictures.h"
#include "UserInput.h"

#include "controls/MyDBImage.h"
#include "controls/MyLabel.h"
#include "controls/MyRichEdit.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "viewer/FicheVisualisation.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// In name order: Desserts, Entrées (no recipe), Soupes, Tartes (one recipe).
QList<SampleFamily> sampleBook()
{
    // Listed in key order, so Soupes gets family key 1 and its titles recipe keys 1 and 2, on to
    // Entrées with key 4 and no recipe.
    return {
        {u"Soupes"_s, {u"Velouté"_s, u"Minestrone"_s}},
        {u"Desserts"_s, {u"Flan"_s, u"Clafoutis"_s, u"Éclair"_s}},
        {u"Tartes"_s, {u"Tarte fine"_s}},
        {u"Entrées"_s, {}},
    };
}

// Short names the tests use for the eight navigation buttons, with r marking the recipe ones;
// click passes any other name through as the object name.
const QHash<QString, QString> buttonNames{{u"<<"_s, u"BtnFirstFamille"_s},
    {u"<"_s, u"BtnPriorFamille"_s}, {u">"_s, u"BtnNextFamille"_s}, {u">>"_s, u"BtnLastFamille"_s},
    {u"r<<"_s, u"MyParcours11"_s}, {u"r<"_s, u"MyParcours12"_s}, {u"r>"_s, u"MyParcours13"_s},
    {u"r>>"_s, u"MyParcours14"_s}};

/// Makes the recipe current, whatever family it is in.
void findRecipe(OpenRecipeBook &book, const QString &recipe)
{
    // Each family is tried from the first until locate finds the title among the recipes the
    // recipe dataset holds for the current family.
    book.dm.IBFAMILLE.first();
    while (!book.dm.IBRECETTES.locate(u"DESCRIPTION"_s, recipe))
        book.dm.IBFAMILLE.next();
}

/// Gives the recipe these values and commits them; the book is then read again from its first
/// family, as at start-up.
void store(OpenRecipeBook &book, const QString &recipe, const QHash<QString, QVariant> &values)
{
    findRecipe(book, recipe);
    dataset::QueryDataset &recipes = book.dm.IBRECETTES;
    recipes.edit();
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        recipes.fieldByName(value.key()).setValue(value.value());
    recipes.post();
    // The count on RDB$DATABASE serves only for the commit and reopening that committedRows does;
    // its result is dropped.
    book.committedRows(u"select 1 from RDB$DATABASE"_s);
}

/// Every column of the recipe as the database holds it once the work is committed.
QVariantList committedRecipe(OpenRecipeBook &book, const QString &recipe)
{
    // Commits before reading so the columns are the ones the database keeps. They are read in
    // field order, which lets two results be compared as whole lists.
    book.committedRows(u"select 1 from RDB$DATABASE"_s);
    findRecipe(book, recipe);
    QVariantList columns;
    const dataset::Dataset &recipes = book.dm.IBRECETTES;
    for (int field = 0; field < recipes.fieldCount(); ++field)
        columns.append(recipes.field(field).value());
    return columns;
}

/// The viewer shown on the sample book, as the main window opens it (though not modally, so
/// that the test can drive it).
struct Viewer
{
    explicit Viewer(const QList<SampleFamily> &families = sampleBook())
        : book(families)
    {
    }

    viewer::TFrmFicheVisualisation &open()
    {
        // emplace destroys any window already open before making the new one, so a test can open
        // the viewer again on the same book.
        window.emplace(book.dm, book.printerChoice, nullptr);
        window->show();
        return *window;
    }

    void click(const QString &button) { clickButton(&*window, buttonNames.value(button, button)); }
    template <class Control> Control *control(const QString &name) const
    {
        return window->findChild<Control *>(name);
    }
    QString shownFamily() const
    {
        return control<dbwidgets::DBLookupComboBox>(u"DBLookupComboBox2"_s)->text();
    }
    QString shownRecipe() const { return control<dbwidgets::DBEdit>(u"DBEdit2"_s)->text(); }
    QString shownPage() const
    {
        return control<QTabWidget>(u"PgeControl"_s)->currentWidget()->objectName();
    }
    QString shownText(const QString &view) const
    {
        return control<controls::TMyRichEdit>(view)->toPlainText();
    }

    // Declared before window, so the book is built first and the window is destroyed before the
    // book it shows.
    OpenRecipeBook book;
    std::optional<viewer::TFrmFicheVisualisation> window;
};

} // namespace

class TestFicheVisualisation : public QObject
{
    Q_OBJECT

private slots:
    void windowIsLaidOutAsDesigned_data()
    {
        // Each row names one button with its caption, its tooltip and its place in the window; the
        // window-wide layout is checked again in every row.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QRect>("geometry");

        QTest::newRow("<< families")
            << "BtnFirstFamille"
            << "<<"
            << "Premier enregistrement de la table des familles" << QRect(685, 29, 20, 24);
        QTest::newRow("< families")
            << "BtnPriorFamille"
            << "<"
            << "Enregistrement précédent de la  table des familles" << QRect(708, 29, 20, 24);
        QTest::newRow("> families")
            << "BtnNextFamille"
            << ">"
            << "Enregistrement suivant de la table des familles" << QRect(731, 29, 20, 24);
        QTest::newRow(">> families")
            << "BtnLastFamille"
            << ">>"
            << "Dernier enregistrement de la table des familles" << QRect(754, 29, 20, 24);
        QTest::newRow("<< recipes")
            << "MyParcours11"
            << "<<"
            << "Première recette de la famille sélectionnée" << QRect(685, 55, 20, 24);
        QTest::newRow("< recipes")
            << "MyParcours12"
            << "<"
            << "Recette précédente de la famille sélectionnée" << QRect(708, 55, 20, 24);
        QTest::newRow("> recipes")
            << "MyParcours13"
            << ">"
            << "Recette suivante de la famille sélectionnée" << QRect(731, 55, 20, 24);
        QTest::newRow(">> recipes")
            << "MyParcours14"
            << ">>"
            << "Dernière recette de la famille sélectionnée" << QRect(755, 55, 20, 24);
        QTest::newRow("ingredients") << "BtnIngredients"
                                     << "I&ngrédients"
                                     << "Voir la page Ingrédients" << QRect(111, 510, 80, 24);
        QTest::newRow("preparation") << "BtnPreparation"
                                     << "&Préparation"
                                     << "Voir la page Préparation" << QRect(216, 510, 80, 24);
        QTest::newRow("illustration") << "BtnIllustration"
                                      << "I&llustration"
                                      << "Voir la page Illustration" << QRect(322, 510, 80, 24);
        QTest::newRow("print") << "BtnImprimer"
                               << "&Imprimer"
                               << "Visulisation et Impression de cette recette"
                               << QRect(422, 510, 80, 24);
        QTest::newRow("close") << "BtnFermer"
                               << "&Fermer"
                               << "Fermer la fenêtre" << QRect(522, 511, 80, 24);
    }
    void windowIsLaidOutAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(QRect, geometry);

        Viewer viewer;
        viewer::TFrmFicheVisualisation &window = viewer.open();
        // The window's caption and its size of 800 by 558 are checked alongside each button.
        QCOMPARE(window.windowTitle(), u"Visualisation"_s);
        QCOMPARE(window.size(), QSize(800, 558));
        auto *button = viewer.control<controls::TMyControl>(name);
        QVERIFY(button);
        QCOMPARE(button->caption(), caption);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), geometry);

        QCOMPARE(viewer.control<controls::TMyLabel>(u"MyLabel1"_s)->caption(), u"Famille  :"_s);
        QCOMPARE(viewer.control<controls::TMyLabel>(u"MyLabel2"_s)->caption(), u"Recettes :"_s);
        auto *box = viewer.control<dbwidgets::DBLookupComboBox>(u"DBLookupComboBox2"_s);
        QCOMPARE(box->geometry(), QRect(145, 29, 520, 21));
        QCOMPARE(box->dropDownRows(), 20);
        QCOMPARE(
            viewer.control<dbwidgets::DBEdit>(u"DBEdit2"_s)->geometry(), QRect(144, 56, 521, 21));
        auto *pages = viewer.control<QTabWidget>(u"PgeControl"_s);
        QCOMPARE(pages->geometry(), QRect(20, 104, 768, 401));
        QCOMPARE(pages->tabText(0), u"&Ingredients"_s);
        QCOMPARE(pages->tabText(1), u"&Préparation"_s);
        QCOMPARE(pages->tabText(2), u"&Illustration"_s);
    }

    // The window opens on what was current, whether it came from start-up or from an earlier
    // window, and on the ingredients whatever page it was closed on.
    void opensOnTheCurrentFamilyAndRecipe()
    {
        Viewer viewer;
        viewer.open();
        // Families and recipes show in name order, so the window opens on Desserts and its first
        // title, Clafoutis.
        QCOMPARE(viewer.shownFamily(), u"Desserts"_s);
        QCOMPARE(viewer.shownRecipe(), u"Clafoutis"_s);
        QCOMPARE(viewer.shownPage(), u"PgeIngredients"_s);
        // Leaves the window on the illustration page, on Tartes, and past its only recipe, so that
        // reopening can be checked to reset only the page.
        viewer.click(u"BtnIllustration"_s);
        viewer.click(u">>"_s);
        viewer.click(u"r>"_s);
        viewer.click(u"BtnFermer"_s);

        QCOMPARE(viewer.book.currentFamily(), u"Tartes"_s);
        // The book is moved outside the window, to Soupes, whose titles in name order are
        // Minestrone and then Velouté, so next lands on Velouté.
        viewer.book.dm.IBFAMILLE.locate(u"FAMILLE"_s, u"Soupes"_s);
        viewer.book.dm.IBRECETTES.next();
        viewer.open();
        QCOMPARE(viewer.shownFamily(), u"Soupes"_s);
        // The selection record's key must match the key read from the family rows, 1 for Soupes.
        QCOMPARE(viewer.book.selectedFamilyKey(), viewer.book.familyKey(u"Soupes"_s));
        QCOMPARE(viewer.shownRecipe(), u"Velouté"_s);
        QCOMPARE(viewer.shownPage(), u"PgeIngredients"_s);
    }

    // Each step is a button and whether it beeps. A family button that finds no row beyond the
    // end still reads the family's recipes again; a recipe button never does.
    void navigationBeepsOnlyPastTheEnds_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("recipe");

        // A step is a button name, sometimes followed by beep. Families go Desserts, Entrées,
        // Soupes, Tartes, and Desserts' titles go Clafoutis, Éclair, Flan.
        QTest::newRow("<< on the first family")
            << QStringList{u"<< beep"_s, u"< beep"_s} << "Desserts"
            << "Clafoutis";
        // After > and < the family is Desserts again and r> reaches Éclair. The next < does not
        // beep and reads the recipes again, back to Clafoutis; only the < after it beeps.
        QTest::newRow("< to the first family, < again, then a beep")
            << QStringList{u">"_s, u"<"_s, u"r>"_s, u"<"_s, u"< beep"_s, u"<< beep"_s} << "Desserts"
            << "Clafoutis";
        // Here r>> goes to Flan, and the first << on the first family reads the recipes again
        // without a beep, giving Clafoutis; the second << beeps.
        QTest::newRow("<< on the first family reached with <")
            << QStringList{u">"_s, u"<"_s, u"r>>"_s, u"<<"_s, u"<< beep"_s} << "Desserts"
            << "Clafoutis";
        QTest::newRow("> to the last family, > again, then a beep")
            << QStringList{u">"_s, u">"_s, u">"_s, u">"_s, u"> beep"_s, u">> beep"_s} << "Tartes"
            << "Tarte fine";
        QTest::newRow(">> on the last family beeps")
            << QStringList{u">>"_s, u"> beep"_s} << "Tartes"
            << "Tarte fine";
        // Entrées has no recipe, so the expected title is empty.
        QTest::newRow("> onto a family without recipes") << QStringList{u">"_s} << "Entrées"
                                                         << "";
        QTest::newRow("> > to the third family") << QStringList{u">"_s, u">"_s} << "Soupes"
                                                 << "Minestrone";
        QTest::newRow(">> <") << QStringList{u">>"_s, u"<"_s} << "Soupes"
                              << "Minestrone";
        QTest::newRow("recipes: << < at the first beep")
            << QStringList{u"r<< beep"_s, u"r< beep"_s} << "Desserts"
            << "Clafoutis";
        // Three r> go to Éclair, to Flan, then onto the end with no beep. Only the fourth beeps,
        // and the recipe stays Flan.
        QTest::newRow("recipes: > to the last, > sets the end, then beeps")
            << QStringList{u"r>"_s, u"r>"_s, u"r>"_s, u"r> beep"_s, u"r>> beep"_s} << "Desserts"
            << "Flan";
        QTest::newRow("recipes: >> then <") << QStringList{u"r>>"_s, u"r<"_s} << "Desserts"
                                            << "Éclair";
        // r> then r< return to Clafoutis; one more r< passes without a beep, and only the next one
        // beeps.
        QTest::newRow("recipes: < from the first reached with < beeps only the second time")
            << QStringList{u"r>"_s, u"r<"_s, u"r<"_s, u"r< beep"_s} << "Desserts"
            << "Clafoutis";
        QTest::newRow("one recipe: > once, then a beep")
            << QStringList{u">>"_s, u"r>"_s, u"r> beep"_s} << "Tartes"
            << "Tarte fine";
        // On Entrées every recipe button beeps, since there is no recipe to move to.
        QTest::newRow("no recipe: every recipe button beeps")
            << QStringList{u">"_s, u"r<< beep"_s, u"r< beep"_s, u"r> beep"_s, u"r>> beep"_s}
            << "Entrées"
            << "";
    }
    void navigationBeepsOnlyPastTheEnds()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, family);
        QFETCH(QString, recipe);

        Viewer viewer;
        viewer.open();
        for (int index = 0; index < steps.size(); ++index) {
            const QString &step = steps[index];
            // Only the first word of a step is the button: "< beep" clicks < and expects one beep,
            // while "<" expects none.
            const int beeps = beepsDuring([&] { viewer.click(step.section(u' ', 0, 0)); });
            // The message numbers steps from 1, so a failure on the fifth step reads step 5.
            QVERIFY2(beeps == (step.endsWith(u"beep"_s) ? 1 : 0),
                qPrintable(u"step %1: "_s.arg(index + 1) + step));
        }
        QCOMPARE(viewer.book.currentFamily(), family);
        QCOMPARE(viewer.shownFamily(), family);
        QCOMPARE(viewer.book.selectedFamilyKey(), viewer.book.familyKey(family));
        QCOMPARE(viewer.book.currentRecipe(), recipe);
        QCOMPARE(viewer.shownRecipe(), recipe);
    }

    void anEmptyBookBeepsEverywhereAndStillPrintsTheCard()
    {
        // With no family at all, the selection key reads 0 and the family and recipe show empty.
        Viewer viewer(QList<SampleFamily>{});
        viewer.open();
        QCOMPARE(viewer.shownFamily(), QString());
        QCOMPARE(viewer.book.selectedFamilyKey(), 0.0);
        QCOMPARE(viewer.shownRecipe(), QString());
        // Each of the eight navigation buttons must beep exactly once.
        for (const QString &button : buttonNames.keys())
            QVERIFY2(beepsDuring([&] { viewer.click(button); }) == 1, qPrintable(button));

        // Created before the click so it is there to answer the modal preview. Printing an empty
        // book beeps nothing and still lays out the card.
        PreviewAnswer preview;
        QCOMPARE(beepsDuring([&] { viewer.click(u"BtnImprimer"_s); }), 0);
        QVERIFY(preview.answered());
        QVERIFY(preview.texts().contains(u"Fiche Recette"_s));
    }

    void theDropDownChoosesTheFamilyAndEscapeKeepsIt()
    {
        Viewer viewer;
        viewer.open();
        viewer.click(u"r>"_s);
        auto *box = viewer.control<dbwidgets::DBLookupComboBox>(u"DBLookupComboBox2"_s);
        box->setFocus();

        // Alt+Down opens the list, and row 2 in name order is Soupes. Escape then closes it,
        // keeping Desserts and the Éclair reached with r>.
        typeKey(box, Qt::Key_Down, QString(), Qt::AltModifier);
        QVERIFY(box->isListVisible());
        box->listView()->setCurrentIndex(box->listView()->model()->index(2, 0)); // Soupes
        typeKey(box->listView(), Qt::Key_Escape, QString());
        QVERIFY(!box->isListVisible());
        QCOMPARE(viewer.shownFamily(), u"Desserts"_s);
        QCOMPARE(viewer.shownRecipe(), u"Éclair"_s);

        typeKey(box, Qt::Key_Down, QString(), Qt::AltModifier);
        box->listView()->setCurrentIndex(box->listView()->model()->index(2, 0));
        // Return on the same row takes Soupes, and its recipes are read again from the first
        // title, Minestrone.
        typeKey(box->listView(), Qt::Key_Return, u"\r"_s);
        QCOMPARE(viewer.book.currentFamily(), u"Soupes"_s);
        QCOMPARE(viewer.shownRecipe(), u"Minestrone"_s);

        // Down without Alt steps to the next family, Tartes, with the list closed.
        typeKey(box, Qt::Key_Down, QString());
        QCOMPARE(viewer.shownFamily(), u"Tartes"_s);
        QCOMPARE(viewer.shownRecipe(), u"Tarte fine"_s);
    }

    void theRecipeIsShownWhereverItComesFrom()
    {
        Viewer viewer;
        const QByteArray rtf =
            R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 200 g de {\b farine}\par})"_ba;
        // Flan gets rich text ingredients, plain text preparation and a 640 by 480 JPEG. r>> then
        // reaches it as the last of Desserts' titles.
        store(viewer.book, u"Flan"_s,
            {{u"INGREDIENTS"_s, rtf}, {u"PREPARATION"_s, "Cuire 20 minutes."_ba},
                {u"IMAGE"_s, jpegOf(640, 480)}});
        viewer.open();
        viewer.click(u"r>>"_s);

        QCOMPARE(viewer.shownText(u"EditIngredients"_s), u"200 g de farine"_s);
        QCOMPARE(viewer.shownText(u"EditPreparation"_s), u"Cuire 20 minutes."_s);
        auto *picture = viewer.control<controls::TMyDBImage>(u"MyDBImage"_s);
        QCOMPARE(picture->picture().size(), QSize(640, 480));
        QVERIFY(picture->isReadOnly());
        // Formatted where the text says so, bold navy where it does not.
        auto *ingredients = viewer.control<controls::TMyRichEdit>(u"EditIngredients"_s);
        // Position 9 is the f of farine, since "200 g de " takes nine characters, so the
        // one-character selection lies in the bold group.
        ingredients->setSelection(9, 1);
        QVERIFY(ingredients->characterFormat().bold);
        // The widget's own font and text colour are 11 pixels and navy, red 0, green 0, blue 128.
        QCOMPARE(ingredients->font().pixelSize(), 11);
        QCOMPARE(ingredients->palette().color(QPalette::Text), QColor(0x00, 0x00, 0x80));

        // Clafoutis has no stored ingredients or picture, so going back to it must clear both and
        // not keep Flan's.
        viewer.click(u"r<<"_s);
        QCOMPARE(viewer.shownText(u"EditIngredients"_s), QString());
        QVERIFY(picture->picture().isEmpty());
    }

    // A bullet at no indent stands at the text's left edge, the text a tab stop after it; the
    // number another program wrote goes with its text.
    void bulletsAndNumbersAreSeen()
    {
        Viewer viewer;
        // The first paragraph carries an old-style bullet group. The second has the list text 1.
        // with a first-line indent of -360 and a left indent of 720 twips, which is half an inch
        // at 1440 twips to the inch.
        const QByteArray rtf = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24)"
                               R"({\pntext\'b7\tab}{\*\pn\pnlvlblt{\pntxtb\'b7}}farine\par)"
                               R"(\pard{\listtext 1.\tab}\ls1\fi-360\li720 beurre\par})"_ba;
        store(viewer.book, u"Tarte fine"_s, {{u"INGREDIENTS"_s, rtf}});
        viewer.open();
        viewer.click(u"r>>"_s);
        viewer.click(u">>"_s);
        QCOMPARE(viewer.shownRecipe(), u"Tarte fine"_s);
        auto *ingredients = viewer.control<controls::TMyRichEdit>(u"EditIngredients"_s);
        // The viewport is grabbed below, so the editor must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(ingredients));
        QCOMPARE(viewer.shownText(u"EditIngredients"_s), u"farine\n1.\tbeurre"_s);

        const QTextBlock first = ingredients->document()->begin();
        const QRect text = ingredients->cursorRect(QTextCursor(first));
        QCOMPARE(text.center().x(), 48); // the first default tab stop, half an inch
        const QImage shown = ingredients->viewport()->grab().toImage();
        bool bullet = false;
        // Scans the 40 columns left of the text, over the first line's height, for any point
        // darker than grey 160, as the bullet would give.
        for (int x = 0; x < 40 && !bullet; ++x)
            for (int y = text.top(); y <= text.bottom() && !bullet; ++y)
                bullet = qGray(shown.pixel(x, y)) < 160;
        QVERIFY2(bullet, "the bullet in sight, left of the text");
        const QTextBlock second = first.next();
        ingredients->document()->documentLayout()->blockBoundingRect(second);
        // The word starts at index 3 of the block's text, after "1." and its tab; its x of 48
        // matches the 720-twip left indent.
        const int number = int(second.text().indexOf(u"beurre"_s));
        QCOMPARE(second.layout()->lineAt(0).cursorToX(number), 48.0); // the hanging indent
    }

    // The damaged picture is reported once, when its recipe becomes current; the viewer goes on.
    void aDamagedIllustrationIsReportedAndTheViewerGoesOn()
    {
        Viewer viewer;
        // A short byte string stored as Éclair's picture, which the viewer cannot read as a
        // picture.
        const QByteArray withoutTables = "\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00"_ba;
        store(viewer.book, u"Éclair"_s, {{u"IMAGE"_s, withoutTables}});
        viewer.open();

        // Created after the window opens and before r>, which goes from Clafoutis to Éclair.
        MessageBoxWatcher boxes;
        viewer.click(u"r>"_s);
        // QTRY_COMPARE retries until one box is counted or its timeout passes.
        QTRY_COMPARE(boxes.texts().size(), 1);
        QCOMPARE(viewer.shownRecipe(), u"Éclair"_s);
        // Moving on to Flan must not raise a second box.
        viewer.click(u"r>"_s);
        QCOMPARE(viewer.shownRecipe(), u"Flan"_s);
        QCOMPARE(boxes.texts().size(), 1);
    }

    // The buttons take their letters before the page control: Alt+I prints and never picks the
    // tab "&Ingredients" or "&Illustration". A letter alone works while the panel or the tabs
    // have the focus, not in a text, which takes it.
    void lettersGoToTheButtons_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("alt");
        // focus names the widget given the focus before the key, and alt says whether Alt is held.
        QTest::addColumn<QString>("page"); // the page shown afterwards, or "preview"

        QTest::newRow("Alt+I prints") << "MyPanel1" << int(Qt::Key_I) << true << "preview";
        QTest::newRow("Alt+P preparation")
            << "MyPanel1" << int(Qt::Key_P) << true << "PgePreparation";
        QTest::newRow("Alt+L illustration")
            << "MyPanel1" << int(Qt::Key_L) << true << "PgeIllustration";
        QTest::newRow("l on the panel")
            << "MyPanel1" << int(Qt::Key_L) << false << "PgeIllustration";
        QTest::newRow("i on the tabs") << "PgeControl" << int(Qt::Key_I) << false << "preview";
        QTest::newRow("Alt+I in the text")
            << "EditIngredients" << int(Qt::Key_I) << true << "preview";
        // A plain letter typed in the text stays in the text, so the page does not change.
        QTest::newRow("l in the text")
            << "EditIngredients" << int(Qt::Key_L) << false << "PgeIngredients";
    }
    void lettersGoToTheButtons()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, alt);
        QFETCH(QString, page);

        Viewer viewer;
        viewer::TFrmFicheVisualisation &window = viewer.open();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Waits until the focus given at opening has settled on the panel before the test moves
        // it.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"MyPanel1"_s);
        QWidget *focused = window.findChild<QWidget *>(focus);
        // For PgeControl the focus goes on its tab bar, not on the tab widget itself.
        if (focus == u"PgeControl")
            focused = viewer.control<QTabWidget>(focus)->tabBar();
        focused->setFocus();

        PreviewAnswer preview;
        QTest::keyClick(
            QApplication::focusWidget(), Qt::Key(key), alt ? Qt::AltModifier : Qt::NoModifier);
        // A print leaves the page as it was, which is the ingredients page at opening.
        if (page == u"preview") {
            QVERIFY(preview.answered());
            QCOMPARE(viewer.shownPage(), u"PgeIngredients"_s);
        } else {
            QCOMPARE(viewer.shownPage(), page);
        }
        QVERIFY(window.isVisible());
        // No key may have left the recipes in editing.
        QCOMPARE(viewer.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
    }

    void nothingInTheViewerChangesARecipe()
    {
        Viewer viewer;
        // Clafoutis gets ingredients and a 32 by 32 JPEG, committed, and before holds every column
        // as stored.
        store(viewer.book, u"Clafoutis"_s,
            {{u"INGREDIENTS"_s, "Cerises"_ba}, {u"IMAGE"_s, jpegOf(32, 32)}});
        const QVariantList before = committedRecipe(viewer.book, u"Clafoutis"_s);
        // Returns the family dataset to its first row, Desserts, so the window opens on Clafoutis.
        viewer.book.dm.IBFAMILLE.first();
        viewer.open();
        // The clipboard holds text so that each paste below has something to insert.
        QGuiApplication::clipboard()->setText(u"collé"_s);

        auto *description = viewer.control<dbwidgets::DBEdit>(u"DBEdit2"_s);
        description->setFocus();
        // Typing, deleting, pasting, and the picture's cut and paste are all tried. None may
        // change the shown recipe, its text or its picture, or leave the dataset editing.
        typeText(description, u"xyz"_s);
        QTest::keyClick(description, Qt::Key_V, Qt::ControlModifier);
        auto *ingredients = viewer.control<controls::TMyRichEdit>(u"EditIngredients"_s);
        ingredients->setFocus();
        typeText(ingredients, u"abc"_s);
        QTest::keyClick(ingredients, Qt::Key_Delete);
        QTest::keyClick(ingredients, Qt::Key_V, Qt::ControlModifier);
        auto *picture = viewer.control<controls::TMyDBImage>(u"MyDBImage"_s);
        picture->CutToClipboard();
        picture->PasteFromClipboard();

        QCOMPARE(viewer.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
        QCOMPARE(viewer.shownRecipe(), u"Clafoutis"_s);
        QCOMPARE(viewer.shownText(u"EditIngredients"_s), u"Cerises"_s);
        QCOMPARE(picture->picture().size(), QSize(32, 32));
        viewer.click(u"BtnFermer"_s);
        // After the close, every committed column must equal what was stored before.
        QCOMPARE(committedRecipe(viewer.book, u"Clafoutis"_s), before);
    }

    // The viewer commits nothing: work posted before it was opened is still uncommitted after.
    void openingAndClosingCommitsNothing()
    {
        Viewer viewer;
        // Gratins is appended and posted inside the module's transaction but not committed.
        viewer.book.dm.IBFAMILLE.append();
        viewer.book.dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).setValue(u"Gratins"_s);
        viewer.book.dm.IBFAMILLE.post();
        viewer.open();
        viewer.click(u">>"_s);
        viewer.click(u"BtnFermer"_s);
        // The count runs on a connection of its own, so 0 means the viewer committed nothing, and
        // the module's transaction must still be active.
        QCOMPARE(
            viewer.book.database.countRows(u"select * from FAMILLE where FAMILLE = 'Gratins'"_s),
            0);
        QVERIFY(viewer.book.dm.IBTransaction.isActive());
    }

    void printingShowsTheRecipeAndKeepsThePlace()
    {
        Viewer viewer;
        viewer.open();
        // Two > reach Soupes, whose titles are Minestrone and then Velouté, so r> stands on
        // Velouté before printing from the preparation page.
        viewer.click(u">"_s);
        viewer.click(u">"_s);
        viewer.click(u"r>"_s);
        viewer.click(u"BtnPreparation"_s);

        PreviewAnswer preview;
        viewer.click(u"BtnImprimer"_s);
        QVERIFY(preview.answered());
        QCOMPARE(preview.caption(), u"Aperçu avant l'impression"_s);
        // The preview's text items carry both the recipe title and its family.
        QVERIFY(preview.texts().contains(u"Velouté"_s));
        QVERIFY(preview.texts().contains(u"Soupes"_s));
        QCOMPARE(viewer.shownFamily(), u"Soupes"_s);
        QCOMPARE(viewer.book.currentRecipe(), u"Velouté"_s);
        QCOMPARE(viewer.shownPage(), u"PgePreparation"_s);
        QCOMPARE(viewer.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
    }

    void pagesByTabAndByButton()
    {
        Viewer viewer;
        viewer.open();
        auto *pages = viewer.control<QTabWidget>(u"PgeControl"_s);
        viewer.click(u"BtnIllustration"_s);
        QCOMPARE(viewer.shownPage(), u"PgeIllustration"_s);
        viewer.click(u"BtnPreparation"_s);
        QCOMPARE(viewer.shownPage(), u"PgePreparation"_s);
        // A click on the first tab shows the ingredients, as the button does.
        QTest::mouseClick(
            pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
        QCOMPARE(viewer.shownPage(), u"PgeIngredients"_s);
        viewer.click(u"BtnIllustration"_s);
        viewer.click(u"BtnIngredients"_s);
        QCOMPARE(viewer.shownPage(), u"PgeIngredients"_s);
    }

    void closeEndsWithCancel()
    {
        Viewer viewer;
        viewer::TFrmFicheVisualisation &window = viewer.open();
        // The spy records finished, which carries the dialog's result code.
        QSignalSpy finished(&window, &QDialog::finished);
        viewer.click(u"BtnFermer"_s);
        QCOMPARE(finished.size(), 1);
        // Closing rejects the dialog, and does so once.
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestFicheVisualisation)

#include "tst_fichevisualisation.moc"
