/*
 * Tests the program's data module against a real Firebird server that each test starts for itself.
 * init starts a fresh server and fills a book with two families and three recipes; cleanup stops
 * the server and clears ISC_USER and ISC_PASSWORD, which one test sets. Each test opens the book
 * through one or two data::TDM objects, each standing for a copy of the program. The tests check
 * which commits each copy sees, the lock conflict between two edits of one row, credentials taken
 * from the environment, the error when no server is there, a connection killed before commit, and
 * a backup taken over the connection and restored locally.
 */
#include "FirebirdServer.h"
#include "RecipeDatabase.h"
#include "ScratchDatabase.h"

#include "data/DataModule.h"
#include "firebird/DatabaseAddress.h"
#include "firebird/Error.h"
#include "firebird/ServiceManager.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A book on the server with two families and three recipes.
void makeBook(const QString &address)
{
    auto attachment = RecipeDatabase::create(address);
    auto transaction = fb::Transaction::start(attachment);
    // The generators are set to the highest ids inserted by hand, so values the program draws from
    // them later follow on from these rows instead of clashing with them.
    for (const QString &sql : {u"insert into FAMILLE values (1, 'Desserts')"_s,
             u"insert into FAMILLE values (2, 'Soupes')"_s,
             u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (1, 1, 'Tarte')"_s,
             u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (2, 1, 'Éclair')"_s,
             u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (3, 2, 'Velouté')"_s,
             u"set generator GEN_FAMILLE to 2"_s, u"set generator GEN_RECETTES to 3"_s})
        fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
    // Nothing is visible to other connections before this commit, and the data modules open the
    // book only after it.
    transaction.commit();
}

// Returns the what() text of a std::exception thrown by operation, or an empty string when
// operation returns normally; callers treat an empty string as success.
QString errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Reads the name of the families dataset's current row.
QString family(data::TDM &dm)
{
    return dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).asString();
}

// The post writes the change inside the data module's transaction, which stays open, so other
// connections do not see it yet.
void rename(data::TDM &dm, const QString &name)
{
    dm.IBFAMILLE.edit();
    dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).setValue(name);
    dm.IBFAMILLE.post();
}

// What the program does when the recipe management window closes.
void commitAndReopen(data::TDM &dm)
{
    // Committing ends the module's snapshot; reopening the datasets reads again, which is when
    // changes others have committed become visible.
    dm.IBTransaction.commit();
    dm.openDatabaseDatasets();
}

// Connects as the owner and grants the user select on the four tables in one transaction, so that
// a user other than the owner can read the book.
void grantReading(const QString &book, const QString &user)
{
    auto attachment = fb::Attachment::open(book, RecipeDatabase::owner());
    auto transaction = fb::Transaction::start(attachment);
    for (const QString &table : {u"FAMILLE"_s, u"RECETTES"_s, u"QUALITE"_s, u"DIFFICULTE"_s}) {
        fb::Statement::prepare(
            attachment, transaction, u"grant select on %1 to user %2"_s.arg(table, user))
            .execute(transaction);
    }
    transaction.commit();
}

} // namespace

/// A book shared through a Firebird server of the test's own, opened by two data modules as two
/// copies of the program would.
class TestBookServer : public QObject
{
    Q_OBJECT

    FirebirdServer *server = nullptr;
    // Connection string of the sample book on this test's server, made again in init for every
    // test.
    QString book;

private slots:
    // Each test gets its own server, on a new port, and a newly made book, so no test sees another
    // test's changes; a failed start stops the test with the server's reason.
    void init()
    {
        server = new FirebirdServer;
        QVERIFY2(server->isRunning(), qPrintable(server->error()));
        book = server->address(u"RECETTES.GDB"_s);
        makeBook(book);
    }
    void cleanup()
    {
        // Tests that stop the server themselves leave a null pointer, which delete accepts.
        // Clearing the variables keeps one row's wrong password out of the next test.
        delete server;
        server = nullptr;
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
    }

    // Each module reads from the snapshot of its own transaction, so the kitchen's committed
    // rename reaches the living room only after the living room commits and reopens. Only the
    // module that wrote reports committed changes.
    void twoCopiesShareTheBookOnceBothHaveCommitted()
    {
        data::TDM kitchen;
        data::TDM livingRoom;
        kitchen.openRecipeBook(book);
        livingRoom.openRecipeBook(book);
        QCOMPARE(family(kitchen), u"Desserts"_s);

        rename(kitchen, u"Pâtisseries"_s);
        commitAndReopen(kitchen);
        QCOMPARE(family(livingRoom), u"Desserts"_s); // its snapshot is older
        commitAndReopen(livingRoom);
        QCOMPARE(family(livingRoom), u"Pâtisseries"_s);
        QVERIFY(kitchen.IBDatabase.hasCommittedChanges());
        QVERIFY(!livingRoom.IBDatabase.hasCommittedChanges());
    }

