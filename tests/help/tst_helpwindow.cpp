/*
 * Drives the help window through its static showTopic entry point against a help file written
 * afresh into a temporary folder before each test, and checks what the user sees. That covers one
 * shared non-modal window, the topic scrolled to its heading, the contents list and history
 * buttons, the message label for unusable files or topics, link handling and find. The helpers
 * find the window's children by object name, work out where a topic's anchor lies in the laid-out
 * document, and click links and list rows with real mouse events so that the widgets' own handlers
 * run. cleanup deletes every help window, so each test starts with none.
 */
#include "help/HelpWindow.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "guard/GuardedApplication.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

using namespace Qt::Literals::StringLiterals;
using help::HelpWindow;

namespace {

// Long enough topics that each must be scrolled to.
QByteArray helpWith(const QByteArray &secondTitle)
{
    // Forty paragraphs between headings make each topic taller than a screenful, so showing a
    // later topic needs a real scroll and each topic has its own scroll bar value.
    QByteArray filler;
    for (int paragraph = 0; paragraph < 40; ++paragraph)
        filler += "<p>Une ligne de texte pour remplir la rubrique.</p>\n";
    // The contents topic links to both other anchors, to an anchor that does not exist, to a web
    // address and to a relative file, one link for each case the link tests need. Its pâte line
    // uses HTML entities while DEUX's uses raw UTF-8 bytes, so find must match both forms, and
    // these are the only two occurrences. The DEUX heading comes from secondTitle so that a
    // rewritten file can be told apart.
    return "<html><body>\n"
           R"(<h1><a name="SOMMAIRE">Sommaire</a></h1><p><a href="#DEUX">Deux</a> <a href="#TROIS">Trois</a>)"
           R"( <a href="#ABSENTE">Absente</a> <a href="https://example.org/recettes">Le site</a>)"
           R"( <a href="notes.txt">Un fichier</a></p><p>Une p&acirc;te bris&eacute;e.</p>)"
        + filler + R"(<h1><a name="DEUX">)" + secondTitle
        + "</a></h1><p>La p\xC3\xA2te bris\xC3\xA9"
          "e, encore.</p>"
        + filler + R"(<h1><a name="TROIS">Trois</a></h1>)" + filler + "</body></html>";
}

// Creates or truncates the file and writes every byte; an open failure or a short write fails the
// test with the path as message, and empty bytes give an empty file.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(
        file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), qPrintable(path));
}

// Scans the application's top-level widgets for help windows; tests count them to check that only
// one exists, and cleanup deletes what it returns.
QList<HelpWindow *> helpWindows()
{
    QList<HelpWindow *> windows;
    const auto topLevels = QApplication::topLevelWidgets();
    for (QWidget *widget : topLevels) {
        if (auto *window = qobject_cast<HelpWindow *>(widget))
            windows.append(window);
    }
    return windows;
}

// Looks a child up by object name, so the tests depend on the names the window gives its widgets;
// a missing one stops the whole run through qFatal rather than returning null to a caller that
// dereferences it.
template <class Widget> Widget *part(HelpWindow *window, const QString &name)
{
    auto *found = window->findChild<Widget *>(name);
    if (!found)
        qFatal("The help window has no %s.", qPrintable(name));
    return found;
}

QTextBrowser *browser(HelpWindow *window)
{
    return part<QTextBrowser>(window, u"Browser"_s);
}

// The contents list keeps each topic's anchor name in the item's UserRole data; with no current
// item the result is an empty string, which no expected topic matches.
QString currentTopic(HelpWindow *window)
{
    const QListWidgetItem *item = part<QListWidget>(window, u"Contents"_s)->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Where the browser must stand for the topic's heading to be at its top: the heading's place,
// or the end when the heading is in the last screenful.
int scrollPositionOf(QTextBrowser *browser, const QString &topic)
{
    const QTextDocument *document = browser->document();
    // Walks every fragment of every block until one carries the topic among its anchor names, then
    // takes that block's top in layout coordinates, the same scale the vertical scroll bar uses
    // for its value.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(topic)) {
                const int top = qRound(document->documentLayout()->blockBoundingRect(block).top());
                // Clamped because the browser cannot scroll past its maximum: a heading at 3000
                // with a maximum of 2600 is expected at 2600.
                return qMin(top, browser->verticalScrollBar()->maximum());
            }
        }
    }
    // Reached only when no fragment names the topic; qFatal does not return.
    qFatal("No anchor %s in the help.", qPrintable(topic));
}

