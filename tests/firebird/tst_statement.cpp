/*
 * Runs prepared statements against a scratch database that holds the RECETTES and FAMILLE tables.
 * The tests check that each kind of parameter and column value makes the round trip, and that
 * execute reports the rows it changed. They also check that engine errors reach fb::Error with the
 * engine's messages. Every test attaches, starts a transaction and prepares statements on that
 * pair, and the last one opens a second attachment to meet a row lock held by the first.
 */
#include "ScratchDatabase.h"

#include "codepage/Cp1252.h"
#include "firebird/Blob.h"
#include "firebird/Error.h"
#include "firebird/Generator.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QTest>

namespace {

// Inserts one family, finding each parameter by name. The lookup ignores case, so "famille" finds
// :FAMILLE, and first() takes its only position. Execute must report one row inserted.
void insertFamily(
    fb::Attachment &attachment, fb::Transaction &transaction, double key, const QByteArray &name)
{
    auto insert = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("insert into FAMILLE (FAMILLE, IDFAMILLE) values (:FAMILLE, :IDFAMILLE)"));
    insert.parameters().setText(insert.parameterPositions(QStringLiteral("famille")).first(), name);
    insert.parameters().setDouble(
        insert.parameterPositions(QStringLiteral("IDFAMILLE")).first(), key);
    QCOMPARE(insert.execute(transaction), quint64(1));
}

} // namespace

class TestStatement : public QObject
{
    Q_OBJECT

private slots:
    void roundTripsEveryColumnKind()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        insertFamily(attachment, transaction, 1, "Entrées");

        // 99 é and one ç take one byte each in Cp1252, giving a 100-byte text. value() takes the
        // encoding as having succeeded.
        const QByteArray longTitle = codepage::Cp1252::encode(QString(99, u'é') + u'ç').value();
        // Since 7 shares no factor with 256, i * 7 taken modulo 256 runs through every byte value.
        const QByteArray picture = [] {
            QByteArray bytes;
            for (int i = 0; i < 100000; ++i) // several segments, every byte value
                bytes.append(char(i * 7));
            return bytes;
        }();

