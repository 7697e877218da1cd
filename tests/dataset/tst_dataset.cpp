/*
 * Tests the in-memory dataset and the field links that bind controls to it. The areas covered are
 * cursor moves and the beginning/end flags, which moves notify linked controls, editing,
 * appending, cancelling and posting, checks on assigned values and required fields, locate, reads
 * by row position, and how links hear changes. Dishes builds an open dataset with a required
 * 10-character NAME and a small-integer PEOPLE, fills it through append and post, and leaves it on
 * the first row. RecordingLink binds a FieldLink to a source and counts its three callbacks.
 * moveOnce turns single letters into moves, so data rows can give a whole sequence as a string.
 */
#include "dataset/DatasetError.h"
#include "dataset/FieldLink.h"
#include "dataset/MemoryDataset.h"

#include <QTest>

namespace {

/// Counts what a bound control hears.
struct RecordingLink
{
    // The callbacks capture this, so each count goes into the RecordingLink that set it.
    dataset::FieldLink link;
    int dataChanges = 0;
    int editingChanges = 0;
    int updates = 0;

    RecordingLink(dataset::DataSource &source, const QString &field)
    {
        link.onDataChange = [this] { ++dataChanges; };
        link.onEditingChange = [this] { ++editingChanges; };
        link.onUpdateData = [this] { ++updates; };
        // The callbacks are set before the field and source are bound, so any notice that binding
        // gives is counted. Tests that count notices zero dataChanges after construction for this
        // reason.
        link.setFieldName(field);
        link.setDataSource(&source);
    }
};

/// A dataset of dishes, open, holding the given names in that order.
struct Dishes
{
    dataset::MemoryDataset dataset;
    dataset::DataSource source;

    explicit Dishes(const QStringList &names)
    {
        dataset.setObjectName(QStringLiteral("dishes"));
        // The size limit of 10 and the required flag are what refusesValuesThatDoNotFit and
        // requiredFieldsStopThePostAndKeepTheRow rely on.
        dataset.addField(QStringLiteral("NAME"), dataset::FieldKind::Text, 10).setRequired(true);
        dataset.addField(QStringLiteral("PEOPLE"), dataset::FieldKind::SmallInt);
        source.setDataset(&dataset);
        dataset.open();
        for (const QString &name : names) {
            dataset.append();
            // The lower-case name still finds NAME, so lookup by name here does not depend on
            // case.
            dataset.fieldByName(QStringLiteral("name")).setValue(name);
            dataset.post();
        }
        // first() leaves the dataset on row 0 with the beginning flag set, which the "after open"
        // row expects.
        dataset.first();
    }
    QString current() { return dataset.fieldByName(QStringLiteral("NAME")).asString(); }
};

/// f first, p prior, n next, l last; anything else stays.
void moveOnce(dataset::Dataset &dataset, QChar move)
{
    switch (move.unicode()) {
    case u'f':
        dataset.first();
        break;
    case u'p':
        dataset.prior();
        break;
    case u'n':
        dataset.next();
        break;
    case u'l':
        dataset.last();
        break;
    default:
        break;
    }
}

} // namespace

