/*
 * Checks the delete-recipe dialog, manage::TFrmSuppRecette, both built directly on the data module
 * and opened by the management window's recipe Supprimer button. Data rows pick a family and step
 * through its recipes. They then confirm with MyButton1, cancel with MyButton2 or close the
 * window. The test checks the recipes left, the current one, the dataset state and the rows in
 * RECETTES, starting from four seeded recipes, three in Desserts and one in Soupes.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "WindowDriver.h"

#include "controls/MyLabel.h"
#include "dbwidgets/DBEdit.h"
#include "manage/SuppRecette.h"

using namespace Qt::StringLiterals;

namespace {

const QList<SampleFamily> families{
    {QStringLiteral("Desserts"),
        {QStringLiteral("Flan"), QStringLiteral("Clafoutis"), QStringLiteral("Éclair")}},
    {QStringLiteral("Soupes"), {QStringLiteral("Velouté")}},
};

// An empty button name closes the dialog through its close box instead of pressing a button.
DialogAnswer<manage::TFrmSuppRecette> pressInDialog(const QString &button)
{
    return DialogAnswer<manage::TFrmSuppRecette>([button](manage::TFrmSuppRecette &dialog) {
        if (button.isEmpty())
            dialog.close();
        else
            clickButton(&dialog, button);
    });
}

} // namespace

class TestSuppRecette : public QObject
{
    Q_OBJECT

private slots:
    void dialogShowsTheRecipeGreyed()
    {
        OpenRecipeBook book(families);
        // Moves from Clafoutis to Éclair, the second by title, which the disabled description box
        // must show.
        book.dm.IBRECETTES.next();
        manage::TFrmSuppRecette dialog(book.dm, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Supprimer une Recette "));
        QCOMPARE(dialog.size(), QSize(596, 128));
        QCOMPARE(dialog.findChild<controls::TMyLabel *>(QStringLiteral("MyLabel1"))->caption(),
            QStringLiteral("Supression de la Recette :"));
        auto *description = dialog.findChild<dbwidgets::DBEdit *>(QStringLiteral("DBEdit1"));
        QCOMPARE(description->text(), QStringLiteral("Éclair"));
        QVERIFY(!description->isEnabled());
        QCOMPARE(dialog.findChild<controls::TMyControl *>(QStringLiteral("MyButton1"))->geometry(),
            QRect(144, 80, 80, 24));
        QCOMPARE(dialog.findChild<controls::TMyControl *>(QStringLiteral("MyButton2"))->geometry(),
            QRect(275, 80, 80, 24));
    }

    void deletingStandsOnTheNextRecipe_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("steps"); // presses of the recipes' ">" before deleting
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("stored"); // recipes in the database afterwards

        // Desserts by title: Clafoutis, Éclair, Flan.
        QTest::newRow("first") << "Desserts" << 0 << "MyButton1"
                               << QStringList{u"Éclair"_s, u"Flan"_s} << "Éclair" << 3;
        // Flan is last, so after deleting it the list steps back to Éclair rather than off the
        // end.
        QTest::newRow("last goes back one")
            << "Desserts" << 2 << "MyButton1" << QStringList{u"Clafoutis"_s, u"Éclair"_s}
            << "Éclair" << 3;
        // Velouté is the only Soupes recipe; afterwards the list is empty and the current recipe
        // reads as an empty string.
        QTest::newRow("only one") << "Soupes" << 0 << "MyButton1" << QStringList() << "" << 3;
        // One step makes Éclair current; cancelling keeps all three titles and all four stored
        // rows.
        QTest::newRow("Annuler") << "Desserts" << 1 << "MyButton2"
                                 << QStringList{u"Clafoutis"_s, u"Éclair"_s, u"Flan"_s} << "Éclair"
                                 << 4;
        QTest::newRow("close box")
            << "Desserts" << 1 << "" << QStringList{u"Clafoutis"_s, u"Éclair"_s, u"Flan"_s}
            << "Éclair" << 4;
    }
    void deletingStandsOnTheNextRecipe()
    {
        QFETCH(QString, family);
        QFETCH(int, steps);
        QFETCH(QString, button);
        QFETCH(QStringList, left);
        QFETCH(QString, current);
        QFETCH(int, stored);

        ManagementWindow managed(families);
        // Desserts is first by name, so at most one > is needed to reach Soupes.
        if (family != managed.book.currentFamily())
            managed.click(QStringLiteral("BtnNextFamille"));
        for (int step = 0; step < steps; ++step)
            managed.click(QStringLiteral("BtnNextRecette"));
        auto answer = pressInDialog(button);
        managed.click(QStringLiteral("BtnSupprimerRecette"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QCOMPARE(managed.book.recipeTitles(), left);
        QCOMPARE(managed.book.currentRecipe(), current);
        // Browse state after a delete or a cancel shows the recipe dataset was not left in an
        // edit.
        QCOMPARE(managed.book.dm.IBRECETTES.state(), dataset::DatasetState::Browse);
        QCOMPARE(managed.shownFamily(), family);
        QCOMPARE(managed.book.committedRows(QStringLiteral("select * from RECETTES")), stored);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestSuppRecette)

#include "tst_supprecette.moc"
