/*
 * Drives the print preview window as the application does: each test builds pages, constructs a
 * PreviewWindow with a title, a document name and the shared printer choice, and acts on it from
 * inside its own event loop through runPreview. Dialogs the window opens are answered the same
 * way, with DialogAnswer callbacks, FileDialogAnswer for the open and save dialogs, and
 * MessageBoxWatcher to collect the messages shown. What the tests read back comes from the
 * window's children found by object name, such as the tool buttons, the status panels and the
 * PageView, and from files written or read in temporary folders, checked with pdfinfo where PDF is
 * involved. The printer choice is a member shared by all previews of one test and forgotten after
 * each test.
 */
#include "report/preview/PreviewWindow.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "SteppedPages.h"
#include "guard/GuardedApplication.h"
#include "report/Elements.h"
#include "report/Report.h"
#include "report/SavedPages.h"
#include "report/preview/PageView.h"
#include "report/preview/PrinterChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace {

// Must match the save and open dialogs' filter texts exactly, as FileDialogAnswer selects by that
// text.
const QString savedPagesFilter = u"Impression Cuisinotte (*.cip)"_s;
const QString pdfFilter = u"Document PDF (*.pdf)"_s;

/// One page for each text, the text on it in navy over a grey strip.
ReportDocument pagesSaying(const QStringList &texts)
{
    // One font is added once and shared by every page's text.
    ReportDocument document;
    const int font = document.addFont(QFont(u"Liberation Sans"_s, 12));
    for (const QString &text : texts) {
        Page &page = document.addPage();
        // Each page carries a strip, a line of text and a rule under it, so that saving and
        // reopening must round-trip all three item kinds.
        page.items.emplace_back(RectItem{QRectF(10, 10, 190, 20), 0xffe0e0e0});
        page.items.emplace_back(TextItem{QPointF(20, 25), font, 0xff000080, text});
        page.items.emplace_back(LineItem{QLineF(10, 32, 200, 32), 0.3, 0xff000000});
    }
    return document;
}

/// A report of many rows, one detail band each, that counts how its rows are run over.
struct CountedRows : ReportData
{
    explicit CountedRows(int rows)
        : rows(rows)
    {
    }

    // The two run counters show whether a build both started its run over the rows and ended it,
    // even when it is stopped part way.
    void runStarts() override { ++runsStarted; }
    void runEnds() override { ++runsEnded; }
    int rowCount() override { return rows; }
    void first() override { row = 0; }
    // With zero rows the data is at its end as soon as first() is called.
    bool atEnd() const override { return row >= rows; }
    void next() override { ++row; }

    int rows;
    int row = 0;
    int runsStarted = 0;
    int runsEnded = 0;
};

QString panelText(const PreviewWindow &window, const QString &panel)
{
    // Panels are found by object name, such as "PagePanel" or "ProgressPanel".
    return window.findChild<QLabel *>(panel)->text();
}

QString pageIndicator(const PreviewWindow &window)
{
    return panelText(window, u"PagePanel"_s);
}

QToolButton *button(const PreviewWindow &window, const QString &name)
{
    return window.findChild<QToolButton *>(name);
}

/// Runs the window as a report runs it and acts on it once its pages are shown, from inside
/// its event loop; the window is closed afterwards.
void runPreview(PreviewWindow &window, const std::function<void(PreviewWindow &)> &action)
{
    DialogAnswer<PreviewWindow> answer([&action](PreviewWindow &shown) {
        // The guard closes the window even when a failed check returns from the action early, so
        // exec() still returns and the test can report the failure.
        const auto close = qScopeGuard([&shown] { shown.close(); });
        // An empty page indicator means the pages are not shown yet; QTRY_VERIFY keeps the event
        // loop running until it is filled.
        QTRY_VERIFY(!pageIndicator(shown).isEmpty());
        action(shown);
    });
    // The window's own modal loop runs the answer callback and so the action; the test goes on
    // only after the window closes.
    window.exec();
    QVERIFY(answer.answered());
}