// Clicks the link to that address in the text shown, as the mouse does.
void clickLink(QTextBrowser *browser, const QString &address)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // Compares the exact href, so the address must be given as written in the HTML, such
            // as "#DEUX" with its hash sign.
            if (fragment.fragment().charFormat().anchorHref() == address) {
                QTextCursor at(browser->document());
                // One past the fragment's start places the cursor inside the link text, so the
                // centre of cursorRect lies over the link and not at its leading edge.
                at.setPosition(fragment.fragment().position() + 1);
                const QPoint point = browser->cursorRect(at).center();
                // The click goes to the viewport, where the browser's own mouse handling turns it
                // into anchorClicked, unlike the tests that emit that signal directly.
                QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
                return;
            }
        }
    }
    // Fails the calling test when no fragment links to the address.
    QFAIL(qPrintable(u"No link to %1 in the help."_s.arg(address)));
}

// Clicks the topic's row in the contents list, as the mouse does.
void clickContentsRow(QListWidget *contents, int row)
{
    // visualItemRect is in viewport coordinates, which is why the click is sent to the viewport
    // and not to the list widget itself.
    const QRect rowRect = contents->visualItemRect(contents->item(row));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, rowRect.center());
}

/// Records the web pages the help asks the desktop to open, in place of the web browser.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to the slot, in order; the link test compares the whole list and then
    // checks that its size stays one.
    QList<QUrl> opened;

