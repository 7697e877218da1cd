/*
 * Tests backup::BackupFolder against a scratch recipe book. Backups go to a backups folder beside
 * the book, are named after the exit time, and are rotated down to the kept count. A folder built
 * with 0 as its second argument produces an engine backup ending in .FBK, which must be restored
 * before it is a database. Failures throw foundation::Error and leave earlier backups alone, and
 * FailureNote hands back a recorded message once.
 */
#include "ScratchDatabase.h"

#include "backup/BackupFolder.h"
#include "backup/FailureNote.h"
#include "firebird/DatabaseAddress.h"
#include "firebird/ServiceManager.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"
#include "foundation/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Each backup in a test is stamped with this time plus whole days, so the file names sort by day.
const QDateTime firstExit(QDate(2026, 3, 1), QTime(19, 30, 0));

// One family with key 1, then count recipes that point to it, all in a single transaction
// committed at the end.
void addRecipes(const ScratchDatabase &book, int count)
{
    auto attachment = book.attach();
    auto transaction = fb::Transaction::start(attachment);
    fb::Statement::prepare(attachment, transaction, u"insert into FAMILLE values (1, 'Desserts')"_s)
        .execute(transaction);
    for (int key = 1; key <= count; ++key) {
        fb::Statement::prepare(attachment, transaction,
            u"insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (%1, 1, 'Tarte %1')"_s
                .arg(key))
            .execute(transaction);
    }
    transaction.commit();
}

// Opens the path directly, because the restored file lives in a temporary folder of its own rather
// than in a ScratchDatabase.
int recipesIn(const QString &path)
{
    auto attachment = fb::Attachment::open(path, {u"sysdba"_s, u"saucepans"_s});
    auto transaction = fb::Transaction::start(attachment);
    auto statement = fb::Statement::prepare(attachment, transaction, u"select * from RECETTES"_s);
    auto cursor = statement.openCursor(transaction);
    int rows = 0;
    while (cursor.fetchNext())
        ++rows;
    return rows;
}

QStringList namesOf(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

const fb::Credentials owner{u"sysdba"_s, u"saucepans"_s};

} // namespace

class TestBackupFolder : public QObject
{
    Q_OBJECT

private slots:
    void theLastTenAreKeptOldestGoingFirst()
    {
        ScratchDatabase book;
        addRecipes(book, 3);
        const backup::BackupFolder folder(book.path());
        // Twelve exits one day apart with kept set to ten: the first two are dropped, so the
        // oldest name kept is the third day's and the newest the twelfth's.
        for (int exit = 0; exit < 12; ++exit)
            folder.backUp(firstExit.addDays(exit), owner);

        const QStringList kept = folder.backups();
        QCOMPARE(kept.size(), backup::BackupFolder::kept);
        QCOMPARE(namesOf(kept).constFirst(), u"RECETTES-2026-03-03_19-30-00.GDB"_s);
        QCOMPARE(namesOf(kept).constLast(), u"RECETTES-2026-03-12_19-30-00.GDB"_s);
        QCOMPARE(QFileInfo(kept.constFirst()).absolutePath(), book.folder() + u"/backups"_s);
        // A copy of a closed book is the book itself.
        QFile original(book.path());
        // A byte-for-byte comparison proves the file is a plain copy.
        QFile copy(kept.constLast());
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QVERIFY(original.readAll() == copy.readAll());
    }

    void aLargeBookIsBackedUpByTheEngineAndRestores()
    {
        ScratchDatabase book;
        addRecipes(book, 5);
        // With 0 as the second argument even this five-recipe book takes the engine route, and the
        // file made must end in .FBK.
        const QString made = backup::BackupFolder(book.path(), 0).backUp(firstExit, owner);
        QVERIFY2(made.endsWith(u".FBK"_s), qPrintable(made));

        // The engine's backup is no database until restored.
        QTemporaryDir elsewhere;
        const QString restored = elsewhere.filePath(u"RESTAURE.GDB"_s);
        // The restore goes to another folder, and counting five recipes there proves the backup
        // held the data.
        fb::ServiceManager::attach(fb::DatabaseAddress(restored), owner).restore(made, restored);
        QCOMPARE(recipesIn(restored), 5);
    }

    void aFailedBackupSaysWhyAndLeavesTheEarlierOnes()
    {
        ScratchDatabase book;
        const backup::BackupFolder folder(book.path());
        folder.backUp(firstExit, owner);
        const QStringList before = folder.backups();

        // With the book deleted, the next backup must throw an error naming the file it tried to
        // make, the day after the first exit, and backups() must be unchanged.
        QFile::remove(book.path());
        try {
            folder.backUp(firstExit.addDays(1), owner);
            QFAIL("a backup of nothing");
        } catch (const foundation::Error &error) {
            QVERIFY2(error.message().contains(u"RECETTES-2026-03-02_19-30-00.GDB"_s),
                qPrintable(error.message()));
        }
        QCOMPARE(folder.backups(), before);
    }

    void aBackupFolderThatCannotBeMadeIsAnError()
    {
        ScratchDatabase book;
        // A plain file named backups takes the place of the folder, so creating the folder fails.
        QFile blocking(book.folder() + u"/backups"_s);
        QVERIFY(blocking.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocking.close();
        QVERIFY_THROWS_EXCEPTION(
            foundation::Error, backup::BackupFolder(book.path()).backUp(firstExit, owner));
    }

    void theFailureIsToldOnce()
    {
        QTemporaryDir userFolder;
        // take gives nothing until record is called, then the message once, then nothing again.
        const backup::FailureNote note(userFolder.filePath(u"cuisinotte"_s));
        QCOMPARE(note.take(), std::nullopt);
        note.record(u"disque plein"_s);
        QCOMPARE(note.take(), std::optional<QString>(u"disque plein"_s));
        QCOMPARE(note.take(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestBackupFolder)

#include "tst_backupfolder.moc"
