/*
 * Drives the illustration page of a recipe through its buttons and menu items, with a memory
 * dataset behind it, and checks what ends up in the record's IMAGE blob, in files and on the
 * clipboard. Page builds the dataset, its data source and the shown page in that order. Each test
 * clicks a control found by object name, answers the file or message dialog it opens with a helper
 * set up before the click, and then compares bytes and picture sizes.
 */
#include "editor/IllustrationPage.h"

#include "FileDialogAnswers.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"

#include "controls/MyDBImage.h"
#include "dataset/MemoryDataset.h"
#include "guard/GuardedApplication.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

/// The illustration page alone, shown, on a recipe kept in memory and being edited, as the
/// recipe card keeps it.
struct Page
{
    // The field is declared before the dataset opens, and the record is appended before any
    // picture is stored, so setValue writes into the new record; an empty array sets no value at
    // all.
    explicit Page(const QByteArray &picture = {})
    {
        recipes.addField(u"IMAGE"_s, dataset::FieldKind::Blob);
        source.setDataset(&recipes);
        recipes.open();
        recipes.append();
        if (!picture.isEmpty())
            image().setValue(picture);
        page.resize(721, 336);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    dataset::Field &image() { return recipes.fieldByName(u"IMAGE"_s); }
    // Controls are looked up by object name, and a missing one stops the whole run with qFatal
    // instead of handing a null pointer to a click.
    QAction *item(const QString &name) const
    {
        auto *found = page.findChild<QAction *>(name);
        if (!found)
            qFatal("no menu item %s", qPrintable(name));
        return found;
    }
    QToolButton *button(const QString &name) const
    {
        auto *found = page.findChild<QToolButton *>(name);
        if (!found)
            qFatal("no button %s", qPrintable(name));
        return found;
    }

    // Declared before page, which is built from &source, so both exist when the page is
    // constructed and are destroyed after it.
    dataset::MemoryDataset recipes;
    dataset::DataSource source;
    editor::IllustrationPage page{&source};
};

} // namespace

class TestIllustrationPage : public QObject
{
    Q_OBJECT

private slots:
    void anIllustrationOpenedAndSavedIsTheSameFile()
    {
        QTemporaryDir folder;
        const QByteArray jpeg = jpegOf(QSize(40, 30));
        writeFile(folder.filePath(u"photo.JPG"_s), jpeg);
        Page page;
        {
            FileDialogAnswer answer(folder.filePath(u"photo.JPG"_s));
            QTest::mouseClick(page.button(u"ToolButton4"_s), Qt::LeftButton);
            QVERIFY(answer.answered());
        }
        QCOMPARE(page.image().asBytes(), jpeg);
        {
            FileDialogAnswer answer(folder.filePath(u"copie"_s));
            page.item(u"MenuItem4"_s)->trigger();
            QVERIFY(answer.answered());
        }
        // The default extension is added to a name typed without one.
        QCOMPARE(fileContent(folder.filePath(u"copie.jpg"_s)), jpeg);
        // The page's picture control shows the loaded picture at its 40 × 30 size too.
        QCOMPARE(page.page.picture()->picture().size(), QSize(40, 30));
    }

    void thePictureDialogsShowTheirFilesInAnyLetterCase()
    {
        QTemporaryDir folder;
        for (const QString &name : {u"a.jpg"_s, u"B.JPEG"_s, u"c.Bmp"_s, u"d.png"_s})
            writeFile(folder.filePath(name), "x");
        Page page;
        // Only the two JPEG files are listed, whatever the case of their extension, with the JPEG
        // filter first; c.Bmp and d.png stay hidden even though a BMP filter is offered.
        DialogView view(folder.path(), 2);
        page.item(u"FileOpenIllustration"_s)->trigger();
        QVERIFY(view.answered());
        QCOMPARE(view.shown, (QStringList{u"B.JPEG"_s, u"a.jpg"_s}));
        QCOMPARE(view.filters,
            (QStringList{u"Fichier JPEG (*.JPG *.JPEG)"_s, u"Fichiers BMP (*.BMP)"_s}));
        QCOMPARE(view.suffix, u"jpg"_s);
    }

