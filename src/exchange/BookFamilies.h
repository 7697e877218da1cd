#pragma once

#include "firebird/Statement.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

namespace exchange {

/// The book's families as an import finds and makes them: read once, matched by name without
/// regard to letter case, and new ones created with the book's generator.
class BookFamilies
{
public:
    struct Family
    {
        double key = 0;
        QString name;
        /// It was in the book before this import, so it may hold recipes of its own.
        bool existed = false;
    };

    BookFamilies(fb::Attachment &attachment, fb::Transaction &transaction);

    std::optional<Family> named(const QString &name) const;
    std::optional<Family> withKey(double key) const;
    /// Adds a family of that name, which must fit the column and not be in the book yet.
    Family create(const QString &name);

private:
    void remember(const Family &family);

    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    fb::Statement m_nextKey;
    fb::Statement m_insert;
    std::vector<Family> m_families;
    QHash<QString, std::size_t> m_byFoldedName;
};

} // namespace exchange
