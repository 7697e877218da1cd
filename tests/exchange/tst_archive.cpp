/*
 * Tests exchange::Archive and exchange::gunzip on zip and gzip data built by madearchives, some
 * honest, some with forged sizes, hostile names or damaged bytes. An archive is opened with open
 * or openData: an empty result means success, and a string is the reason for a refusal. Entries
 * are then found by name and read, again returning a reason on failure. The checks cover the limit
 * on one entry's expansion and on an archive's total, names leading out of the archive, and damage
 * found either at opening or only at reading.
 */
#include "exchange/Archive.h"
#include "exchange/Gzip.h"

#include "MadeArchives.h"

#include <QTest>

using namespace Qt::StringLiterals;
using exchange::Archive;
using madearchives::Entries;

namespace {

const QByteArray tart = QByteArrayLiteral("Tarte aux pommes\nPommes, pâte, sucre\n");
// One kilobyte past the per-entry limit, so an entry holding it expands beyond what a single read
// accepts.
const QByteArray pastOneEntry(exchange::maxEntryBytes + 1024, '\0');

// Returns the entry's bytes and sets failure to the read's result, or to a message of its own when
// no entry has that name; failure is reassigned on every call.
QByteArray readEntry(Archive &archive, const QString &name, std::optional<QString> &failure)
{
    QByteArray content;
    const exchange::ArchiveEntry *entry = archive.find(name);
    if (!entry) {
        failure = QStringLiteral("no entry named %1").arg(name);
        return content;
    }
    failure = archive.read(*entry, content);
    return content;
}

} // namespace

