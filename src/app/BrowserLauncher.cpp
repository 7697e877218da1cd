#include "BrowserLauncher.h"

#include "foundation/Error.h"
#include "guard/ErrorGuard.h"

namespace app {

namespace {

// What xdg-open's status says when it could not run any browser.
constexpr int noBrowserFound = 3;

} // namespace

void BrowserLauncher::open(const QUrl &page, QObject *owner)
{
    auto *launcher = new BrowserLauncher(page, owner);
    launcher->start();
    if (!launcher->waitForStarted()) {
        launcher->deleteLater();
        launcher->fail(
            QStringLiteral("xdg-open, qui lance le navigateur Internet, est introuvable"));
    }
}

BrowserLauncher::BrowserLauncher(const QUrl &page, QObject *owner)
    : QProcess(owner)
    , m_page(page)
{
    setProgram(QStringLiteral("xdg-open"));
    setArguments({QString::fromLatin1(page.toEncoded())});
    // The browser may run as long as the program, and may talk all along: what it says goes
    // where the program's own messages go, rather than piling up here, and it reads nothing.
    setProcessChannelMode(QProcess::ForwardedChannels);
    setStandardInputFile(QProcess::nullDevice());
    guard::connect(this, &QProcess::finished, this, &BrowserLauncher::opened);
}

BrowserLauncher::~BrowserLauncher()
{
    disconnect(this, &QProcess::finished, nullptr, nullptr);
    // Ends xdg-open alone, quietly: the browser is a process of its own and goes on.
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished();
    }
}

void BrowserLauncher::opened(int exitCode, QProcess::ExitStatus exitStatus)
{
    deleteLater();
    if (exitStatus == QProcess::NormalExit && exitCode == 0)
        return;
    fail(exitStatus == QProcess::NormalExit && exitCode == noBrowserFound
            ? QStringLiteral("aucun navigateur Internet n'a été trouvé")
            : QStringLiteral("le navigateur Internet n'a pas pu être lancé"));
}

void BrowserLauncher::fail(const QString &reason) const
{
    throw foundation::Error(QStringLiteral("Impossible d'ouvrir la page %1 : %2.")
                                .arg(m_page.toDisplayString(), reason));
}

} // namespace app
