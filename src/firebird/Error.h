#pragma once

#include "foundation/Error.h"

#include <QString>

namespace fb {

/// Every failure of the Firebird layer: the engine's own message, or ours where the engine
/// was never asked. The first engine error code is kept so that callers can tell a lock
/// conflict from a broken rule without parsing text.
class Error : public foundation::Error
{
public:
    /// A lock conflict's message is a French explanation for the cook, the engine's own text
    /// kept below it for whoever has to look further; every other message is as given.
    explicit Error(const QString &message, long engineCode = 0);

    long engineCode() const { return m_engineCode; }

    /// True when another transaction holds the row: "update conflicts with concurrent update".
    bool isLockConflict() const;

    /// True when the connection to a server broke, or the server shut the database down: no
    /// later call on that connection can succeed.
    bool isConnectionLost() const;

private:
    long m_engineCode;
};

} // namespace fb
