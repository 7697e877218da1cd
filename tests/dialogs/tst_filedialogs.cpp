/*
 * Tests the program's file dialog helpers on a real QFileDialog. setUpFileDialog gets a filter and
 * a default suffix, and confirmOverwrite is called directly. Files are written into temporary
 * folders, what the dialog lists is read back from its list view, and modal windows are answered
 * by DialogAnswer objects set up before the call that shows them.
 */
#include "dialogs/FileDialogs.h"
#include "dialogs/OverwriteQuestion.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "guard/GuardedApplication.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Registers the enum with the meta-type system so it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(dialogs::OverwriteConfirmation)

namespace {

// Writes a one-byte file. A failed QVERIFY here records the failure but only returns from this
// helper, not from the test.
void writeFile(const QString &fileName)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("x"), qint64(1));
}

// Finds the list view by the object name that Qt's own widget-based dialog gives it. Without that
// child it returns an empty list, which QTRY_COMPARE then keeps polling.
QStringList listedNames(const QFileDialog &dialog)
{
    const auto *list = dialog.findChild<QListView *>(u"listView"_s);
    if (!list)
        return {};
    QStringList names;
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(folder); ++row)
        names.append(list->model()->index(row, 0, folder).data().toString());
    // The sort is case-sensitive, so upper case comes first: "Plat.TXT" sorts before "notes.txt".
    names.sort();
    return names;
}

} // namespace

// The program's file dialogs match their filters in any letter case, and leave the question
// before a file is replaced to whoever the caller says.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void filtersMatchInAnyLetterCase()
    {
        QTemporaryDir folder;
        for (const QString &name : {u"notes.txt"_s, u"Plat.TXT"_s, u"photo.jpg"_s})
            writeFile(folder.filePath(name));
        QFileDialog dialog;
        dialogs::setUpFileDialog(dialog, {u"Fichiers texte (*.TXT)"_s}, u"txt"_s);
        dialog.setDirectory(folder.path());
        dialog.show();
        // The dialog's model fills the folder asynchronously, so the check polls. photo.jpg is
        // filtered out, and both spellings of the txt extension are listed.
        QTRY_COMPARE(listedNames(dialog), (QStringList{u"Plat.TXT"_s, u"notes.txt"_s}));
    }

    void theOverwriteQuestionIsAskedByWhoTheCallerSays_data()
    {
        QTest::addColumn<dialogs::OverwriteConfirmation>("confirmation");
        QTest::addColumn<bool>("dialogAsks");
        QTest::newRow("by the caller") << dialogs::OverwriteConfirmation::ByTheCaller << false;
        QTest::newRow("by the dialog") << dialogs::OverwriteConfirmation::ByTheDialog << true;
    }
    void theOverwriteQuestionIsAskedByWhoTheCallerSays()
    {
        QFETCH(dialogs::OverwriteConfirmation, confirmation);
        QFETCH(bool, dialogAsks);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"notes.txt"_s);
        writeFile(fileName);
        QFileDialog dialog;
        dialogs::setUpFileDialog(dialog, {u"Fichiers texte (*.TXT)"_s}, u"txt"_s, confirmation);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDirectory(folder.path());
        // Answers the save dialog once it is shown, picking the file that already exists so the
        // overwrite question is due.
        DialogAnswer<QFileDialog> save([&fileName](QFileDialog &shown) {
            shown.selectFile(fileName);
            auto *buttons = shown.findChild<QDialogButtonBox *>(u"buttonBox"_s);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
        });
        DialogAnswer<QMessageBox> question(
            [](QMessageBox &box) { box.button(QMessageBox::Yes)->click(); });
        // exec() blocks until the answers above have run. With ByTheDialog the dialog's own
        // question is answered Yes; with ByTheCaller no message box appears at all.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(save.answered());
        QCOMPARE(question.answered(), dialogAsks);
        QCOMPARE(dialog.selectedFiles(), QStringList{fileName});
    }

    void theCallersQuestionReplacesOnlyOnYes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replace");
        QTest::newRow("yes") << u"&Yes"_s << true;
        QTest::newRow("no") << u"&No"_s << false;
        QTest::newRow("cancel") << u"Cancel"_s << false;
    }
    void theCallersQuestionReplacesOnlyOnYes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replace);
        QString caption;
        QString question;
        DialogAnswer<QMessageBox> confirm([&](QMessageBox &box) {
            caption = box.windowTitle();
            question = box.text();
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == answer)
                    button->click();
            }
        });
        // Buttons are matched by their full text, mnemonic ampersand included. Only "&Yes" gives
        // true; "&No" and "Cancel" both give false.
        QCOMPARE(dialogs::confirmOverwrite(nullptr, u"/tmp/notes.txt"_s), replace);
        QVERIFY(confirm.answered());
        QCOMPARE(caption, u"Confirm"_s);
        QCOMPARE(question, u"OK pour écraser /tmp/notes.txt"_s);
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestFileDialogs)

#include "tst_filedialogs.moc"