class TestArchive : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFilesOfAnArchiveInMemoryAndOnDisk()
    {
        const QByteArray zip = madearchives::zipOf(
            {{QStringLiteral("recettes/"), {}}, {QStringLiteral("recettes/tarte.txt"), tart},
                {QStringLiteral("lisez-moi.txt"), QByteArrayLiteral("Bon appétit")}});

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("recettes.zip"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(zip) == zip.size());
        file.close();

        Archive onDisk;
        // The same archive is opened from the file and from memory, and both must list and read it
        // alike.
        QCOMPARE(onDisk.open(path), std::nullopt);
        Archive inMemory;
        QCOMPARE(inMemory.openData(zip), std::nullopt);
        for (Archive *archive : {&onDisk, &inMemory}) {
            QStringList names;
            for (const exchange::ArchiveEntry &entry : archive->entries())
                names.append(entry.name);
            // Folders are not entries one reads.
            QCOMPARE(names, QStringList({u"recettes/tarte.txt"_s, u"lisez-moi.txt"_s}));
            std::optional<QString> failure;
            QCOMPARE(readEntry(*archive, QStringLiteral("recettes/tarte.txt"), failure), tart);
            QCOMPARE(failure, std::nullopt);
            QCOMPARE(readEntry(*archive, QStringLiteral("lisez-moi.txt"), failure),
                QByteArrayLiteral("Bon appétit"));
        }
    }

    void refusesAnEntryOverTheLimitWhateverItDeclares_data()
    {
        QTest::addColumn<QByteArray>("zip");
        QTest::addColumn<QString>("reason");

        const QByteArray honest = madearchives::zipOf({{QStringLiteral("gros.txt"), pastOneEntry}});
        QTest::newRow("declares over 64 MB")
            << honest << u"l'entrée se décompresse en plus de 64 Mo."_s;
        // The forged size of 100 bytes is not trusted: the limit holds on what the entry actually
        // expands to.
        QTest::newRow("declares 100 bytes, expands past 64 MB") << madearchives::withDeclaredSize(
            honest, 100) << u"l'entrée se décompresse en plus de 64 Mo."_s;
    }

    void refusesAnEntryOverTheLimitWhateverItDeclares()
    {
        QFETCH(QByteArray, zip);
        QFETCH(QString, reason);
        Archive archive;
        QCOMPARE(archive.openData(zip), std::nullopt);
        std::optional<QString> failure;
        QVERIFY(readEntry(archive, QStringLiteral("gros.txt"), failure).isEmpty());
        QCOMPARE(failure, reason);
    }

    void stopsOnceTheEntriesHaveExpandedToTheBudget()
    {
        // Three entries that each claim a byte and hold a megabyte, in an archive allowed two
        // megabytes in all: the third is refused, and so is an archive opened inside this one.
        const QByteArray megabyte(1024 * 1024, 'a');
        const QByteArray zip = madearchives::withDeclaredSize(
            madearchives::zipOf({{QStringLiteral("1.txt"), megabyte},
                {QStringLiteral("2.txt"), megabyte}, {QStringLiteral("3.txt"), megabyte}}),
            1);
        // The budget counts bytes as entries are read, not as they are declared: 1 MB plus 1 MB
        // reaches the 2 MB budget, so the third read is refused.
        Archive archive(2 * 1024 * 1024);
        QCOMPARE(archive.openData(zip), std::nullopt);
        std::optional<QString> failure;
        QCOMPARE(readEntry(archive, QStringLiteral("1.txt"), failure), megabyte);
        QCOMPARE(readEntry(archive, QStringLiteral("2.txt"), failure), megabyte);
        QVERIFY(readEntry(archive, QStringLiteral("3.txt"), failure).isEmpty());
        QCOMPARE(failure, QStringLiteral("l'archive se décompresse en plus de 1024 Mo en tout."));

        // nested() gives an archive that draws on the same spent budget, so opening one with a
        // further megabyte is refused by openData.
        Archive inner = archive.nested();
        QCOMPARE(inner.openData(madearchives::zipOf({{QStringLiteral("4.txt"), megabyte}})),
            QStringLiteral("l'archive se décompresse en plus de 1024 Mo en tout."));
    }

    void refusesAnArchiveThatDeclaresMoreThanItsBudget()
    {
        // Two entries declaring 600 MB each make 1200 MB, past the 1024 Mo the message names, so
        // the archive is refused when opened and lists no entries.
        const QByteArray zip = madearchives::withDeclaredSize(
            madearchives::zipOf({{QStringLiteral("1.txt"), tart}, {QStringLiteral("2.txt"), tart}}),
            600 * 1024 * 1024);
        Archive archive;
        QCOMPARE(archive.openData(zip),
            QStringLiteral("l'archive se décompresse en plus de 1024 Mo en tout."));
        QVERIFY(archive.entries().isEmpty());
    }

    void refusesEntryNamesLeadingOut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << u"tarte.txt"_s << true;
        QTest::newRow("in a folder") << u"desserts/tarte.txt"_s << true;
        QTest::newRow("backslashes inside") << u"desserts\\tarte.txt"_s << true;
        QTest::newRow("dots in a name") << u"tarte..txt"_s << true;
        QTest::newRow("parent") << u"../x"_s << false;
        QTest::newRow("parent further in") << u"desserts/../../x"_s << false;
        // Backslashes count as separators, so a backslash-separated .. climbs out just as ../
        // does.
        QTest::newRow("parent with backslashes") << u"desserts\\..\\..\\x"_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("absolute with a backslash") << u"\\x"_s << false;
        // A drive letter makes the name absolute.
        QTest::newRow("drive letter") << u"C:\\x"_s << false;
    }

    void refusesEntryNamesLeadingOut()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        // isSafeName is checked directly and through a read: an unsafe name still opens, but
        // reading its entry is refused.
        QCOMPARE(Archive::isSafeName(name), safe);

        Archive archive;
        QCOMPARE(archive.openData(madearchives::zipOf({{name, tart}})), std::nullopt);
        std::optional<QString> failure;
        const QByteArray content = readEntry(archive, name, failure);
        QCOMPARE(content, safe ? tart : QByteArray());
        QCOMPARE(failure,
            safe ? std::nullopt
                 : std::optional<QString>(
                     QStringLiteral("le nom de l'entrée mène hors de l'archive.")));
    }

    void refusesDamagedArchivesWithoutCrashing_data()
    {
        QTest::addColumn<QByteArray>("zip");
        const QByteArray zip = madearchives::zipOf(
            {{QStringLiteral("tarte.txt"), tart.repeated(200)}, {QStringLiteral("b.txt"), tart}});
        QTest::newRow("cut in half") << zip.left(zip.size() / 2);
        QTest::newRow("cut before its last byte") << zip.chopped(1);
        QTest::newRow("header alone") << QByteArray("PK\x03\x04");
        QTest::newRow("not an archive") << QByteArray("Tarte aux pommes");
        QTest::newRow("empty") << QByteArray();
        QByteArray centralDirectoryLost = zip;
        // Replacing every central directory header's signature leaves data that starts like an
        // archive but cannot be listed.
        centralDirectoryLost.replace("PK\x01\x02", "PK\x09\x09");
        QTest::newRow("central directory damaged") << centralDirectoryLost;
    }

    void refusesDamagedArchivesWithoutCrashing()
    {
        QFETCH(QByteArray, zip);
        Archive archive;
        const std::optional<QString> failure = archive.openData(zip);
        // Every damaged form must be refused at opening, with a message that starts the same way.
        QVERIFY(failure);
        QVERIFY2(failure->startsWith(
                     QStringLiteral("l'archive est endommagée ou n'est pas une archive zip")),
            qPrintable(*failure));
    }

    void refusesAnEntryWhoseDataIsDamaged()
    {
        // The archive's directory is whole, the compressed data of its entry is not: the
        // damage shows only when the entry is read.
        QByteArray zip = madearchives::zipOf({{QStringLiteral("tarte.txt"), tart.repeated(50)}});
        // The 16 flipped bytes start past the 30-byte local header and the 9-byte name, four bytes
        // further, so they fall in the compressed data while the central directory stays whole.
        const qsizetype data = 30 + qsizetype(QByteArrayLiteral("tarte.txt").size()) + 4;
        for (qsizetype at = data; at < data + 16; ++at)
            zip[at] = char(~zip[at]);
        Archive archive;
        QCOMPARE(archive.openData(zip), std::nullopt);
        std::optional<QString> failure;
        QVERIFY(readEntry(archive, QStringLiteral("tarte.txt"), failure).isEmpty());
        QVERIFY(failure);
        QVERIFY2(
            failure->startsWith(QStringLiteral("l'entrée est endommagée")), qPrintable(*failure));
    }

    void gunzipsWithinItsLimit_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("expanded");
        QTest::addColumn<QString>("reason");

        const QByteArray packed = madearchives::gzipOf(tart);
        const QByteArray large = madearchives::gzipOf(QByteArray(100000, 'a'));
        QTest::newRow("whole") << packed << qint64(1000) << tart << QString();
        // The limit is inclusive: data that expands to exactly limit bytes is accepted.
        QTest::newRow("exactly the limit") << packed << qint64(tart.size()) << tart << QString();
        QTest::newRow("declares over the limit")
            << large << qint64(1000) << QByteArray()
            << u"les données compressées se décompressent en plus de 0 Mo."_s;
        QByteArray lying = large;
        // The last four bytes of a gzip stream hold the expanded size, little-endian; they now say
        // 10, while the data expands to 100000 bytes.
        lying[lying.size() - 4] = 10;
        lying[lying.size() - 3] = 0;
        lying[lying.size() - 2] = 0;
        lying[lying.size() - 1] = 0;
        QTest::newRow("declares 10 bytes, expands past the limit")
            << lying << qint64(1000) << QByteArray()
            << u"les données compressées se décompressent en plus de 0 Mo."_s;
        // What is left of the trailer is no size deflate could reach from so few bytes.
        QTest::newRow("cut short")
            << packed.left(packed.size() - 12) << qint64(1000) << QByteArray()
            << u"les données compressées sont coupées avant leur fin."_s;
        QByteArray damaged = packed;
        // Bytes 10 to 19 come right after the 10-byte gzip header, inside the deflate data.
        for (qsizetype at = 10; at < 20; ++at)
            damaged[at] = char(0xff);
        QTest::newRow("damaged") << damaged << qint64(1000) << QByteArray()
                                 << u"les données compressées sont endommagées."_s;
        QTest::newRow("not gzip") << tart << qint64(1000) << QByteArray()
                                  << u"les données ne sont pas compressées au format gzip."_s;
        // Three bytes begin like gzip but stop inside the header, which counts as cut short rather
        // than as not gzip.
        QTest::newRow("magic alone") << packed.left(3) << qint64(1000) << QByteArray()
                                     << u"les données compressées sont coupées avant leur fin."_s;
    }

    void gunzipsWithinItsLimit()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, expanded);
        QFETCH(QString, reason);
        // content starts non-empty, so a success must replace it and a failure must leave it
        // empty, not append to it.
        QByteArray content("left over");
        const std::optional<QString> failure = exchange::gunzip(data, limit, content);
        QCOMPARE(content, expanded);
        QCOMPARE(failure.value_or(QString()), reason);
    }
};

QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
