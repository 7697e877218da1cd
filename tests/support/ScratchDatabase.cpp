/*
 * Creates a recipe database file in a temporary folder that lives as long as the object, and opens
 * connections to it as the recipe database owner.
 */
#include "ScratchDatabase.h"

#include "RecipeDatabase.h"

#include "firebird/Statement.h"
#include "firebird/Transaction.h"

ScratchDatabase::ScratchDatabase()
{
    RecipeDatabase::create(path()).detach();
}

QString ScratchDatabase::path() const
{
    return m_folder.filePath(QStringLiteral("RECETTES.GDB"));
}

fb::Attachment ScratchDatabase::attach() const
{
    return fb::Attachment::open(path(), RecipeDatabase::owner());
}

int ScratchDatabase::countRows(const QString &sql) const
{
    return ::countRows(path(), sql);
}

int countRows(const QString &book, const QString &sql)
{
    auto attachment = fb::Attachment::open(book, RecipeDatabase::owner());
    auto transaction = fb::Transaction::start(attachment);
    auto statement = fb::Statement::prepare(attachment, transaction, sql);
    auto cursor = statement.openCursor(transaction);
    // Counts each row the cursor fetches, through a new attachment and transaction; a statement
    // that gives no row counts 0.
    int rows = 0;
    while (cursor.fetchNext())
        ++rows;
    return rows;
}
