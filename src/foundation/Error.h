#pragma once

#include <QString>

#include <stdexcept>

namespace foundation {

/// An error that stops a command, with the message the user reads. It is a standard exception
/// whose what() is the message in UTF-8, so that the error guard shows it like any other.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message);

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace foundation