        auto insert = fb::Statement::prepare(attachment, transaction,
            QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, "
                           "DATE_CREATION, QUALITE, IMAGE, INGREDIENTS, CALORIES) "
                           "values (:IDRECETTE, :IDFAMILLE, :DESCRIPTION, :DATE_CREATION, "
                           ":QUALITE, :IMAGE, :INGREDIENTS, :CALORIES)"));
        auto &p = insert.parameters();
        // Parameter indexes follow the order of the placeholders. Index 0, IDRECETTE, gets
        // 2147483647, the largest signed 32-bit value, as a double.
        p.setDouble(0, 2147483647.0);
        p.setDouble(1, 1);
        p.setText(2, longTitle);
        p.setDate(3, QDate(2004, 3, 1));
        p.setInt64(4, -3);
        // Blobs are written first, and only their ids are bound as parameters.
        p.setBlobId(5, fb::Blob::write(attachment, transaction, picture));
        p.setBlobId(6, fb::Blob::write(attachment, transaction, QByteArray("{\\rtf1 cr\xe8me}")));
        p.setNull(7);
        QCOMPARE(insert.execute(transaction), quint64(1));

        auto select = fb::Statement::prepare(attachment, transaction,
            QStringLiteral("select IDRECETTE, DESCRIPTION, DATE_CREATION, QUALITE, IMAGE, "
                           "INGREDIENTS, CALORIES, DIFFICULTE from RECETTES"));
        // Column indexes count along the select list: 1 DESCRIPTION, 2 DATE_CREATION, 4 IMAGE and
        // 5 INGREDIENTS, whose blob sub type 1 is Firebird's text blob.
        QCOMPARE(select.columns().column(1).kind(), fb::ColumnKind::Text);
        QCOMPARE(select.columns().column(2).kind(), fb::ColumnKind::Date);
        QCOMPARE(select.columns().column(4).kind(), fb::ColumnKind::Blob);
        QCOMPARE(select.columns().column(5).subType, 1);
        auto cursor = select.openCursor(transaction);
        QVERIFY(cursor.fetchNext());
        const fb::Message &row = cursor.row();
        QCOMPARE(row.toDouble(0), 2147483647.0);
        QCOMPARE(row.text(1).toByteArray(), longTitle);
        QCOMPARE(row.toDate(2), QDate(2004, 3, 1));
        QCOMPARE(row.toInt64(3), qint64(-3));
        QCOMPARE(fb::Blob::read(attachment, transaction, row.blobId(4)), picture);
        QCOMPARE(fb::Blob::read(attachment, transaction, row.blobId(5)),
            QByteArray("{\\rtf1 cr\xe8me}"));
        // CALORIES was bound as null and DIFFICULTE was never set, so both read as null.
        QVERIFY(row.isNull(6));
        QVERIFY(row.isNull(7));
        QCOMPARE(row.toInt64(7), qint64(0)); // a null number reads as 0
        // The table holds exactly the one row inserted above.
        QVERIFY(!cursor.fetchNext());
    }

    void countsAffectedRows()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        insertFamily(attachment, transaction, 1, "Desserts");
        auto update = fb::Statement::prepare(attachment, transaction,
            QStringLiteral(
                "update FAMILLE set FAMILLE = 'Gâteaux' where IDFAMILLE = :OLD_IDFAMILLE"));
        // The single placeholder :OLD_IDFAMILLE is position 0. Key 1 matches the inserted row and
        // key 42 matches none, so the counts are 1, then 0.
        update.parameters().setDouble(0, 1);
        QCOMPARE(update.execute(transaction), quint64(1));
        update.parameters().setDouble(0, 42);
        QCOMPARE(update.execute(transaction), quint64(0));
    }

    void refusesTextLongerThanTheColumn()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        auto insert = fb::Statement::prepare(attachment, transaction,
            QStringLiteral("insert into FAMILLE (FAMILLE, IDFAMILLE) values (:FAMILLE, 1)"));
        // setText throws as soon as a value is too long for the column, before any execute: 101
        // bytes do not fit FAMILLE.
        QVERIFY_THROWS_EXCEPTION(fb::Error, insert.parameters().setText(0, QByteArray(101, 'x')));
    }

    void drawsGeneratorValuesAsSigned32Bit()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        // Rolling back does not return drawn values, so after draws 1 and 2 the next transaction
        // draws 3.
        QCOMPARE(fb::Generator::next(attachment, transaction, QStringLiteral("GEN_FAMILLE")), 1);
        QCOMPARE(fb::Generator::next(attachment, transaction, QStringLiteral("GEN_FAMILLE")), 2);
        transaction.rollback(); // a drawn value is not given back

        transaction = fb::Transaction::start(attachment);
        QCOMPARE(fb::Generator::next(attachment, transaction, QStringLiteral("GEN_FAMILLE")), 3);
        // With GEN_RECETTES at 2147483647, the next value is 2147483648, which reads as
        // -2147483648 in signed 32 bits.
        auto jump = fb::Statement::prepare(
            attachment, transaction, QStringLiteral("SET GENERATOR GEN_RECETTES TO 2147483647"));
        jump.execute(transaction);
        QCOMPARE(fb::Generator::next(attachment, transaction, QStringLiteral("GEN_RECETTES")),
            std::numeric_limits<qint32>::min());
        // A further draw, with the name in lower case, throws fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error,
            fb::Generator::next(attachment, transaction, QStringLiteral("gen_recettes")));
    }

    void carriesTheEnginesMessages()
    {
        ScratchDatabase database;
        auto attachment = database.attach();
        auto transaction = fb::Transaction::start(attachment);
        try {
            // An unknown table fails already at prepare, and the message names the table. A
            // duplicate key fails only at execute and is not taken for a lock conflict.
            fb::Statement::prepare(
                attachment, transaction, QStringLiteral("select X from NOWHERE"));
            QFAIL("a statement on a missing table was prepared");
        } catch (const fb::Error &error) {
            QVERIFY2(error.message().contains(QStringLiteral("Table unknown")),
                qPrintable(error.message()));
            QVERIFY(error.message().contains(QStringLiteral("NOWHERE")));
        }
        insertFamily(attachment, transaction, 7, "Soupes");
        auto duplicate = fb::Statement::prepare(attachment, transaction,
            QStringLiteral("insert into FAMILLE (FAMILLE, IDFAMILLE) values ('Bis', 7)"));
        try {
            duplicate.execute(transaction);
            QFAIL("a duplicate key was inserted");
        } catch (const fb::Error &error) {
            QVERIFY2(error.message().contains(QStringLiteral("PRIMARY or UNIQUE KEY")),
                qPrintable(error.message()));
            QVERIFY(!error.isLockConflict());
        }
    }

    void meetsAnotherConnectionsLockAtOnce()
    {
        ScratchDatabase database;
        auto first = database.attach();
        auto setup = fb::Transaction::start(first);
        insertFamily(first, setup, 1, "Plats");
        // The commit lets the second attachment see the row before both work transactions start.
        setup.commit();

        auto firstWork = fb::Transaction::start(first);
        auto second = database.attach();
        auto secondWork = fb::Transaction::start(second);
        const QString rename = QStringLiteral(
            "update FAMILLE set FAMILLE = :F where IDFAMILLE = 1");
        auto firstUpdate = fb::Statement::prepare(first, firstWork, rename);
        firstUpdate.parameters().setText(0, "Plats du jour");
        // firstWork updates the row and stays open, so it holds that row's lock for the rest of
        // the test.
        QCOMPARE(firstUpdate.execute(firstWork), quint64(1));

        auto secondUpdate = fb::Statement::prepare(second, secondWork, rename);
        secondUpdate.parameters().setText(0, "Plats uniques");
        try {
            // firstWork is never committed while this single thread runs, so a waiting update
            // would block forever. The test needs execute to fail at once with a lock conflict.
            secondUpdate.execute(secondWork);
            QFAIL("the second connection changed a row the first one holds");
        } catch (const fb::Error &error) {
            QVERIFY(error.isLockConflict());
            QVERIFY2(
                error.message().contains(QStringLiteral("update conflicts with concurrent update")),
                qPrintable(error.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
