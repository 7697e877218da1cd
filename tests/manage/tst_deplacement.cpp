/*
 * Tests the dialog that moves a recipe to another family, both on its own over a sample book and
 * opened from the management window by its MyButton2. moveTo builds a DialogAnswer that, once the
 * dialog appears, types a family's first letter into the target box and presses a button or closes
 * the dialog. Each test then clicks the window's button, checks that the answer ran, runs deferred
 * deletes and reads the book back.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "WindowDriver.h"

#include "controls/MyLabel.h"
#include "dbwidgets/DBEdit.h"
#include "manage/Deplacement.h"

#include <optional>

namespace {

// Entrées has no recipes; the tests expect Desserts and Soupes to carry family ids 1 and 3, and
// the Desserts recipes to be browsed as Clafoutis, Éclair, Flan.
const QList<SampleFamily> families{
    {QStringLiteral("Desserts"),
        {QStringLiteral("Flan"), QStringLiteral("Clafoutis"), QStringLiteral("Éclair")}},
    {QStringLiteral("Entrées"), {}},
    {QStringLiteral("Soupes"), {QStringLiteral("Velouté")}},
};

dbwidgets::DBLookupComboBox *targetBox(manage::TFrmDepacer &dialog)
{
    // The same object name as the management window's family box, but looked up inside the dialog
    // only.
    return dialog.findChild<dbwidgets::DBLookupComboBox *>(QStringLiteral("DBLookupComboBox2"));
}

/// Chooses the target family in the move dialog by typing its first letter, then presses the
/// button, or the close box.
DialogAnswer<manage::TFrmDepacer> moveTo(const QString &target, const QString &button)
{
    // Captures by value, since the callback runs later, when the dialog is shown. An empty target
    // keeps the recipe's own family, and an empty button uses the close box.
    return DialogAnswer<manage::TFrmDepacer>([target, button](manage::TFrmDepacer &dialog) {
        if (!target.isEmpty()) {
            targetBox(dialog)->setFocus();
            typeText(targetBox(dialog), target);
        }
        if (button.isEmpty())
            dialog.close();
        else
            clickButton(&dialog, button);
    });
}

} // namespace

class TestDeplacement : public QObject
{
    Q_OBJECT

private slots:
    void dialogOpensOnTheRecipesOwnFamily()
    {
        OpenRecipeBook book(families);
        // The last family is Soupes, so its only recipe, Velouté, is the one the dialog opens on.
        book.dm.IBFAMILLE.last();
        manage::TFrmDepacer dialog(book.dm, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Déplacement de la recette"));
        QCOMPARE(dialog.size(), QSize(583, 265));
        QCOMPARE(dialog.findChild<dbwidgets::DBEdit *>(QStringLiteral("DBEdit1"))->text(),
            QStringLiteral("Velouté"));
        QCOMPARE(dialog.findChild<controls::TMyLabel *>(QStringLiteral("MyLabel2"))->caption(),
            QStringLiteral("Dans la Famille de Recettes :"));
        QCOMPARE(targetBox(dialog)->text(), QStringLiteral("Soupes"));
        QCOMPARE(targetBox(dialog)->dropDownRows(), 7);
        // The chosen target is kept as the family id in dxMemData, 3 for Soupes here.
        QCOMPARE(book.dm.dxMemData.fieldByName(QStringLiteral("IDModifFamille")).asInteger(), 3);

        // Choosing a target moves neither the family dataset nor the recipes.
        targetBox(dialog)->setFocus();
        // Typing "d" selects Desserts and changes only the id in dxMemData.
        typeText(targetBox(dialog), QStringLiteral("d"));
        QCOMPARE(targetBox(dialog)->text(), QStringLiteral("Desserts"));
        QCOMPARE(book.dm.dxMemData.fieldByName(QStringLiteral("IDModifFamille")).asInteger(), 1);
        QCOMPARE(book.currentFamily(), QStringLiteral("Soupes"));
        QCOMPARE(book.currentRecipe(), QStringLiteral("Velouté"));
    }

    void movedRecipeLeavesTheList()
    {
        ManagementWindow managed(families);
        managed.click(QStringLiteral("BtnNextRecette")); // Éclair
        // "s" picks Soupes, so Éclair leaves Desserts and its list re-reads with Clafoutis
        // current.
        auto answer = moveTo(QStringLiteral("s"), QStringLiteral("BtnDeplacer"));
        managed.click(QStringLiteral("MyButton2"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QCOMPARE(managed.book.recipeTitles(),
            (QStringList{QStringLiteral("Clafoutis"), QStringLiteral("Flan")}));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Clafoutis"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));

        managed.click(QStringLiteral("BtnLastFamille"));
        // The last family now holds Éclair beside Velouté.
        QCOMPARE(managed.book.recipeTitles(),
            (QStringList{QStringLiteral("Éclair"), QStringLiteral("Velouté")}));
    }

    void recipeMovedToItsOwnFamilyStays()
    {
        ManagementWindow managed(families);
        managed.click(QStringLiteral("BtnLastRecette")); // Flan
        auto answer = moveTo(QString(), QStringLiteral("BtnDeplacer"));
        managed.click(QStringLiteral("MyButton2"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QCOMPARE(managed.book.recipeTitles().size(), 3);
        // Flan stays in Desserts, and after the re-read the first recipe, Clafoutis, is current.
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Clafoutis"));
    }

    void cancelledMoveChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Annuler") << "MyButton2";
        // An empty name means the close box rather than a button.
        QTest::newRow("close box") << "";
    }
    void cancelledMoveChangesNothing()
    {
        QFETCH(QString, button);
        ManagementWindow managed(families);
        managed.click(QStringLiteral("BtnNextRecette"));
        auto answer = moveTo(QStringLiteral("s"), button);
        managed.click(QStringLiteral("MyButton2"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Éclair"));
        QCOMPARE(managed.book.recipeTitles().size(), 3);
        // Checks what is committed in the database, not only what the dataset shows.
        QCOMPARE(managed.book.committedRows(
                     QStringLiteral("select * from RECETTES where IDFAMILLE = 1")),
            3);
    }

    // The dialog edits the current recipe without looking: on an empty list that starts a new,
    // empty one, which the required description stops. The dialog still ends with OK, and the
    // re-read drops the row.
    void moveWithoutARecipeWritesNothing_data()
    {
        QTest::addColumn<QList<SampleFamily>>("book");
        QTest::newRow("family without recipes")
            << QList<SampleFamily>{{QStringLiteral("Entrées"), {}}};
        QTest::newRow("no family") << QList<SampleFamily>();
    }
    void moveWithoutARecipeWritesNothing()
    {
        QFETCH(QList<SampleFamily>, book);
        ManagementWindow managed(book);
        // Armed inside the callback, just before the click, so that it answers the error box
        // raised during the move.
        std::optional<MessageBoxAnswer> error;
        bool accepted = false;
        DialogAnswer<manage::TFrmDepacer> answer([&](manage::TFrmDepacer &dialog) {
            QCOMPARE(dialog.findChild<dbwidgets::DBEdit *>(QStringLiteral("DBEdit1"))->text(),
                QString());
            connect(&dialog, &QDialog::accepted, [&accepted] { accepted = true; });
            error.emplace();
            clickButton(&dialog, QStringLiteral("BtnDeplacer"));
        });
        managed.click(QStringLiteral("MyButton2"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QVERIFY(error->answered());
        // The message comes from the required description field that rejects the empty new recipe.
        QCOMPARE(error->text(), QStringLiteral("Field 'Description' must have a value"));
        QVERIFY(accepted);
        QVERIFY(managed.book.dm.IBRECETTES.isEmpty());
        // Back in Browse with no row: the cancelled insert left nothing behind.
        QCOMPARE(managed.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
        QCOMPARE(managed.book.committedRows(QStringLiteral("select * from RECETTES")), 0);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestDeplacement)

#include "tst_deplacement.moc"
