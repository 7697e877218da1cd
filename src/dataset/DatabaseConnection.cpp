/*
 * Holds the attachment to the database and the transactions made on it. connect opens the
 * attachment with the user name and password taken from the parameter lines, and counts one more
 * generation. disconnect first closes the datasets of every transaction, then ends each
 * transaction, then detaches.
 */
#include "DatabaseConnection.h"

#include "DatabaseTransaction.h"
#include "DatasetError.h"

namespace dataset {

DatabaseConnection::DatabaseConnection(QObject *parent)
    : QObject(parent)
{
}

DatabaseConnection::~DatabaseConnection()
{
    // A destructor must not throw, so an engine error during disconnect is swallowed here.
    try {
        disconnect();
    } catch (const std::exception &) {
        // The attachment is released below whatever the engine said.
    }
    // Transactions that outlive the connection lose their pointer to it, so their connection()
    // throws DatasetError instead of reaching freed memory.
    for (DatabaseTransaction *transaction : std::as_const(m_transactions))
        transaction->m_connection = nullptr;
}

QString DatabaseConnection::param(const QString &name) const
{
    // Case-insensitive prefix match, and the first line wins: for "user_name" the line
    // "USER_NAME=reader" gives "reader", and a missing name gives an empty string.
    const QString prefix = name + u'=';
    for (const QString &line : m_params) {
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    }
    return {};
}

void DatabaseConnection::connect()
{
    if (isConnected())
        return;
    m_attachment = fb::Attachment::open(
        m_databaseName, {param(QStringLiteral("user_name")), param(QStringLiteral("password"))});
    ++m_generation;
}

void DatabaseConnection::disconnect()
{
    if (!isConnected())
        return;
    // Every dataset is closed before the first transaction is ended.
    for (DatabaseTransaction *transaction : std::as_const(m_transactions))
        transaction->closeDatasets();
    for (DatabaseTransaction *transaction : std::as_const(m_transactions))
        transaction->end();
    m_attachment.detach();
}

fb::Attachment &DatabaseConnection::attachment()
{
    if (!isConnected())
        throw DatasetError(QStringLiteral("Database not assigned"));
    return m_attachment;
}

} // namespace dataset
