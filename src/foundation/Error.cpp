/*
 * Keeps the message both as a QString and as what()'s text.
 */
#include "Error.h"

namespace foundation {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

} // namespace foundation
