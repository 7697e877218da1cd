/*
 * Checks the delete-family dialog, manage::TFrmSuppFamille, both built directly and opened by the
 * management window's Supprimer button (BtnSupprimerTheme). After a delete the window must stand
 * on the next family by name, or on the one before it when the last family is removed. The
 * database must also lose that family's recipes, while cancelling keeps everything. The sample
 * book holds three families and four recipes, with one family that has none.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "WindowDriver.h"

#include "controls/MyLabel.h"
#include "dbwidgets/DBEdit.h"
#include "manage/SuppFamille.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// In name order Desserts, Entrées, Soupes; Entrées has no recipes, so deleting it leaves all four
// recipes stored.
const QList<SampleFamily> families{
    {QStringLiteral("Desserts"), {QStringLiteral("Flan"), QStringLiteral("Clafoutis")}},
    {QStringLiteral("Entrées"), {}},
    {QStringLiteral("Soupes"), {QStringLiteral("Velouté"), QStringLiteral("Minestrone")}},
};

// MyButton1 confirms the delete and MyButton2 cancels it, as the data rows below use them.
DialogAnswer<manage::TFrmSuppFamille> pressInDialog(const QString &button)
{
    return DialogAnswer<manage::TFrmSuppFamille>(
        [button](manage::TFrmSuppFamille &dialog) { clickButton(&dialog, button); });
}

} // namespace

class TestSuppFamille : public QObject
{
    Q_OBJECT

private slots:
    void dialogReadsAsOneSentenceAboutTheCurrentFamily()
    {
        OpenRecipeBook book(families);
        // Moves from Desserts to Entrées, so the read-only name box must show the row that is
        // current when the dialog is built.
        book.dm.IBFAMILLE.next();
        manage::TFrmSuppFamille dialog(book.dm, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Supprimer une famille"));
        QCOMPARE(dialog.size(), QSize(390, 167));
        QCOMPARE(dialog.findChild<controls::TMyLabel *>(QStringLiteral("MyLabel1"))->caption(),
            QStringLiteral("La supression de la famille :"));
        auto *name = dialog.findChild<dbwidgets::DBEdit *>(QStringLiteral("DBEdit1"));
        QCOMPARE(name->text(), QStringLiteral("Entrées"));
        QVERIFY(!name->isEnabled());
        QVERIFY(name->isReadOnly());
        auto *warning = dialog.findChild<QLabel *>(QStringLiteral("Label1"));
        QCOMPARE(warning->text(),
            QStringLiteral("détruira tous les recettes référencées par cette famille."));
        QVERIFY(warning->wordWrap());
        QCOMPARE(warning->geometry(), QRect(16, 72, 353, 41));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QWidget *focused = QApplication::focusWidget();
        // Accepts no focus, the dialog itself or its panel MyPanel1; the disabled name box must
        // not take it.
        QVERIFY(!focused || focused == &dialog || focused->objectName() == u"MyPanel1");
        // No button is a cancel button: Escape leaves the dialog open.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    void deletingStandsOnTheNextFamily_data()
    {
        QTest::addColumn<int>("steps"); // presses of ">" before deleting
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("recipes");

        // Deleting Desserts, the first, takes its two recipes; Entrées follows it and has none, so
        // the list is empty.
        QTest::newRow("first, with recipes") << 0 << "Entrées" << QStringList();
        QTest::newRow("middle, no recipes")
            << 1 << "Soupes" << QStringList{u"Minestrone"_s, u"Velouté"_s};
        // Soupes is last, so the window falls back to the family before it, Entrées.
        QTest::newRow("last by name") << 2 << "Entrées" << QStringList();
    }
    void deletingStandsOnTheNextFamily()
    {
        QFETCH(int, steps);
        QFETCH(QString, shown);
        QFETCH(QStringList, recipes);

        ManagementWindow managed(families);
        for (int step = 0; step < steps; ++step)
            managed.click(QStringLiteral("BtnNextFamille"));
        // Read before the delete, so the check below holds whichever row was removed.
        const QString deleted = managed.book.currentFamily();
        auto answer = pressInDialog(QStringLiteral("MyButton1"));
        managed.click(QStringLiteral("BtnSupprimerTheme"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QVERIFY(!managed.book.familyNames().contains(deleted));
        QCOMPARE(managed.book.currentFamily(), shown);
        QCOMPARE(managed.shownFamily(), shown);
        QCOMPARE(managed.book.recipeTitles(), recipes);
        // The database takes the family's recipes with it.
        QCOMPARE(managed.book.committedRows(QStringLiteral("select * from RECETTES")),
            steps == 1 ? 4 : 2);
    }

    void deletingTheOnlyFamilyEmptiesEverything()
    {
        // A book of one family with one recipe; deleting it must leave both datasets empty.
        ManagementWindow managed({{QStringLiteral("Desserts"), {QStringLiteral("Flan")}}});
        auto answer = pressInDialog(QStringLiteral("MyButton1"));
        managed.click(QStringLiteral("BtnSupprimerTheme"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QVERIFY(managed.book.dm.IBFAMILLE.isEmpty());
        QVERIFY(managed.book.dm.IBRECETTES.isEmpty());
        // With no family left, the selected key falls back to 0 and the drop-down shows no text.
        QCOMPARE(managed.book.selectedFamilyKey(), 0.0);
        QCOMPARE(managed.shownFamily(), QString());
    }

    void cancelKeepsEverything_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Annuler") << "MyButton2";
        QTest::newRow("close box") << "";
    }
    void cancelKeepsEverything()
    {
        QFETCH(QString, button);
        ManagementWindow managed(families);
        DialogAnswer<manage::TFrmSuppFamille> answer([button](manage::TFrmSuppFamille &dialog) {
            if (button.isEmpty())
                dialog.close();
            else
                clickButton(&dialog, button);
        });
        managed.click(QStringLiteral("BtnSupprimerTheme"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        // All three families, Desserts still shown and four stored recipes show that nothing was
        // deleted.
        QCOMPARE(managed.book.familyNames().size(), 3);
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));
        QCOMPARE(managed.book.committedRows(QStringLiteral("select * from RECETTES")), 4);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestSuppFamille)

#include "tst_suppfamille.moc"
