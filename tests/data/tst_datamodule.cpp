/*
 * Tests data::TDM against scratch Firebird databases. It covers opening the recipe book, recipes
 * following the current family, keys drawn on append and required-field errors. It also covers a
 * round trip of every recipe column including blobs and Cp1252 limits, refresh, rows deleted
 * underneath the datasets, commits, and schema mismatches. Helpers change the file through a
 * separate fb attachment and transaction, as another program would. To test two programs at once,
 * the executable relaunches itself with "--child": main sends that copy to runChild instead of
 * QTest. Every slot builds its own ScratchDatabase.
 */
#include "ScratchDatabase.h"

#include "data/DataModule.h"
#include "dataset/DatasetError.h"

#include "codepage/Cp1252.h"
#include "firebird/Error.h"
#include "firebird/Statement.h"
#include "firebird/Transaction.h"

#include <QProcess>
#include <QTest>

#include <iostream>
#include <thread>

namespace {

/// Runs statements on the database file through its own connection, as another program would.
void runOnFile(const ScratchDatabase &database, const QStringList &statements)
{
    // All the statements share one transaction, which is committed once after the last one. If any
    // statement throws, the commit is never reached.
    auto attachment = database.attach();
    auto transaction = fb::Transaction::start(attachment);
    // Statements run in list order, so rows that refer to others must come after them in the list.
    for (const QString &sql : statements)
        fb::Statement::prepare(attachment, transaction, sql).execute(transaction);
    transaction.commit();
}

QStringList familiesOnFile(const QString &path)
{
    // Opens the file by path on a fresh attachment. It is used after the child process is dead, so
    // it sees only what reached the file.
    auto attachment = fb::Attachment::open(
        path, {QStringLiteral("sysdba"), QStringLiteral("saucepans")});
    auto transaction = fb::Transaction::start(attachment);
    auto select = fb::Statement::prepare(
        attachment, transaction, QStringLiteral("select FAMILLE from FAMILLE order by FAMILLE"));
    auto cursor = select.openCursor(transaction);
    QStringList names;
    // The column comes back as bytes in Cp1252. Decoding them lets accented names such as
    // "Abandonnée" compare equal to a QString.
    while (cursor.fetchNext())
        names.append(codepage::Cp1252::decode(cursor.row().text(0)));
    return names;
}

/// Two families (Desserts: Tarte, Clafoutis, Éclair; Entrées: none) and a third, Soupes, with one.
void fillSample(const ScratchDatabase &database)
{
    // Keys are given explicitly, and the generators are then set to the highest keys used (3 and
    // 4). An append through TDM therefore draws 4 for the next family and 5 for the next recipe.
    // Velouté's rating of 99 is deliberately one that names no QUALITE row.
    runOnFile(database,
        {
            QStringLiteral("insert into FAMILLE values (1, 'Desserts')"),
            QStringLiteral("insert into FAMILLE values (2, 'Entrées')"),
            QStringLiteral("insert into FAMILLE values (3, 'Soupes')"),
            QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, CALORIES, "
                           "PERSONNES, QUALITE) values (1, 1, 'Tarte', '300', '6', 2)"),
            QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (2, 1, "
                           "'Clafoutis')"),
            QStringLiteral(
                "insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION) values (3, 1, 'Éclair')"),
            QStringLiteral("insert into RECETTES (IDRECETTE, IDFAMILLE, DESCRIPTION, QUALITE) "
                           "values (4, 3, 'Velouté', 99)"),
            QStringLiteral("set generator GEN_FAMILLE to 3"),
            QStringLiteral("set generator GEN_RECETTES to 4"),
        });
}

/// The sample families in a fresh database, opened as the program opens it.
struct SampleBook
{
    // Members are destroyed in reverse order, so dm goes before the database whose file it has
    // open.
    ScratchDatabase database;
    data::TDM dm;

    SampleBook()
    {
        // The rows are written before openRecipeBook so that the datasets read them as they open.
        fillSample(database);
        dm.openRecipeBook(database.path());
    }
};

