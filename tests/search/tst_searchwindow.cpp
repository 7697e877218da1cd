#include "Application.h"
#include "GuiTestMain.h"
#include "Main.h"
#include "ModalAnswer.h"
#include "RecipeDatabase.h"
#include "SmallBook.h"
#include "UserInput.h"

#include "controls/MyLabel.h"
#include "data/DataModule.h"
#include "dbwidgets/DBEdit.h"
#include "dbwidgets/DBLookupComboBox.h"
#include "firebird/Transaction.h"
#include "manage/TableauRecettes.h"
#include "report/preview/PrinterChoice.h"
#include "search/BookRecipes.h"
#include "search/IndexLocation.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"
#include "search/window/BackgroundIndexing.h"
#include "search/window/IndexAfterCommits.h"
#include "search/window/SearchWindow.h"
#include "viewer/FicheVisualisation.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

/// The small book opened as the program opens it.
struct OpenSmallBook
{
    OpenSmallBook() { dm.openRecipeBook(book.path()); }

    QString currentFamily() const { return dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).asString(); }
    QString currentRecipe() const { return dm.IBRECETTES.fieldByName(u"DESCRIPTION"_s).asString(); }

    SmallBook book;
    data::TDM dm;
    report::PrinterChoice printerChoice;
};

QLineEdit *searchBox(QWidget &window)
{
    return window.findChild<QLineEdit *>(u"EditRecherche"_s);
}

QListWidget *resultList(QWidget &window)
{
    return window.findChild<QListWidget *>(u"ListeResultats"_s);
}

// The text a result shows, as its label has it, tags and all.
QString resultText(QWidget &window, int row)
{
    QListWidget *list = resultList(window);
    return qobject_cast<QLabel *>(list->itemWidget(list->item(row)))->text();
}

/// Runs the action in the next search window, which is closed afterwards should a failed check
/// have left it open.
DialogAnswer<search::SearchWindow> inSearchWindow(
    std::function<void(search::SearchWindow &)> action)
{
    return DialogAnswer<search::SearchWindow>([action](search::SearchWindow &dialog) {
        const auto closeLeftOpen = qScopeGuard([&dialog] {
            if (dialog.isVisible())
                dialog.reject();
        });
        action(dialog);
    });
}

/// Types the query where the focus is, as the cook does, and waits for the recipes it finds:
/// the index is made in the background when the window first opens.
void typeQuery(QWidget &window, const QString &query, int expectedResults)
{
    // The results are shown again as the index grows: the test acts once it is complete.
    auto *indexing = window.findChild<search::BackgroundIndexing *>();
    QVERIFY(indexing);
    QTRY_VERIFY(!indexing->isRunning());
    QCoreApplication::sendPostedEvents();
    QTRY_COMPARE(QApplication::focusWidget(), searchBox(window));
    typeText(QApplication::focusWidget(), query);
    QTRY_COMPARE(resultList(window)->count(), expectedResults);
}

/// The keys of the recipes a search of the book's index finds, the book read as committed.
QList<double> keysFound(const QString &bookPath, const QString &query)
{
    fb::Attachment attachment = fb::Attachment::open(bookPath, RecipeDatabase::owner());
    fb::Transaction transaction = fb::Transaction::start(attachment);
    search::BookRecipes book(attachment, transaction);
    search::RecipeSearch search(search::IndexLocation::forBook(bookPath));
    QList<double> keys;
    for (const search::FoundRecipe &found : search.find(query, {}, 20, book))
        keys.append(found.key);
    return keys;
}

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT

