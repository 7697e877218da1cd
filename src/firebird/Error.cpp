#include "Error.h"

#include <firebird/Interface.h>

namespace fb {

namespace {

bool isLockConflictCode(long engineCode)
{
    return engineCode == isc_lock_conflict || engineCode == isc_update_conflict
        || engineCode == isc_deadlock;
}

// Two copies of the program changing the same row: the second one's change is refused, and
// stays where the user typed it. The engine's English words would only frighten a cook.
QString explained(const QString &message, long engineCode)
{
    if (!isLockConflictCode(engineCode))
        return message;
    return QStringLiteral("Un autre utilisateur est en train de modifier cette recette ou cette "
                          "famille : votre modification ne peut pas être enregistrée.\n"
                          "Rien n'est perdu : la vôtre reste à l'écran, la sienne est gardée. "
                          "Annulez la vôtre ; vous verrez la sienne, et pourrez recommencer, une "
                          "fois que vous aurez tous deux fermé la gestion des recettes.\n\n"
                          "Détail : %1")
        .arg(message);
}

} // namespace

Error::Error(const QString &message, long engineCode)
    : foundation::Error(explained(message, engineCode))
    , m_engineCode(engineCode)
{
}

bool Error::isLockConflict() const
{
    return isLockConflictCode(m_engineCode);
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
