/*
 * Runs a private Firebird server process for tests. The constructor picks a free loopback port and
 * writes a configuration tree in a temporary folder. It then creates the security database with
 * isql and launches the server with environment variables that point at that tree, and polls the
 * port until it accepts connections. A failure leaves the reason in m_error and skips the steps
 * after it. runIsql is the path for SQL scripts, used both before the server exists and by addUser
 * against the running server. Destroying the object kills a running process, and the temporary
 * folder goes with it.
 */
#include "FirebirdServer.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>

#include <sys/prctl.h>

namespace {

// The system's engine files (plugins, messages, character sets), which the server uses as
// they are; only its configuration is ours.
const QString systemRoot = QStringLiteral(CUISINOTTE_FIREBIRD_SYSTEM_ROOT);
const QString serverProgram = QStringLiteral("/usr/sbin/firebird");
// The server's start-up takes well under a second; this only keeps a broken one from hanging
// the test.
constexpr int startAttempts = 300;
// At most about 30 seconds in all: each attempt waits up to 50 ms for a connection, then sleeps 50
// ms.
constexpr int attemptPauseMs = 50;

// listen() without a port lets the system choose a free one; the probe closes when it goes out of
// scope, leaving that port for the server to bind.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

FirebirdServer::FirebirdServer()
    : m_port(freeLoopbackPort())
{
    // The configuration must exist before isql runs, because isql gets the same environment and
    // reads the same root.
    layOutConfiguration();
    const QString security = m_folder.filePath(QStringLiteral("security.fdb"));
    // isql creates the security database as a local file before any server runs and adds SYSDBA
    // with the Srp plugin that the configuration names. On failure m_error already holds isql's
    // output and the server is never started, so isRunning() is false.
    if (!runIsql(QStringLiteral("create database '%1';\n"
                                "create user sysdba password 'saucepans' using plugin Srp;\n"
                                "commit;\n")
                     .arg(security)
                     .toUtf8()))
        return;
    m_process.setProcessEnvironment(serverEnvironment());
    // Merged channels collect the server's messages in one stream, which becomes the error text
    // when the server never listens.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that crashes or is stopped by its time limit takes its server with it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(serverProgram, {});
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return;
    }
    // Fails when the process stops or the port stays closed through every attempt; the server's
    // output so far becomes the error.
    if (!waitUntilListening())
        m_error = QStringLiteral("the server does not listen: ")
            + QString::fromLocal8Bit(m_process.readAll());
}

FirebirdServer::~FirebirdServer()
{
    // Everything it holds is the test's and thrown away: there is nothing to shut down gently.
    if (m_process.state() != QProcess::NotRunning)
        kill();
}

// waitForFinished makes kill return only once the process has ended, so its port and files are
// released before the caller goes on.
void FirebirdServer::kill()
{
    m_process.kill();
    m_process.waitForFinished();
}

QString FirebirdServer::databaseFolder() const
{
    return m_folder.filePath(QStringLiteral("data"));
}

QString FirebirdServer::address(const QString &fileName) const
{
    return addressOf(databaseFolder() + u'/' + fileName);
}

// host/port:path with this server's port; the path is the file's path on this computer, which the
// server opens itself.
QString FirebirdServer::addressOf(const QString &path) const
{
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(path);
}

// firebird.conf carries the port, the loopback binding, the security database and an IpcName built
// from the port, so that two such servers get different names. Plugins and messages are linked
// from the system's engine files, while plugins.conf and the character-set files are copied.
void FirebirdServer::layOutConfiguration()
{
    QDir root(m_folder.path());
    root.mkpath(QStringLiteral("root/intl"));
    // lock receives both the lock and the temporary files (see serverEnvironment); data holds the
    // databases that address() names.
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("data"));
    const QString configuration = m_folder.filePath(QStringLiteral("root"));
    QFile conf(configuration + QStringLiteral("/firebird.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("ServerMode = Super\n"
                              "RemoteServicePort = %1\n"
                              "RemoteBindAddress = 127.0.0.1\n"
                              "SecurityDatabase = %2\n"
                              "AuthServer = Srp\n"
                              "UserManager = Srp\n"
                              "IpcName = cuisinotte-test-%1\n")
                   .arg(m_port)
                   .arg(m_folder.filePath(QStringLiteral("security.fdb")))
                   .toUtf8());
    conf.close();
    QFile::copy(systemRoot + QStringLiteral("/plugins.conf"),
        configuration + QStringLiteral("/plugins.conf"));
    QFile::link(
        systemRoot + QStringLiteral("/plugins"), configuration + QStringLiteral("/plugins"));
    QFile::link(systemRoot + QStringLiteral("/firebird.msg"),
        configuration + QStringLiteral("/firebird.msg"));
    // The engine refuses a character-set module that is a symbolic link.
    for (const QString &file : {QStringLiteral("fbintl.conf"), QStringLiteral("libfbintl.so")})
        QFile::copy(systemRoot + QStringLiteral("/intl/") + file,
            configuration + QStringLiteral("/intl/") + file);
}

// Starts from this process's environment and points FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP into
// the temporary folder; the server and isql both run with it.
QProcessEnvironment FirebirdServer::serverEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"), m_folder.filePath(QStringLiteral("root")));
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), m_folder.filePath(QStringLiteral("lock")));
    environment.insert(QStringLiteral("FIREBIRD_TMP"), m_folder.filePath(QStringLiteral("lock")));
    // The sanitizer's options of the test are not the server's business.
    environment.remove(QStringLiteral("ASAN_OPTIONS"));
    return environment;
}

// Feeds script to isql-fb on standard input as SYSDBA and waits for it to end. The output is also
// searched for "Statement failed", so an error reported there counts even when the exit code is 0;
// either failure stores the output in m_error.
bool FirebirdServer::runIsql(const QByteArray &script)
{
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
        {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("sysdba")});
    if (!isql.waitForStarted()) {
        m_error = isql.errorString();
        return false;
    }
    isql.write(script);
    // Closing the write channel gives isql the end of its input, so it runs the script and exits
    // instead of waiting for more.
    isql.closeWriteChannel();
    isql.waitForFinished();
    const QByteArray output = isql.readAll();
    if (isql.exitCode() != 0 || output.contains("Statement failed")) {
        m_error = QString::fromLocal8Bit(output);
        return false;
    }
    return true;
}

bool FirebirdServer::addUser(const QString &name, const QString &password)
{
    // The running server holds its security database: the user is added through it.
    return runIsql(QStringLiteral("connect '127.0.0.1/%1:%2' user sysdba password 'saucepans';\n"
                                  "create user %3 password '%4' using plugin Srp;\ncommit;\n")
                       .arg(m_port)
                       .arg(m_folder.filePath(QStringLiteral("security.fdb")), name, password)
                       .toUtf8());
}

bool FirebirdServer::waitUntilListening()
{
    // Gives up as soon as the process has stopped, so a server that fails at once is reported
    // without waiting through every attempt.
    for (int attempt = 0; attempt < startAttempts; ++attempt) {
        if (m_process.state() != QProcess::Running)
            return false;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        // The socket is only a probe and is closed at the end of each pass.
        if (socket.waitForConnected(attemptPauseMs))
            return true;
        QThread::msleep(attemptPauseMs);
    }
    return false;
}
