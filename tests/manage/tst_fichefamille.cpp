/*
 * Checks the family card, manage::TFrmFicheFamille, both built directly on the data module and
 * opened modally by the management window's "+" (MyParcours11) and Modifier (BtnModiiferTheme)
 * buttons. Each test sets up a DialogAnswer before the click that opens the card. The answer types
 * into the name box and then presses a button or the close box. The test then checks the family
 * dataset, the drop-down and the rows committed to the database. The sample book holds Desserts
 * and Soupes, so a new Entrées sorts between them.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "WindowDriver.h"

#include "dbwidgets/DBEdit.h"
#include "manage/FicheFamille.h"

#include <optional>

namespace {

// Two families in name order. Soupes has the single recipe Velouté, which the cancel test expects
// to find current again.
const QList<SampleFamily> families{
    {QStringLiteral("Desserts"), {QStringLiteral("Flan"), QStringLiteral("Clafoutis")}},
    {QStringLiteral("Soupes"), {QStringLiteral("Velouté")}},
};

// Looks the name field up by its object name; findChild returns null when no child carries that
// name.
dbwidgets::DBEdit *nameBox(manage::TFrmFicheFamille &card)
{
    return card.findChild<dbwidgets::DBEdit *>(QStringLiteral("DBEdit1"));
}

/// Types the name into the card, then presses the given button, or the close box.
DialogAnswer<manage::TFrmFicheFamille> fillCard(const QString &name, const QString &button)
{
    // The lambda copies name and button, so the answer still holds them when it runs after this
    // function has returned.
    return DialogAnswer<manage::TFrmFicheFamille>([name, button](manage::TFrmFicheFamille &card) {
        typeText(nameBox(card), name);
        // An empty button name stands for the window's close box, which the cancel tests use
        // alongside Annuler.
        if (button.isEmpty())
            card.close();
        else
            clickButton(&card, button);
    });
}

} // namespace

class TestFicheFamille : public QObject
{
    Q_OBJECT

private slots:
    // Builds the card without the management window, to check its fixed layout and the value it
    // reads from the current family row.
    void cardIsAFixedDialogWithItsControls()
    {
        OpenRecipeBook book(families);
        // The card is built on a family row already in edit mode; that row is the first by name,
        // Desserts, which the name box must show.
        book.dm.IBFAMILLE.edit();
        manage::TFrmFicheFamille card(book.dm, nullptr);
        QCOMPARE(card.windowTitle(), QStringLiteral("Fiche Famille"));
        QCOMPARE(card.size(), QSize(632, 150));
        // Equal minimum and maximum sizes leave the card with no room to be resized.
        QCOMPARE(card.minimumSize(), card.maximumSize());
        QCOMPARE(nameBox(card)->geometry(), QRect(72, 50, 441, 21));
        QCOMPARE(nameBox(card)->text(), QStringLiteral("Desserts"));
        // This limit is what nameTakesAHundredCharacters relies on to drop a 101st character.
        QCOMPARE(nameBox(card)->maxLength(), 100);
        QCOMPARE(card.findChild<controls::TMyControl *>(QStringLiteral("BtnOk"))->caption(),
            QStringLiteral("&Ok"));
        QCOMPARE(card.findChild<controls::TMyControl *>(QStringLiteral("BtnAnnuler"))->caption(),
            QStringLiteral("&Annuler"));
        card.show();
        // Focus arrives after the show, so QTRY_COMPARE polls until it lands on the name box.
        QTRY_COMPARE(QApplication::focusWidget(), nameBox(card));
    }

    void newFamilyConfirmedIsNamedAtOnceWithNoRecipes()
    {
        ManagementWindow managed(families);
        // Stepping to Soupes first shows that the confirmed family becomes current wherever the
        // dataset stood before.
        managed.click(QStringLiteral("BtnNextFamille"));
        auto answer = fillCard(QStringLiteral("Entrées"), QStringLiteral("BtnOk"));
        managed.click(QStringLiteral("MyParcours11"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QCOMPARE(managed.book.familyNames(),
            (QStringList{
                QStringLiteral("Desserts"), QStringLiteral("Entrées"), QStringLiteral("Soupes")}));
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Entrées"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Entrées"));
        QCOMPARE(managed.book.selectedFamilyKey(), 3.0); // drawn from the generator
        // A new family has no recipes, so the recipe dataset opened for it is empty.
        QVERIFY(managed.book.dm.IBRECETTES.isEmpty());
        // Browse state means the insert was posted, not left pending in the card.
        QCOMPARE(managed.book.dm.IBFAMILLE.state(), dataset::DatasetState::Browse);
        // Counting committed rows rather than dataset rows shows the insert reached the database,
        // with exactly one row under the new name.
        QCOMPARE(managed.book.committedRows(
                     QStringLiteral("select * from FAMILLE where FAMILLE = 'Entrées'")),
            1);
    }

    void newFamilyCancelledLeavesNoRow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Annuler") << "BtnAnnuler";
        QTest::newRow("close box") << "";
    }
    // Stands on Soupes before "+", then checks that cancelling comes back to Soupes and its recipe
    // Velouté.
    void newFamilyCancelledLeavesNoRow()
    {
        QFETCH(QString, button);
        ManagementWindow managed(families);
        managed.click(QStringLiteral("BtnNextFamille"));
        auto answer = fillCard(QStringLiteral("Entrées"), button);
        managed.click(QStringLiteral("MyParcours11"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QCOMPARE(managed.book.dm.IBFAMILLE.state(), dataset::DatasetState::Browse);
        QCOMPARE(managed.book.familyNames(),
            (QStringList{QStringLiteral("Desserts"), QStringLiteral("Soupes")}));
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Soupes"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Soupes"));
        QCOMPARE(managed.book.currentRecipe(), QStringLiteral("Velouté"));
        // Only the two sample rows remain in FAMILLE, so the cancelled insert left nothing behind.
        QCOMPARE(managed.book.committedRows(QStringLiteral("select * from FAMILLE")), 2);
    }

    // The card opens with an empty name and Ok is pressed at once; the error box must be answered
    // and the card must stay open for a second, valid name.
    void emptyNameIsRefusedAndTheCardStaysOpen()
    {
        ManagementWindow managed(families);
        // Held in an optional, so the message-box answer is set up only inside the card's
        // callback, just before the Ok press that should raise it.
        std::optional<MessageBoxAnswer> error;
        bool openAfterError = false;
        DialogAnswer<manage::TFrmFicheFamille> answer([&](manage::TFrmFicheFamille &card) {
            error.emplace();
            clickButton(&card, QStringLiteral("BtnOk"));
            // Read straight after the refused Ok; false here would mean the card closed on the
            // error.
            openAfterError = card.isVisible();
            typeText(nameBox(card), QStringLiteral("Entrées"));
            clickButton(&card, QStringLiteral("BtnOk"));
        });
        managed.click(QStringLiteral("MyParcours11"));
        QVERIFY(answer.answered());
        QVERIFY(error->answered());
        QCOMPARE(error->text(), QStringLiteral("Field 'FAMILLE' must have a value"));
        QVERIFY(openAfterError);
        runDeferredDeletes();
        // The family shown afterwards carries the name typed after the error, so only the second
        // Ok was accepted.
        QCOMPARE(managed.shownFamily(), QStringLiteral("Entrées"));
    }

    // Renames Desserts to Tartes, which moves it from first to last by name; the dataset must
    // follow the row to its new place.
    void renamedFamilyTakesItsPlaceByName()
    {
        ManagementWindow managed(families);
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Desserts"));
        DialogAnswer<manage::TFrmFicheFamille> answer([](manage::TFrmFicheFamille &card) {
            // Selecting all first makes the typed text replace the old name rather than add to it.
            nameBox(card)->selectAll();
            typeText(nameBox(card), QStringLiteral("Tartes"));
            clickButton(&card, QStringLiteral("BtnOk"));
        });
        managed.click(QStringLiteral("BtnModiiferTheme"));
        QVERIFY(answer.answered());
        runDeferredDeletes();

        QCOMPARE(managed.book.familyNames(),
            (QStringList{QStringLiteral("Soupes"), QStringLiteral("Tartes")}));
        QCOMPARE(managed.book.currentFamily(), QStringLiteral("Tartes"));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Tartes"));
        // The recipes stay with the renamed family and keep their title order.
        QCOMPARE(managed.book.recipeTitles(),
            (QStringList{QStringLiteral("Clafoutis"), QStringLiteral("Flan")}));
        // The family dataset stands on the last row now, and the buttons know it.
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnNextFamille")); }), 0);
        // The first > past the last row does not beep, and the second does;
        // oneFamilyBeepsAtBothEnds shows the same pattern on a single row.
        QCOMPARE(beepsDuring([&] { managed.click(QStringLiteral("BtnNextFamille")); }), 1);
    }

    void renameCancelledKeepsTheOldName()
    {
        ManagementWindow managed(families);
        DialogAnswer<manage::TFrmFicheFamille> answer([](manage::TFrmFicheFamille &card) {
            nameBox(card)->selectAll();
            typeText(nameBox(card), QStringLiteral("Tartes"));
            clickButton(&card, QStringLiteral("BtnAnnuler"));
        });
        managed.click(QStringLiteral("BtnModiiferTheme"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QCOMPARE(managed.book.familyNames(),
            (QStringList{QStringLiteral("Desserts"), QStringLiteral("Soupes")}));
        QCOMPARE(managed.shownFamily(), QStringLiteral("Desserts"));
        // Desserts still shown and the Browse state mean the edit was cancelled, not posted.
        QCOMPARE(managed.book.dm.IBFAMILLE.state(), dataset::DatasetState::Browse);
    }

    void nameTakesAHundredCharacters()
    {
        ManagementWindow managed(families);
        const QString longest(100, u'x');
        // The box keeps 100 characters, so the trailing y is dropped and the shown family is
        // exactly the 100 x's.
        auto answer = fillCard(longest + u'y', QStringLiteral("BtnOk"));
        managed.click(QStringLiteral("MyParcours11"));
        QVERIFY(answer.answered());
        runDeferredDeletes();
        QCOMPARE(managed.shownFamily(), longest);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestFicheFamille)

#include "tst_fichefamille.moc"