// Walks the recipes of the current family from first to eof, collecting DESCRIPTION. With the
// sample this gives Clafoutis, Éclair, Tarte. It then returns to the first row, so callers find
// the cursor where a fresh open leaves it.
QStringList titles(data::TDM &dm)
{
    QStringList result;
    dm.IBRECETTES.first();
    while (!dm.IBRECETTES.eof()) {
        result.append(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString());
        dm.IBRECETTES.next();
    }
    dm.IBRECETTES.first();
    return result;
}

QString family(data::TDM &dm)
{
    return dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).asString();
}

// Returns what() of any std::exception the operation throws, or an empty string if it throws
// nothing. An empty result therefore means success. Exceptions of other types pass through.
QString errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

/// A second copy of the program, played by this test executable: it opens the database,
/// makes a change and says so on its output, then waits to be killed.
int runChild(const QString &path, const QString &mode)
{
    // "rename-desserts" edits the first family, which is Desserts in name order, and posts without
    // committing. Every other mode appends "Abandonnée"; "add-and-commit" also commits. In every
    // mode the change stays in the child's transaction unless it was committed here.
    data::TDM dm;
    dm.openRecipeBook(path);
    if (mode == u"rename-desserts") {
        dm.IBFAMILLE.edit();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Douceurs"));
        dm.IBFAMILLE.post();
    } else {
        dm.IBFAMILLE.append();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Abandonnée"));
        dm.IBFAMILLE.post();
        if (mode == u"add-and-commit") {
            // A commit closes the datasets, so the families are opened again afterwards. That open
            // starts the next transaction.
            dm.IBTransaction.commit();
            dm.IBFAMILLE.open();
        }
    }
    // endl flushes the output, so the parent's waitForReadyRead sees the line at once.
    std::cout << "ready" << std::endl;
    // runChild never returns; the child only ends when killed. The change is therefore left
    // exactly as made, and no destructor of dm runs.
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

/// Starts the child and waits until it has made its change.
void startChild(QProcess &child, const ScratchDatabase &database, const QString &mode)
{
    // Relaunches this same executable with "--child", the file and the mode. That is the
    // four-argument form main checks for.
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--child"), database.path(), mode});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(30000));
    // trimmed drops the newline that endl wrote.
    QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
}

} // namespace

