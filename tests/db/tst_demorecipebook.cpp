/*
 * Checks the demo recipe book that DemoRecipeBook::fill writes, and the cuisinotte-mkdb tool that
 * writes that book to a file. initTestCase fills one scratch database. Each read-only slot then
 * opens its own attachment and transaction on it and queries it through number and blobs. RTF
 * texts are checked byte by byte with isOneBalancedGroup, and pictures are checked by decoding
 * them. The two tool slots run the binary as a child process and inspect its exit code, its error
 * output and the files it leaves in a temporary folder.
 */
#include "DemoRecipeBook.h"
#include "RecipeDatabase.h"
#include "ScratchDatabase.h"

#include "codepage/Cp1252.h"
#include "firebird/Blob.h"
#include "firebird/Error.h"
#include "firebird/Generator.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {

// Returns the first column of the first row as a 64-bit integer, which suits count(*) and max
// queries. A query that yields no row throws instead of returning a default.
qint64 number(fb::Attachment &attachment, fb::Transaction &transaction, const QString &sql)
{
    auto statement = fb::Statement::prepare(attachment, transaction, sql);
    auto cursor = statement.openCursor(transaction);
    if (!cursor.fetchNext())
        throw fb::Error(QStringLiteral("No row for ") + sql);
    return cursor.row().toInt64(0);
}

// Reads every non-null blob of the given RECETTES column in full. The column name is pasted into
// the SQL text, so it must be a real column name. Rows holding null are skipped, so a caller can
// compare the list's size with the row count to detect nulls.
QList<QByteArray> blobs(
    fb::Attachment &attachment, fb::Transaction &transaction, const QString &column)
{
    auto statement = fb::Statement::prepare(attachment, transaction,
        QStringLiteral("select %1 from RECETTES where %1 is not null").arg(column));
    auto cursor = statement.openCursor(transaction);
    QList<QByteArray> all;
    while (cursor.fetchNext())
        all.append(fb::Blob::read(attachment, transaction, cursor.row().blobId(0)));
    return all;
}

/// True when every group opened is closed, none closes before it opens, and the document
/// ends with its outermost group. Escaped braces and backslashes are text, not structure.
bool isOneBalancedGroup(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        // A backslash consumes the next byte, so escaped braces and backslashes never change the
        // depth.
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            // Reaching depth 0 before the last byte means a second top-level group follows. For
            // {a}{b}, the first } brings the depth to 0 at index 2 of 6, so the result is false.
            // For {\rtf1{\b x}}, the depth runs 1, 2, 1, 0 and reaches 0 only on the last byte.
            if (--depth < 0 || (depth == 0 && i != rtf.size() - 1))
                return false;
        }
    }
    // An unclosed group fails here. Empty input never enters the loop, keeps depth 0 and so gives
    // true.
    return depth == 0;
}

QString mkdb()
{
    // Path of the built tool, under the binary folder that the test was compiled against.
    return QStringLiteral(CUISINOTTE_BINARY_DIR "/bin/cuisinotte-mkdb");
}

