#include "foundation/WholeFile.h"

#include "FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray contentOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A file is written whole or not at all: a write that fails leaves the old file as it was.
class TestWholeFile : public QObject
{
    Q_OBJECT

private slots:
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
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("recette.txt")});
    }

    void aFolderThatIsNotThereIsSaid()
    {
        QTemporaryDir folder;
        const std::optional<QString> failure =
            foundation::writeWholeFile(folder.filePath(QStringLiteral("absent/recette.txt")), "x");
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWholeFile)

#include "tst_wholefile.moc"
