/*
 * Tests the dialog that asks what to import and where the recipes go, built with a list of
 * families, each a name and a key, and the paths to start from. It checks that repeated paths are
 * dropped and that the sources are listed with native separators. Categories is the default
 * choice, and the family drop-down is enabled only for the single-family choice. target() reports
 * the choice, and files and folders are added through file dialogs. OK with no path is refused,
 * and each way of ending the dialog gives its result code.
 */
#include "Application.h"
#include "ExchangeDialogAnswers.h"
#include "GuiTestMain.h"
#include "ImportWindow.h"
#include "ModalAnswer.h"
#include "UserInput.h"

#include "controls/MyControl.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keys 3, 7 and 9. Choosing Soupes must give the key 9, compared as 9.0.
const QList<app::BookFamily> families{{u"Desserts"_s, 3}, {u"Entrées"_s, 7}, {u"Soupes"_s, 9}};

void writeFile(const QString &fileName)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Gives each file a Meal-Master header line, so none is empty.
    file.write("MMMMM----- Recipe via Meal-Master\n");
}

QStringList listedSources(const app::TFrmImportation &window)
{
    const auto *list = window.findChild<QListWidget *>(u"ListeSources"_s);
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown.append(list->item(row)->text());
    return shown;
}

QRadioButton *radio(const app::TFrmImportation &window, const QString &name)
{
    return window.findChild<QRadioButton *>(name);
}

QComboBox *familyBox(const app::TFrmImportation &window)
{
    return window.findChild<QComboBox *>(u"ComboFamille"_s);
}

