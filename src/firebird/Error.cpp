#include "Error.h"

#include <firebird/Interface.h>

namespace fb {

Error::Error(const QString &message, long engineCode)
    : foundation::Error(message)
    , m_engineCode(engineCode)
{
}

bool Error::isLockConflict() const
{
    return m_engineCode == isc_lock_conflict || m_engineCode == isc_update_conflict
        || m_engineCode == isc_deadlock;
}

bool Error::isConnectionLost() const
{
    switch (m_engineCode) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return false;
    }
}

} // namespace fb
