/*
 * Tests the progress window that a long job runs behind. Each test builds a window and hands run()
 * a job that receives a publish function and a cancel flag, then checks what the window showed and
 * the state it was left in. Answer objects act on the window while it is shown modally. Semaphores
 * or atomic flags order the test's thread against the job's thread, so the window is inspected
 * while the job is known to be at a given point.
 */
#include "Application.h"
#include "GuiTestMain.h"
#include "JobProgress.h"
#include "ModalAnswer.h"
#include "UserInput.h"

#include "controls/MyControl.h"
#include "foundation/Error.h"

#include <QLabel>
#include <QProgressBar>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The first format, with %1 alone, serves when the job gives no total; the second, with %1 and %2,
// serves when it does.
app::TFrmProgression *makeWindow()
{
    return new app::TFrmProgression(nullptr, u"Importation de recettes"_s,
        u"Importation en cours :"_s, u"Recettes lues : %1"_s, u"Recettes lues : %1 sur %2"_s);
}

QString figure(const app::TFrmProgression &window)
{
    return window.findChild<QLabel *>(u"LabelNombre"_s)->text();
}

QString file(const app::TFrmProgression &window)
{
    return window.findChild<QLabel *>(u"LabelFichier"_s)->text();
}

/// A job that publishes until it is asked to stop, then tells what it saw.
struct EndlessJob
{
    // Set on the job's thread only after the loop has seen the cancel flag, so it tells that the
    // job ended by cancellation.
    std::atomic_bool stoppedByCancel = false;
    std::atomic_bool ranOnAnotherThread = false;
    QThread *windowThread = QThread::currentThread();

    app::TFrmProgression::Job job()
    {
        return
            [this](const app::TFrmProgression::Publish &publish, const std::atomic_bool &cancel) {
                ranOnAnotherThread = QThread::currentThread() != windowThread;
                // Publishes a count that rises by one each pass, with a total of 0, and yields so
                // the window's thread gets time to show it; the loop ends only when cancel turns
                // true.
                for (int read = 1; !cancel; ++read) {
                    publish({read, 0, u"/recettes/menus.mmf"_s});
                    QThread::yieldCurrentThread();
                }
                stoppedByCancel = true;
            };
    }
};

using Stop = std::function<void(app::TFrmProgression &)>;

} // namespace

Q_DECLARE_METATYPE(Stop)

