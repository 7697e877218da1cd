/*
 * Keeps the book's families in memory for an import and adds new ones to the FAMILLE table. The
 * constructor prepares the key and insert statements, then loads every row in key order, each
 * marked as already existing. A vector holds the families, and a hash maps each case-folded name
 * to the vector index of its first holder. named() goes through that hash, withKey() scans the
 * vector, and create() draws a generator value, inserts the row in the caller's transaction and
 * remembers the family too.
 */
#include "BookFamilies.h"

#include "codepage/Cp1252.h"
#include "firebird/Error.h"
#include "firebird/Transaction.h"

namespace exchange {
namespace {

// Letter case aside, the way a reader tells two family names apart ("desserts", "Desserts").
QString folded(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

BookFamilies::BookFamilies(fb::Attachment &attachment, fb::Transaction &transaction)
    : m_attachment(attachment)
    , m_transaction(transaction)
    , m_nextKey(fb::Statement::prepare(attachment, transaction,
          QStringLiteral("SELECT GEN_ID(GEN_FAMILLE, 1) FROM RDB$DATABASE")))
    , m_insert(fb::Statement::prepare(attachment, transaction,
          QStringLiteral("INSERT INTO FAMILLE (IDFAMILLE, FAMILLE) VALUES (:IDFAMILLE, :FAMILLE)")))
{
    // Reading in key order means that, among names equal but for case, the one with the lowest key
    // is the one named() returns.
    auto all = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("SELECT IDFAMILLE, FAMILLE FROM FAMILLE ORDER BY IDFAMILLE"));
    auto cursor = all.openCursor(transaction);
    while (cursor.fetchNext()) {
        remember({cursor.row().toDouble(0), codepage::Cp1252::decode(cursor.row().text(1)), true});
    }
}

std::optional<BookFamilies::Family> BookFamilies::named(const QString &name) const
{
    // For instance, named("DESSERTS") finds a family stored as "desserts".
    const auto found = m_byFoldedName.constFind(folded(name));
    if (found == m_byFoldedName.cend())
        return std::nullopt;
    return m_families[*found];
}

std::optional<BookFamilies::Family> BookFamilies::withKey(double key) const
{
    // A linear scan comparing the double keys exactly; there is no index by key.
    for (const Family &family : m_families) {
        if (family.key == key)
            return family;
    }
    return std::nullopt;
}

BookFamilies::Family BookFamilies::create(const QString &name)
{
    // The name is encoded before the generator is touched, so a name outside the code page throws
    // without using up a key.
    const auto bytes = codepage::Cp1252::encode(name);
    if (!bytes)
        throw fb::Error(QStringLiteral("Le nom de famille « %1 » ne s'écrit pas dans la page de "
                                       "code du livre")
                            .arg(name));
    auto cursor = m_nextKey.openCursor(m_transaction);
    if (!cursor.fetchNext())
        throw fb::Error(QStringLiteral("Le générateur GEN_FAMILLE n'a pas donné de valeur"));
    const Family family{double(cursor.row().toInt64(0)), name, false};
    // The key is already copied into family, so the cursor can be closed before the insert runs on
    // the same transaction.
    cursor.close();
    m_insert.parameters().setDouble(0, family.key);
    m_insert.parameters().setText(1, *bytes);
    m_insert.execute(m_transaction);
    // Marked as new, so later calls to named() and withKey() in the same import find it as well.
    remember(family);
    return family;
}

void BookFamilies::remember(const Family &family)
{
    m_families.push_back(family);
    // The first of two names equal but for letter case is the one matched, as a reader would.
    const QString name = folded(family.name);
    if (!m_byFoldedName.contains(name))
        m_byFoldedName.insert(name, m_families.size() - 1);
}

} // namespace exchange
