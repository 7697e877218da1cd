#pragma once

#include "controls/ModalForm.h"

#include <QMutex>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;

namespace app {

/// What a job running behind the progress window has done so far.
struct JobProgress
{
    int done = 0;
    /// How many there are in all; 0 when the job cannot tell.
    int total = 0;
    /// The file being read, when the job reads files.
    QString file;
};

/// The window shown while an import or an export runs: the job runs on a thread of its own, and
/// the window, modal over its owner, shows how far it has gone until it ends. "Annuler" (or the
/// close box) asks the job to stop; the window stays until the job has stopped, since what it
/// leaves behind is only known then.
class TFrmProgression : public controls::ModalForm
{
    Q_OBJECT

public:
    /// Hands the job's figures to the window, from the job's thread.
    using Publish = std::function<void(const JobProgress &)>;
    using Job = std::function<void(const Publish &publish, const std::atomic_bool &cancel)>;

    /// counter is the sentence of the figure: %1 is what is done, %2 the total when it is known.
    TFrmProgression(QWidget *owner, const QString &caption, const QString &title,
        const QString &counter, const QString &counterOfTotal);

    /// Runs the job, the window shown meanwhile, and returns once the job has ended. What the
    /// job threw is thrown again here, on the window's thread.
    void run(const Job &job);

    bool cancelRequested() const { return m_cancel; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void publish(const JobProgress &progress);
    void showProgress();
    void jobEnded();
    void BtnAnnulerClick();

    QString m_counter;
    QString m_counterOfTotal;
    QLabel *m_figure;
    QLabel *m_file;
    QProgressBar *m_bar;
    QWidget *m_cancelButton;

    std::atomic_bool m_cancel{false};
    bool m_ended = false;
    // The job publishes from its thread as often as it likes; the window shows the latest
    // figures on its timer, so that a fast job does not flood the event loop.
    QMutex m_latestLock;
    JobProgress m_latest;
    QTimer m_refresh;
};

} // namespace app