// The window an import or an export runs behind.
class TestJobProgress : public QObject
{
    Q_OBJECT

private slots:
    // A total of 0 selects the count-only format and leaves the bar's maximum at 0; a total of 8
    // selects the format with both numbers and sets the maximum to 8.
    void showsWhatTheJobPublishesWhileItRuns_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("barMaximum");
        QTest::newRow("count only") << 0 << u"Recettes lues : 3"_s << 0;
        QTest::newRow("count of a total") << 8 << u"Recettes lues : 3 sur 8"_s << 8;
    }

    void showsWhatTheJobPublishesWhileItRuns()
    {
        QFETCH(int, total);
        QFETCH(QString, shown);
        QFETCH(int, barMaximum);
        std::unique_ptr<app::TFrmProgression> window(makeWindow());
        QSemaphore published;
        QSemaphore seen;

        QString shownFigure;
        QString shownFile;
        bool modalWhileRunning = false;
        // Runs while the window is shown. It waits for the job to have published, then retries the
        // label until the figure arrives, since a publish reaches the window's thread
        // asynchronously. Releasing seen is what lets the job return; without that handshake the
        // job could end and hide the window before it was inspected.
        DialogAnswer<app::TFrmProgression> look([&](app::TFrmProgression &dialog) {
            published.acquire();
            QTRY_COMPARE(figure(dialog), shown);
            shownFigure = figure(dialog);
            shownFile = file(dialog);
            modalWhileRunning = dialog.isVisible() && dialog.isModal();
            QCOMPARE(dialog.findChild<QProgressBar *>()->maximum(), barMaximum);
            seen.release();
        });
        window->run([&](const app::TFrmProgression::Publish &publish, const std::atomic_bool &) {
            publish({3, total, u"/recettes/menus.mmf"_s});
            published.release();
            seen.acquire();
        });

        // run() returns only once the job has ended, and by then the window is hidden and no
        // cancel was asked for.
        QVERIFY(look.answered());
        QCOMPARE(shownFigure, shown);
        QCOMPARE(shownFile, u"/recettes/menus.mmf"_s);
        QVERIFY(modalWhileRunning);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->cancelRequested());
    }

    void aJobThatEndsAtOnceEndsTheWindow()
    {
        std::unique_ptr<app::TFrmProgression> window(makeWindow());
        bool ran = false;
        window->run([&ran](const app::TFrmProgression::Publish &, const std::atomic_bool &) {
            ran = true;
        });
        QVERIFY(ran);
        QVERIFY(!window->isVisible());
    }

    void theUserStopsTheJob_data()
    {
        QTest::addColumn<Stop>("stop");
        QTest::newRow("Annuler") << Stop(
            [](app::TFrmProgression &dialog) { clickButton(&dialog, u"BtnAnnuler"_s); });
        QTest::newRow("Alt+A") << Stop([](app::TFrmProgression &dialog) {
            QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
        });
        QTest::newRow("close box")
            << Stop([](app::TFrmProgression &dialog) { pressCloseBox(&dialog); });
    }

    void theUserStopsTheJob()
    {
        QFETCH(Stop, stop);
        std::unique_ptr<app::TFrmProgression> window(makeWindow());
        EndlessJob job;
        DialogAnswer<app::TFrmProgression> answer([&](app::TFrmProgression &dialog) {
            // Waits until a publish has reached the label, so the stop comes while the job is
            // known to be running.
            QTRY_VERIFY(figure(dialog) != u"Recettes lues : 0"_s);
            stop(dialog);
        });
        // Blocks until the endless job sees the cancel flag and returns, so a stop that did not
        // set the flag would hang the test.
        window->run(job.job());

        QVERIFY(answer.answered());
        QVERIFY(job.ranOnAnotherThread);
        QVERIFY(job.stoppedByCancel);
        QVERIFY(window->cancelRequested());
        QVERIFY(!window->findChild<controls::TMyControl *>(u"BtnAnnuler"_s)->isEnabled());
        QCOMPARE(file(*window), u"Arrêt en cours..."_s);
    }

    // Escape ends no window of the program: the job goes on.
    void escapeDoesNotStopTheJob()
    {
        std::unique_ptr<app::TFrmProgression> window(makeWindow());
        std::atomic_bool escaped = false;
        std::atomic_bool cancelSeen = false;
        bool stillShown = false;
        DialogAnswer<app::TFrmProgression> answer([&](app::TFrmProgression &dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            stillShown = dialog.isVisible();
            escaped = true;
        });
        // The job spins until Escape has been pressed and only then samples cancel, so the sample
        // comes after the key.
        window->run([&](const app::TFrmProgression::Publish &, const std::atomic_bool &cancel) {
            while (!escaped)
                QThread::yieldCurrentThread();
            cancelSeen = cancel.load();
        });
        QVERIFY(answer.answered());
        QVERIFY(stillShown);
        QVERIFY(!cancelSeen);
        QVERIFY(!window->cancelRequested());
    }

    void whatTheJobThrowsIsThrownOnTheWindowsThread()
    {
        std::unique_ptr<app::TFrmProgression> window(makeWindow());
        QString caught;
        // The exception raised on the job's thread comes out of run() on the calling thread, and
        // the window is hidden by the time it does.
        try {
            window->run([](const app::TFrmProgression::Publish &, const std::atomic_bool &) {
                throw foundation::Error(u"Le livre est fermé."_s);
            });
        } catch (const foundation::Error &error) {
            caught = error.message();
        }
        QCOMPARE(caught, u"Le livre est fermé."_s);
        QVERIFY(!window->isVisible());
    }
};

CUISINOTTE_GUI_TEST_MAIN(app::Application, TestJobProgress)

#include "tst_jobprogress.moc"
