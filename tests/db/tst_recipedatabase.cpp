/*
 * Checks the schema that ScratchDatabase creates: the collation used to sort family names,
 * deletion cascading from a family to its recipes, the default rating rows, and Windows-1252 text
 * kept at full length. Each slot builds its own scratch database, so no slot sees another's rows.
 * Text goes in through codepage::Cp1252::encode and comes back through firstColumn, which decodes
 * each value.
 */
#include "ScratchDatabase.h"

#include "codepage/Cp1252.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QTest>

namespace {

void run(fb::Attachment &attachment, fb::Transaction &transaction, const QString &sql)
{
    // Prepares and runs a statement that returns no rows, inside the caller's transaction.
    fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
}

// Collects the first column of every row as decoded text, in the order the query returns the rows.
QStringList firstColumn(
    fb::Attachment &attachment, fb::Transaction &transaction, const QString &sql)
{
    auto statement = fb::Statement::prepare(attachment, transaction, sql);
    auto cursor = statement.openCursor(transaction);
    QStringList values;
    while (cursor.fetchNext())
        values.append(codepage::Cp1252::decode(cursor.row().text(0)));
    return values;
}

} // namespace

class TestRecipeDatabase : public QObject
{
    Q_OBJECT

private slots:
    void sortsFrenchNamesAsAReaderExpects()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        // The names mix case and accents and are inserted out of order, so only the collation can
        // produce the expected order.
        const QStringList shuffled = {QStringLiteral("Entrées"), QStringLiteral("école"),
            QStringLiteral("Banane"), QStringLiteral("Éclair"), QStringLiteral("eau"),
            QStringLiteral("abricot")};
        auto insert = fb::Statement::prepare(attachment, transaction,
            QStringLiteral(
                "insert into FAMILLE (FAMILLE, IDFAMILLE) values (:FAMILLE, :IDFAMILLE)"));
        for (int i = 0; i < shuffled.size(); ++i) {
            insert.parameters().setText(0, codepage::Cp1252::encode(shuffled[i]).value());
            // IDFAMILLE is set as a double, giving keys 1 to 6 in insertion order.
            insert.parameters().setDouble(1, i + 1);
            insert.execute(transaction);
        }
        // The expected order ignores case and accents at first: eau comes before Éclair because a
        // precedes c, and Éclair comes before école because l precedes o.
        QCOMPARE(firstColumn(attachment, transaction,
                     QStringLiteral("select FAMILLE from FAMILLE order by FAMILLE")),
            (QStringList{QStringLiteral("abricot"), QStringLiteral("Banane"), QStringLiteral("eau"),
                QStringLiteral("Éclair"), QStringLiteral("école"), QStringLiteral("Entrées")}));
    }

    void deletingAFamilyDeletesItsRecipes()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        run(attachment, transaction, QStringLiteral("insert into FAMILLE values (1, 'Soupes')"));
        run(attachment, transaction, QStringLiteral("insert into FAMILLE values (2, 'Tartes')"));
        // Recipes 1 and 2 go to family 1, and recipe 3 goes to family 2.
        for (int key = 1; key <= 3; ++key) {
            run(attachment, transaction,
                QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values "
                               "(%1, %2, 'R%1')")
                    .arg(key)
                    .arg(key == 3 ? 2 : 1));
        }
        run(attachment, transaction, QStringLiteral("delete from FAMILLE where IDFAMILLE = 1"));
        // Only R3 may survive, so removing family 1 must have removed both of its recipes.
        QCOMPARE(firstColumn(
                     attachment, transaction, QStringLiteral("select DESCRIPTION from RECETTES")),
            QStringList{QStringLiteral("R3")});
    }

    void holdsTheRatingsEveryNewRecipeStartsWith()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        // Exactly one row numbered 1 must exist in each ratings table.
        QCOMPARE(firstColumn(attachment, transaction,
                     QStringLiteral("select CRITERE from QUALITE where NUMERO = 1"))
                     .size(),
            1);
        QCOMPARE(firstColumn(attachment, transaction,
                     QStringLiteral("select VALEUR from DIFFICULTE where NUMERO = 1"))
                     .size(),
            1);
    }

    void keepsFullLengthTextWhole()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        // leftJustified pads the name with ê up to 100 characters, so the text ends in a run of
        // accented letters.
        const QString name =
            QStringLiteral("Crème brûlée à l'ancienne, façon grand-mère ").leftJustified(100, u'ê');
        auto insert = fb::Statement::prepare(attachment, transaction,
            QStringLiteral("insert into FAMILLE (FAMILLE, IDFAMILLE) values (:FAMILLE, 1)"));
        insert.parameters().setText(0, codepage::Cp1252::encode(name).value());
        insert.execute(transaction);
        // The read-back must equal the name in full, with no character dropped or replaced.
        QCOMPARE(
            firstColumn(attachment, transaction, QStringLiteral("select FAMILLE from FAMILLE")),
            QStringList{name});
    }
};

QTEST_GUILESS_MAIN(TestRecipeDatabase)
#include "tst_recipedatabase.moc"
