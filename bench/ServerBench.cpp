#include "ServerBench.h"

#include "FirebirdServer.h"
#include "ManagementWindowBench.h"
#include "Scoreboard.h"
#include "StartupBench.h"

#include <stdexcept>

namespace {

constexpr int launches = 7;
const QString millisecondsUnit = QStringLiteral("ms");

} // namespace

ServerBench::ServerBench(const QString &databaseFolder, Scoreboard &scoreboard)
    : m_databaseFolder(databaseFolder)
    , m_scoreboard(scoreboard)
{
}

void ServerBench::run()
{
    FirebirdServer server;
    if (!server.isRunning())
        throw std::runtime_error(
            (QStringLiteral("cannot start a Firebird server of its own: ") + server.error())
                .toStdString());
    const QString book = server.addressOf(m_databaseFolder + QStringLiteral("/RECETTES.GDB"));

    // Local and server launches take turns, so that a burst of load on the machine weighs on
    // both figures alike. The server holds the file only while a launch over it runs: each
    // launch ends by closing its attachment, and the server then lets the file go.
    const StartupBench startup(m_databaseFolder, m_scoreboard);
    QList<double> local;
    QList<double> overServer;
    for (int launch = 0; launch < launches; ++launch) {
        local.append(startup.launchOnce().milliseconds);
        overServer.append(startup.launchOnce(book).milliseconds);
    }
    m_scoreboard.report(QStringLiteral("launch to main window shown, local book, same run"),
        median(local), millisecondsUnit);
    m_scoreboard.report(QStringLiteral("launch to main window shown, book over a server"),
        median(overServer), millisecondsUnit);
    m_scoreboard.report(QStringLiteral("start-up over a server against local start-up"),
        median(overServer) / median(local), QStringLiteral("x"),
        Target::below(2, QStringLiteral("x")));

    ManagementWindowBench(book, m_scoreboard).runOverServer();
    // The server is dropped here, killed: every attachment is closed by then, and a Firebird
    // server writes a database out and lets its file go when the last one closes.
}
