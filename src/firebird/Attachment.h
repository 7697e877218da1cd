#pragma once

#include "Client.h"

#include <QString>

namespace fb {

/// Who connects, and as what. The recipe database is always opened in SQL dialect 3.
struct Credentials
{
    QString userName;
    QString password;
};

/// The page size of the databases this program creates. A book is mostly texts of one or two
/// kilobytes kept as blobs, and the book asks for forced writes, so each page written costs a
/// synchronous write: 16 KiB pages, the engine's largest, halve the writes of a large import.
/// Books made with smaller pages keep theirs.
inline constexpr int createdPageSize = 16384;

/// One connection to a database file, opened by the embedded engine when the name is a local
/// path. Detached when dropped.
class Attachment
{
public:
    /// pageBuffers, when not 0, is the number of pages this attachment's own cache holds
    /// instead of the engine's default (a few hundred): a long run of writes in one transaction
    /// then writes each page once instead of evicting and writing it again and again.
    static Attachment open(
        const QString &databasePath, const Credentials &credentials, int pageBuffers = 0);
    /// Creates a new database file (createdPageSize, dialect 3) and stays attached to it.
    static Attachment create(const QString &databasePath, const Credentials &credentials);

    Attachment() = default;
    ~Attachment();
    Attachment(Attachment &&) noexcept = default;
    Attachment &operator=(Attachment &&) noexcept = default;

    bool isAttached() const { return bool(m_attachment); }
    void detach();

    Firebird::IAttachment *get() const { return m_attachment.get(); }

private:
    explicit Attachment(Firebird::IAttachment *attachment)
        : m_attachment(attachment)
    {
    }

    Ref<Firebird::IAttachment> m_attachment;
};

} // namespace fb
