/*
 * Runs a job on a worker thread while a modal window shows its progress. The worker hands each
 * step to publish, which stores only the latest value under a mutex. A 100 ms timer in the window
 * copies that value out and shows it, so the worker never touches a widget. Annuler and the close
 * box only set m_cancel for the job to notice. The window ends when the thread's finished signal
 * reaches jobEnded, and run then rethrows any exception the job raised.
 */
#include "JobProgress.h"

#include "controls/FormControls.h"
#include "controls/MyPanel.h"
#include "guard/ErrorGuard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThread>

#include <exception>
#include <memory>

namespace app {

namespace {

// The window redraws from the latest published value every 100 ms; steps published in between are
// never shown.
constexpr int refreshMs = 100;

} // namespace

TFrmProgression::TFrmProgression(QWidget *owner, const QString &caption, const QString &title,
    const QString &counter, const QString &counterOfTotal)
    : controls::ModalForm(owner, caption, QSize(480, 164), Border::Dialog)
    , m_counter(counter)
    , m_counterOfTotal(counterOfTotal)
{
    setObjectName(QStringLiteral("FrmProgression"));
    QWidget *p = panel();
    controls::FormControls::label(p, QStringLiteral("MyLabel1"), title, QPoint(16, 12),
        controls::FormControls::titleFont(), controls::FormControls::red);

    m_figure = new QLabel(p);
    m_figure->setObjectName(QStringLiteral("LabelNombre"));
    m_figure->setGeometry(16, 46, 448, 18);
    m_file = new QLabel(p);
    m_file->setObjectName(QStringLiteral("LabelFichier"));
    m_file->setGeometry(16, 68, 448, 18);
    m_bar = new QProgressBar(p);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(16, 94, 448, 18);
    m_bar->setTextVisible(false);

    m_cancelButton = controls::FormControls::button<controls::TMyButton>(p,
        QStringLiteral("BtnAnnuler"), QStringLiteral("&Annuler"),
        QStringLiteral("Arrêter : le livre reste tel qu'il était"), QRect(200, 126, 80, 24), this,
        &TFrmProgression::BtnAnnulerClick);

    m_refresh.setInterval(refreshMs);
    guard::connect(&m_refresh, &QTimer::timeout, this, &TFrmProgression::showProgress);
    // Shows the empty starting values before any job runs.
    showProgress();
}

void TFrmProgression::run(const Job &job)
{
    // Set on the worker thread and read only after thread->wait, which orders the write before the
    // read.
    std::exception_ptr failure;
    const Publish publish = [this](const JobProgress &progress) { this->publish(progress); };
    // The thread captures locals by reference. They stay valid because run waits for the thread
    // before returning.
    std::unique_ptr<QThread> thread(QThread::create([&job, &publish, &failure, this] {
        try {
            job(publish, m_cancel);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // When the thread finishes, jobEnded marks the end and closes the window.
    guard::connect(thread.get(), &QThread::finished, this, &TFrmProgression::jobEnded);
    thread->start();
    m_refresh.start();
    exec();
    // The window only ends once the job has; should its loop be ended another way, the job is
    // stopped before what it uses goes.
    if (!m_ended)
        m_cancel = true;
    thread->wait();
    m_refresh.stop();
    if (failure)
        std::rethrow_exception(failure);
}

void TFrmProgression::publish(const JobProgress &progress)
{
    const QMutexLocker locker(&m_latestLock);
    m_latest = progress;
}

void TFrmProgression::showProgress()
{
    JobProgress progress;
    {
        const QMutexLocker locker(&m_latestLock);
        progress = m_latest;
    }
    // With a total, the counter is filled with two arguments, e.g. 3 and 10; without one, it takes
    // only the count.
    m_figure->setText(progress.total > 0 ? m_counterOfTotal.arg(progress.done).arg(progress.total)
                                         : m_counter.arg(progress.done));
    // Once a cancel is asked for, the file line says the job is stopping instead of naming a file.
    const QString file = m_cancel ? QStringLiteral("Arrêt en cours...") : progress.file;
    // Elided to the label's width; the tooltip keeps the full name.
    m_file->setText(m_file->fontMetrics().elidedText(file, Qt::ElideMiddle, m_file->width()));
    m_file->setToolTip(file);
    // Without a total the bar only shows that the job is alive.
    m_bar->setRange(0, progress.total);
    m_bar->setValue(progress.done);
}

void TFrmProgression::jobEnded()
{
    m_ended = true;
    showProgress();
    // accept ends exec in run, which then waits for the thread.
    accept();
}

void TFrmProgression::BtnAnnulerClick()
{
    m_cancel = true;
    // Disabled so that cancel is asked for only once; the job then stops at its own pace.
    m_cancelButton->setEnabled(false);
    showProgress();
}

void TFrmProgression::closeEvent(QCloseEvent *event)
{
    if (m_ended) {
        controls::ModalForm::closeEvent(event);
        return;
    }
    // Closing before the job ends is turned into a cancel, and the window stays open until
    // jobEnded.
    event->ignore();
    guard::run([this] { BtnAnnulerClick(); });
}

} // namespace app