private slots:
    // The button's letter opens the search; Enter goes to the best recipe found.
    void enterStandsTheManagementWindowOnTheRecipe()
    {
        OpenSmallBook open;
        manage::TFrmTableauRecettes window(open.dm, open.printerChoice, nullptr);
        window.show();
        QCOMPARE(open.currentFamily(), u"Desserts"_s);

        auto search = inSearchWindow([](search::SearchWindow &dialog) {
            QCOMPARE(dialog.windowTitle(), u"Rechercher une recette"_s);
            typeQuery(dialog, u"poireaux"_s, 2);
            // The title's word first: the gratin, then the soup that lists leeks.
            QVERIFY(resultText(dialog, 0).contains(u"<b>Gratin de poireaux</b>"_s));
            QVERIFY(resultText(dialog, 0).contains(u"<i>Légumes</i>"_s));
            QVERIFY(resultText(dialog, 1).contains(u"2 <b>poireaux</b> 3 carottes"_s));
            QTest::keyClick(searchBox(dialog), Qt::Key_Return);
        });
        QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
        QVERIFY(search.answered());
        runDeferredDeletes();

        QCOMPARE(window.findChild<dbwidgets::DBLookupComboBox *>(u"DBLookupComboBox2"_s)->text(),
            u"Légumes"_s);
        QCOMPARE(open.currentFamily(), u"Légumes"_s);
        QCOMPARE(open.currentRecipe(), u"Gratin de poireaux"_s);
    }

    // Ctrl+F opens the search; a double click on a recipe shown goes to it, the arrows choose.
    void doubleClickStandsTheViewerOnTheRecipe()
    {
        OpenSmallBook open;
        viewer::TFrmFicheVisualisation window(open.dm, open.printerChoice, nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto search = inSearchWindow([](search::SearchWindow &dialog) {
            typeQuery(dialog, u"oeufs"_s, 2);
            QListWidget *list = resultList(dialog);
            QTest::keyClick(searchBox(dialog), Qt::Key_Down);
            QCOMPARE(list->currentRow(), 1);
            const QRect second = list->visualItemRect(list->item(1));
            QVERIFY(list->viewport()->rect().contains(second));
            // A double click is a click, then a second press that the system reports as double.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
        });
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(search.answered());
        runDeferredDeletes();

        // "Tarte au chocolat" names no egg: the quiche, whose ingredients start with them,
        // comes first.
        QCOMPARE(open.currentRecipe(), u"Tarte au chocolat"_s);
        QCOMPARE(
            window.findChild<dbwidgets::DBEdit *>(u"DBEdit2"_s)->text(), u"Tarte au chocolat"_s);
        QCOMPARE(window.findChild<dbwidgets::DBLookupComboBox *>(u"DBLookupComboBox2"_s)->text(),
            u"Desserts"_s);
    }

    // Escape, the close box or Fermer change nothing, whatever was found.
    void closingChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("Fermer") << u"fermer"_s;
    }

    void closingChangesNothing()
    {
        QFETCH(QString, how);
        OpenSmallBook open;
        manage::TFrmTableauRecettes window(open.dm, open.printerChoice, nullptr);
        window.show();
        auto search = inSearchWindow([&](search::SearchWindow &dialog) {
            typeQuery(dialog, u"lardons"_s, 2);
            if (how == u"escape")
                QTest::keyClick(searchBox(dialog), Qt::Key_Escape);
            else
                clickButton(&dialog, u"BtnFermer"_s);
            QVERIFY(!dialog.chosen());
        });
        clickButton(&window, u"BtnRechercher"_s);
        QVERIFY(search.answered());
        runDeferredDeletes();
        QCOMPARE(open.currentFamily(), u"Desserts"_s);
        QCOMPARE(open.currentRecipe(), u"Pommes au four"_s);
    }

    // The family filter keeps the recipes of one family; the extract marks the words found.
    void familyFilterAndExtract()
    {
        OpenSmallBook open;
        search::SearchWindow dialog(open.dm, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        typeQuery(dialog, u"crème"_s, 4);
        chooseWithTheMouse(dialog.findChild<QComboBox *>(u"CbxFamille"_s), u"Desserts"_s);
        QTRY_COMPARE(resultList(dialog)->count(), 1);
        QVERIFY(resultText(dialog, 0).contains(u"<b>Pommes au four</b>"_s));
        QVERIFY(resultText(dialog, 0).contains(u"<b>Crème</b> anglaise"_s));
        QTRY_COMPARE(dialog.findChild<controls::TMyLabel *>(u"LblEtat"_s)->caption(),
            u"1 recette trouvée"_s);
    }

    // A recipe moved in the management window is found in its new family before the move is
    // committed, though the indexing in the background reads the book as committed.
    void ownMoveIsFoundAtOnce()
    {
        OpenSmallBook open;
        manage::TFrmTableauRecettes window(open.dm, open.printerChoice, nullptr);
        window.show();
        {
            // The index is made the first time the search opens.
            auto search = inSearchWindow([](search::SearchWindow &dialog) {
                typeQuery(dialog, u"chocolat"_s, 1);
                QTest::keyClick(searchBox(dialog), Qt::Key_Escape);
            });
            clickButton(&window, u"BtnRechercher"_s);
            QVERIFY(search.answered());
            runDeferredDeletes();
        }
        clickButton(&window, u"BtnNextRecette"_s);
        QCOMPARE(open.currentRecipe(), u"Tarte au chocolat"_s);
        {
            DialogAnswer<QDialog> move([](QDialog &dialog) {
                auto *target = dialog.findChild<dbwidgets::DBLookupComboBox *>(
                    u"DBLookupComboBox2"_s);
                target->setFocus();
                typeText(target, u"t"_s);
                clickButton(&dialog, u"BtnDeplacer"_s);
            });
            clickButton(&window, u"MyButton2"_s);
            QVERIFY(move.answered());
            runDeferredDeletes();
        }
        auto search = inSearchWindow([](search::SearchWindow &dialog) {
            // The background pass, which reads the book as committed, has left it as moved.
            typeQuery(dialog, u"chocolat"_s, 1);
            chooseWithTheMouse(dialog.findChild<QComboBox *>(u"CbxFamille"_s), u"Tartes"_s);
            QTRY_COMPARE(resultList(dialog)->count(), 1);
            QVERIFY(resultText(dialog, 0).contains(u"<i>Tartes</i>"_s));
            QTest::keyClick(resultList(dialog), Qt::Key_Return);
        });
        clickButton(&window, u"BtnRechercher"_s);
        QVERIFY(search.answered());
        runDeferredDeletes();
        QCOMPARE(open.currentFamily(), u"Tartes"_s);
        QCOMPARE(open.currentRecipe(), u"Tarte au chocolat"_s);
    }

    // Closing the management window commits the main window's work; an index, once made,
    // follows in the background what the book then has, here a recipe another program added.
    // A book never searched is left without one.
    void theIndexFollowsACommit_data()
    {
        QTest::addColumn<bool>("searchedBefore");
        QTest::newRow("searched before") << true;
        QTest::newRow("never searched") << false;
    }

    void theIndexFollowsACommit()
    {
        QFETCH(bool, searchedBefore);
        SmallBook book;
        const QString indexFolder = search::IndexLocation::forBook(book.path());
        if (searchedBefore) {
            fb::Attachment attachment = fb::Attachment::open(book.path(), RecipeDatabase::owner());
            fb::Transaction transaction = fb::Transaction::start(attachment);
            search::BookRecipes recipes(attachment, transaction);
            search::IndexWriter index(indexFolder);
            search::IndexSync(recipes, index).bringInLine();
        }
        data::TDM dm;
        report::PrinterChoice printerChoice;
        app::TFrmMain window(dm, printerChoice, book.folder(), book.path());
        window.show();
        book.insert({7, u"Plats"_s, u"Hachis parmentier"_s, u"500 g de viande hachée"_s, {}, {}});

        DialogAnswer<manage::TFrmTableauRecettes> management(
            [](manage::TFrmTableauRecettes &managing) { clickButton(&managing, u"BtnFermer"_s); });
        QTest::mouseClick(window.findChild<QToolButton *>(u"SpeedButton2"_s), Qt::LeftButton);
        QVERIFY(management.answered());

        auto *following = window.findChild<search::IndexAfterCommits *>();
        QVERIFY(following);
        if (!searchedBefore) {
            QVERIFY(!following->isWorking());
            QVERIFY(!QFileInfo::exists(indexFolder));
            return;
        }
        QVERIFY(following->isWorking());
        QTRY_VERIFY(!following->isWorking());
        QCOMPARE(keysFound(book.path(), u"parmentier"_s), QList<double>{7});
        QCOMPARE(keysFound(book.path(), u"chocolat"_s), QList<double>{4});
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestSearchWindow)
#include "tst_searchwindow.moc"