class TestDataset : public QObject
{
    Q_OBJECT

private slots:
    void beginningAndEndFlagsFollowEveryMove_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        // f first, p prior, n next, l last
        QTest::newRow("after open") << 3 << ""
                                    << "a" << true << false;
        QTest::newRow("next clears bof") << 3 << "n"
                                         << "b" << false << false;
        // From a, the first two nexts reach c; the third finds no row after c, stays on it and
        // sets the end flag.
        QTest::newRow("next on the last row") << 3 << "nnn"
                                              << "c" << false << true;
        QTest::newRow("prior back from the end") << 3 << "nnnp"
                                                 << "b" << false << false;
        // The space is ignored. The first prior lands on a without setting the beginning flag; the
        // second prior, already on a, sets it.
        QTest::newRow("prior on the first row") << 3 << "np p"
                                                << "a" << true << false;
        QTest::newRow("last") << 3 << "l"
                              << "c" << false << true;
        QTest::newRow("first after last") << 3 << "lf"
                                          << "a" << true << false;
        QTest::newRow("single row, next") << 1 << "n"
                                          << "a" << false << true;
        // With no rows, both flags are set and the current NAME reads as an empty string.
        QTest::newRow("empty") << 0 << ""
                               << "" << true << true;
        QTest::newRow("empty, moves") << 0 << "nplf"
                                      << "" << true << true;
    }
    void beginningAndEndFlagsFollowEveryMove()
    {
        QFETCH(int, rows);
        QFETCH(QString, moves);
        QFETCH(QString, current);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        // mid(0, rows) keeps the first rows names, so 0 gives an empty dataset and 1 gives just
        // "a".
        Dishes dishes(
            QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}.mid(
                0, rows));
        for (const QChar move : moves)
            moveOnce(dishes.dataset, move);
        QCOMPARE(dishes.current(), current);
        QCOMPARE(dishes.dataset.bof(), bof);
        QCOMPARE(dishes.dataset.eof(), eof);
        QCOMPARE(dishes.dataset.isEmpty(), rows == 0);
    }

    // A move that runs tells the controls and the details, even one that stays on its row:
    // details read their rows again. Only a move the flags already rule out tells nobody.
    void everyMoveThatRunsIsTold_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QChar>("move");
        QTest::addColumn<int>("told");
        QTest::newRow("next") << "" << QChar(u'n') << 1;
        // After "np" the dataset stands on a, but the beginning flag is not set yet, so this prior
        // still runs and is told.
        QTest::newRow("prior from the first row, reached by a move") << "np" << QChar(u'p') << 1;
        // The second p in "npp" set the beginning flag, so one more prior is ruled out and tells
        // nobody.
        QTest::newRow("prior with the beginning flag set") << "npp" << QChar(u'p') << 0;
        QTest::newRow("next from the last row") << "nn" << QChar(u'n') << 1;
        QTest::newRow("next with the end flag set") << "l" << QChar(u'n') << 0;
        QTest::newRow("first on the first row") << "" << QChar(u'f') << 1;
        QTest::newRow("last on the last row") << "l" << QChar(u'l') << 1;
    }
    void everyMoveThatRunsIsTold()
    {
        QFETCH(QString, before);
        QFETCH(QChar, move);
        QFETCH(int, told);
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        for (const QChar step : before)
            moveOnce(dishes.dataset, step);
        RecordingLink name(dishes.source, QStringLiteral("NAME"));
        // Binding may itself notify, so only the move below is counted.
        name.dataChanges = 0;
        moveOnce(dishes.dataset, move);
        QCOMPARE(name.dataChanges, told);
    }

    void editingLeavesTheFlagsAsTheyWere_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        // e edit + assign; c cancel; s post; a append + assign
        QTest::newRow("edit, cancel on the first row") << ""
                                                       << "ec" << true << false;
        QTest::newRow("edit, post on the first row") << ""
                                                     << "es" << true << false;
        // Three nexts from a end on c with the end flag set; editing and posting there keep it.
        QTest::newRow("edit, post after next at the end") << "nnn"
                                                          << "es" << false << true;
        QTest::newRow("append, cancel at the start") << ""
                                                     << "ac" << true << false;
        // Posting an appended row clears the beginning flag that the first row had.
        QTest::newRow("append, post") << ""
                                      << "as" << false << false;
    }
    void editingLeavesTheFlagsAsTheyWere()
    {
        QFETCH(QString, moves);
        QFETCH(QString, ending);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        for (qsizetype i = 0; i < moves.size(); ++i)
            dishes.dataset.next();
        dataset::Field &people = dishes.dataset.fieldByName(QStringLiteral("PEOPLE"));
        for (const QChar step : ending) {
            switch (step.unicode()) {
            case u'e':
                dishes.dataset.edit();
                people.setValue(2);
                break;
            case u'a':
                dishes.dataset.append();
                dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("d"));
                break;
            case u'c':
                dishes.dataset.cancel();
                break;
            case u's':
                dishes.dataset.post();
                break;
            default:
                break;
            }
        }
        QCOMPARE(dishes.dataset.bof(), bof);
        QCOMPARE(dishes.dataset.eof(), eof);
    }

    // Moving away from a changed row posts it, moving away from an appended row with nothing
    // assigned drops it, and close drops an edit in progress.
    void aMovePostsAChangedRowAndCancelsAnUntouchedOne()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b")});
        dishes.dataset.edit();
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("tarte"));
        dishes.dataset.next();
        // next() posted the change, so the dataset is back in Browse, and returning to the first
        // row shows "tarte".
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Browse);
        dishes.dataset.first();
        QCOMPARE(dishes.current(), QStringLiteral("tarte"));

        dishes.dataset.append(); // nothing assigned: the move drops the new row
        dishes.dataset.first();
        // Two rows remain: the appended row had nothing assigned and was not kept.
        QCOMPARE(dishes.dataset.loadedRowCount(), 2);

        dishes.dataset.edit();
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("flan"));
        dishes.dataset.close(); // close discards
        dishes.dataset.open();
        QVERIFY(dishes.dataset.isEmpty()); // a memory dataset keeps nothing once closed
    }

    void cancelReturnsToTheRowItStoodOn()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        dishes.dataset.next();
        dishes.dataset.append();
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("zzz"));
        // Cancelling an append returns to b, the row current before append, and the row count
        // stays at 3.
        dishes.dataset.cancel();
        QCOMPARE(dishes.current(), QStringLiteral("b"));
        QCOMPARE(dishes.dataset.loadedRowCount(), 3);

        dishes.dataset.edit();
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("bis"));
        // During the edit, oldValue still holds the value from before the assignment.
        QCOMPARE(dishes.dataset.fieldByName(QStringLiteral("NAME")).oldValue().toString(),
            QStringLiteral("b"));
        dishes.dataset.cancel();
        QCOMPARE(dishes.current(), QStringLiteral("b"));
    }

    void deleteStandsOnTheNextRowOrThePreviousAtTheEnd()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        dishes.dataset.next();
        // Deleting b, a middle row, leaves the dataset on c, the row after it.
        dishes.dataset.deleteRow();
        QCOMPARE(dishes.current(), QStringLiteral("c"));
        // c was the last row, so the deletion moves back to a.
        dishes.dataset.deleteRow();
        QCOMPARE(dishes.current(), QStringLiteral("a"));
        dishes.dataset.deleteRow();
        QVERIFY(dishes.dataset.isEmpty());
        QVERIFY(dishes.dataset.bof() && dishes.dataset.eof());
        // Deleting from an empty dataset throws instead of doing nothing.
        QVERIFY_THROWS_EXCEPTION(dataset::DatasetError, dishes.dataset.deleteRow());
    }

    void refusesValuesThatDoNotFit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // Eleven characters is one more than NAME's size of 10.
        QTest::newRow("text over its size") << "NAME" << QVariant(QStringLiteral("12345678901"));
        QTest::newRow("character outside code page 1252")
            << "NAME" << QVariant(QStringLiteral("борщ"));
        QTest::newRow("emoji") << "NAME" << QVariant(QStringLiteral("gâteau🎂"));
        // 40000 is above the largest small integer, 32767.
        QTest::newRow("small integer overflow") << "PEOPLE" << QVariant(40000);
    }
    void refusesValuesThatDoNotFit()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        Dishes dishes({QStringLiteral("a")});
        dishes.dataset.edit();
        QVERIFY_THROWS_EXCEPTION(
            dataset::DatasetError, dishes.dataset.fieldByName(field).setValue(value));
        // A refused assignment leaves the row unmodified. The eight-character text that follows
        // fits, and œ and € are in code page 1252, so it is accepted.
        QVERIFY(!dishes.dataset.isModified());
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("œuf à €5"));
        QCOMPARE(dishes.current(), QStringLiteral("œuf à €5"));
    }

    void requiredFieldsStopThePostAndKeepTheRow()
    {
        Dishes dishes({});
        dishes.dataset.append();
        dishes.dataset.fieldByName(QStringLiteral("PEOPLE")).setValue(4);
        try {
            dishes.dataset.post();
            QFAIL("posted without a name");
        } catch (const dataset::DatasetError &error) {
            // The exact message names the missing field.
            QCOMPARE(error.message(), QStringLiteral("Field 'NAME' must have a value"));
        }
        // The failed post leaves the row in Insert with PEOPLE still 4, so the user can fill in
        // the name and post again.
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Insert);
        QCOMPARE(dishes.dataset.fieldByName(QStringLiteral("PEOPLE")).asInteger(), 4);
    }

    void assigningOutsideEditIsAnError()
    {
        Dishes dishes({QStringLiteral("a")});
        QVERIFY_THROWS_EXCEPTION(dataset::DatasetError,
            dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("b")));
        // An unknown field name throws; fieldByName does not return a null field.
        QVERIFY_THROWS_EXCEPTION(
            dataset::DatasetError, dishes.dataset.fieldByName(QStringLiteral("nope")));
        QCOMPARE(
            dishes.dataset.fieldByName(QStringLiteral("PEOPLE")).asInteger(), 0); // null reads as 0
    }

    void editOnAnEmptyDatasetAppends()
    {
        Dishes dishes({});
        // With no row to edit, edit() starts an insert.
        dishes.dataset.edit();
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Insert);
    }

    void locateFindsWithoutRegardToCaseAndKeepsTheRowOnAMiss()
    {
        Dishes dishes({QStringLiteral("Flan"), QStringLiteral("Éclair"), QStringLiteral("Tarte")});
        dishes.dataset.next();
        RecordingLink link(dishes.source, QStringLiteral("NAME"));
        link.dataChanges = 0;
        // A miss leaves the dataset on Éclair and sends no notice.
        QVERIFY(!dishes.dataset.locate(QStringLiteral("NAME"), QStringLiteral("gratin"),
            dataset::LocateOption::CaseInsensitive));
        QCOMPARE(dishes.current(), QStringLiteral("Éclair"));
        QCOMPARE(link.dataChanges, 0);
        // Without the case-insensitive option, "tarte" does not match "Tarte".
        QVERIFY(!dishes.dataset.locate(QStringLiteral("NAME"), QStringLiteral("tarte")));
        QVERIFY(dishes.dataset.locate(QStringLiteral("NAME"), QStringLiteral("tarte"),
            dataset::LocateOption::CaseInsensitive));
        QCOMPARE(dishes.current(), QStringLiteral("Tarte"));
        // The hit moves the dataset and sends exactly one notice.
        QCOMPARE(link.dataChanges, 1);
    }

    void locateSearchesFromTheFirstRow_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("bof");
        // The dataset starts on the last row, and a match on a leaves the beginning flag set, as
        // though first() had run.
        QTest::newRow("first row: still at the beginning") << "a" << true;
        QTest::newRow("later row: moved away from it") << "b" << false;
        // A match on the last row does not set the end flag, unlike last() in the flag test.
        QTest::newRow("last row: not past the end") << "c" << false;
    }
    void locateSearchesFromTheFirstRow()
    {
        QFETCH(QString, found);
        QFETCH(bool, bof);
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        dishes.dataset.last();
        QVERIFY(dishes.dataset.locate(QStringLiteral("NAME"), found));
        QCOMPARE(dishes.dataset.bof(), bof);
        QVERIFY(!dishes.dataset.eof());
    }

    void listsReadRowsWithoutMovingAndMoveByPlace()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        RecordingLink link(dishes.source, QStringLiteral("NAME"));
        link.dataChanges = 0;
        // valueAt takes a row index and a field index, here NAME as field 0, and reads without
        // moving the cursor.
        QCOMPARE(dishes.dataset.valueAt(2, 0).toString(), QStringLiteral("c"));
        QVERIFY(!dishes.dataset.valueAt(3, 0).isValid());
        // With three rows, index 3 does not exist: fetchUpTo(3) returns false and valueAt(3, 0) is
        // invalid.
        QVERIFY(!dishes.dataset.fetchUpTo(3));
        QCOMPARE(dishes.dataset.recordIndex(), 0);
        QCOMPARE(link.dataChanges, 0);

        // A move by place clears both flags even on the last row.
        dishes.dataset.moveToRecord(2);
        QCOMPARE(dishes.current(), QStringLiteral("c"));
        QVERIFY(!dishes.dataset.bof() && !dishes.dataset.eof());
        // Index 7 is past the end, so the dataset stays on row 2 and sends no second notice.
        dishes.dataset.moveToRecord(7);
        QCOMPARE(dishes.dataset.recordIndex(), 2);
        QCOMPARE(link.dataChanges, 1);

        // The row being edited shows what was typed, in its place.
        dishes.dataset.edit();
        dishes.dataset.fieldByName(QStringLiteral("NAME")).setValue(QStringLiteral("z"));
        // valueAt shows the value held in the edit buffer before it is posted.
        QCOMPARE(dishes.dataset.valueAt(2, 0).toString(), QStringLiteral("z"));
        dishes.dataset.moveToRecord(0);
        QCOMPARE(dishes.dataset.valueAt(2, 0).toString(), QStringLiteral("z")); // posted on the way
        QCOMPARE(dishes.current(), QStringLiteral("a"));
    }

    void aLinkBoundByNameToARowBeingInsertedIsEditing()
    {
        Dishes dishes({});
        dishes.dataset.append();
        dataset::FieldLink link;
        link.setDataSource(&dishes.source);
        // With no field name the link is not editing, even though the row is being inserted.
        QVERIFY(!link.isEditing());
        link.setFieldName(QStringLiteral("NAME"));
        // Once NAME is bound, the link sees the insert in progress, and edit() agrees to go on.
        QVERIFY(link.isEditing());
        QVERIFY(link.edit());
    }

    void fieldLinksFollowTheDataset()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b")});
        RecordingLink name(dishes.source, QStringLiteral("NAME"));
        RecordingLink people(dishes.source, QStringLiteral("PEOPLE"));
        QVERIFY(name.link.field());
        name.dataChanges = people.dataChanges = 0;

        dishes.dataset.next();
        QCOMPARE(name.dataChanges, 1);

        QVERIFY(name.link.edit()); // automatic editing
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Edit);
        QCOMPARE(name.editingChanges, 1);
        name.dataChanges = people.dataChanges = 0;
        dishes.dataset.fieldByName(QStringLiteral("PEOPLE")).setValue(2);
        QCOMPARE(people.dataChanges, 1);
        QCOMPARE(name.dataChanges, 0); // another field's change is not this control's

        // Only a link marked modified is asked to hand over its value when the row is posted.
        name.link.modified();
        dishes.dataset.post();
        QCOMPARE(name.updates, 1);
        QCOMPARE(people.updates, 0); // never marked modified
        // The second editing change comes from the post returning the dataset to Browse.
        QCOMPARE(name.editingChanges, 2);

        name.link.setReadOnly(true);
        // A read-only link refuses to start an edit, so the dataset stays in Browse.
        QVERIFY(!name.link.edit());
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Browse);

        // A control shown anew has nothing left to write: not after the field is bound again,
        // nor after the dataset is reopened.
        name.link.setReadOnly(false);
        name.link.modified();
        // Binding another field and then NAME again clears the modified mark.
        name.link.setFieldName(QStringLiteral("PEOPLE"));
        name.link.setFieldName(QStringLiteral("NAME"));
        QVERIFY(!name.link.isModified());
        name.link.modified();
        dishes.dataset.close();
        dishes.dataset.open();
        QVERIFY(!name.link.isModified());

        dishes.dataset.close();
        // Once the dataset is closed, the link has no field.
        QVERIFY(!name.link.field());
    }

    // A control handing its value over is not shown that value back: the echo would reload it
    // and lose what it holds besides the value (a text's selection, caret and undo history).
    // Another control on the same field, a Reset and the dataset writing the row still tell it.
    void aLinkDoesNotHearItsOwnWriteBack()
    {
        Dishes dishes({QStringLiteral("a")});
        RecordingLink writer(dishes.source, QStringLiteral("NAME"));
        RecordingLink other(dishes.source, QStringLiteral("NAME"));
        // The writer hands its value over by setting the field, as a control would.
        writer.link.onUpdateData = [&] {
            ++writer.updates;
            writer.link.field()->setValue(QStringLiteral("tarte"));
        };
        QVERIFY(writer.link.edit());
        writer.dataChanges = other.dataChanges = 0;

        writer.link.modified();
        // updateRecord asks each modified link to hand over its value and keeps the row in Edit.
        dishes.dataset.updateRecord();
        QCOMPARE(writer.updates, 1);
        QCOMPARE(writer.dataChanges, 0);
        QCOMPARE(other.dataChanges, 1);
        QCOMPARE(dishes.current(), QStringLiteral("tarte"));
        QCOMPARE(dishes.dataset.state(), dataset::DatasetState::Edit); // handed over, not posted

        // A write from another control on the same field reaches the writer, and so does reset().
        other.link.field()->setValue(QStringLiteral("flan"));
        QCOMPARE(writer.dataChanges, 1);
        writer.link.reset();
        QCOMPARE(writer.dataChanges, 2);
    }

    // A run over every row with the controls disabled tells them once, at the end.
    void disabledControlsHearOfTheRunOnceAtItsEnd()
    {
        Dishes dishes({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        RecordingLink name(dishes.source, QStringLiteral("NAME"));
        name.dataChanges = 0;

        // Disabling is counted: two calls need two enableControls before links hear anything.
        dishes.dataset.disableControls();
        dishes.dataset.disableControls();
        // The loop ends with the dataset on c and the end flag set, with no notice sent on the
        // way.
        for (dishes.dataset.first(); !dishes.dataset.eof(); dishes.dataset.next())
            QCOMPARE(name.dataChanges, 0);
        dishes.dataset.enableControls();
        QCOMPARE(name.dataChanges, 0); // still disabled once
        dishes.dataset.enableControls();
        // The single notice at the end lets links show the row the run stopped on.
        QCOMPARE(name.dataChanges, 1);
        QCOMPARE(name.link.field()->asString(), QStringLiteral("c"));

        dishes.dataset.disableControls();
        dishes.dataset.enableControls();
        QCOMPARE(name.dataChanges, 1); // nothing moved, nothing to tell
        dishes.dataset.enableControls();
        QVERIFY(!dishes.dataset.controlsDisabled()); // one call too many is harmless
    }

    // The source is declared outside the inner block, so it outlives the dataset bound to it.
    void aSourceOutlivingItsDatasetIsSafe()
    {
        dataset::DataSource source;
        RecordingLink link(source, QStringLiteral("NAME"));
        {
            dataset::MemoryDataset dataset;
            dataset.addField(QStringLiteral("NAME"), dataset::FieldKind::Text, 5);
            source.setDataset(&dataset);
            dataset.open();
            QVERIFY(link.link.field());
        }
        // Destroying the dataset clears the source's pointer, so the link has no field and edit()
        // through the source returns false.
        QVERIFY(!source.dataset());
        QVERIFY(!link.link.field());
        QVERIFY(!source.edit());
    }
};

QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