class TestDataModule : public QObject
{
    Q_OBJECT

private slots:
    void opensOnAnEmptyDatabase()
    {
        ScratchDatabase database;
        data::TDM dm;
        dm.openRecipeBook(database.path());
        QVERIFY(dm.IBFAMILLE.isEmpty());
        QVERIFY(dm.IBRECETTES.isEmpty());
        QVERIFY(dm.IBRECETTES.bof() && dm.IBRECETTES.eof());
        // A database with no families still has rating rows in QUALITE.
        QVERIFY(!dm.IBQUALITE.isEmpty());
        // The selection record is left in Insert state, with IDFamille at 0 on an empty book.
        QCOMPARE(dm.dxMemData.state(), dataset::DatasetState::Insert);
        QCOMPARE(dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).asFloat(), 0.0);
    }

    void recipesFollowTheCurrentFamily()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        QCOMPARE(family(dm), QStringLiteral("Desserts"));
        QCOMPARE(titles(dm),
            (QStringList{
                QStringLiteral("Clafoutis"), QStringLiteral("Éclair"), QStringLiteral("Tarte")}));

        // Moving to Entrées, which has no recipes, leaves the recipe dataset empty, with bof and
        // eof both true.
        dm.IBFAMILLE.next();
        QCOMPARE(family(dm), QStringLiteral("Entrées"));
        QVERIFY(dm.IBRECETTES.isEmpty());
        QVERIFY(dm.IBRECETTES.bof() && dm.IBRECETTES.eof());

        // Locating Soupes by key makes it current, and the recipes are read again for it.
        QVERIFY(dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), 3.0));
        QCOMPARE(titles(dm), QStringList{QStringLiteral("Velouté")});
        // A rating that names no row is read as it is.
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("QUALITE")).asInteger(), 99);

        // A key no family has returns false and leaves Soupes current.
        QVERIFY(!dm.IBFAMILLE.locate(QStringLiteral("IDFAMILLE"), 42.0));
        QCOMPARE(family(dm), QStringLiteral("Soupes"));
    }

    void aPendingRecipeIsSettledBeforeTheFamilyMoves()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        dm.IBRECETTES.edit();
        dm.IBRECETTES.fieldByName(QStringLiteral("TXT_CUISSON")).setValue(QStringLiteral("35 min"));
        // Moving the family away and back shows the pending recipe edit was posted, not dropped,
        // before the move.
        dm.IBFAMILLE.next();
        dm.IBFAMILLE.first();
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("TXT_CUISSON")).asString(),
            QStringLiteral("35 min"));

        // The untouched appended recipe is cancelled on the move, so the count stays at 3.
        dm.IBRECETTES.append(); // nothing typed: cancelled, no recipe added
        dm.IBFAMILLE.next();
        dm.IBFAMILLE.first();
        QCOMPARE(titles(dm).size(), 3);
    }

    void appendDrawsKeysAndCancelLeavesAGap()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        dm.IBFAMILLE.next();
        dm.IBFAMILLE.append();
        // 4 comes from the generator that fillSample set to 3.
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat(), 4.0);
        QVERIFY(!dm.IBFAMILLE.isModified()); // the drawn key is not a change
        QVERIFY(dm.IBRECETTES.isEmpty());
        dm.IBFAMILLE.cancel();
        QCOMPARE(family(dm), QStringLiteral("Entrées"));
        QCOMPARE(dm.IBFAMILLE.loadedRowCount(), 3);

        dm.IBFAMILLE.append();
        // The cancelled 4 is not given back, so the next append draws 5.
        QCOMPARE(dm.IBFAMILLE.fieldByName(QStringLiteral("IDFAMILLE")).asFloat(), 5.0);
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Apéritifs"));
        dm.IBFAMILLE.post();
        // A new or renamed family keeps its place until the families are read again.
        QCOMPARE(family(dm), QStringLiteral("Apéritifs"));
        dm.IBFAMILLE.last();
        QCOMPARE(family(dm), QStringLiteral("Apéritifs"));
        dm.IBFAMILLE.close();
        dm.IBFAMILLE.open();
        // Read again in name order, Apéritifs sorts before Desserts, so it is first.
        QCOMPARE(family(dm), QStringLiteral("Apéritifs"));
    }

    void aRenamedFamilyKeepsItsPlaceUntilReadAgain()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        dm.IBFAMILLE.edit();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Zestes"));
        dm.IBFAMILLE.post();
        dm.IBFAMILLE.first();
        QCOMPARE(family(dm), QStringLiteral("Zestes"));
        QCOMPARE(titles(dm).size(), 3);
        dm.IBFAMILLE.close();
        dm.IBFAMILLE.open();
        // Read again in name order, the families are Entrées, Soupes, Zestes. The renamed family
        // has moved from first to last.
        QCOMPARE(family(dm), QStringLiteral("Entrées"));
        dm.IBFAMILLE.last();
        QCOMPARE(family(dm), QStringLiteral("Zestes"));
    }

    void recipesAreReadAgainWhenANewFamilyIsDropped()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        // A new family has no recipes, so the recipe dataset empties. Cancelling the new family
        // reads Desserts's three recipes back.
        dm.IBFAMILLE.append();
        QVERIFY(dm.IBRECETTES.isEmpty());
        dm.IBFAMILLE.cancel();
        QCOMPARE(family(dm), QStringLiteral("Desserts"));
        QCOMPARE(titles(dm).size(), 3);
    }

    void requiredFieldsNameTheirLabels()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        dm.IBFAMILLE.append();
        QCOMPARE(errorOf([&] { dm.IBFAMILLE.post(); }),
            QStringLiteral("Field 'FAMILLE' must have a value"));
        // A failed post leaves the row in Insert state, so the missing value can still be typed.
        QCOMPARE(dm.IBFAMILLE.state(), dataset::DatasetState::Insert);
        dm.IBFAMILLE.cancel();
        // An empty string set on the name counts as no value.
        dm.IBFAMILLE.edit(); // a name emptied in an edit box is no name
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QString());
        QCOMPARE(errorOf([&] { dm.IBFAMILLE.post(); }),
            QStringLiteral("Field 'FAMILLE' must have a value"));
        dm.IBFAMILLE.cancel();

        dm.IBRECETTES.append();
        dm.IBRECETTES.fieldByName(QStringLiteral("IDFAMILLE")).setValue(1.0);
        dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral(""));
        // The recipe error names the field's label, "Description", rather than the column name.
        QCOMPARE(errorOf([&] { dm.IBRECETTES.post(); }),
            QStringLiteral("Field 'Description' must have a value"));
        QCOMPARE(dm.IBRECETTES.state(), dataset::DatasetState::Insert);
    }

    void writesAndReadsBackEveryRecipeField()
    {
        ScratchDatabase database;
        fillSample(database);
        // The title is 33 characters plus 67, making 100. Adding one more character is refused
        // further down. Every character here, Œ included, is in Cp1252.
        const QString title = QStringLiteral("Crème brûlée à la pêche, façon Œ ")
            + QString(67, u'ç');
        // The literal holds raw non-ASCII bytes. The blob must give them back byte for byte.
        const QByteArray rtf = "{\\rtf1\\ansi {\\b Cr\\'e8me} p\xe2tissi\xe8re}";
        const QByteArray picture("\xff\xd8\xff\xe0 not really a JPEG, but bytes all the same", 46);
        {
            data::TDM dm;
            dm.openRecipeBook(database.path());
            dm.IBRECETTES.append();
            const double key = dm.IBRECETTES.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
            // The recipe generator was set to 4 by fillSample, so this append draws 5.
            QCOMPARE(key, 5.0);
            auto set = [&](const char16_t *name, const QVariant &value) {
                dm.IBRECETTES.fieldByName(QString::fromUtf16(name)).setValue(value);
            };
            set(u"IDFAMILLE", 1.0);
            set(u"DESCRIPTION", title);
            set(u"DATE_CREATION", QDateTime(QDate(2026, 12, 9), QTime(18, 30))); // the day is kept
            set(u"CALORIES", QStringLiteral("450 kcal"));
            set(u"PERSONNES", QStringLiteral("4 à 6 personnes"));
            set(u"INGREDIENTS", rtf);
            set(u"IMAGE", picture);
            set(u"QUALITE", 1);
            set(u"DIFFICULTE", 1);
            dm.IBRECETTES.post();
            QCOMPARE(dm.IBRECETTES.state(), dataset::DatasetState::Browse);

            // A character the database cannot hold is refused, never turned into "?".
            dm.IBRECETTES.edit();
            // Cyrillic letters have no Cp1252 code, so setValue throws. The edit is then
            // cancelled, so neither refused value reaches the file.
            QVERIFY(!errorOf([&] { set(u"TXT_CUISSON", QStringLiteral("20 мин")); }).isEmpty());
            QVERIFY(!errorOf([&] { set(u"DESCRIPTION", title + u'x'); }).isEmpty());
            dm.IBRECETTES.cancel();
        } // normal end: the final commit

        // A fresh TDM reads back only what the first one committed when it was destroyed.
        data::TDM dm;
        dm.openRecipeBook(database.path());
        QVERIFY(dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), 5.0));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION")).asString(), title);
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("DATE_CREATION")).asDate(),
            QDate(2026, 12, 9));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("PERSONNES")).asString(),
            QStringLiteral("4 à 6 personnes"));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).asBytes(), rtf);
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("IMAGE")).asBytes(), picture);
        // A blob never set stays null.
        QVERIFY(dm.IBRECETTES.fieldByName(QStringLiteral("PREPARATION")).isNull());

        // Unchanged blobs survive an edit of another field; an emptied one becomes null.
        dm.IBRECETTES.edit();
        // An empty byte array is stored as null, while the untouched INGREDIENTS blob must keep
        // its bytes.
        dm.IBRECETTES.fieldByName(QStringLiteral("IMAGE")).setValue(QByteArray());
        dm.IBRECETTES.fieldByName(QStringLiteral("TXT_CUISSON")).setValue(QStringLiteral("1 h"));
        dm.IBRECETTES.post();
        dm.IBRECETTES.close();
        dm.IBRECETTES.open();
        QVERIFY(dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), 5.0));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).asBytes(), rtf);
        QVERIFY(dm.IBRECETTES.fieldByName(QStringLiteral("IMAGE")).isNull());
    }

    void blobsSurviveEverySuccessivePost_data()
    {
        QTest::addColumn<QString>("history");
        // a: appended with texts; c: texts changed; r: texts first read while editing
        QTest::newRow("appended this session") << "a";
        QTest::newRow("text changed") << "c";
        QTest::newRow("text first read while editing") << "r";
    }
    void blobsSurviveEverySuccessivePost()
    {
        QFETCH(QString, history);
        ScratchDatabase database;
        fillSample(database);
        const QByteArray ingredients = "{\\rtf1 {\\b Farine}}";
        const QByteArray preparation = "{\\rtf1 M\\'e9langer.}";
        data::TDM dm;
        dm.openRecipeBook(database.path());
        // A new recipe is appended for "a". The other histories edit the existing Tarte, key 1.
        if (history == u"a") {
            dm.IBRECETTES.append();
            dm.IBRECETTES.fieldByName(QStringLiteral("IDFAMILLE")).setValue(1.0);
            dm.IBRECETTES.fieldByName(QStringLiteral("DESCRIPTION"))
                .setValue(QStringLiteral("Brioche"));
        } else {
            QVERIFY(dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), 1.0));
            dm.IBRECETTES.edit();
        }
        if (history == u"r") {
            dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).setValue(ingredients);
            dm.IBRECETTES.fieldByName(QStringLiteral("PREPARATION")).setValue(preparation);
            // The blobs are committed and the datasets reopened. Editing the recipe then reads its
            // blobs back from the database for the first time while in Edit state.
            dm.IBRECETTES.post();
            dm.IBTransaction.commit();
            dm.openDatabaseDatasets();
            QVERIFY(dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), 1.0));
            dm.IBRECETTES.edit();
            QCOMPARE(
                dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).asBytes(), ingredients);
        } else {
            dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).setValue(ingredients);
            dm.IBRECETTES.fieldByName(QStringLiteral("PREPARATION")).setValue(preparation);
        }
        const double key = dm.IBRECETTES.fieldByName(QStringLiteral("IDRECETTE")).asFloat();
        // Three posts in a row each change only TXT_CUISSON. The blobs are untouched in the second
        // and third posts and must still be written back intact.
        for (int round = 1; round <= 3; ++round) {
            if (round > 1)
                dm.IBRECETTES.edit();
            dm.IBRECETTES.fieldByName(QStringLiteral("TXT_CUISSON"))
                .setValue(QString::number(round));
            dm.IBRECETTES.post();
        }
        // Closing and reopening reads the row from the database rather than from memory.
        dm.IBRECETTES.close();
        dm.IBRECETTES.open();
        QVERIFY(dm.IBRECETTES.locate(QStringLiteral("IDRECETTE"), key));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("TXT_CUISSON")).asString(),
            QStringLiteral("3"));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("INGREDIENTS")).asBytes(), ingredients);
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("PREPARATION")).asBytes(), preparation);
    }

    void recipeRefreshLeavesTheFourShortTextsItDoesNotRead()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        // A case-insensitive search finds "Tarte" from "tarte".
        QVERIFY(dm.IBRECETTES.locate(QStringLiteral("DESCRIPTION"), QStringLiteral("tarte"),
            dataset::LocateOption::CaseInsensitive));
        // The update runs on TDM's own attachment and transaction, so refresh can see it without a
        // commit.
        auto change = fb::Statement::prepare(dm.IBDatabase.attachment(),
            dm.IBTransaction.transaction(),
            QStringLiteral(
                "update RECETTES set CALORIES = '999', PERSONNES = '8' where IDRECETTE = 1"));
        change.execute(dm.IBTransaction.transaction());
        // After refresh, PERSONNES shows the new 8, while CALORIES keeps its old 300. CALORIES is
        // one of the four short texts refresh does not read.
        dm.IBRECETTES.refresh();
        QCOMPARE(
            dm.IBRECETTES.fieldByName(QStringLiteral("PERSONNES")).asString(), QStringLiteral("8"));
        QCOMPARE(dm.IBRECETTES.fieldByName(QStringLiteral("CALORIES")).asString(),
            QStringLiteral("300"));
    }

    void aRowGoneUnderneathFailsWithUpdateFailed()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        // Going to the last row and back loads every recipe of Desserts into memory before they
        // are deleted.
        dm.IBRECETTES.last(); // the rows in memory are the ones to be written back
        dm.IBRECETTES.first();
        auto remove = fb::Statement::prepare(dm.IBDatabase.attachment(),
            dm.IBTransaction.transaction(),
            QStringLiteral("delete from RECETTES where IDFAMILLE = 1"));
        // Deletes all three Desserts recipes inside TDM's transaction, while the dataset still
        // holds them.
        remove.execute(dm.IBTransaction.transaction());
        dm.IBRECETTES.edit();
        dm.IBRECETTES.fieldByName(QStringLiteral("CALORIES")).setValue(QStringLiteral("1"));
        QCOMPARE(errorOf([&] { dm.IBRECETTES.post(); }), QStringLiteral("Update Failed"));
        // A failed post keeps the Edit state and the typed value.
        QCOMPARE(dm.IBRECETTES.state(), dataset::DatasetState::Edit);
        QCOMPARE(
            dm.IBRECETTES.fieldByName(QStringLiteral("CALORIES")).asString(), QStringLiteral("1"));
        dm.IBRECETTES.cancel();
        // Deleting a row that is already gone fails the same way, and the three rows in memory
        // stay.
        QCOMPARE(errorOf([&] { dm.IBRECETTES.deleteRow(); }), QStringLiteral("Update Failed"));
        QCOMPARE(titles(dm).size(), 3);
    }

    void deletingFamilies()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        // Desserts and its three recipes go, and Entrées becomes current.
        dm.IBFAMILLE.deleteRow(); // Desserts, with its three recipes
        QCOMPARE(family(dm), QStringLiteral("Entrées"));
        dm.IBFAMILLE.last();
        // Last in name order is Soupes. Deleting it takes Velouté with it and makes Entrées
        // current again.
        dm.IBFAMILLE.deleteRow(); // the last by name
        QCOMPARE(family(dm), QStringLiteral("Entrées"));
        QVERIFY(dm.IBRECETTES.isEmpty());
        dm.IBFAMILLE.deleteRow(); // the only one
        QVERIFY(dm.IBFAMILLE.isEmpty());
        QVERIFY(dm.IBRECETTES.isEmpty());

        // Counting inside TDM's transaction sees its uncommitted deletes. Zero shows all four
        // recipes went with their families.
        auto count = fb::Statement::prepare(dm.IBDatabase.attachment(),
            dm.IBTransaction.transaction(), QStringLiteral("select count(*) from RECETTES"));
        auto cursor = count.openCursor(dm.IBTransaction.transaction());
        QVERIFY(cursor.fetchNext());
        QCOMPARE(cursor.row().toInt64(0), qint64(0));
    }

    void commitClosesTheDatasetsAndLeavesTheSelectionRecord()
    {
        SampleBook sample;
        auto &[database, dm] = sample;
        dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).setValue(3.0);
        dm.IBFAMILLE.last();
        // The commit closes all three database datasets. The selection record's IDFamille of 3
        // survives it.
        dm.IBTransaction.commit();
        QVERIFY(!dm.IBFAMILLE.isActive() && !dm.IBRECETTES.isActive() && !dm.IBQUALITE.isActive());
        QCOMPARE(dm.dxMemData.fieldByName(QStringLiteral("IDFamille")).asFloat(), 3.0);
        dm.IBFAMILLE.open(); // starts the next transaction
        dm.IBRECETTES.open();
        QVERIFY(dm.IBTransaction.isActive());
        // Reopened in name order, Desserts is first again.
        QCOMPARE(family(dm), QStringLiteral("Desserts"));
        QCOMPARE(titles(dm).size(), 3);
    }

    void startUpFailuresOfTheDataLayer()
    {
        ScratchDatabase database;
        runOnFile(database,
            {QStringLiteral("alter table RECETTES drop TXT_CUISSON"),
                QStringLiteral("alter table FAMILLE add SURNOM varchar(10)")});
        data::TDM dm;
        // The database is connected and each dataset opened one at a time, instead of through
        // openRecipeBook, so each dataset's failure can be checked on its own.
        dm.IBDatabase.setDatabaseName(database.path());
        dm.IBDatabase.connect();
        dm.IBTransaction.start();
        dm.IBFAMILLE.open(); // an extra column is no concern
        // With TXT_CUISSON dropped, opening the recipes throws and leaves the dataset inactive.
        QVERIFY(!errorOf([&] { dm.IBRECETTES.open(); }).isEmpty());
        QVERIFY(!dm.IBRECETTES.isActive());

        data::TDM other;
        other.IBDatabase.setDatabaseName(database.folder() + QStringLiteral("/absent.gdb"));
        // Connecting to a file that does not exist throws fb::Error.
        QVERIFY_THROWS_EXCEPTION(fb::Error, other.IBDatabase.connect());
    }

    void aColumnOfAnotherKindIsRefused()
    {
        ScratchDatabase database;
        runOnFile(database,
            {QStringLiteral("alter table QUALITE drop CRITERE"),
                QStringLiteral("alter table QUALITE add CRITERE integer")});
        data::TDM dm;
        dm.IBDatabase.setDatabaseName(database.path());
        // The error names the dataset and the column whose type no longer matches.
        QCOMPARE(errorOf([&] { dm.IBQUALITE.open(); }),
            QStringLiteral("IBQUALITE: Type mismatch for field 'CRITERE'"));
    }

    void changesLastOnlyOnceCommitted_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("kept");
        // Killed before its commit, the child's family is lost. Killed after it, the family is
        // kept.
        QTest::newRow("killed before any commit") << "add" << false;
        QTest::newRow("killed after the commit") << "add-and-commit" << true;
    }
    void changesLastOnlyOnceCommitted()
    {
        QFETCH(QString, mode);
        QFETCH(bool, kept);
        ScratchDatabase database;
        fillSample(database);
        QProcess child;
        startChild(child, database, mode);
        child.kill();
        QVERIFY(child.waitForFinished());
        // The file is read only once the child has ended.
        QCOMPARE(familiesOnFile(database.path()).contains(QStringLiteral("Abandonnée")), kept);
    }

    void anotherProgramsPendingChangeIsAnImmediateLockConflict()
    {
        ScratchDatabase database;
        fillSample(database);
        data::TDM dm;
        // The parent opens first; the child then renames Desserts and holds that change
        // uncommitted.
        dm.openRecipeBook(database.path()); // both copies have the file open at once
        QProcess child;
        startChild(child, database, QStringLiteral("rename-desserts"));

        dm.IBFAMILLE.edit();
        dm.IBFAMILLE.fieldByName(QStringLiteral("FAMILLE")).setValue(QStringLiteral("Sucré"));
        // The post is expected to fail at once with an update conflict rather than wait for the
        // child. The child is killed before the message is checked, so it is stopped whatever the
        // outcome.
        const QString message = errorOf([&] { dm.IBFAMILLE.post(); });
        child.kill();
        child.waitForFinished();
        QVERIFY2(message.contains(QStringLiteral("update conflicts with concurrent update")),
            qPrintable(message));
        // A refused post leaves the row in Edit state, still holding the name typed here.
        QCOMPARE(dm.IBFAMILLE.state(), dataset::DatasetState::Edit);
        QCOMPARE(family(dm), QStringLiteral("Sucré"));
    }
};

int main(int argc, char **argv)
{
    // The child is detected before QCoreApplication is built, since QCoreApplication may remove
    // arguments it recognises from argv.
    const bool child = argc == 4 && qstrcmp(argv[1], "--child") == 0;
    QCoreApplication application(argc, argv);
    if (child)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestDataModule test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_datamodule.moc"
