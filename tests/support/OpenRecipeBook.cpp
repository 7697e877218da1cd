/*
 * Fills a fresh scratch database with the given families and recipes through plain SQL on a
 * connection of its own, commits them, and only then has the data module open the file, so the
 * module starts on rows that are already committed. The list readers go by row index through
 * columnValues. The current accessors read the field of the row each dataset stands on.
 * committedRows is the only method here that commits the module's own transaction.
 */
#include "OpenRecipeBook.h"

#include "firebird/Statement.h"
#include "firebird/Transaction.h"

namespace {

// Wraps the text in single quotes for an SQL literal and doubles each quote inside it, so l'eau
// becomes 'l''eau'.
QString quoted(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QStringList columnValues(dataset::Dataset &dataset, const QString &fieldName)
{
    const int field = dataset.fieldByName(fieldName).index();
    QStringList values;
    // fetchUpTo is asked for each index in turn, and the loop stops at the first row it cannot
    // reach, so an empty dataset gives an empty list.
    for (int row = 0; dataset.fetchUpTo(row); ++row)
        values.append(dataset.valueAt(row, field).toString());
    return values;
}

} // namespace

OpenRecipeBook::OpenRecipeBook(const QList<SampleFamily> &families)
{
    QStringList statements;
    // Recipe keys run on across families instead of restarting. For the sample book, Soupes is 1
    // with recipes 1 and 2, Desserts is 2 with 3 to 5, Tartes is 3 with 6, and Entrées is 4 with
    // none.
    int recipeKey = 0;
    for (int index = 0; index < families.size(); ++index) {
        const SampleFamily &family = families[index];
        const int familyKey = index + 1;
        statements.append(QStringLiteral("insert into FAMILLE values (%1, %2)")
                              .arg(familyKey)
                              .arg(quoted(family.name)));
        for (const QString &title : family.recipes) {
            statements.append(QStringLiteral(
                "insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (%1, %2, %3)")
                                  .arg(++recipeKey)
                                  .arg(familyKey)
                                  .arg(quoted(title)));
        }
    }
    // The generators are left at the highest keys used, 4 and 6 for that book, so keys drawn later
    // do not collide with these rows; an empty list sets both to 0.
    statements.append(QStringLiteral("set generator GEN_FAMILLE to %1").arg(families.size()));
    statements.append(QStringLiteral("set generator GEN_RECETTES to %1").arg(recipeKey));

    {
        // The attachment and transaction live only in this block, so both are gone before the data
        // module opens the same file below; every insert runs in the one transaction and is
        // committed together.
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        for (const QString &sql : statements)
            fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
        transaction.commit();
    }

    dm.openRecipeBook(database.path());
}

QStringList OpenRecipeBook::familyNames()
{
    return columnValues(dm.IBFAMILLE, QStringLiteral("FAMILLE"));
}

QStringList OpenRecipeBook::recipeTitles()
{
    return columnValues(dm.IBRECETTES, QStringLiteral("DESCRIPTION"));
}

QString OpenRecipeBook::currentFamily() const
{
    return dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString();
}

QString OpenRecipeBook::currentRecipe() const
{
    return dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString();
}

double OpenRecipeBook::selectedFamilyKey() const
{
    return dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).asFloat();
}

double OpenRecipeBook::familyKey(const QString &name)
{
    const QStringList names = familyNames();
    const int row = int(names.indexOf(name));
    // A name that is not in the list gives 0. Otherwise the key is read from the same row index
    // the name was found at, since both lists follow the family dataset's order.
    return row < 0
        ? 0
        : dm.IBFAMILLE.valueAt(row, dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).index())
              .toDouble();
}

int OpenRecipeBook::committedRows(const QString &sql)
{
    // The commit comes first so that the separate connection used by countRows can see this work.
    // The transaction is then started again and the datasets reopened so the module can go on
    // being used.
    dm.IBTransaction.commit();
    dm.IBTransaction.start();
    dm.openDatabaseDatasets();
    return database.countRows(sql);
}
