#pragma once

#include "Attachment.h"
#include "Client.h"
#include "DatabaseAddress.h"

#include <QString>

class QIODevice;

namespace fb {

/// The engine's service manager: backups in gbak format made while the database stays open,
/// and restores of them into new files. For a database on a server it is the server's, and the
/// backup comes over the connection; for a local file it is the embedded engine's.
class ServiceManager
{
public:
    /// Attaches to the service manager that serves the database at this address.
    static ServiceManager attach(const DatabaseAddress &address, const Credentials &credentials);

    ServiceManager() = default;
    ~ServiceManager();
    ServiceManager(ServiceManager &&) noexcept = default;
    ServiceManager &operator=(ServiceManager &&) noexcept = default;

    /// Writes a backup of the database to output as the engine makes it, and returns once it
    /// is whole. Throws Error with the engine's reason when it fails (output then holds part
    /// of a backup, which the caller throws away).
    void backup(const QString &databasePath, QIODevice &output);

    /// Makes a new database file from a backup file; an existing file is never replaced.
    void restore(const QString &backupFile, const QString &newDatabasePath);

private:
    explicit ServiceManager(Firebird::IService *service)
        : m_service(service)
    {
    }

    void start(Firebird::IXpbBuilder &request);
    /// Reads the service's text output until it ends, which is when the service is done.
    void waitForEnd();

    Ref<Firebird::IService> m_service;
};

} // namespace fb