void showActive(QWidget &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// The window that asks what to import and where the recipes go.
class TestImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheFilesNamedAndTheFamiliesOfTheCategories()
    {
        QTemporaryDir folder;
        const QString menus = folder.filePath(u"menus.mmf"_s);
        // The same file twice, once by a path that goes round: it is read once.
        app::TFrmImportation window(
            nullptr, families, {menus, folder.filePath(u"sub/../menus.mmf"_s), folder.path()});

        QCOMPARE(window.windowTitle(), u"Importation de recettes"_s);
        // The round path is dropped and the first spelling kept. The folder stays after it, in the
        // order given.
        QCOMPARE(window.paths(), (QStringList{menus, folder.path()}));
        QCOMPARE(listedSources(window),
            (QStringList{
                QDir::toNativeSeparators(menus), QDir::toNativeSeparators(folder.path())}));
        QVERIFY(radio(window, u"RadioCategories"_s)->isChecked());
        QCOMPARE(radio(window, u"RadioCategories"_s)->text(),
            u"Familles d'après les &catégories des recettes"_s);
        QCOMPARE(radio(window, u"RadioFamille"_s)->text(), u"&Toutes dans la famille :"_s);
        // The drop-down stays disabled while the categories choice is checked.
        QVERIFY(!familyBox(window)->isEnabled());
        QCOMPARE(window.target().kind, exchange::ImportTarget::Kind::FamiliesFromCategories);
    }

    void everyRecipeGoesIntoTheFamilyChosenInTheDropDown()
    {
        app::TFrmImportation window(nullptr, families, {u"/tmp/menus.mmf"_s});
        showActive(window);
        QComboBox *box = familyBox(window);
        // One entry for each of the three families passed in.
        QCOMPARE(box->count(), 3);

        QTest::mouseClick(radio(window, u"RadioFamille"_s), Qt::LeftButton);
        QVERIFY(box->isEnabled());
        chooseFamily(window, u"Soupes"_s);
        clickButton(&window, u"BtnOk"_s);

        QCOMPARE(window.result(), int(QDialog::Accepted));
        const exchange::ImportTarget target = window.target();
        QCOMPARE(target.kind, exchange::ImportTarget::Kind::OneFamily);
        // The target carries both the key and the name of the family chosen.
        QCOMPARE(target.familyKey, 9.0);
        QCOMPARE(target.familyName, u"Soupes"_s);
    }

    void theCategoriesCanBeChosenAgainWithTheKeyboard()
    {
        app::TFrmImportation window(nullptr, families, {u"/tmp/menus.mmf"_s});
        showActive(window);
        // Alt+T and Alt+C are the mnemonics of "&Toutes" and "&catégories", the radio texts
        // checked in the first test.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        QTRY_VERIFY(familyBox(window)->isEnabled());
        QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(radio(window, u"RadioCategories"_s)->isChecked());
        QVERIFY(!familyBox(window)->isEnabled());
        QCOMPARE(window.target().kind, exchange::ImportTarget::Kind::FamiliesFromCategories);
    }

    void aBookWithoutFamiliesOffersOnlyTheCategories()
    {
        app::TFrmImportation window(nullptr, {}, {u"/tmp/menus.mmf"_s});
        showActive(window);
        // With no family the single-family choice is disabled, so the click does not change it and
        // the target stays on categories.
        QVERIFY(!radio(window, u"RadioFamille"_s)->isEnabled());
        QTest::mouseClick(radio(window, u"RadioFamille"_s), Qt::LeftButton);
        QCOMPARE(window.target().kind, exchange::ImportTarget::Kind::FamiliesFromCategories);
    }

    void filesAndAFolderAreAddedThroughTheirDialogs()
    {
        QTemporaryDir folder;
        for (const QString &name : {u"Menus.MMF"_s, u"page.Html"_s, u"photo.jpg"_s})
            writeFile(folder.filePath(name));
        QVERIFY(QDir(folder.path()).mkdir(u"Paprika"_s));
        const QString first = u"/tmp/premier.json"_s;
        app::TFrmImportation window(nullptr, families, {first});
        showActive(window);

        // The recipe files show whatever the letter case of their names; a picture does not.
        QStringList shown;
        // This first dialog is only looked at, then rejected, which must leave the paths as they
        // were.
        DialogAnswer<QFileDialog> look([&](QFileDialog &dialog) {
            dialog.setDirectory(folder.path());
            auto *model = dialog.findChild<QFileSystemModel *>();
            const QModelIndex root = model->index(folder.path());
            // QFileSystemModel fills in the background, so the count is awaited. The three rows
            // are the two recipe files and the Paprika folder; photo.jpg is filtered out.
            QTRY_COMPARE(model->rowCount(root), 3);
            for (int row = 0; row < model->rowCount(root); ++row)
                shown.append(model->fileName(model->index(row, 0, root)));
            dialog.reject();
        });
        clickButton(&window, u"BtnFichiers"_s);
        QVERIFY(look.answered());
        shown.sort();
        QCOMPARE(shown, (QStringList{u"Menus.MMF"_s, u"Paprika"_s, u"page.Html"_s}));
        QCOMPARE(window.paths(), QStringList{first});

        // Several files are typed as quoted names in one field, and they are added in that order.
        TypedFileDialogAnswer files(folder.path(), u"\"Menus.MMF\" \"page.Html\""_s);
        clickButton(&window, u"BtnFichiers"_s);
        QVERIFY(files.answered());
        TypedFileDialogAnswer subfolder(folder.path(), folder.filePath(u"Paprika"_s));
        clickButton(&window, u"BtnDossier"_s);
        QVERIFY(subfolder.answered());

        // New paths are added after the first one, in the order they were chosen, and the list
        // shows one row per path.
        const QStringList expected{first, folder.filePath(u"Menus.MMF"_s),
            folder.filePath(u"page.Html"_s), folder.filePath(u"Paprika"_s)};
        QCOMPARE(window.paths(), expected);
        QCOMPARE(listedSources(window).size(), expected.size());
    }

    void okWithNothingToReadIsRefused()
    {
        app::TFrmImportation window(nullptr, families, {});
        showActive(window);
        MessageBoxAnswer error;
        clickButton(&window, u"BtnOk"_s);
        QVERIFY(error.answered());
        QCOMPARE(error.text(),
            u"Aucun fichier à importer : ajoutez des fichiers ou un dossier de recettes."_s);
        // The dialog stays open after the message.
        QVERIFY(window.isVisible());
    }

    void theWindowEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::newRow("Ok") << u"BtnOk"_s << int(QDialog::Accepted);
        QTest::newRow("Annuler") << u"BtnAnnuler"_s << int(QDialog::Rejected);
        QTest::newRow("Alt+O") << u"Alt+O"_s << int(QDialog::Accepted);
        QTest::newRow("Alt+A") << u"Alt+A"_s << int(QDialog::Rejected);
        // An empty way stands for the window's close box.
        QTest::newRow("close box") << QString() << int(QDialog::Rejected);
    }

    void theWindowEnds()
    {
        QFETCH(QString, way);
        QFETCH(int, result);
        app::TFrmImportation window(nullptr, families, {u"/tmp/menus.mmf"_s});
        showActive(window);
        if (way.isEmpty())
            pressCloseBox(&window);
        else if (way.startsWith(u"Alt+"))
            QTest::keyClick(&window, way.back().toLatin1(), Qt::AltModifier);
        else
            clickButton(&window, way);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.result(), result);
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestImportWindow)

#include "tst_importwindow.moc"