    // The question is asked before anything is known of the picture; with none, nothing is
    // written whatever the answer.
    void savingWithoutAPictureLeavesTheFileAsItWas()
    {
        QTemporaryDir folder;
        const QString existing = folder.filePath(u"ancienne.jpeg"_s);
        writeFile(existing, "ancien");
        Page page;
        FileDialogAnswer dialog(existing);
        QString question;
        // Answers the overwrite question with its Yes button, keeping the question's text to check
        // that it names the chosen file.
        DialogAnswer<QMessageBox> confirm([&](QMessageBox &box) {
            question = box.text();
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == u"&Yes"_s)
                    button->click();
            }
        });
        QTest::mouseClick(page.button(u"ToolButton6"_s), Qt::LeftButton);
        // Polls until the box has been answered, since it opens only after the file dialog
        // returns.
        QTRY_VERIFY(confirm.answered());
        QCOMPARE(question, u"OK pour écraser %1"_s.arg(existing));
        QCOMPARE(fileContent(existing), "ancien");

        // With a name not yet taken, no file is created either.
        FileDialogAnswer another(folder.filePath(u"nouvelle.jpg"_s));
        page.item(u"MenuItem4"_s)->trigger();
        QVERIFY(another.answered());
        QVERIFY(!QFile::exists(folder.filePath(u"nouvelle.jpg"_s)));
    }

    void nouveauEmptiesThePicture()
    {
        Page page(jpegOf(QSize(8, 8)));
        QTest::mouseClick(page.button(u"ToolButton3"_s), Qt::LeftButton);
        QVERIFY(page.image().isNull());
        QVERIFY(page.page.picture()->picture().isEmpty());
    }

    // Cut, copy and paste of the picture are in the menu only, which shows the keys of the
    // window's text commands beside them.
    void theMenuExchangesThePictureWithTheClipboard()
    {
        const QByteArray jpeg = jpegOf(QSize(20, 10));
        Page page(jpeg);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Pasting while the clipboard holds only text leaves the stored picture as it was.
        clipboard->setText(u"du texte"_s);
        page.item(u"MenuItem12"_s)->trigger();
        QCOMPARE(page.image().asBytes(), jpeg);

        // Cut empties the blob and puts the 20 × 10 picture on the clipboard; pasting it back
        // stores new bytes, checked only by their first two and not against the original ones.
        page.item(u"MenuItem10"_s)->trigger();
        QVERIFY(page.image().isNull());
        QCOMPARE(clipboard->image().size(), QSize(20, 10));
        page.item(u"MenuItem12"_s)->trigger();
        QVERIFY(page.image().asBytes().startsWith("\xff\xd8"));
        // Copy puts the picture on the clipboard again without touching the record.
        page.item(u"MenuItem11"_s)->trigger();
        QCOMPARE(clipboard->image().size(), QSize(20, 10));
        QCOMPARE(page.item(u"MenuItem10"_s)->text(), u"&Couper\tCtrl+X"_s);
        QCOMPARE(page.item(u"MenuItem11"_s)->text(), u"Copi&er\tCtrl+C"_s);
    }

    // Printing is the recipe's, the window's to do: the page only asks for it.
    void thePrintItemAndButtonAskForPrinting()
    {
        Page page;
        // Each trigger of the menu item or the button emits printRequested once, and the spy
        // counts them.
        QSignalSpy asked(&page.page, &editor::IllustrationPage::printRequested);
        page.item(u"MenuItem6"_s)->trigger();
        QCOMPARE(asked.size(), 1);
        QTest::mouseClick(page.button(u"ToolButton7"_s), Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(page.button(u"ToolButton7"_s)->toolTip(),
            u"Visulisation et Impression de cette recette"_s);
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestIllustrationPage)

#include "tst_illustrationpage.moc"