public slots:
    // Must be a slot: QDesktopServices::setUrlHandler calls it through the meta-object by the name
    // "open".
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The temporary folder lives as long as the test object, so each init overwrites the same
        // file and undoes what earlier tests wrote to it or removed.
        QVERIFY(m_folder.isValid());
        m_path = m_folder.filePath(u"Cuisinotte.hlp"_s);
        write(m_path, helpWith("Deux"));
    }

    // Deletes the windows at once rather than closing them, so the next test's showTopic finds no
    // window left from this one.
    void cleanup() { qDeleteAll(helpWindows()); }

    void theProgramHasOneHelpWindowBesideIt()
    {
        // Two commands in a row must return the same window and move it to the second topic,
        // instead of stacking windows or blocking the program with a modal one.
        HelpWindow *first = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        HelpWindow *second = HelpWindow::showTopic(m_path, u"DEUX"_s);

        QCOMPARE(second, first);
        QCOMPARE(helpWindows().size(), 1);
        QVERIFY(QTest::qWaitForWindowExposed(first));
        QCOMPARE(first->windowTitle(), u"Aide de Cuisinotte"_s);
        QVERIFY(first->isWindow());
        QCOMPARE(first->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(currentTopic(first), u"DEUX"_s);
    }

    void closingTheWindowDeletesItAndTheNextCommandMakesAnother()
    {
        // QPointer turns null once the window is destroyed; QTRY_VERIFY keeps the event loop
        // turning while it waits, so a deferred deletion after close also satisfies it.
        QPointer<HelpWindow> window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        window->close();
        QTRY_VERIFY(window.isNull());

        HelpWindow *again = HelpWindow::showTopic(m_path, u"TROIS"_s);
        QVERIFY(again->isVisible());
        QCOMPARE(currentTopic(again), u"TROIS"_s);
    }

    void theTopicIsShownAtTheTop_data()
    {
        QTest::addColumn<QString>("topic");
        // The three rows cover the top of the document, a heading in the middle, and the last
        // heading, whose position falls in the final screenful and is therefore clamped to the
        // scroll bar maximum.
        QTest::newRow("contents") << u"SOMMAIRE"_s;
        QTest::newRow("in the middle") << u"DEUX"_s;
        QTest::newRow("the last") << u"TROIS"_s;
    }

    void theTopicIsShownAtTheTop()
    {
        QFETCH(QString, topic);
        // Another topic first: the window must move, not stay where it opened.
        HelpWindow::showTopic(m_path, topic == u"DEUX"_s ? u"TROIS"_s : u"DEUX"_s);
        HelpWindow *window = HelpWindow::showTopic(m_path, topic);
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTextBrowser *text = browser(window);
        // Waits rather than compares once, since the scroll position may only settle over later
        // turns of the event loop after the window is exposed.
        QTRY_COMPARE(text->verticalScrollBar()->value(), scrollPositionOf(text, topic));
        // For DEUX and TROIS a value of zero would mean the window never scrolled; SOMMAIRE sits
        // at the very top, where zero is right.
        QVERIFY(topic == u"SOMMAIRE"_s || text->verticalScrollBar()->value() > 0);
        QCOMPARE(currentTopic(window), topic);
        QVERIFY(!part<QLabel>(window, u"Message"_s)->isVisible());
    }

    void theFileIsReadAgainEachTime()
    {
        // An empty file first makes the window show its message. Rewriting the file then shows
        // that the second command reads the new bytes into the same window, and deleting it shows
        // that the third command clears the text and the contents list.
        write(m_path, QByteArray());
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        QVERIFY(part<QLabel>(window, u"Message"_s)->isVisible());

        write(m_path, helpWith("Deux, revue et corrigée"));
        QCOMPARE(HelpWindow::showTopic(m_path, u"DEUX"_s), window);
        QVERIFY(!part<QLabel>(window, u"Message"_s)->isVisible());
        // The contents row takes its text from the heading, so the changed title appears there and
        // not the old "Deux".
        QCOMPARE(part<QListWidget>(window, u"Contents"_s)->currentItem()->text(),
            u"Deux, revue et corrigée"_s);
        QVERIFY(browser(window)->toPlainText().contains(u"Deux, revue et corrigée"_s));

        QVERIFY(QFile::remove(m_path));
        HelpWindow::showTopic(m_path, u"DEUX"_s);
        QVERIFY(part<QLabel>(window, u"Message"_s)->text().contains(m_path));
        QVERIFY(browser(window)->toPlainText().isEmpty());
        QCOMPARE(part<QListWidget>(window, u"Contents"_s)->count(), 0);
    }

    void aFileThatCannotServeAsHelpIsToldInTheWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << u"Le fichier d'aide « %1 » est vide."_s;
        QTest::newRow("random bytes")
            << QByteArray("\x89PNG\r\n\x1A\n\xFF\xFE\x00\x01", 12)
            << u"Le fichier d'aide « %1 » n'est pas un texte en UTF-8 : ce n'est pas l'aide de Cuisinotte."_s;
        QTest::newRow("no contents")
            << QByteArray(R"(<h1><a name="DEUX">Deux</a></h1>)")
            << u"La rubrique « SOMMAIRE » est introuvable dans le fichier d'aide « %1 »."_s;
        QTest::newRow("too large")
            << QByteArray(help::HelpFile::maximumSize + 1, 'x')
            << u"Le fichier d'aide « %1 » est trop grand (plus de 4 Mo) : ce n'est pas l'aide de Cuisinotte."_s;
    }

    void aFileThatCannotServeAsHelpIsToldInTheWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        write(m_path, bytes);

        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *message = part<QLabel>(window, u"Message"_s);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), expected.arg(m_path));
        QVERIFY(browser(window)->toPlainText().isEmpty());
        // After a failed load the contents button and the find field are disabled, as there is no
        // text to go to or search.
        QVERIFY(!part<QPushButton>(window, u"ContentsButton"_s)->isEnabled());
        QVERIFY(!part<QLineEdit>(window, u"Find"_s)->isEnabled());
    }

    void aMissingFileIsToldInTheWindow()
    {
        // A subfolder that was never created, so the file cannot exist there.
        const QString missing = m_folder.filePath(u"ailleurs/Cuisinotte.hlp"_s);
        HelpWindow *window = HelpWindow::showTopic(missing, u"SOMMAIRE"_s);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(part<QLabel>(window, u"Message"_s)->text(),
            u"Impossible d'ouvrir le fichier d'aide « %1 » : ce fichier n'existe pas."_s.arg(
                missing));
    }

    void aMissingTopicIsToldOverTheContents()
    {
        // An unknown topic still loads the file and falls back to SOMMAIRE, scrolled to its
        // heading, with the message shown above it.
        HelpWindow *window = HelpWindow::showTopic(m_path, u"GLACES"_s);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(part<QLabel>(window, u"Message"_s)->text(),
            u"La rubrique « GLACES » est introuvable dans le fichier d'aide « %1 »."_s.arg(m_path));
        QVERIFY(part<QLabel>(window, u"Message"_s)->isVisible());
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QCOMPARE(browser(window)->verticalScrollBar()->value(),
            scrollPositionOf(browser(window), u"SOMMAIRE"_s));

        // Going on to a topic that is there puts the message away.
        part<QListWidget>(window, u"Contents"_s)->setCurrentRow(1);
        // Row 1 is DEUX because the contents rows follow the order of the headings: SOMMAIRE,
        // DEUX, TROIS.
        QCOMPARE(currentTopic(window), u"DEUX"_s);
        QVERIFY(!part<QLabel>(window, u"Message"_s)->isVisible());
    }

    void previousNextAndContentsFollowTheTopicsShown()
    {
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        auto *back = part<QPushButton>(window, u"Back"_s);
        auto *forward = part<QPushButton>(window, u"Forward"_s);
        auto *contents = part<QPushButton>(window, u"ContentsButton"_s);
        QTextBrowser *text = browser(window);
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        // History becomes SOMMAIRE, DEUX, TROIS; going back twice reaches the start and disables
        // Précédent, and going forward once leaves TROIS still ahead.
        emit text->anchorClicked(QUrl(u"#DEUX"_s));
        part<QListWidget>(window, u"Contents"_s)->setCurrentRow(2);
        QCOMPARE(currentTopic(window), u"TROIS"_s);

        back->click();
        QCOMPARE(currentTopic(window), u"DEUX"_s);
        back->click();
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QVERIFY(!back->isEnabled());
        forward->click();
        QCOMPARE(currentTopic(window), u"DEUX"_s);
        QVERIFY(forward->isEnabled());

        // A new way from the middle forgets the topics ahead.
        contents->click();
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        // The contents button from DEUX drops TROIS, so the history reads SOMMAIRE, DEUX, SOMMAIRE
        // with nothing ahead.
        QVERIFY(!forward->isEnabled());
        back->click();
        QCOMPARE(currentTopic(window), u"DEUX"_s);

        // Each command reads the file again and starts a new history.
        HelpWindow::showTopic(m_path, u"TROIS"_s);
        // Both buttons are disabled straight after the command, even though the same window had a
        // history a moment before.
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());
    }

    // Going back twice from TROIS to SOMMAIRE, then to a topic by a link: whichever topic it
    // is, even the one Suivant would show, the topics ahead are forgotten as in a web browser.
    void aNewWayFromTheMiddleForgetsTheTopicsAhead_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("topic");
        // Clicking #DEUX while DEUX is the topic Suivant would show must still discard TROIS, not
        // just move forward.
        QTest::newRow("the next topic") << u"#DEUX"_s << u"DEUX"_s;
        QTest::newRow("a topic further on") << u"#TROIS"_s << u"TROIS"_s;
    }

    void aNewWayFromTheMiddleForgetsTheTopicsAhead()
    {
        QFETCH(QString, link);
        QFETCH(QString, topic);
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *back = part<QPushButton>(window, u"Back"_s);
        auto *forward = part<QPushButton>(window, u"Forward"_s);
        QTextBrowser *text = browser(window);
        // These mouse clicks build the history SOMMAIRE, DEUX, TROIS, and going back twice leaves
        // two topics ahead.
        clickLink(text, u"#DEUX"_s);
        clickContentsRow(part<QListWidget>(window, u"Contents"_s), 2);
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QVERIFY(forward->isEnabled());

        clickLink(text, link);
        QCOMPARE(currentTopic(window), topic);
        QVERIFY(back->isEnabled());
        // After the link the history is only SOMMAIRE and the chosen topic, so one step back
        // reaches the start.
        QVERIFY(!forward->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QVERIFY(!back->isEnabled());
    }

    // The reader scrolls within each topic before leaving it; going back and forward shows
    // each topic again from its heading.
    void theHistoryButtonsWorkWithTheMouse()
    {
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto *back = part<QPushButton>(window, u"Back"_s);
        auto *forward = part<QPushButton>(window, u"Forward"_s);
        auto *contents = part<QListWidget>(window, u"Contents"_s);
        QTextBrowser *text = browser(window);
        QScrollBar *scroll = text->verticalScrollBar();

        clickLink(text, u"#DEUX"_s);
        QCOMPARE(currentTopic(window), u"DEUX"_s);
        // Scrolling inside DEUX before leaving it checks that coming back does not restore this
        // scrolled position.
        scroll->setValue(scroll->value() + 40);
        clickContentsRow(contents, 2);
        QCOMPARE(currentTopic(window), u"TROIS"_s);
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());

        // Each row gives the button to press, the topic that must then be shown, and whether
        // Précédent and Suivant must be enabled after it.
        const struct
        {
            QPushButton *button;
            QString topic;
            bool backEnabled;
            bool forwardEnabled;
        } steps[] = {
            {back, u"DEUX"_s, true, true},
            {back, u"SOMMAIRE"_s, false, true},
            {forward, u"DEUX"_s, true, true},
            {forward, u"TROIS"_s, true, false},
            {back, u"DEUX"_s, true, true},
        };
        for (const auto &step : steps) {
            // Scrolling up 20 before every click means the compared position can only come from
            // the navigation, not from where the browser already stood.
            scroll->setValue(scroll->value() - 20);
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(currentTopic(window), step.topic);
            QCOMPARE(scroll->value(), scrollPositionOf(text, step.topic));
            QCOMPARE(back->isEnabled(), step.backEnabled);
            QCOMPARE(forward->isEnabled(), step.forwardEnabled);
        }
    }

    void linksLeadToTopicsAndWebPagesOnly()
    {
        UrlRecorder recorder;
        // Routes https links through the recorder so that no real web browser opens; the handler
        // is removed at the end of the test.
        QDesktopServices::setUrlHandler(u"https"_s, &recorder, "open");
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        QTextBrowser *text = browser(window);

        emit text->anchorClicked(QUrl(u"https://example.org/recettes"_s));
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(u"https://example.org/recettes"_s)});

        // A missing anchor leaves the current topic in place and reports the anchor's name in the
        // message label.
        emit text->anchorClicked(QUrl(u"#ABSENTE"_s));
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QCOMPARE(part<QLabel>(window, u"Message"_s)->text(),
            u"La rubrique « ABSENTE » est introuvable dans le fichier d'aide « %1 »."_s.arg(
                m_path));

        // Created before the click so that it is in place to answer the refusal box the relative
        // link raises.
        MessageBoxAnswer refusal;
        emit text->anchorClicked(QUrl(u"notes.txt"_s));
        QVERIFY(refusal.answered());
        QCOMPARE(refusal.text(), u"Le lien « notes.txt » ne mène à aucune rubrique de l'aide."_s);
        // Still one: the file link was not handed to the desktop.
        QCOMPARE(recorder.opened.size(), 1);
        QDesktopServices::unsetUrlHandler(u"https"_s);
    }

    void findGoesFromOneOccurrenceToTheNext()
    {
        HelpWindow *window = HelpWindow::showTopic(m_path, u"SOMMAIRE"_s);
        // Waits for an active window, not just an exposed one, because the key clicks, F3 among
        // them, need keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTextBrowser *text = browser(window);
        auto *find = part<QLineEdit>(window, u"Find"_s);
        auto *result = part<QLabel>(window, u"FindResult"_s);

        find->setFocus();
        find->setText(u"PÂTE"_s);
        QTest::keyClick(find, Qt::Key_Return);
        // Searching PÂTE selects pâte, so matching ignores case, non-ASCII letters included.
        QCOMPARE(text->textCursor().selectedText(), u"pâte"_s);
        const int first = text->textCursor().position();

        // F3 reaches the occurrence in DEUX without changing the contents selection, and a plain
        // next match leaves the result label empty.
        QTest::keyClick(window, Qt::Key_F3);
        QCOMPARE(text->textCursor().selectedText(), u"pâte"_s);
        QVERIFY(text->textCursor().position() > first);
        QCOMPARE(currentTopic(window), u"SOMMAIRE"_s);
        QVERIFY(result->text().isEmpty());

        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(text->textCursor().position(), first);
        // There is no third occurrence, so the search wraps to the first one and says so.
        QCOMPARE(result->text(), u"Reprise au début"_s);

        find->setText(u"soufflé"_s);
        QTest::keyClick(find, Qt::Key_Return);
        QCOMPARE(result->text(), u"Introuvable"_s);
        // A word that is absent leaves the selection where it was.
        QCOMPARE(text->textCursor().position(), first);
    }

private:
    // Lives as long as the test object; init writes the help file into it before each test.
    QTemporaryDir m_folder;
    QString m_path;
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestHelpWindow)
#include "tst_helpwindow.moc"
