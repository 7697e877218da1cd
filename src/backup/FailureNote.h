#pragma once

#include <QString>

#include <optional>

namespace backup {

/// Remembers, from one run of the program to the next, that the backup made at exit failed,
/// so that the next start says it once: at exit there is nobody left to tell.
class FailureNote
{
public:
    /// folder is where the note is kept: the user's own data folder, not the book's, whose
    /// folder may be the one that could not be written.
    explicit FailureNote(const QString &folder);

    void record(const QString &reason) const;
    /// The reason recorded, which is then forgotten.
    std::optional<QString> take() const;

private:
    QString m_file;
};

} // namespace backup
