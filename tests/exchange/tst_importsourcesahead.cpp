#include "exchange/ImportSourcesAhead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <stdexcept>

using namespace Qt::StringLiterals;
using exchange::FileFormat;
using exchange::ImportSourcesAhead;
using exchange::NearbyFiles;
using exchange::Origin;
using exchange::Recipe;

namespace {

// Records everything handed on, in order, as one line each.
class RecordingSink : public exchange::RecipeSink
{
public:
    void recipe(Recipe recipe) override
    {
        events.append(u"%1:%2 %3"_s.arg(QFileInfo(recipe.origin.file).fileName())
                          .arg(recipe.origin.line)
                          .arg(recipe.title));
        if (recipe.title == throwAt)
            throw std::runtime_error("the book refuses it");
        if (recipe.title == cancelAt)
            cancel = true;
    }

    void refused(const Origin &where, const QString &reason) override
    {
        events.append(
            u"refusé %1:%2 %3"_s.arg(QFileInfo(where.file).fileName()).arg(where.line).arg(reason));
    }

    bool goOn() const override { return !cancel; }

    void reading(const QString &file) { events.append(u"fichier "_s + QFileInfo(file).fileName()); }

    QStringList events;
    QString throwAt;
    QString cancelAt;
    std::atomic_bool cancel = false;
};

// Files of lines, recognised by their first one, "LIGNES": "RECETTE title" is a recipe,
// "REFUS reason" a record refused, "PANNE" a reader that fails. Counts the recipes it reads.
QList<FileFormat> lineFormats(std::atomic_int &recipesRead)
{
    const auto read = [&recipesRead](QIODevice &file, const Origin &origin, const NearbyFiles &,
                          exchange::RecipeSink &sink) {
        int number = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++number;
            if (!sink.goOn())
                return;
            Origin where = origin;
            where.line = number;
            if (line.startsWith(u"RECETTE "_s)) {
                ++recipesRead;
                Recipe recipe;
                recipe.origin = where;
                recipe.title = line.mid(8);
                sink.recipe(std::move(recipe));
            } else if (line.startsWith(u"REFUS "_s)) {
                sink.refused(where, line.mid(6));
            } else if (line == u"PANNE"_s) {
                throw std::runtime_error("the reader broke down");
            }
        }
    };
    return {{u"lignes"_s,
        [](QByteArrayView head, const QString &) { return head.startsWith("LIGNES"); }, read}};
}

QByteArray lines(int recipes, int refusalEvery = 0)
{
    QByteArray text = "LIGNES\n";
    for (int number = 1; number <= recipes; ++number) {
        text += "RECETTE r" + QByteArray::number(number) + '\n';
        if (refusalEvery > 0 && number % refusalEvery == 0)
            text += "REFUS illisible " + QByteArray::number(number) + '\n';
    }
    return text;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The records the reading may be ahead, and a little more for the one being handed on.
constexpr int mostReadAhead = int(ImportSourcesAhead::recordsAhead) + 2;

} // namespace

class TestImportSourcesAhead : public QObject
{
    Q_OBJECT

private slots:
    void deliversWhatTheReadingFinds_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QByteArray>>("contents");
        QTest::addColumn<bool>("anyFileRead");
        QTest::newRow("one file far longer than the reading may be ahead")
            << QStringList{u"long.txt"_s} << QList<QByteArray>{lines(300, 7)} << true;
        QTest::newRow("several files, one of no format")
            << QStringList{u"a.txt"_s, u"b.bin"_s, u"c.txt"_s}
            << QList<QByteArray>{lines(20, 3), "\x01\x02", lines(5)} << true;
        QTest::newRow("nothing but a file of no format")
            << QStringList{u"b.bin"_s} << QList<QByteArray>{"\x01\x02"} << false;
    }

    void deliversWhatTheReadingFinds()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<QByteArray>, contents);
        QFETCH(bool, anyFileRead);
        QTemporaryDir folder;
        QStringList paths;
        for (qsizetype i = 0; i < names.size(); ++i) {
            paths.append(folder.filePath(names[i]));
            write(paths.last(), contents[i]);
        }
        std::atomic_int recipesRead = 0;
        const QList<FileFormat> formats = lineFormats(recipesRead);

        // What the reading finds on the calling thread is what is delivered from its own.
        RecordingSink direct;
        const bool directRead = exchange::readSources(
            paths, formats, direct, [&direct](const QString &file) { direct.reading(file); });
        RecordingSink delivered;
        const std::atomic_bool never = false;
        ImportSourcesAhead ahead(paths, formats, never);
        const bool deliveredRead = ahead.deliverTo(
            delivered, [&delivered](const QString &file) { delivered.reading(file); });

        QCOMPARE(deliveredRead, anyFileRead);
        QCOMPARE(directRead, anyFileRead);
        QVERIFY(!direct.events.isEmpty());
        QCOMPARE(delivered.events, direct.events);
    }

    void aFailureOfTheWritingStopsTheReading()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"long.txt"_s);
        write(path, lines(1000));
        std::atomic_int recipesRead = 0;
        RecordingSink sink;
        sink.throwAt = u"r5"_s;
        {
            const std::atomic_bool never = false;
            ImportSourcesAhead ahead({path}, lineFormats(recipesRead), never);
            QVERIFY_THROWS_EXCEPTION(
                std::runtime_error, ahead.deliverTo(sink, [](const QString &) {}));
        }
        QCOMPARE(sink.events.size(), 5); // the recipes up to the one refused
        QVERIFY(recipesRead <= 5 + mostReadAhead);
    }

    void cancelStopsTheReading()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"long.txt"_s);
        write(path, lines(1000));
        std::atomic_int recipesRead = 0;
        RecordingSink sink;
        sink.cancelAt = u"r10"_s;
        ImportSourcesAhead ahead({path}, lineFormats(recipesRead), sink.cancel);
        QVERIFY(ahead.deliverTo(sink, [](const QString &) {}));
        QVERIFY(recipesRead <= 10 + mostReadAhead);
        QCOMPARE(sink.events.size(), recipesRead); // what was read before it stopped
    }

    void aFailureOfTheReadingComesAfterWhatWasFoundBefore()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"broken.txt"_s);
        write(path, lines(40) + "PANNE\n" + "RECETTE après\n");
        std::atomic_int recipesRead = 0;
        RecordingSink sink;
        const std::atomic_bool never = false;
        ImportSourcesAhead ahead({path}, lineFormats(recipesRead), never);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ahead.deliverTo(sink, [](const QString &) {}));
        QCOMPARE(sink.events.size(), 40);
        QCOMPARE(sink.events.last(), u"broken.txt:41 r40"_s);
    }
};

QTEST_GUILESS_MAIN(TestImportSourcesAhead)
#include "tst_importsourcesahead.moc"
