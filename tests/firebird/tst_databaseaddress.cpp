/*
 * Checks that fb::DatabaseAddress splits a Firebird connection string into three parts: whether
 * the database is remote, its path or alias, and the service manager to reach. There is one row
 * per form of address.
 */
#include "firebird/DatabaseAddress.h"

#include <QTest>

using namespace Qt::StringLiterals;

/// Where a book lives, read from Firebird's connection strings, and whose service manager backs
/// it up.
class TestDatabaseAddress : public QObject
{
    Q_OBJECT

private slots:
    void connectionStrings_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("serviceManager");
        QTest::newRow("a local file") << u"/home/jeanne/RECETTES.GDB"_s << false
                                      << u"/home/jeanne/RECETTES.GDB"_s << u"service_mgr"_s;
        QTest::newRow("a relative file")
            << u"livres/RECETTES.GDB"_s << false << u"livres/RECETTES.GDB"_s << u"service_mgr"_s;
        // A colon inside a folder's name, after a slash, does not name a server, so these stay
        // local files with the whole string as their path.
        QTest::newRow("a colon in a folder's name")
            << u"/home/jeanne/12:30/RECETTES.GDB"_s << false << u"/home/jeanne/12:30/RECETTES.GDB"_s
            << u"service_mgr"_s;
        QTest::newRow("a relative folder with a colon")
            << u"./a:b/RECETTES.GDB"_s << false << u"./a:b/RECETTES.GDB"_s << u"service_mgr"_s;
        // For a remote database, the service manager keeps the same host prefix, port included,
        // with service_mgr in place of the path. Local files use the bare service_mgr.
        QTest::newRow("a server") << u"serveur:/srv/recettes/RECETTES.GDB"_s << true
                                  << u"/srv/recettes/RECETTES.GDB"_s << u"serveur:service_mgr"_s;
        QTest::newRow("a server and a port")
            << u"serveur/3051:/srv/RECETTES.GDB"_s << true << u"/srv/RECETTES.GDB"_s
            << u"serveur/3051:service_mgr"_s;
        // An alias with no slash after the host comes back unchanged as the path.
        QTest::newRow("an alias on a server")
            << u"192.168.1.10:recettes"_s << true << u"recettes"_s << u"192.168.1.10:service_mgr"_s;
        // In the inet form, the path starts after the second slash that follows the port.
        QTest::newRow("an inet address")
            << u"inet://serveur:3051//srv/RECETTES.GDB"_s << true << u"/srv/RECETTES.GDB"_s
            << u"inet://serveur:3051/service_mgr"_s;
    }
    void connectionStrings()
    {
        QFETCH(QString, connectionString);
        QFETCH(bool, remote);
        QFETCH(QString, path);
        QFETCH(QString, serviceManager);
        const fb::DatabaseAddress address(connectionString);
        QCOMPARE(address.isRemote(), remote);
        QCOMPARE(address.path(), path);
        QCOMPARE(address.serviceManager(), serviceManager);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseAddress)

#include "tst_databaseaddress.moc"