int runMkdb(const QStringList &arguments)
{
    QProcess process;
    process.start(mkdb(), arguments);
    // waitForFinished(-1) has no time limit, so it is false only when the tool could not be
    // started or waited for. That case and a crash both give -1, which no test expects as an exit
    // code.
    if (!process.waitForFinished(-1))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TestDemoRecipeBook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The scratch database is created here and filled once. Every later slot attaches to it
        // again and only reads it.
        m_database.emplace();
        auto attachment = m_database->attach();
        DemoRecipeBook::fill(attachment);
    }

    void holdsFamiliesAndCompleteRecipes()
    {
        auto attachment = m_database->attach();
        auto transaction = fb::Transaction::start(attachment);
        QVERIFY(
            number(attachment, transaction, QStringLiteral("select count(*) from FAMILLE")) >= 6);
        QVERIFY(
            number(attachment, transaction, QStringLiteral("select count(*) from RECETTES")) >= 30);
        // Counts families that hold no recipe, so every family must own at least one.
        QCOMPARE(number(attachment, transaction,
                     QStringLiteral("select count(*) from FAMILLE f where not exists (select 1 "
                                    "from RECETTES r where r.IDFAMILLE = f.IDFAMILLE)")),
            0);
        // Every short field is filled in, the days are in order and both ratings name a row.
        QCOMPARE(
            number(attachment, transaction,
                QStringLiteral(
                    "select count(*) from RECETTES r where PERSONNES is null or TXT_PREPARATION is "
                    "null"
                    " or TXT_CUISSON is null or TXT_ACCOMPAGNEMENT is null or CALORIES is null"
                    " or DATE_CREATION is null or DATE_DERN_MODIF < DATE_CREATION"
                    " or not exists (select 1 from QUALITE q where q.NUMERO = r.QUALITE)"
                    " or not exists (select 1 from DIFFICULTE d where d.NUMERO = r.DIFFICULTE)")),
            0);
    }

    void keepsAccentedTitlesWhole()
    {
        auto attachment = m_database->attach();
        auto transaction = fb::Transaction::start(attachment);
        // Œ lies outside Latin-1 but inside Windows-1252, so this title exercises the whole code
        // page, not just its Latin-1 part.
        const QString title = QStringLiteral("Œufs cocotte à la crème et aux herbes");
        auto select = fb::Statement::prepare(attachment, transaction,
            QStringLiteral(
                "select DESCRIPTION from RECETTES where DESCRIPTION starting with :PREFIX"));
        // Only the first four characters are sent, so the row is found by prefix. The full title
        // must then come back decoded to exactly the same string, accents included.
        select.parameters().setText(0, codepage::Cp1252::encode(title.left(4)).value());
        auto cursor = select.openCursor(transaction);
        QVERIFY(cursor.fetchNext());
        QCOMPARE(codepage::Cp1252::decode(cursor.row().text(0)), title);
    }

    void richTextsAreWholeRtfDocuments_data()
    {
        QTest::addColumn<QString>("column");
        QTest::newRow("ingredients") << QStringLiteral("INGREDIENTS");
        QTest::newRow("preparation") << QStringLiteral("PREPARATION");
    }

    void richTextsAreWholeRtfDocuments()
    {
        QFETCH(QString, column);
        auto attachment = m_database->attach();
        auto transaction = fb::Transaction::start(attachment);
        const QList<QByteArray> documents = blobs(attachment, transaction, column);
        // blobs skips nulls, so equal counts mean no recipe lacks this text.
        QCOMPARE(documents.size(),
            number(attachment, transaction, QStringLiteral("select count(*) from RECETTES")));
        for (const QByteArray &rtf : documents) {
            // The header names code page 1252, which the \'xx escapes depend on.
            QVERIFY2(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"), rtf.left(40).constData());
            QVERIFY2(isOneBalancedGroup(rtf), rtf.constData());
            // Accents travel as \'xx escapes, so the document itself is plain ASCII.
            QVERIFY2(
                std::all_of(rtf.begin(), rtf.end(), [](char c) { return c > 0; }), rtf.constData());
        }
        // These checks run over all documents together. At least one document must carry an
        // escaped é (\'e9) and one must carry bold text. For ingredients, one must also carry a
        // bulleted list item.
        const QByteArray all = documents.join();
        QVERIFY(all.contains("\\'e9"));
        QVERIFY(all.contains("\\b "));
        if (column == u"INGREDIENTS")
            QVERIFY(all.contains("{\\pntext\\'b7\\tab}"));
    }

    void picturesAreJpegFiles()
    {
        auto attachment = m_database->attach();
        auto transaction = fb::Transaction::start(attachment);
        const QList<QByteArray> pictures = blobs(attachment, transaction, QStringLiteral("IMAGE"));
        QVERIFY(pictures.size() >= 5);
        for (const QByteArray &jpeg : pictures) {
            // Each blob must start with the JPEG start-of-image marker and decode to 320 by 240. A
            // blob that fails to decode gives a null image, whose size fails the compare.
            QVERIFY(jpeg.startsWith("\xFF\xD8"));
            const QImage image = QImage::fromData(jpeg, "JPG");
            QCOMPARE(image.size(), QSize(320, 240));
        }
    }

    void generatorsStartPastTheDeliveredKeys()
    {
        auto attachment = m_database->attach();
        auto transaction = fb::Transaction::start(attachment);
        // Each generator's next value must exceed the largest key the book holds, so keys handed
        // out later cannot collide with the demo rows.
        QVERIFY(
            fb::Generator::next(attachment, transaction, QStringLiteral("GEN_FAMILLE")) > number(
                attachment, transaction, QStringLiteral("select max(IDFAMILLE) from FAMILLE")));
        QVERIFY(
            fb::Generator::next(attachment, transaction, QStringLiteral("GEN_RECETTES")) > number(
                attachment, transaction, QStringLiteral("select max(IDRECETTE) from RECETTES")));
    }

    void toolKeepsAnExistingFileUnlessToldToReplaceIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("RECETTES.GDB"));
        QFile userFile(path);
        QVERIFY(userFile.open(QIODevice::WriteOnly));
        userFile.write("the user's own recipes");
        userFile.close();

        // Without --replace, the tool still exits with 0 but leaves the existing file's bytes
        // untouched.
        QCOMPARE(runMkdb({path}), 0);
        QVERIFY(userFile.open(QIODevice::ReadOnly));
        QCOMPARE(userFile.readAll(), QByteArray("the user's own recipes"));
        userFile.close();

        QCOMPARE(runMkdb({QStringLiteral("--replace"), path}), 0);
        // After --replace, the path must open as a database under the application's owner account
        // and hold the full book.
        auto attachment = fb::Attachment::open(path, RecipeDatabase::owner());
        auto transaction = fb::Transaction::start(attachment);
        QVERIFY(
            number(attachment, transaction, QStringLiteral("select count(*) from RECETTES")) >= 30);
        // Hidden files are listed too, so any temporary or backup file left beside the database
        // fails the check.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("RECETTES.GDB")});
    }

    void toolFailsCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no path") << QStringList{};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--force"), QStringLiteral("RECETTES.GDB")};
        // Relative paths resolve against the working directory, which is the empty temporary
        // folder. There, the absent subfolder does not exist, and "." is a folder rather than a
        // file.
        QTest::newRow("missing folder") << QStringList{QStringLiteral("absent/RECETTES.GDB")};
        QTest::newRow("path is a folder")
            << QStringList{QStringLiteral("--replace"), QStringLiteral(".")};
    }

    void toolFailsCleanly()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(mkdb(), arguments);
        QVERIFY(process.waitForFinished(-1));
        // Every bad call must exit with code 1, print a message on standard error and create
        // nothing in the folder.
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(!process.readAllStandardError().isEmpty());
        QVERIFY(QDir(folder.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

private:
    // One filled book serves every check below, which only read it.
    std::optional<ScratchDatabase> m_database;
};

QTEST_GUILESS_MAIN(TestDemoRecipeBook)
#include "tst_demorecipebook.moc"
