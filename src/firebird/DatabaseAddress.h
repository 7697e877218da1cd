#pragma once

#include <QString>

namespace fb {

/// Where a database lives, read from Firebird's own connection string: a local file
/// ("/home/x/RECETTES.GDB"), or a server and the path on it ("serveur:/srv/recettes/RECETTES.GDB",
/// "serveur/3051:/srv/...", "inet://serveur:3051//srv/..."). The server's service manager, which
/// backs its databases up, is reached through the same server and port.
class DatabaseAddress
{
public:
    explicit DatabaseAddress(const QString &connectionString);

    bool isRemote() const { return !m_serviceManager.startsWith(localServiceManager); }
    /// The database's path as the engine that opens it knows it.
    QString path() const { return m_path; }
    QString serviceManager() const { return m_serviceManager; }

private:
    static constexpr QStringView localServiceManager = u"service_mgr";

    QString m_path;
    QString m_serviceManager;
};

} // namespace fb