/// Answers the next file dialog with this file, under its filter.
struct FileDialogAnswer : DialogAnswer<QFileDialog>
{
    explicit FileDialogAnswer(const QString &fileName, const QString &filter = {})
        : DialogAnswer<QFileDialog>([this, fileName, filter](QFileDialog &dialog) {
            // The offered filters are kept for the tests to compare.
            filters = dialog.nameFilters();
            // As the user picks a filter: with the keyboard in the list of file types.
            auto *types = dialog.findChild<QComboBox *>(u"fileTypeCombo"_s);
            // An empty filter leaves the dialog's default; otherwise Down is pressed until the
            // wanted filter shows or the last entry is reached, which ends the loop if the filter
            // is not offered.
            while (!filter.isEmpty() && types->currentText() != filter
                && types->currentIndex() + 1 < types->count())
                QTest::keyClick(types, Qt::Key_Down);
            dialog.selectFile(fileName);
            // QFileDialog declares its accept() override protected, so it is reached through
            // QDialog; the call is virtual and still runs QFileDialog's accept with the selected
            // file.
            static_cast<QDialog &>(dialog).accept();
        })
    {
    }

    QStringList filters;
};

void writeFile(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    // QVERIFY returns from this helper on failure; the calling test only goes on because QTest
    // records the failure.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

/// The value of a line "Name: value" of pdfinfo about the file.
QString pdfInfo(const QString &pdf, const QString &name)
{
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {pdf});
    if (!pdfinfo.waitForFinished() || pdfinfo.exitCode() != 0)
        return {};
    // Same parsing as pdfinfo's "Name: value" lines elsewhere: first match, text after the colon,
    // trimmed.
    for (const QString &line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(name + u':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts as the program does, before any printer was chosen.
    void cleanup() { choice.forget(); }

    void theWindowAsItOpens()
    {
        // The second argument is the title shown in the title panel and the third the document
        // name given to the printer.
        PreviewWindow window(builtPages(pagesSaying({u"un"_s, u"deux"_s, u"trois"_s})),
            u"Mes recettes"_s, u"Cuisinotte – Fiche Recette"_s, choice);
        runPreview(window, [](PreviewWindow &shown) {
            QCOMPARE(shown.windowTitle(), u"Aperçu avant l'impression"_s);
            // The window opens maximised; the title is fixed and the title argument goes only to
            // the panel.
            QVERIFY(shown.windowState() & Qt::WindowMaximized);

            QStringList captions;
            QStringList hints;
            auto *toolBar = shown.findChild<QToolBar *>();
            // Only actions shown as tool buttons are collected, so separators and other widgets
            // leave the order of captions unchanged.
            for (QAction *action : toolBar->actions()) {
                if (auto *toolButton = qobject_cast<QToolButton *>(
                        toolBar->widgetForAction(action))) {
                    captions << toolButton->text();
                    hints << toolButton->toolTip();
                }
            }
            QCOMPARE(captions,
                QStringList({u"Pleine hauteur"_s, u"Pleine largeur"_s, u"Zoom 100"_s,
                    u"Première page"_s, u"Page précédente"_s, u"Page suivante"_s,
                    u"Dernière page"_s, u"Configuration"_s, u"Imprimer"_s, u"sauvegarder"_s,
                    u"Ouvrir"_s, u"&Fermer"_s}));
            QCOMPARE(hints,
                QStringList({u"Pleine hauteur"_s, u"Pleine largeur"_s, u"100%"_s,
                    u"Première page"_s, u"Page précédente"_s, u"Page suivante"_s,
                    u"Dernière page"_s, u"Configuration de l'imprimante"_s, u"Imprimer"_s,
                    u"Sauvegarder une impression"_s, u"Chargement d'une impression"_s,
                    u"Fermer la fenêtre"_s}));

            // The window opens at full width, and exactly that zoom button is checked.
            QVERIFY(button(shown, u"ZoomToWidth"_s)->isChecked());
            QVERIFY(!button(shown, u"ZoomToFit"_s)->isChecked());
            QVERIFY(!button(shown, u"Zoom100"_s)->isChecked());
            QCOMPARE(shown.findChild<PageView *>()->zoomMode(), PageView::Zoom::FitToWidth);

            // Once the pages are shown the progress panel is empty again.
            QCOMPARE(panelText(shown, u"ProgressPanel"_s), QString());
            QCOMPARE(pageIndicator(shown), u"Page 1 of 3"_s);
            QCOMPARE(panelText(shown, u"TitlePanel"_s), u"Mes recettes"_s);
            QCOMPARE(shown.findChild<PageView *>()->pageCount(), 3);
        });
    }

    void theProgressShowsInStepsOfFive()
    {
        PreviewWindow *window = nullptr;
        QStringList shownWhileBuilding;
        // SteppedPages reports these percentages one after another and runs the callback at each,
        // reading the progress panel as the build has left it so far.
        PreviewWindow preview(
            std::make_unique<SteppedPages>(pagesSaying({u"un"_s}),
                QList<int>{3, 5, 7, 12, 16, 17, 99, 100},
                [&] { shownWhileBuilding << panelText(*window, u"ProgressPanel"_s); }),
            QString(), u"Cuisinotte – Fiche Recette"_s, choice);
        // The callback was written before the window existed, so it reaches it through this
        // pointer, which is set before exec() runs the build.
        window = &preview;
        runPreview(preview, [](PreviewWindow &shown) {
            QCOMPARE(panelText(shown, u"ProgressPanel"_s), QString());
        });
        // A percentage is shown only once it is at least five above the last one shown: 3 is
        // skipped, 5 shown, 7 skipped, 12 shown, 16 skipped, then 17 and 99 shown; each reading
        // lags one step behind.
        QCOMPARE(shownWhileBuilding,
            QStringList({u""_s, u""_s, u"5%"_s, u"5%"_s, u"12%"_s, u"12%"_s, u"17%"_s, u"99%"_s}));
    }

    // The preview operation ends; the error is shown and goes no further.
    void aFailedBuildClosesTheWindow()
    {
        MessageBoxWatcher boxes;
        // The callback throws on the first step, so the build fails before any page exists.
        PreviewWindow window(std::make_unique<SteppedPages>(ReportDocument(), QList<int>{100},
                                 [] { throw std::runtime_error("La base est fermée."); }),
            QString(), u"Cuisinotte – Fiche Recette"_s, choice);
        // exec() returns Rejected without the test closing anything, and the exception's text is
        // the only message shown.
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.texts(), QStringList{u"La base est fermée."_s});
    }

    // The pages are built one at a time from the window's event loop: what that loop runs, a
    // timer or a click on "Fermer", runs between two pages, and a window closed while building
    // stops the build and ends the rows' run. The other commands wait for the pages.
    void closingTheWindowWhileBuildingStopsTheBuild()
    {
        Report report;
        CountedRows rows(1000);
        report.setData(&rows);
        report.addBand(Band::Kind::Detail, 10)
            .add<Label>(QRectF(0, 0, 50, 8), u"ligne"_s, TextStyle());
        // startBuild gives a build that has not run yet; the window runs it from its own event
        // loop.
        PreviewWindow window(report.startBuild(), QString(), QString(), choice);
        const QStringList commands{u"ZoomToFit"_s, u"ZoomToWidth"_s, u"Zoom100"_s, u"FirstPage"_s,
            u"PreviousPage"_s, u"NextPage"_s, u"LastPage"_s, u"PrinterSetup"_s, u"Print"_s,
            u"Save"_s, u"Open"_s};
        QList<int> rowsReadAtEachTick;
        QStringList enabledWhileBuilding;
        QTimer closer;
        closer.callOnTimeout([&] {
            // Ticks before the run has started are ignored, so only ticks between pages are
            // counted.
            if (rows.runsStarted == 0)
                return;
            rowsReadAtEachTick << rows.row;
            for (const QString &command : commands)
                if (button(window, command)->isEnabled())
                    enabledWhileBuilding << command;
            if (rowsReadAtEachTick.size() == 2)
                QTest::mouseClick(button(window, u"Close"_s), Qt::LeftButton);
        });
        closer.start(0);
        window.exec();

        QCOMPARE(rows.runsStarted, 1);
        QCOMPARE(rows.runsEnded, 1);
        QVERIFY2(rows.row < rows.rows, qPrintable(QString::number(rows.row)));
        // A stopped build leaves the window with no pages at all.
        QCOMPARE(window.document().pageCount(), 0);
        QCOMPARE(enabledWhileBuilding, QStringList());
        // The timer saw each page's rows whole: a page holds 27 bands of 10 mm, and the row that
        // opens the next page is read with the page before.
        QCOMPARE(rowsReadAtEachTick.size(), 2);
        for (const int read : rowsReadAtEachTick)
            QCOMPARE(read % 27, 1);
    }

    void thePageButtonsTurnThePages_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("indicator");
        QTest::newRow("next") << QStringList{u"NextPage"_s} << u"Page 2 of 3"_s;
        QTest::newRow("last") << QStringList{u"LastPage"_s} << u"Page 3 of 3"_s;
        QTest::newRow("last, then first")
            << QStringList{u"LastPage"_s, u"FirstPage"_s} << u"Page 1 of 3"_s;
        QTest::newRow("last, then previous")
            << QStringList{u"LastPage"_s, u"PreviousPage"_s} << u"Page 2 of 3"_s;
        // The buttons stop at the ends: Previous on page 1 stays there, and Next on the last page
        // stays there.
        QTest::newRow("previous on the first")
            << QStringList{u"PreviousPage"_s} << u"Page 1 of 3"_s;
        QTest::newRow("next on the last")
            << QStringList{u"LastPage"_s, u"NextPage"_s} << u"Page 3 of 3"_s;
    }
    void thePageButtonsTurnThePages()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, indicator);
        PreviewWindow window(builtPages(pagesSaying({u"un"_s, u"deux"_s, u"trois"_s})), QString(),
            QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            for (const QString &name : buttons)
                button(shown, name)->click();
            QCOMPARE(pageIndicator(shown), indicator);
            const QString shownPage = QString::number(shown.findChild<PageView *>()->currentPage());
            // The page the view shows must agree with the indicator, for example page 2 for "Page
            // 2 of 3".
            QVERIFY(indicator.startsWith(u"Page "_s + shownPage + u' '));
        });
    }

    void theZoomButtons_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("zoomMode");
        QTest::newRow("Pleine hauteur") << u"ZoomToFit"_s << int(PageView::Zoom::FitInView);
        QTest::newRow("Zoom 100") << u"Zoom100"_s << int(PageView::Zoom::Custom);
        QTest::newRow("Pleine largeur") << u"ZoomToWidth"_s << int(PageView::Zoom::FitToWidth);
    }
    void theZoomButtons()
    {
        QFETCH(QString, pressed);
        QFETCH(int, zoomMode);
        PreviewWindow window(builtPages(pagesSaying({u"un"_s})), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            auto *preview = shown.findChild<PageView *>();
            // From another zoom than the one pressed.
            button(shown, pressed == u"Zoom100"_s ? u"ZoomToFit"_s : u"Zoom100"_s)->click();
            button(shown, pressed)->click();
            QCOMPARE(int(preview->zoomMode()), zoomMode);
            // Zoom 100 sets a custom zoom of exactly 1.
            if (preview->zoomMode() == PageView::Zoom::Custom)
                QCOMPARE(preview->zoomFactor(), 1.0);
            // The three zoom buttons act as a group: only the one pressed stays checked.
            for (const QString &zoom : {u"ZoomToFit"_s, u"ZoomToWidth"_s, u"Zoom100"_s})
                QCOMPARE(button(shown, zoom)->isChecked(), zoom == pressed);
        });
    }

    void fermerClosesTheWindow_data()
    {
        QTest::addColumn<bool>("withKeyboard");
        QTest::newRow("clicked") << false;
        QTest::newRow("Alt+F") << true;
    }
    void fermerClosesTheWindow()
    {
        QFETCH(bool, withKeyboard);
        PreviewWindow window(builtPages(pagesSaying({u"un"_s})), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            if (withKeyboard) {
                // The key shortcut reaches the window only when it is active; Alt+F comes from the
                // ampersand in "&Fermer".
                QVERIFY(QTest::qWaitForWindowActive(&shown));
                QTest::keyClick(&shown, Qt::Key_F, Qt::AltModifier);
            } else {
                button(shown, u"Close"_s)->click();
            }
            QVERIFY(!shown.isVisible());
        });
    }

    void aDamagedFileLeavesThePagesShown()
    {
        QTemporaryDir folder;
        const QString damaged = folder.filePath(u"abîmée.cip"_s);
        // The length is given because the content holds control bytes; the file is not saved
        // pages.
        writeFile(damaged, QByteArray("pas une impression\x01\x02", 20));
        const ReportDocument document = pagesSaying({u"un"_s, u"deux"_s, u"trois"_s});
        PreviewWindow window(builtPages(document), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            button(shown, u"NextPage"_s)->click();
            MessageBoxWatcher boxes;
            FileDialogAnswer answer(damaged);
            button(shown, u"Open"_s)->click();
            QVERIFY(answer.answered());
            // The open dialog offers only the saved-pages filter.
            QCOMPARE(answer.filters, QStringList{savedPagesFilter});
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY(!boxes.texts().constFirst().isEmpty());
            QVERIFY(shown.isVisible());
            // The error leaves the shown document and the current page, page 2, as they were.
            QCOMPARE(shown.document(), document);
            QCOMPARE(pageIndicator(shown), u"Page 2 of 3"_s);
        });
    }

    // Only a regular file of a sane size is read: a pipe would wait for a writer for ever, a
    // device that never ends would be read into memory without end, and a huge file too.
    void whatIsNoRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder, or a device
        QTest::addColumn<QString>("error");
        // Each case needs the file's native path and this text in the one message shown.
        QTest::newRow("named pipe") << u"tube.cip"_s << u"n'est pas un fichier ordinaire"_s;
        QTest::newRow("endless device") << u"/dev/zero"_s << u"n'est pas un fichier ordinaire"_s;
        QTest::newRow("link to a device") << u"zéro.cip"_s << u"n'est pas un fichier ordinaire"_s;
        QTest::newRow("file too large")
            << u"énorme.cip"_s << u"est trop grand pour être une impression enregistrée"_s;
    }
    void whatIsNoRegularFileIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir folder;
        QString fileName = name;
        if (name == u"tube.cip"_s) {
            fileName = folder.filePath(name);
            // A named pipe with owner read and write; opening it to read would wait for a writer.
            QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        } else if (name == u"zéro.cip"_s) {
            fileName = folder.filePath(name);
            // A link that looks like a saved-pages file but leads to a device that never ends.
            QVERIFY(QFile::link(u"/dev/zero"_s, fileName));
        } else if (name == u"énorme.cip"_s) {
            // Sparse: it takes no room on the disk.
            fileName = folder.filePath(name);
            writeFile(fileName, {});
            // 300 shifted left by 20 is 300 MiB, 314572800 bytes; resizing an empty file to that
            // size writes no data.
            QVERIFY(QFile::resize(fileName, qint64(300) << 20));
        }
        const ReportDocument document = pagesSaying({u"un"_s, u"deux"_s});
        PreviewWindow window(builtPages(document), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            MessageBoxWatcher boxes;
            FileDialogAnswer answer(fileName);
            button(shown, u"Open"_s)->click();
            QVERIFY(answer.answered());
            QCOMPARE(boxes.texts().size(), 1);
            const QString message = boxes.texts().constFirst();
            QVERIFY2(
                message.contains(QDir::toNativeSeparators(fileName)) && message.contains(error),
                qPrintable(message));
            // A refused file leaves the shown pages in place.
            QCOMPARE(shown.document(), document);
        });
    }

    // The filter chosen decides the format; its extension is added when the name lacks it.
    void savingInTheChosenFormat_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // The saved-pages filter adds ".cip" when the name lacks it; the check ignores case, so
        // "fiche.CIP" is kept as typed.
        QTest::newRow("saved pages") << savedPagesFilter << u"fiche"_s << u"fiche.cip"_s;
        QTest::newRow("saved pages, upper case")
            << savedPagesFilter << u"fiche.CIP"_s << u"fiche.CIP"_s;
        QTest::newRow("PDF") << pdfFilter << u"fiche"_s << u"fiche.pdf"_s;
        // With the PDF filter a name ending in another extension gets ".pdf" appended rather than
        // replaced.
        QTest::newRow("PDF, another extension")
            << pdfFilter << u"fiche.cip"_s << u"fiche.cip.pdf"_s;
    }
    void savingInTheChosenFormat()
    {
        QFETCH(QString, filter);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir folder;
        const ReportDocument document = pagesSaying({u"un"_s, u"deux"_s});
        PreviewWindow window(
            builtPages(document), QString(), u"Cuisinotte – Fiche Recette"_s, choice);
        runPreview(window, [&](PreviewWindow &shown) {
            MessageBoxWatcher boxes;
            FileDialogAnswer answer(folder.filePath(typed), filter);
            button(shown, u"Save"_s)->click();
            QVERIFY(answer.answered());
            // The save dialog offers both formats, saved pages first, and the save must raise no
            // message.
            QCOMPARE(answer.filters, QStringList({savedPagesFilter, pdfFilter}));
            QCOMPARE(boxes.texts(), QStringList());
        });
        // Exactly one file is written, under the name expected.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        QFile file(folder.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (filter == pdfFilter) {
            // A PDF is recognised by its header; saved pages are decoded and compared with the
            // document shown.
            QVERIFY(file.read(5) == "%PDF-");
        } else {
            ReportDocument saved;
            const auto error = SavedPages::decode(file.readAll(), saved);
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            QCOMPARE(saved, document);
        }
    }

    void openingSavedPagesShowsThem()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(u"fiche.cip"_s);
        const ReportDocument saved = pagesSaying({u"un"_s, u"deux"_s, u"trois"_s});
        // A first preview saves its three pages, so the second can open a file written by the
        // window itself.
        PreviewWindow first(builtPages(saved), QString(), QString(), choice);
        runPreview(first, [&](PreviewWindow &shown) {
            FileDialogAnswer answer(fileName, savedPagesFilter);
            button(shown, u"Save"_s)->click();
            QVERIFY(answer.answered());
        });

        PreviewWindow second(builtPages(pagesSaying({u"seule"_s})), QString(), QString(), choice);
        runPreview(second, [&](PreviewWindow &shown) {
            QCOMPARE(pageIndicator(shown), u"Page 1 of 1"_s);
            MessageBoxWatcher boxes;
            FileDialogAnswer answer(fileName);
            button(shown, u"Open"_s)->click();
            QVERIFY(answer.answered());
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(shown.document(), saved);
            QCOMPARE(shown.findChild<PageView *>()->pageCount(), 3);
            // Opened pages replace the one shown and the view goes back to page 1 of the new
            // count.
            QCOMPARE(pageIndicator(shown), u"Page 1 of 3"_s);
        });
    }

    // Without a printer, "Imprimer" has nothing to print on until the set-up chooses a file.
    void withoutAPrinterThePreviewSaysSo()
    {
        // Any printer found on the machine would make Print proceed, so the test runs only where
        // none is found.
        if (!QPrinterInfo::availablePrinters().isEmpty()
            || !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("This machine has a printer.");
        PreviewWindow window(builtPages(pagesSaying({u"un"_s})), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            MessageBoxWatcher boxes;
            button(shown, u"Print"_s)->click();
            QCOMPARE(boxes.texts().size(), 1);
            QVERIFY(boxes.texts().constFirst().startsWith(u"Aucune imprimante n'est installée"_s));
            // The message points to saving as PDF with the save button.
            QVERIFY(boxes.texts().constFirst().contains(u"PDF avec le bouton « sauvegarder »"_s));
            QVERIFY(shown.isVisible());
        });
    }

    // The set-up offers what printing honours: the printer or a file, the paper. A report prints
    // once, whole, on one side, from the paper's corner, and the set-up prints nothing: it says OK.
    void theSetUpOffersOnlyWhatPrintingHonours()
    {
        PreviewWindow window(builtPages(pagesSaying({u"un"_s})), QString(), QString(), choice);
        runPreview(window, [&](PreviewWindow &shown) {
            QString okCaption;
            QStringList offered;
            bool paperShown = false;
            // Both flags start at the value that fails, so a properties dialog that never opens
            // cannot pass the checks.
            bool marginsShown = true;
            DialogAnswer<QPrintDialog> answer([&](QPrintDialog &dialog) {
                auto *buttons = dialog.findChild<QDialogButtonBox *>();
                okCaption = buttons->button(QDialogButtonBox::Ok)->text();
                // Every visible button other than OK and Cancel counts as something offered.
                for (QAbstractButton *each : buttons->buttons())
                    if (each->isVisibleTo(&dialog)
                        && buttons->buttonRole(each) != QDialogButtonBox::AcceptRole
                        && buttons->buttonRole(each) != QDialogButtonBox::RejectRole)
                        offered << each->text();
                // These are the print dialog's object names for copies, collation, reverse order,
                // duplex, the print range and the page set; any of them visible and enabled counts
                // as offered.
                for (const QString &name : {u"copies"_s, u"collate"_s, u"reverse"_s, u"duplex"_s,
                         u"gbPrintRange"_s, u"pageSetCombo"_s}) {
                    auto *widget = dialog.findChild<QWidget *>(name);
                    if (widget && widget->isVisibleTo(&dialog) && widget->isEnabled())
                        offered << name;
                }
                DialogAnswer<QDialog> properties([&](QDialog &paper) {
                    paperShown =
                        paper.findChild<QWidget *>(u"pageSizeCombo"_s)->isVisibleTo(&paper);
                    marginsShown = paper.findChild<QWidget *>(u"topMargin"_s)->isVisibleTo(&paper);
                    paper.reject();
                });
                // The properties button opens the paper dialog, which is answered and closed
                // before the print dialog is cancelled.
                QTest::mouseClick(dialog.findChild<QPushButton *>(u"properties"_s), Qt::LeftButton);
                QVERIFY(properties.answered());
                dialog.reject();
            });
            QTest::mouseClick(button(shown, u"PrinterSetup"_s), Qt::LeftButton);
            QVERIFY(answer.answered());
            // The accept button reads "OK", and nothing beyond the printer, the file and the paper
            // is offered.
            QCOMPARE(okCaption, u"OK"_s);
            QCOMPARE(offered, QStringList());
            QVERIFY(paperShown);
            QVERIFY(!marginsShown);
        });
    }

    // The set-up chooses a PDF file, where no printer is needed; "Imprimer" writes it, and every
    // later preview prints there too.
    void printingIntoTheFileTheSetUpChose()
    {
        if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed.");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"cartes.pdf"_s);
        PreviewWindow window(builtPages(pagesSaying({u"un"_s, u"deux"_s, u"trois"_s})), QString(),
            u"Fiche"_s, choice);
        runPreview(window, [&](PreviewWindow &shown) {
            DialogAnswer<QPrintDialog> answer([&](QPrintDialog &dialog) {
                auto *printers = dialog.findChild<QComboBox *>(u"printers"_s);
                // End selects the last entry of the printer list, which must be the print-to-PDF
                // entry.
                QTest::keyClick(printers, Qt::Key_End);
                QVERIFY(printers->currentText().contains(u"PDF"_s));
                auto *fileName = dialog.findChild<QLineEdit *>(u"filename"_s);
                // The line edit is cleared before typing, so any name it held does not remain in
                // front of the typed path.
                fileName->clear();
                QTest::keyClicks(fileName, pdf);
                QTest::mouseClick(
                    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            });
            QTest::mouseClick(button(shown, u"PrinterSetup"_s), Qt::LeftButton);
            QVERIFY(answer.answered());

            MessageBoxWatcher boxes;
            QTest::mouseClick(button(shown, u"Print"_s), Qt::LeftButton);
            // Print then writes to the chosen file without any message.
            QCOMPARE(boxes.texts(), QStringList());
        });
        // Three pages with the document name as title show the whole report went to the chosen
        // file.
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"3"_s);
        QCOMPARE(pdfInfo(pdf, u"Title"_s), u"Fiche"_s);

        // The file is removed so that the next check can only pass if a later preview writes it
        // again.
        QVERIFY(QFile::remove(pdf));
        PreviewWindow later(builtPages(pagesSaying({u"seule"_s})), QString(), u"Fiche"_s, choice);
        runPreview(later, [&](PreviewWindow &shown) {
            QTest::mouseClick(button(shown, u"Print"_s), Qt::LeftButton);
        });
        // A new preview sharing the same choice prints its one page to the same file.
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"1"_s);
    }

    // What the program's printer set-up chose: the file, and a paper other than A4, on which
    // the page is shrunk to fit.
    void thePreviewPrintsWhereThePrinterSetUpChose()
    {
        if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed.");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"cartes.pdf"_s);
        QPrinter chosen;
        chosen.setOutputFormat(QPrinter::PdfFormat);
        chosen.setOutputFileName(pdf);
        chosen.setPageSize(QPageSize(QPageSize::Letter));
        // The choice is remembered before the window exists, so the window takes it from its
        // start.
        choice.remember(chosen);

        PreviewWindow window(
            builtPages(pagesSaying({u"un"_s, u"deux"_s})), QString(), u"Fiche"_s, choice);
        runPreview(window, [&](PreviewWindow &shown) {
            MessageBoxWatcher boxes;
            QTest::mouseClick(button(shown, u"Print"_s), Qt::LeftButton);
            QCOMPARE(boxes.texts(), QStringList());
        });
        QCOMPARE(pdfInfo(pdf, u"Pages"_s), u"2"_s);
        // The paper chosen, Letter, is used instead of A4.
        QVERIFY2(pdfInfo(pdf, u"Page size"_s).contains(u"(letter)"_s),
            qPrintable(pdfInfo(pdf, u"Page size"_s)));
        QCOMPARE(pdfInfo(pdf, u"Title"_s), u"Fiche"_s);
    }

    // Before any choice, the system's printer on A4.
    void withoutAChoiceThePreviewPrintsOnA4()
    {
        PreviewWindow window(builtPages(pagesSaying({u"un"_s})), QString(), u"Fiche"_s, choice);
        // These checks need no event loop: the printer is set up when the window is constructed.
        QCOMPARE(window.printer().pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(window.printer().pageLayout().orientation(), QPageLayout::Portrait);
        QVERIFY(window.printer().outputFileName().isEmpty());
        // The printer's document name is the third constructor argument.
        QCOMPARE(window.printer().docName(), u"Fiche"_s);
    }

private:
    // As the application's, shared by every preview of a test.
    PrinterChoice choice;
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestPreviewWindow)

#include "tst_previewwindow.moc"
