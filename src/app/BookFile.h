#pragma once

#include <QString>

namespace app {

/// What the start-up can tell from a local book file itself once the engine has refused to open
/// it, so that the user learns the cause rather than a guess.
class BookFile
{
public:
    explicit BookFile(const QString &path);

    /// False when the file does not start as every Firebird database does: with its header page,
    /// marked as a Firebird on-disk structure. A file that cannot be read gets the benefit of
    /// the doubt.
    bool looksLikeFirebirdDatabase() const;
    /// The engine writes to a book as soon as it opens it, even for reading.
    bool isReadOnly() const;

private:
    QString m_path;
};

} // namespace app
