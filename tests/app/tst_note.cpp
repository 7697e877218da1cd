/*
 * Tests the note window, which reads note.rtf from the folder it is given each time it is
 * constructed and shows the file in its RichEdit child named "RichEdit1". Helpers write and read
 * that file in a temporary folder and find the editor by object name. MessageBoxWatcher collects
 * the text of each message box raised while it lives, so a test can check that reading stayed
 * silent or gave exactly one report. The cases cover reopening after the file changes, plain text
 * taking a default format, unreadable or oversized files, damaged content, and which keys go to
 * the editor and which to the button.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "Note.h"

#include "controls/MyControl.h"
#include "richedit/RichEdit.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The two RTF notes differ only in their words, so a test can tell which file content a newly
// built window read.
const QByteArray firstNote =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Premi\\'e8re note\\par}";
const QByteArray secondNote =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Seconde note\\par}";

// Every helper uses this one name, so the window is expected to look for note.rtf inside the
// folder path it receives.
QString notePath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("note.rtf"));
}

// QVERIFY and QCOMPARE in a void helper return only from the helper on failure, and the calling
// test goes on with the failure already recorded.
void writeNote(const QTemporaryDir &folder, const QByteArray &content)
{
    QFile file(notePath(folder));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Gives an empty array when the file cannot be opened, so a comparison against a note fails
// instead of stopping the test.
QByteArray noteBytes(const QTemporaryDir &folder)
{
    QFile file(notePath(folder));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The editor must keep the object name "RichEdit1": every caller dereferences this result.
richedit::RichEdit *textOf(const app::TFrmNote &window)
{
    return window.findChild<richedit::RichEdit *>(QStringLiteral("RichEdit1"));
}

QString shownText(const app::TFrmNote &window)
{
    return textOf(window)->toPlainText().trimmed();
}

// Typed keys and clicks reach the window only once it is active, so tests wait for that before
// sending input.
void showActive(app::TFrmNote &window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class TestNote : public QObject
{
    Q_OBJECT

private slots:
    void eachOpeningShowsTheFileAsItIsNow()
    {
        QTemporaryDir folder;
        writeNote(folder, firstNote);
        {
            // Scoped to the block so it records only boxes raised while this first window lives.
            MessageBoxWatcher boxes;
            app::TFrmNote window(nullptr, folder.path());
            QCOMPARE(window.windowTitle(), u"Note"_s);
            QCOMPARE(shownText(window), u"Première note"_s);
            showActive(window);
            // The typed word reaches the editor, yet after MyButton1 hides the window the file
            // still holds the first note, so closing does not write the text back.
            QTest::keyClicks(textOf(window), u"Beurre"_s);
            QVERIFY(shownText(window).contains(u"Beurre"_s));
            QTest::mouseClick(window.findChild<controls::TMyControl *>(QStringLiteral("MyButton1")),
                Qt::LeftButton);
            QVERIFY(!window.isVisible());
            QCOMPARE(boxes.texts(), QStringList());
        }
        QCOMPARE(noteBytes(folder), firstNote);
        // A fresh window reads the file again and shows the note as stored, not the word typed
        // earlier.
        QCOMPARE(shownText(app::TFrmNote(nullptr, folder.path())), u"Première note"_s);

        // Overwriting the file between two openings and seeing the second note proves the window
        // rereads the file rather than reusing earlier content.
        writeNote(folder, secondNote);
        QCOMPARE(shownText(app::TFrmNote(nullptr, folder.path())), u"Seconde note"_s);
    }

    void aPlainTextNoteTakesTheDefaultFormat()
    {
        QTemporaryDir folder;
        // A file with no RTF header and CRLF line ends is shown as plain text, with its two lines
        // joined by a single newline.
        writeNote(folder, "Acheter du beurre\r\nSortir les oeufs du frigo");
        app::TFrmNote window(nullptr, folder.path());
        richedit::RichEdit *text = textOf(window);
        QCOMPARE(text->toPlainText(), u"Acheter du beurre\nSortir les oeufs du frigo"_s);

        // Selecting everything makes the character format read back cover the whole text rather
        // than only the cursor position.
        text->selectAll();
        const richedit::CharacterFormat format = text->characterFormat();
        QCOMPARE(format.typeface, u"Arial"_s);
        QCOMPARE(format.pointSize, 12); // 16 pixels on a 96-dpi screen
        QCOMPARE(format.bold, true);
        QCOMPARE(format.italic, false);
        QCOMPARE(format.colour, QColor(0x00, 0x00, 0x80));
    }

    // Each row leaves something at note.rtf that cannot be read: nothing at all, a directory of
    // that name, or a file one byte over the window's size limit.
    void aNoteThatCannotBeReadIsReportedAndTheWindowStillOpens_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::newRow("no file") << "none";
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("too large") << "large";
    }

    void aNoteThatCannotBeReadIsReportedAndTheWindowStillOpens()
    {
        QFETCH(QString, inPlace);

        QTemporaryDir folder;
        const QString path = notePath(folder);
        QString expected;
        if (inPlace == u"large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // resize gives a file of maxSize + 1 bytes without writing any content, just enough to
            // cross the limit.
            QVERIFY(file.resize(app::TFrmNote::maxSize + 1));
            expected =
                u"Le fichier « %1 » est trop grand pour être une note : 32 Mo au plus."_s.arg(path);
        } else {
            if (inPlace == u"folder")
                QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("note.rtf")));
            QFile file(path);
            // The expected message is built from the error QFile itself reports on the same path,
            // so the check does not depend on the platform's wording.
            QVERIFY(!file.open(QIODevice::ReadOnly));
            expected = u"Cannot open file \"%1\". %2"_s.arg(path, file.errorString());
        }

        MessageBoxWatcher boxes;
        app::TFrmNote window(nullptr, folder.path());
        QCOMPARE(boxes.texts(), QStringList{expected});
        // Even after a report, the window is built and its editor is empty.
        QCOMPARE(textOf(window)->textLength(), 0);
        // exec runs a modal loop; the answer closes the window once it is shown, so exec returns,
        // and answered() proves the callback ran.
        DialogAnswer<app::TFrmNote> close([](app::TFrmNote &shown) { shown.close(); });
        window.exec();
        QVERIFY(close.answered());
    }

    void aDamagedNoteIsShownAsText_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray noise(64 * 1024, '\0');
        // A fixed seed makes the 65536 bytes of noise the same on every run, so a failure can be
        // repeated.
        QRandomGenerator bytes(7);
        for (char &byte : noise)
            byte = char(bytes.bounded(256));
        QTest::newRow("random bytes") << noise;
        // Braces left open and text cut mid-word make RTF that cannot be parsed to the end.
        QTest::newRow("RTF cut short")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Une no");
    }

    // Neither damaged sample may raise a message box, and each must leave some text in the editor.
    void aDamagedNoteIsShownAsText()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        writeNote(folder, content);
        MessageBoxWatcher boxes;
        app::TFrmNote window(nullptr, folder.path());
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(textOf(window)->textLength() > 0);
    }

    // The text box has the focus and takes the letters typed: only Alt with "O" is the button's.
    void theTextTakesLettersAndAltOCloses()
    {
        QTemporaryDir folder;
        writeNote(folder, secondNote);
        app::TFrmNote window(nullptr, folder.path());
        showActive(window);
        richedit::RichEdit *text = textOf(window);
        QCOMPARE(QApplication::focusWidget(), text);

        // A plain O goes to the editor at the cursor's starting place, giving "oSeconde note", and
        // the window stays open.
        QTest::keyClick(text, Qt::Key_O);
        QVERIFY(window.isVisible());
        QCOMPARE(shownText(window), u"oSeconde note"_s);
        // The same key with Alt does not reach the editor as text; it hides the window.
        QTest::keyClick(text, Qt::Key_O, Qt::AltModifier);
        QVERIFY(!window.isVisible());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestNote)

#include "tst_note.moc"
