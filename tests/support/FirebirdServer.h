#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/// A Firebird server process of the test's (or the benchmark's) own: its private configuration,
/// security database and database folder in a temporary folder, listening on a free loopback
/// port. It never touches the system's service or its files. Stopped when dropped.
class FirebirdServer
{
public:
    /// Starts the server with one user, SYSDBA, whose password is the program's fixed one.
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    /// False, with the reason in error(), when the server could not be started.
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }

    quint16 port() const { return m_port; }
    /// The folder on the server where its databases go.
    QString databaseFolder() const;
    /// The connection string of a database file of the server's folder.
    QString address(const QString &fileName) const;
    /// The connection string of a database file anywhere on this computer.
    QString addressOf(const QString &path) const;

    /// Adds a user to the server's security database.
    bool addUser(const QString &name, const QString &password);
    /// Ends the server process at once, as a crash or a pulled cable would.
    void kill();

private:
    bool runIsql(const QByteArray &script);
    QProcessEnvironment serverEnvironment() const;
    void layOutConfiguration();
    bool waitUntilListening();

    QTemporaryDir m_folder;
    quint16 m_port = 0;
    QProcess m_process;
    QString m_error;
};
