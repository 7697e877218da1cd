#pragma once

#include <QProcess>
#include <QUrl>

namespace app {

/// Opens a web page in the user's web browser through xdg-open, the desktop's own choice of
/// browser, and tells the user when no browser could be started.
///
/// Not through QDesktopServices::openUrl: it says only whether xdg-open itself started, and
/// xdg-open finds out afterwards that there is no browser to run, or that it failed. So the
/// launcher waits for xdg-open to end, which without a desktop environment is when the browser
/// it ran is closed, and shows its failure then.
class BrowserLauncher : public QProcess
{
    Q_OBJECT

public:
    /// Starts the browser on the page, with a launcher that belongs to owner and goes once
    /// xdg-open has ended. Throws when xdg-open cannot be started.
    static void open(const QUrl &page, QObject *owner);

    /// A launcher gone with its owner leaves the browser it started running, and reports nothing.
    ~BrowserLauncher() override;

private:
    BrowserLauncher(const QUrl &page, QObject *owner);
    void opened(int exitCode, QProcess::ExitStatus exitStatus);
    [[noreturn]] void fail(const QString &reason) const;

    QUrl m_page;
};

} // namespace app
