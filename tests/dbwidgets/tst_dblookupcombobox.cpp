/*
 * Tests the data-aware lookup drop-down. A Fixture builds a list dataset of families, each a text
 * name with a float key, and a selection record in insert state. It binds the box's value field to
 * the selection and its key and list fields to the list, then shows the box focused in a window.
 * Each test drives the box with keys, clicks or dataset changes, then checks the shown name, the
 * key written into the selection, the list's current row and the moves counted by a MoveCounter
 * link. The box reads the time through a clock returning the fixture's `now`, so typing tests set
 * the time instead of waiting.
 */
#include "dbwidgets/DBLookupComboBox.h"

#include "GuiTestMain.h"
#include "dataset/MemoryDataset.h"
#include "guard/GuardedApplication.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Forty lower-case 'z's, the name of the family keyed 70: it sorts after every other name, and 32
// typed 'z's are still a prefix of it.
const QString longName(40, u'z');

// The families in name order, with their keys.
const QList<std::pair<double, QString>> families = {
    {10, u"Desserts"_s},
    {20, u"Entrées"_s},
    {30, u"Potages"_s},
    {40, u"Tajines"_s},
    {50, u"Tartes"_s},
    {60, u"Terrines"_s},
    {70, longName},
};

/// Counts the moves asked of a dataset: every Locate announces one, whether it moves or not.
class MoveCounter : public dataset::DataLink
{
public:
    // Counts only CheckBrowseMode events received since the link was given a data source.
    int moves = 0;

protected:
    // Every other event is ignored, so edits, posts or scrolls that announce no Locate do not
    // change the count.
    void dataEvent(dataset::DataEvent event, dataset::Field *) override
    {
        if (event == dataset::DataEvent::CheckBrowseMode)
            ++moves;
    }
};

/// The list of families standing on its first row, the selection record in insert state with a
/// floating-point and an integer family key, and a drop-down over them, shown and focused.
struct Fixture
{
    // The defaults bind the float field IDFamille to 30, which names "Potages", over all seven
    // families. A familyCount above seven adds generated rows after them.
    explicit Fixture(const QVariant &value = 30.0, int familyCount = int(families.size()),
        const QString &valueField = u"IDFamille"_s)
    {
        list.addField(u"FAMILLE"_s, dataset::FieldKind::Text, 100);
        list.addField(u"IDFAMILLE"_s, dataset::FieldKind::Float);
        listSource.setDataset(&list);
        list.open();
        // Rows past the table get key 100 + row and a zero-padded name, e.g. row 12 gives key 112
        // and "Zone 012". A familyCount of 0 leaves the list empty.
        for (int row = 0; row < familyCount; ++row)
            addFamily(row < families.size() ? families[row].first : 100.0 + row,
                row < families.size() ? families[row].second
                                      : u"Zone %1"_s.arg(row, 3, 10, QChar(u'0')));
        // The list is left on row 0, which the tests take as its resting place: choosing the
        // family there needs no move, and any later recordIndex is measured from it.
        list.first();

        selection.addField(u"IDFamille"_s, dataset::FieldKind::Float);
        selection.addField(u"IDModifFamille"_s, dataset::FieldKind::Integer);
        selectionSource.setDataset(&selection);
        selection.open();
        // Appending leaves the selection in Insert state, so values are written into an unposted
        // record; choosingInTheListWritesTheKey checks that a choice does not post it.
        selection.append();
        // The value is set before the box is bound, so the name shown at first comes from binding
        // alone, with no key typed or chosen.
        selection.fieldByName(valueField).setValue(value);

        window.resize(400, 300);
        // The window is the box's parent and deletes it, so the fixture never frees the raw
        // pointer.
        box = new dbwidgets::DBLookupComboBox(&window);
        box->setGeometry(10, 10, 300, 21);
        box->setDataSource(&selectionSource);
        box->setDataField(valueField);
        box->setListSource(&listSource);
        box->setKeyField(u"IDFAMILLE"_s);
        box->setListField(u"FAMILLE"_s);
        // The lambda reads the member on each call, so a later change to `now` is seen by the
        // box's typing timeouts.
        box->setClock([this] { return now; });
        // The counter joins after the box is bound, so moves made while binding are not counted;
        // bindingMovesNothing checks the list's row and bof for those instead.
        counter.setDataSource(&listSource);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Activation and focus are needed for QTest key clicks to reach the box. The focus arrives
        // through the event loop, hence QTRY_VERIFY.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
    }

