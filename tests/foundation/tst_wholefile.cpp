#include "foundation/WholeFile.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(foundation::ReadFailure::Cause)

namespace {

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A file is read whole only when it is a regular file within the reader's limit, and written
// whole or not at all: a write that fails leaves the old file as it was.
class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
    void aRegularFileWithinTheLimitIsReadWhole()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("recette.txt"));
        QVERIFY(!foundation::writeWholeFile(fileName, "sel et poivre"));
        QByteArray content;
        QVERIFY(!foundation::readWholeFile(fileName, 13, content));
        QCOMPARE(content, QByteArray("sel et poivre"));
    }

    // Whatever is refused leaves the content as it was. A pipe or a device is never opened, and
    // is said to be no regular file; what the system refuses comes in the system's words.
    void whatIsNotReadIsSaid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<foundation::ReadFailure::Cause>("cause");
        QTest::addColumn<QString>("reason");
        const QString systemsWords;
        const QString notRegular = QStringLiteral("Ce n'est pas un fichier ordinaire.");
        QTest::newRow("one byte over the limit")
            << QStringLiteral("long.txt") << foundation::ReadFailure::Cause::TooLarge << QString();
        QTest::newRow("a pipe") << QStringLiteral("tube")
                                << foundation::ReadFailure::Cause::NotARegularFile << notRegular;
        QTest::newRow("a device") << QStringLiteral("/dev/zero")
                                  << foundation::ReadFailure::Cause::NotARegularFile << notRegular;
        QTest::newRow("a folder") << QStringLiteral("dossier")
                                  << foundation::ReadFailure::Cause::NotARegularFile
                                  << systemsWords;
        QTest::newRow("a missing file")
            << QStringLiteral("absent.txt") << foundation::ReadFailure::Cause::CannotOpen
            << systemsWords;
    }
    void whatIsNotReadIsSaid()
    {
        QFETCH(QString, name);
        QFETCH(foundation::ReadFailure::Cause, cause);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(!foundation::writeWholeFile(
            folder.filePath(QStringLiteral("long.txt")), "sel et poivre!"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("dossier")));
        QCOMPARE(
            ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("tube"))).constData(), 0600),
            0);
        QByteArray content("avant");
        const std::optional<foundation::ReadFailure> failure = foundation::readWholeFile(
            QDir(folder.path()).absoluteFilePath(name), 13, content);
        QVERIFY(failure);
        QCOMPARE(failure->cause, cause);
        if (cause == foundation::ReadFailure::Cause::TooLarge || !reason.isEmpty())
            QCOMPARE(failure->reason, reason);
        else
            QVERIFY2(!failure->reason.isEmpty(), "the system's reason");
        QCOMPARE(content, QByteArray("avant"));
    }

    void aFileIsReplacedWhole()
    {
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("recette.txt"));
        QVERIFY(!foundation::writeWholeFile(fileName, "ancien"));
        QVERIFY(!foundation::writeWholeFile(fileName, "nouveau"));
        QCOMPARE(contentOf(fileName), QByteArray("nouveau"));
    }

    // The last bytes reach the disk only when the file is flushed at its end: a disk that fills
    // up then must still keep the old file, and say why.
    void aFullDiskLeavesTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("fails in the buffer's last flush") << 1000;
        QTest::newRow("fails while writing") << 100000;
    }
    void aFullDiskLeavesTheOldFile()
    {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString fileName = folder.filePath(QStringLiteral("recette.txt"));
        QVERIFY(!foundation::writeWholeFile(fileName, "ancien"));
        std::optional<QString> failure;
        {
            FileSizeLimit full(100);
            QVERIFY(full.isSet());
            failure = foundation::writeWholeFile(fileName, QByteArray(size, 'x'));
        }
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QCOMPARE(contentOf(fileName), QByteArray("ancien"));
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("recette.txt")});
    }

    void aFolderThatIsNotThereIsSaid()
    {
        QTemporaryDir folder;
        const std::optional<QString> failure = foundation::writeWholeFile(
            folder.filePath(QStringLiteral("absent/recette.txt")), "x");
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)

#include "tst_wholefile.moc"