    // The kitchen's posted but uncommitted update holds the row, so the living room's post of the
    // same family must fail with a lock conflict, and the failed post must not lose the value
    // typed.
    void changingTheSameRecipeMeetsTheLockConflictAndKeepsTheChange()
    {
        data::TDM kitchen;
        data::TDM livingRoom;
        kitchen.openRecipeBook(book);
        livingRoom.openRecipeBook(book);
        rename(kitchen, u"Pâtisseries"_s);

        livingRoom.IBFAMILLE.edit();
        livingRoom.IBFAMILLE.fieldByName(u"FAMILLE"_s).setValue(u"Sucreries"_s);
        try {
            livingRoom.IBFAMILLE.post();
            QFAIL("the second change went through");
        } catch (const fb::Error &error) {
            QVERIFY2(error.isLockConflict(), qPrintable(error.message()));
            // What the error box shows: the cook's explanation first, the engine's words last.
            QVERIFY2(
                error.message().startsWith(
                    u"Un autre utilisateur est en train de modifier cette recette ou cette famille"_s),
                qPrintable(error.message()));
            // Section 1 is the text after the first separator, the engine's own message; if the
            // separator is missing it is empty and the check below fails.
            const QString detail = error.message().section(u"\n\nDétail : "_s, 1);
            QVERIFY2(detail.contains(u"update conflicts with concurrent update"_s),
                qPrintable(error.message()));
        }
        // The failed post leaves the row in edit with the new value, not cancelled.
        QCOMPARE(livingRoom.IBFAMILLE.state(), dataset::DatasetState::Edit);
        QCOMPARE(family(livingRoom), u"Sucreries"_s);
    }

    // One row uses the password addUser gives the user and must open the book; the other uses a
    // different password and must fail.
    void theUserAndPasswordComeFromTheEnvironment_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the user's password") << u"poireau"_s << true;
        QTest::newRow("a wrong password") << u"navet"_s << false;
    }
    void theUserAndPasswordComeFromTheEnvironment()
    {
        QFETCH(QString, password);
        QFETCH(bool, opens);
        // The user exists and may read the book before the variables are set, so only the password
        // from the environment decides whether the book opens.
        QVERIFY2(server->addUser(u"cuisine"_s, u"poireau"_s), qPrintable(server->error()));
        grantReading(book, u"cuisine"_s);
        qputenv("ISC_USER", "cuisine");
        qputenv("ISC_PASSWORD", password.toUtf8());
        QCOMPARE(data::bookCredentials().userName, u"cuisine"_s);
        data::TDM dm;
        const QString error = errorOf([&] { dm.openRecipeBook(book); });
        // Holds when success and the row's expectation agree; otherwise the error text is printed.
        QVERIFY2(error.isEmpty() == opens, qPrintable(error));
        if (opens)
            QCOMPARE(family(dm), u"Desserts"_s);
    }

    void aServerThatIsNotThereIsAnErrorNotAHang()
    {
        // The port is read before the server object goes; nothing listens on it afterwards, so
        // opening must fail at the connection step instead of waiting.
        const quint16 port = server->port();
        delete server;
        server = nullptr;
        data::TDM dm;
        try {
            dm.openRecipeBook(u"127.0.0.1/%1:/srv/RECETTES.GDB"_s.arg(port));
            QFAIL("opened a book with no server");
        } catch (const data::TDM::OpeningError &error) {
            QCOMPARE(error.step(), data::TDM::OpeningError::Step::Connection);
        }
    }

    // The server is killed while a rename is posted but not committed, so the commit must fail
    // with a lost connection. The data module is then destroyed inside the block while the server
    // process is already dead.
    void aDroppedConnectionIsLostNotCommitted()
    {
        {
            data::TDM dm;
            dm.openRecipeBook(book);
            rename(dm, u"Jamais enregistrée"_s);
            server->kill();
            try {
                commitAndReopen(dm);
                QFAIL("committed with the server gone");
            } catch (const fb::Error &error) {
                QVERIFY2(error.isConnectionLost(), qPrintable(error.message()));
            }
        } // the data module goes without a crash, its work lost with the connection
        // The process is already gone; cleanup then deletes a null pointer, which does nothing.
        delete server;
        server = nullptr;
    }

    // Backs up the book through the service manager while a data module holds it open, writes the
    // backup to a local file, restores that into a new local database and counts its recipes.
    void theBackupComesOverTheConnectionAndRestoresEveryRecipe()
    {
        QTemporaryDir here;
        const fb::DatabaseAddress address(book);
        QVERIFY(address.isRemote());
        data::TDM open; // the book stays open while it is backed up
        open.openRecipeBook(book);
        QBuffer backup;
        backup.open(QIODevice::WriteOnly);
        // address.path() is the book's path on the server's side; the backup is written into the
        // QBuffer passed in.
        fb::ServiceManager::attach(address, data::bookCredentials()).backup(address.path(), backup);
        QVERIFY(backup.size() > 0);

        const QString backupFile = here.filePath(u"livre.fbk"_s);
        QFile file(backupFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(backup.data());
        file.close();
        const QString restored = here.filePath(u"RESTAURE.GDB"_s);
        // The restored file is addressed by its local path, so the restore does not name the test
        // server.
        fb::ServiceManager::attach(fb::DatabaseAddress(restored), data::bookCredentials())
            .restore(backupFile, restored);
        // Three rows: the recipes makeBook inserted.
        QCOMPARE(countRows(restored, u"select * from RECETTES"_s), 3);
    }
};

// A QCoreApplication is enough, since these tests open no window.
QTEST_GUILESS_MAIN(TestBookServer)

#include "tst_bookserver.moc"