    void addFamily(double key, const QString &name)
    {
        list.append();
        list.fieldByName(u"IDFAMILLE"_s).setValue(key);
        list.fieldByName(u"FAMILLE"_s).setValue(name);
        list.post();
    }

    // Reads the selection record, not the box, so it shows what a choice actually wrote.
    QVariant value(const QString &name = u"IDFamille"_s) const
    {
        return selection.fieldByName(name).value();
    }
    void assign(const QVariant &value) { selection.fieldByName(u"IDFamille"_s).setValue(value); }
    // The list view's top-level window is the drop-down popup itself, used for its geometry and
    // for clicks around it.
    QWidget *popup() const { return box->listView()->window(); }
    // The list view's current row, which moves with the arrow keys before any choice is written;
    // -1 when nothing is current.
    int highlighted() const { return box->listView()->currentIndex().row(); }

    dataset::MemoryDataset list;
    dataset::DataSource listSource;
    dataset::MemoryDataset selection;
    dataset::DataSource selectionSource;
    MoveCounter counter;
    // Declared after the datasets, sources and counter, so it is destroyed before them and deletes
    // the box before the data it is bound to goes.
    QWidget window;
    dbwidgets::DBLookupComboBox *box = nullptr;
    // The clock's starting time; the typing tests add millisecond offsets to it.
    qint64 now = 100000;
};

} // namespace

class TestDBLookupComboBox : public QObject
{
    Q_OBJECT

private slots:
    // Key 0 and a null value name no family, and an empty list has none to name; all three show an
    // empty text. The last row binds the integer field IDModifFamille to 20, which must match the
    // float key 20.0 and show "Entrées".
    void showsTheNameOfTheRowWithTheValue_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("familyCount");
        QTest::addColumn<QString>("valueField");
        QTest::addColumn<QString>("expected");

