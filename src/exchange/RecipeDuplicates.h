#pragma once

#include "firebird/Statement.h"

#include <QSet>
#include <QString>

namespace fb {
class Attachment;
class Transaction;
} // namespace fb

namespace exchange {

/// Tells whether a family already holds a recipe of the same title and ingredients: the book's
/// own recipes, looked up by (family, title) through the book's index the first time a title is
/// met in a family that was there before the import, and those this import has added. Titles
/// and ingredients are compared as words, white space normalised, never as RTF bytes.
class RecipeDuplicates
{
public:
    RecipeDuplicates(fb::Attachment &attachment, fb::Transaction &transaction);

    /// The title as stored in the book, and the ingredients' plain text with its white space
    /// already made single spaces (QString::simplified).
    bool contains(
        double familyKey, bool familyExisted, const QString &title, const QString &ingredients);
    void add(double familyKey, const QString &title, const QString &ingredients);

private:
    /// Two 64-bit hashes of the family, title and ingredients: held for every recipe of a large
    /// import, so kept small; two unrelated recipes sharing both is not to be expected.
    struct Key
    {
        quint64 first = 0;
        quint64 second = 0;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0) noexcept
        {
            return size_t(key.first) ^ seed;
        }
    };

    /// The title is looked up in the book as it is, compared with its white space normalised.
    static Key keyOf(double familyKey, const QString &title, QStringView ingredients);
    void readFromBook(double familyKey, const QString &title);

    fb::Attachment &m_attachment;
    fb::Transaction &m_transaction;
    fb::Statement m_sameTitle;
    QSet<Key> m_recipes;
    /// The (family, title) pairs already looked up in the book.
    QSet<Key> m_titlesRead;
};

} // namespace exchange