        QTest::newRow("a family") << QVariant(30.0) << 7 << u"IDFamille"_s << u"Potages"_s;
        QTest::newRow("key 0") << QVariant(0.0) << 7 << u"IDFamille"_s << QString();
        QTest::newRow("null") << QVariant() << 7 << u"IDFamille"_s << QString();
        QTest::newRow("no family") << QVariant(30.0) << 0 << u"IDFamille"_s << QString();
        QTest::newRow("integer value, float keys")
            << QVariant(20) << 7 << u"IDModifFamille"_s << u"Entrées"_s;
    }

    void showsTheNameOfTheRowWithTheValue()
    {
        QFETCH(QVariant, value);
        QFETCH(int, familyCount);
        QFETCH(QString, valueField);
        QFETCH(QString, expected);

        Fixture fixture(value, familyCount, valueField);
        QCOMPARE(fixture.box->text(), expected);
    }

    // The box shows "Tartes" for key 50, yet the list is still on row 0 at bof with no move
    // counted: the name is found without locating the list.
    void bindingMovesNothing()
    {
        Fixture fixture(50.0);
        QCOMPARE(fixture.box->text(), u"Tartes"_s);
        QCOMPARE(fixture.list.recordIndex(), 0);
        QVERIFY(fixture.list.bof());
        QCOMPARE(fixture.counter.moves, 0);
    }

    // The box follows the list's current record even before a post, as "Soupes" shows. Deleting
    // the row with key 30 empties the text, and adding a new row with that key fills it again.
    // Closing the list empties the text, and a reopened list is read afresh.
    void followsTheListDataset()
    {
        Fixture fixture(30.0);
        fixture.list.locate(u"IDFAMILLE"_s, 30.0);
        fixture.list.edit();
        fixture.list.fieldByName(u"FAMILLE"_s).setValue(u"Soupes"_s);
        QCOMPARE(fixture.box->text(), u"Soupes"_s);
        fixture.list.post();
        QCOMPARE(fixture.box->text(), u"Soupes"_s);

        fixture.list.deleteRow();
        QCOMPARE(fixture.box->text(), QString());
        fixture.addFamily(30.0, u"Potées"_s);
        QCOMPARE(fixture.box->text(), u"Potées"_s);

        fixture.list.close();
        QCOMPARE(fixture.box->text(), QString());
        fixture.list.open();
        fixture.addFamily(30.0, u"Potages"_s);
        QCOMPARE(fixture.box->text(), u"Potages"_s);
    }

    // Writing 50 locates the list once, onto row 4, where "Tartes" stands in name order. Writing
    // the same 50 again is no change, so the count stays at 1.
    void aChangedValueLocatesTheListOnce()
    {
        Fixture fixture(30.0);
        fixture.assign(50.0);
        QCOMPARE(fixture.counter.moves, 1);
        QCOMPARE(fixture.list.recordIndex(), 4);
        QCOMPARE(fixture.box->text(), u"Tartes"_s);

        fixture.assign(50.0);
        QCOMPARE(fixture.counter.moves, 1);

        // A key that names no family leaves the list where it stands.
        fixture.assign(0.0);
        // The Locate for key 0 is still announced, taking the count to 2, but it finds nothing;
        // the list stays on row 4 and the text goes empty.
        QCOMPARE(fixture.counter.moves, 2);
        QCOMPARE(fixture.list.recordIndex(), 4);
        QCOMPARE(fixture.box->text(), QString());
    }

    // The same choice is made once with a mouse click on the row and once by keyboard, and both
    // must end the same way.
    void choosingInTheListWritesTheKey_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("Enter") << false;
    }

    void choosingInTheListWritesTheKey()
    {
        QFETCH(bool, byClick);

        Fixture fixture(30.0);
        // Alt+Down opens the list with the current family highlighted: row 2, "Potages", for key
        // 30.
        QTest::keyClick(fixture.box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(fixture.box->isListVisible());
        QListView *view = fixture.box->listView();
        QCOMPARE(view->model()->rowCount(), int(families.size()));
        QCOMPARE(fixture.highlighted(), 2);

        if (byClick) {
            // Row 4 is "Tartes", key 50; the click goes to the centre of its visual rectangle in
            // the viewport.
            const QRect row = view->visualRect(view->model()->index(4, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            // Two Down presses move the highlight from row 2 to row 4 without writing anything;
            // only Return writes the key.
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Down);
            QCOMPARE(fixture.highlighted(), 4);
            QCOMPARE(fixture.value(), QVariant(30.0));
            QTest::keyClick(view, Qt::Key_Return);
        }
        QVERIFY(!fixture.box->isListVisible());
        QCOMPARE(fixture.value(), QVariant(50.0));
        QCOMPARE(fixture.box->text(), u"Tartes"_s);
        QCOMPARE(fixture.list.recordIndex(), 4);
        // The single counted move is the Locate onto the chosen row. The selection stays in Insert
        // state, so a choice writes the field without posting it.
        QCOMPARE(fixture.counter.moves, 1);
        QCOMPARE(fixture.selection.state(), dataset::DatasetState::Insert);
    }

    // Enter on the row already current closes the list with no Locate and no write: choosing the
    // value the box already holds is no change.
    void choosingTheFamilyShownChangesNothing()
    {
        Fixture fixture(30.0);
        fixture.box->dropDown();
        QTest::keyClick(fixture.box->listView(), Qt::Key_Enter);
        QVERIFY(!fixture.box->isListVisible());
        QCOMPARE(fixture.counter.moves, 0);
        QCOMPARE(fixture.value(), QVariant(30.0));
    }

    void closingWithoutAChoiceChangesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << u"escape"_s;
        QTest::newRow("Alt+Up") << u"alt-up"_s;
        QTest::newRow("click outside") << u"outside"_s;
        QTest::newRow("click on the box") << u"box"_s;
    }

    // Down first moves the highlight to row 3, so a closing that wrongly chose the highlight would
    // show up as key 40.
    void closingWithoutAChoiceChangesNothing()
    {
        QFETCH(QString, how);

        Fixture fixture(30.0);
        fixture.box->dropDown();
        QListView *view = fixture.box->listView();
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(fixture.highlighted(), 3);

        if (how == u"escape")
            QTest::keyClick(view, Qt::Key_Escape);
        else if (how == u"alt-up")
            QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
        else if (how == u"outside")
            QTest::mouseClick(fixture.popup(), Qt::LeftButton, {}, QPoint(-20, -20));
        else
            QTest::mouseClick(fixture.popup(), Qt::LeftButton, {},
                fixture.popup()->mapFromGlobal(fixture.box->mapToGlobal(QPoint(5, 5))));
        // Some of these closings land through the event loop, so the check waits for them.
        QTRY_VERIFY(!fixture.box->isListVisible());
        QCOMPARE(fixture.value(), QVariant(30.0));
        QCOMPARE(fixture.box->text(), u"Potages"_s);
        QCOMPARE(fixture.list.recordIndex(), 0);
        QCOMPARE(fixture.counter.moves, 0);
    }

    // The list stands on its first row: choosing that row moves nothing.
    void upAndDownChooseTheNeighbour_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("moves");

        // Up and Down step through the list's name order, e.g. from "Potages" (30) to "Tajines"
        // (40) or "Entrées" (20). At either end they write the same key again and count no move.
        // From no family or from null, both keys pick the first family, 10; the list already
        // stands there, so no move is counted.
        QTest::newRow("down") << QVariant(30.0) << int(Qt::Key_Down) << QVariant(40.0) << 1;
        QTest::newRow("up") << QVariant(30.0) << int(Qt::Key_Up) << QVariant(20.0) << 1;
        QTest::newRow("up on the first")
            << QVariant(10.0) << int(Qt::Key_Up) << QVariant(10.0) << 0;
        QTest::newRow("down on the last")
            << QVariant(70.0) << int(Qt::Key_Down) << QVariant(70.0) << 0;
        QTest::newRow("down from no family")
            << QVariant(0.0) << int(Qt::Key_Down) << QVariant(10.0) << 0;
        QTest::newRow("up from null") << QVariant() << int(Qt::Key_Up) << QVariant(10.0) << 0;
    }

    void upAndDownChooseTheNeighbour()
    {
        QFETCH(QVariant, value);
        QFETCH(int, key);
        QFETCH(QVariant, expected);
        QFETCH(int, moves);

        Fixture fixture(value);
        QCOMPARE(fixture.list.recordIndex(), 0);
        // The key travels as an int in the data table and is cast back to Qt::Key for the click.
        QTest::keyClick(fixture.box, Qt::Key(key));
        QCOMPARE(fixture.value(), expected);
        QCOMPARE(fixture.counter.moves, moves);
        QVERIFY(!fixture.box->isListVisible());
    }

    // Each of Alt+Down and Alt+Up both opens the closed list and closes the open one, and neither
    // writes a value.
    void altDownOpensAndAltUpCloses()
    {
        Fixture fixture(30.0);
        QTest::keyClick(fixture.box, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(fixture.box->isListVisible());
        QTest::keyClick(fixture.box->listView(), Qt::Key_Down, Qt::AltModifier);
        QVERIFY(!fixture.box->isListVisible());
        QTest::keyClick(fixture.box, Qt::Key_Up, Qt::AltModifier);
        QVERIFY(fixture.box->isListVisible());
        QTest::keyClick(fixture.box->listView(), Qt::Key_Up, Qt::AltModifier);
        QVERIFY(!fixture.box->isListVisible());
        QCOMPARE(fixture.value(), QVariant(30.0));
    }

    void typingChoosesTheFirstNameStartingWithIt_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<QString>("search");

        // The search is matched from the first letter of a name, in any letter case: "t" gives
        // Tajines (40), and "TaR" gives Tartes (50). A gap of exactly 2000 ms still extends the
        // search, "te" giving Terrines (60), while 2001 ms starts it again at "e", giving Entrées
        // (20). A letter that would leave no match is dropped, as the space after "t" shows.
        // Backspace and Escape empty the search, and Escape keeps the value already chosen.
        QTest::newRow("t") << QStringList{u"t"_s} << QList<qint64>{0} << QVariant(40.0) << u"t"_s;
        QTest::newRow("t, a, r in mixed case")
            << QStringList{u"T"_s, u"a"_s, u"R"_s} << QList<qint64>{0, 500, 1000} << QVariant(50.0)
            << u"TaR"_s;
        QTest::newRow("a pause of 2000 ms goes on")
            << QStringList{u"t"_s, u"e"_s} << QList<qint64>{0, 2000} << QVariant(60.0) << u"te"_s;
        QTest::newRow("a longer pause starts anew")
            << QStringList{u"t"_s, u"e"_s} << QList<qint64>{0, 2001} << QVariant(20.0) << u"e"_s;
        QTest::newRow("a letter matching nothing is dropped")
            << QStringList{u"t"_s, u"x"_s, u"e"_s} << QList<qint64>{0, 10, 20} << QVariant(60.0)
            << u"te"_s;
        QTest::newRow("Backspace clears") << QStringList{u"t"_s, u"<bs>"_s, u"p"_s}
                                          << QList<qint64>{0, 10, 20} << QVariant(30.0) << u"p"_s;
        QTest::newRow("Escape clears") << QStringList{u"t"_s, u"<esc>"_s} << QList<qint64>{0, 10}
                                       << QVariant(40.0) << QString();
        QTest::newRow("a space belongs to the name")
            << QStringList{u"t"_s, u" "_s} << QList<qint64>{0, 10} << QVariant(40.0) << u"t"_s;
    }

    void typingChoosesTheFirstNameStartingWithIt()
    {
        QFETCH(QStringList, keys);
        QFETCH(QList<qint64>, times);
        QFETCH(QVariant, expected);
        QFETCH(QString, search);

        Fixture fixture(10.0);
        for (int index = 0; index < keys.size(); ++index) {
            // The box's clock is set before each key, so the offsets in the table are the times of
            // the keys.
            fixture.now = 100000 + times[index];
            if (keys[index] == u"<bs>")
                QTest::keyClick(fixture.box, Qt::Key_Backspace);
            else if (keys[index] == u"<esc>")
                QTest::keyClick(fixture.box, Qt::Key_Escape);
            else
                QTest::sendKeyEvent(
                    QTest::Click, fixture.box, Qt::Key_unknown, keys[index], Qt::NoModifier);
        }
        QCOMPARE(fixture.value(), expected);
        QCOMPARE(fixture.box->searchText(), search);
    }

    // After 33 presses the search holds 32 'z's, which still prefix the 40-'z' name keyed 70; the
    // 33rd letter is not added.
    void theTypedSearchStopsAt32Characters()
    {
        Fixture fixture(10.0);
        for (int count = 0; count < 33; ++count)
            QTest::keyClick(fixture.box, Qt::Key_Z);
        QCOMPARE(fixture.box->searchText(), QString(32, u'z'));
        QCOMPARE(fixture.value(), QVariant(70.0));
    }

    void theListShowsAsManyRowsAsAsked_data()
    {
        QTest::addColumn<int>("dropDownRows");
        QTest::addColumn<int>("familyCount");
        QTest::addColumn<int>("shownRows");

        // The list shows min(dropDownRows, familyCount) rows but never fewer than one: 25 over 7
        // families shows 7, 7 over 40 shows 7, 7 over 3 shows 3, and an empty list still shows one
        // row.
        QTest::newRow("25 rows, fewer families") << 25 << 7 << 7;
        QTest::newRow("25 rows, more families") << 25 << 40 << 25;
        QTest::newRow("7 rows, more families") << 7 << 40 << 7;
        QTest::newRow("7 rows, 3 families") << 7 << 3 << 3;
        QTest::newRow("no family") << 7 << 0 << 1;
    }

    void theListShowsAsManyRowsAsAsked()
    {
        QFETCH(int, dropDownRows);
        QFETCH(int, familyCount);
        QFETCH(int, shownRows);

        Fixture fixture(30.0, familyCount);
        fixture.box->setDropDownRows(dropDownRows);
        fixture.box->dropDown();
        QListView *view = fixture.box->listView();
        QCOMPARE(view->model()->rowCount(), familyCount);
        // An empty list has no row to measure, so the font's line height stands in for one row.
        const int rowHeight = familyCount ? view->sizeHintForRow(0) : view->fontMetrics().height();
        // The viewport fits the shown rows exactly, e.g. 3 rows of height h give 3h, with no
        // partial row.
        QCOMPARE(view->viewport()->height(), shownRows * rowHeight);
        // The popup is as wide as the box and starts at the box's left edge on screen.
        QCOMPARE(fixture.popup()->width(), fixture.box->width());
        QCOMPARE(fixture.popup()->geometry().left(), fixture.box->mapToGlobal(QPoint(0, 0)).x());
    }

    void theListOpensAboveNearTheBottomOfTheScreen_data()
    {
        QTest::addColumn<bool>("nearBottom");
        QTest::newRow("room below") << false;
        QTest::newRow("near the bottom") << true;
    }

    void theListOpensAboveNearTheBottomOfTheScreen()
    {
        QFETCH(bool, nearBottom);

        // Forty families at 25 rows make a popup far taller than the 60 pixels left below the
        // window when it is moved near the screen's bottom.
        Fixture fixture(30.0, 40);
        fixture.box->setDropDownRows(25);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        fixture.window.move(0, nearBottom ? screen.bottom() - 60 : screen.top());
        fixture.box->dropDown();
        const QRect popup = fixture.popup()->geometry();
        const QRect box(fixture.box->mapToGlobal(QPoint(0, 0)), fixture.box->size());
        // Without room below, the popup's bottom edge sits right on the box's top edge; otherwise
        // its top edge sits right under the box. In both cases it stays inside the screen.
        if (nearBottom)
            QCOMPARE(popup.bottom() + 1, box.top());
        else
            QCOMPARE(popup.top(), box.bottom() + 1);
        QVERIFY(screen.contains(popup));
    }

    void anIntegerValueTakesAFloatKey()
    {
        // The integer field holds 30 against float keys. Down must write the integer 40, leave the
        // float field IDFamille null as the fixture left it, and locate "Tajines" on row 3.
        Fixture fixture(30, 7, u"IDModifFamille"_s);
        QTest::keyClick(fixture.box, Qt::Key_Down);
        QCOMPARE(fixture.value(u"IDModifFamille"_s), QVariant(40));
        QCOMPARE(fixture.value(u"IDFamille"_s), QVariant());
        QCOMPARE(fixture.box->text(), u"Tajines"_s);
        QCOMPARE(fixture.list.recordIndex(), 3);
    }

    void anUnboundBoxIsSafe_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("nothing bound") << u"all"_s;
        QTest::newRow("value field unknown") << u"value field"_s;
        QTest::newRow("key field unknown") << u"key field"_s;
        QTest::newRow("list field unknown") << u"list field"_s;
        QTest::newRow("list closed") << u"list"_s;
        QTest::newRow("selection closed") << u"selection"_s;
    }

    // With any one binding missing, or with a freshly made unbound box, the keys, the drop-down
    // and a choice must all run through, and the list must still open and close.
    void anUnboundBoxIsSafe()
    {
        QFETCH(QString, missing);

        Fixture fixture(30.0);
        dbwidgets::DBLookupComboBox *box = fixture.box;
        if (missing == u"all") {
            // The fresh box has no data source, list source or fields at all; the fixture's own
            // box stays bound and untouched.
            box = new dbwidgets::DBLookupComboBox(&fixture.window);
            box->show();
        } else if (missing == u"value field") {
            box->setDataField(u"NOPE"_s);
        } else if (missing == u"key field") {
            box->setKeyField(u"NOPE"_s);
        } else if (missing == u"list field") {
            box->setListField(u"NOPE"_s);
        } else if (missing == u"list") {
            fixture.list.close();
        } else {
            fixture.selection.close();
        }
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_T, Qt::Key_Backspace})
            QTest::keyClick(box, key);
        box->dropDown();
        QVERIFY(box->isListVisible());
        QTest::keyClick(box->listView(), Qt::Key_Down);
        QTest::keyClick(box->listView(), Qt::Key_Return);
        QVERIFY(!box->isListVisible());
        // With no usable list field there is no name to show.
        if (missing == u"list field")
            QCOMPARE(box->text(), QString());
        // Without a key, a list or a value field, nothing can be chosen.
        if (missing == u"key field" || missing == u"list" || missing == u"value field")
            QCOMPARE(fixture.value(), QVariant(30.0));
        // grab() paints the box into a pixmap, so painting also runs with the binding missing.
        box->grab();
    }
};

// Builds the test executable's main around this class, with guard::GuardedApplication as the
// application object.
CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestDBLookupComboBox)
#include "tst_dblookupcombobox.moc"
