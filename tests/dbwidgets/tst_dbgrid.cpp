/*
 * Tests that a data-aware grid reads rows from a dataset only as far as it needs to show them,
 * keeps its current row, selection, scroll position and row indicator in step with the dataset's
 * record, and never edits the data itself. CountingDataset makes rows up on demand and counts
 * every fetch, so a test can bound how many rows the grid pulled. Fixture wires that dataset
 * through a DataSource into a DBGrid with one description column, then opens the dataset. Each
 * slot builds its own grid and waits for it to be exposed before measuring rows, positions or
 * pixels, since all of them depend on the laid-out viewport.
 */
#include "dbwidgets/DBGrid.h"

#include "GuiTestMain.h"
#include "ModalAnswer.h"
#include "dataset/Dataset.h"
#include "dataset/MemoryDataset.h"
#include "dbwidgets/DBGridRowIndicator.h"
#include "guard/GuardedApplication.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

namespace {

// Pixel checks compare against these colours exactly, so the grid must paint them unblended
// wherever a test samples a background.
const QColor listBackground(0xF9, 0xD8, 0x99);
const QColor alternateBackground(0xFB, 0xFD, 0xBB);
const QColor navy(0x00, 0x00, 0x80);

/// Rows made up as they are read ("Recipe 0", "Recipe 1", ...), counting every read: a long
/// result without a database.
class CountingDataset : public dataset::Dataset
{
public:
    // Fields are added text first, then integer; fetchRow fills values[0] and values[1] by
    // position, so this order must match it.
    explicit CountingDataset(int rows)
        : m_rows(rows)
    {
        addField(QStringLiteral("DESCRIPTION"), dataset::FieldKind::Text, 100);
        addField(QStringLiteral("NUMBER"), dataset::FieldKind::Integer);
    }

    // Counts every call to fetchRow, including the last one that returns false, and is never
    // reset, not even by reopening.
    int fetches = 0;

protected:
    // Reopening restarts the made-up rows at "Recipe 0" while fetches keeps counting.
    void openStorage() override { m_next = 0; }
    void closeStorage() override {}
    // Each call yields the next row, description "Recipe n" and number n, until m_rows rows have
    // been given. With 3 rows, calls one to three give rows 0 to 2, the fourth returns false, and
    // fetches ends at 4.
    bool fetchRow(Row &row) override
    {
        ++fetches;
        if (m_next >= m_rows)
            return false;
        row.values[0] = QStringLiteral("Recipe %1").arg(m_next);
        row.values[1] = m_next;
        ++m_next;
        return true;
    }
    // These hooks leave the made-up rows untouched, so after any post or delete a close and open
    // yields the original rows again.
    void readDeferred(Row &, int) override {}
    void insertRow(Row &, quint64) override {}
    void modifyRow(Row &, const Row &, quint64) override {}
    void deleteStoredRow(const Row &) override {}

private:
    int m_rows;
    int m_next = 0;
};

/// A grid showing the descriptions of an open counting dataset, in the recipe list's colours.
struct Fixture
{
    // Members are built in this order and destroyed in reverse, so the grid goes before the source
    // and dataset it shows.
    CountingDataset dataset;
    dataset::DataSource source;
    dbwidgets::DBGrid grid;

    // characters is the column's width in characters. The dataset is opened only after the grid is
    // attached and sized.
    explicit Fixture(int rows, int characters = 20, QSize size = {300, 200})
        : dataset(rows)
    {
        source.setDataset(&dataset);
        grid.addColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), characters);
        grid.setRowColours(listBackground, alternateBackground);
        grid.setDataSource(&source);
        grid.resize(size);
        dataset.open();
    }

    // Row geometry and grabs mean nothing before exposure, which is why every test wraps this in
    // QVERIFY.
    bool show()
    {
        grid.show();
        return QTest::qWaitForWindowExposed(&grid);
    }
    // Every helper below assumes all rows share this default section height.
    int rowHeight() const { return grid.verticalHeader()->defaultSectionSize(); }
    /// Rows the viewport shows whole.
    int screenRows() const { return grid.viewport()->height() / rowHeight(); }
    int currentRow() const { return grid.currentIndex().row(); }
    // rowAt gives -1 where no row stands, so topRow is -1 on an empty grid and bottomRow is -1
    // when the rows end above the viewport's last pixel.
    int topRow() const { return grid.rowAt(0); }
    int bottomRow() const { return grid.rowAt(grid.viewport()->height() - 1); }
    // A bottomRow of -1 means the rows stop short of the bottom edge, so any row from the top one
    // down counts as shown; with 5 short rows in a 200-pixel viewport, row 4 is in view.
    bool rowInView(int row) const
    {
        return row >= topRow() && (bottomRow() < 0 || row <= bottomRow());
    }
    // x of 10 lies inside the first column; y is half a row below the row's top, its middle in
    // viewport coordinates.
    QPoint pointOnRow(int row) const
    {
        return {10, grid.rowViewportPosition(row) + rowHeight() / 2};
    }
};

// One notch down: an angle delta of -120 on y is one standard wheel step, sent straight to the
// viewport at its centre, with no scroll phase and not inverted.
void wheelDown(QWidget *viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

// Scans the area inclusive of its right and bottom edges and stops at the first exact match; the
// area is expected to lie within the image.
bool hasPixelOf(const QImage &image, const QRect &area, const QColor &colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

// A slot ending in _data fills the table of cases, and the slot of the same name without it runs
// once per row of that table.
class TestDBGrid : public QObject
{
    Q_OBJECT

private slots:
    // Twenty thousand rows are on offer, yet showing the grid must fetch only a screenful and a
    // small margin. Requiring at least five screen rows keeps the bound meaningful; with ten
    // screen rows at most thirteen fetches are allowed.
    void opensReadingOnlyWhatItShows()
    {
        Fixture list(20000);
        QVERIFY(list.show());
        const int screen = list.screenRows();
        QVERIFY(screen >= 5);
        // The screen is filled, with a row or two to spare, and no more is read.
        QVERIFY2(list.dataset.loadedRowCount() > screen,
            qPrintable(QString::number(list.dataset.loadedRowCount())));
        QVERIFY2(
            list.dataset.fetches <= screen + 3, qPrintable(QString::number(list.dataset.fetches)));
        // The model holds exactly the loaded rows, and the last whole row on screen holds its own
        // record, so rows arrive in order.
        QCOMPARE(list.grid.model()->rowCount(), list.dataset.loadedRowCount());
        QCOMPARE(list.grid.model()->data(list.grid.model()->index(screen - 1, 0)).toString(),
            QStringLiteral("Recipe %1").arg(screen - 1));
        QCOMPARE(list.currentRow(), 0);

        // A smaller font, as a window sets its own, shows more rows: they are read.
        QFont smaller = list.grid.font();
        // A smaller font shortens the rows, and the grid must read the newly visible ones without
        // any scrolling.
        smaller.setPixelSize(8);
        list.grid.setFont(smaller);
        QVERIFY(list.screenRows() > screen);
        QVERIFY(list.dataset.loadedRowCount() > list.screenRows());
    }

    // Each case scrolls down in its own way; "down" presses the Down key, pushing the current row
    // past the bottom again and again.
    void scrollingDownReadsMoreRows_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("wheel") << "wheel";
        QTest::newRow("scroll bar dragged to its end") << "bar end";
        QTest::newRow("scroll bar page") << "bar page";
        QTest::newRow("page down") << "page down";
        QTest::newRow("down at the bottom") << "down";
    }
    void scrollingDownReadsMoreRows()
    {
        QFETCH(QString, way);
        Fixture list(20000);
        QVERIFY(list.show());
        const int readAtFirst = list.dataset.loadedRowCount();
        const int screen = list.screenRows();
        // Far enough to pass the rows read at first several times over.
        for (int step = 0; step < 3 * readAtFirst; ++step) {
            // "bar end" sets the bar to its current maximum each step; since the model only counts
            // loaded rows, getting further needs the grid to read more each time it reaches the
            // end.
            if (way == QLatin1String("wheel"))
                wheelDown(list.grid.viewport());
            else if (way == QLatin1String("bar end"))
                list.grid.verticalScrollBar()->setValue(list.grid.verticalScrollBar()->maximum());
            else if (way == QLatin1String("bar page"))
                list.grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
            else if (way == QLatin1String("page down"))
                QTest::keyClick(&list.grid, Qt::Key_PageDown);
            else
                QTest::keyClick(&list.grid, Qt::Key_Down);
        }
        // The top must have passed twice the first read, so scrolling actually carried on reading
        // rather than stopping at the end of the loaded rows.
        QVERIFY2(list.topRow() >= 2 * readAtFirst, qPrintable(QString::number(list.topRow())));
        QVERIFY(list.bottomRow() > list.topRow());
        // Every row on the screen is read, and at most a screenful below it.
        QVERIFY(list.dataset.loadedRowCount() > list.bottomRow());
        // Rows above the top stay loaded, but below it at most the screen and a screenful more may
        // be read: with top 40 and 10 screen rows, at most 40 + 22 + 1 = 63 rows.
        QVERIFY2(list.dataset.loadedRowCount() <= list.topRow() + 2 * (screen + 1) + 1,
            qPrintable(QStringLiteral("%1 read, top %2")
                           .arg(list.dataset.loadedRowCount())
                           .arg(list.topRow())));
        QCOMPARE(list.grid.model()->rowCount(), list.dataset.loadedRowCount());
        // The bottom row's text matches its index, so rows read later were appended in order, none
        // skipped or repeated.
        QCOMPARE(list.grid.model()->data(list.grid.model()->index(list.bottomRow(), 0)).toString(),
            QStringLiteral("Recipe %1").arg(list.bottomRow()));
    }

    // last() makes the dataset read all its rows; the grid must then count all 20000, make the
    // last one current and scroll it to the bottom, and first() must bring back the top.
    void theDatasetsLastRowBecomesCurrent()
    {
        Fixture list(20000);
        QVERIFY(list.show());
        list.dataset.last();
        QCOMPARE(list.grid.model()->rowCount(), 20000);
        QCOMPARE(list.currentRow(), 19999);
        QCOMPARE(list.bottomRow(), 19999);
        list.dataset.first();
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.topRow(), 0);
    }

    // rows of -1 leaves the row count unchecked, since it then depends on how far the grid chose
    // to read.
    void theListFollowsTheDataset_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("rows");
        // n next, p prior, f first, l last, g the row at 12 as a click does, L locate "Recipe 30",
        // d delete, c close and open again
        QTest::newRow("open") << "" << 0 << -1;
        QTest::newRow("next") << "n" << 1 << -1;
        QTest::newRow("next, next, prior") << "nnp" << 1 << -1;
        // Going to the last record reads all 50 rows.
        QTest::newRow("last") << "l" << 49 << 50;
        QTest::newRow("first after last") << "lf" << 0 << 50;
        QTest::newRow("row by place") << "g" << 12 << -1;
        QTest::newRow("locate") << "L" << 30 << -1;
        // Moving to 12 twice still lands on 12; deleting it leaves the next record at index 12
        // current.
        QTest::newRow("delete") << "ggd" << 12 << -1;
        // Deleting record 49 leaves 49 rows, and the new last one, 48, becomes current.
        QTest::newRow("delete the last row") << "ld" << 48 << 49;
        // After closing and opening again, the dataset and the grid start over at record 0.
        QTest::newRow("closed and opened again") << "lc" << 0 << -1;
    }
    void theListFollowsTheDataset()
    {
        QFETCH(QString, moves);
        QFETCH(int, current);
        QFETCH(int, rows);
        Fixture list(50);
        QVERIFY(list.show());
        // Every move is made on the dataset alone; the checks then require the grid's current
        // index, its one selected row, its scroll position and its indicator to have followed.
        for (const QChar move : moves) {
            switch (move.unicode()) {
            case u'n':
                list.dataset.next();
                break;
            case u'p':
                list.dataset.prior();
                break;
            case u'f':
                list.dataset.first();
                break;
            case u'l':
                list.dataset.last();
                break;
            case u'g':
                list.dataset.moveToRecord(12);
                break;
            case u'L':
                list.dataset.locate(QStringLiteral("DESCRIPTION"), QStringLiteral("Recipe 30"));
                break;
            case u'd':
                list.dataset.deleteRow();
                break;
            case u'c':
                list.dataset.close();
                list.dataset.open();
                break;
            default:
                QFAIL("unknown move");
            }
        }
        QCOMPARE(list.dataset.recordIndex(), current);
        QCOMPARE(list.currentRow(), current);
        QCOMPARE(list.grid.selectionModel()->selectedRows(),
            QModelIndexList{list.grid.model()->index(current, 0)});
        QVERIFY(list.rowInView(current));
        const auto *indicator = qobject_cast<dbwidgets::DBGridRowIndicator *>(
            list.grid.verticalHeader());
        QVERIFY(indicator);
        QCOMPARE(indicator->markedRow(), current);
        if (rows >= 0)
            QCOMPARE(list.grid.model()->rowCount(), rows);
        // The current cell shows the same text as the dataset's current field, so the grid's
        // current row is the dataset's record and not just its index.
        QCOMPARE(list.grid.model()->data(list.grid.currentIndex()).toString(),
            list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).asString());
    }

    void aClickOrADragMovesTheDataset()
    {
        Fixture list(5);
        QVERIFY(list.show());
        // A left click in the middle of row 3 of five moves the dataset there.
        QTest::mouseClick(list.grid.viewport(), Qt::LeftButton, {}, list.pointOnRow(3));
        QCOMPARE(list.dataset.recordIndex(), 3);
        QCOMPARE(list.currentRow(), 3);
        QCOMPARE(list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).asString(),
            QStringLiteral("Recipe 3"));

        // Below the last row there is nothing to stand on; a right click moves nothing.
        QTest::mouseClick(
            list.grid.viewport(), Qt::LeftButton, {}, {10, list.grid.viewport()->height() - 2});
        QTest::mouseClick(list.grid.viewport(), Qt::RightButton, {}, list.pointOnRow(1));
        QCOMPARE(list.dataset.recordIndex(), 3);
        QCOMPARE(list.currentRow(), 3);

        // Pressing on row 1 and dragging to row 4 must leave the dataset on the row where the drag
        // ends. The move is sent as a raw event with the left button in its buttons, so the
        // viewport sees a drag rather than a hover.
        QTest::mousePress(list.grid.viewport(), Qt::LeftButton, {}, list.pointOnRow(1));
        QMouseEvent drag(QEvent::MouseMove, list.pointOnRow(4),
            list.grid.viewport()->mapToGlobal(list.pointOnRow(4)), Qt::NoButton, Qt::LeftButton,
            Qt::NoModifier);
        QApplication::sendEvent(list.grid.viewport(), &drag);
        QTest::mouseRelease(list.grid.viewport(), Qt::LeftButton, {}, list.pointOnRow(4));
        QCOMPARE(list.dataset.recordIndex(), 4);
        QCOMPARE(list.currentRow(), 4);
    }

    void aRefusedMoveLeavesBothWhereTheyWere_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("down") << "down";
        QTest::newRow("page down") << "page down";
        QTest::newRow("tab") << "tab";
    }
    void aRefusedMoveLeavesBothWhereTheyWere()
    {
        QFETCH(QString, move);
        Fixture list(5);
        QVERIFY(list.show());
        // The description is made required, so the record being edited on row 1 cannot be written
        // once that field is emptied.
        list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).setRequired(true);
        list.dataset.moveToRecord(1);
        list.dataset.edit();
        // The row cannot be written without its description, so the dataset cannot leave it.
        list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).clear();

        // Down, Page Down and Tab all try to move the record; each must be refused the same way.
        const Qt::Key key = move == QLatin1String("down") ? Qt::Key_Down
            : move == QLatin1String("page down")          ? Qt::Key_PageDown
                                                          : Qt::Key_Tab;
        // Created before the key press, so it is waiting when a modal message appears; answered()
        // and text() tell whether one came and what it said.
        MessageBoxAnswer error;
        QTest::keyClick(&list.grid, key);
        QVERIFY(error.answered());
        // The message must name the field that blocked the write.
        QVERIFY2(error.text().contains(QStringLiteral("DESCRIPTION")), qPrintable(error.text()));

        // After the refusal the dataset is still editing record 1, and the grid's current row and
        // indicator have not moved either.
        QCOMPARE(list.dataset.state(), dataset::DatasetState::Edit);
        QCOMPARE(list.dataset.recordIndex(), 1);
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(
            qobject_cast<dbwidgets::DBGridRowIndicator *>(list.grid.verticalHeader())->markedRow(),
            1);
    }

    void keysMoveTheDataset_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // A row is given as rows plus pages, a page being the rows the list shows whole.
        QTest::addColumn<int>("startRows");
        // Example: the page up case starts at 3 rows plus 2 pages, record 23 with 10 screen rows,
        // and must end at 3 plus 1 page, record 13.
        QTest::addColumn<int>("startPages");
        QTest::addColumn<int>("endRows");
        QTest::addColumn<int>("endPages");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        const Qt::KeyboardModifiers none;
        QTest::newRow("down") << int(Qt::Key_Down) << none << 0 << 0 << 1 << 0 << false << false;
        QTest::newRow("up") << int(Qt::Key_Up) << none << 5 << 0 << 4 << 0 << false << false;
        // Up on the first record stays there and raises bof.
        QTest::newRow("up on the first row")
            << int(Qt::Key_Up) << none << 0 << 0 << 0 << 0 << true << false;
        // Down on the last record stays there and raises eof.
        QTest::newRow("down on the last row")
            << int(Qt::Key_Down) << none << 99 << 0 << 99 << 0 << false << true;
        QTest::newRow("page down")
            << int(Qt::Key_PageDown) << none << 1 << 0 << 1 << 1 << false << false;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << none << 3 << 2 << 3 << 1 << false
                                 << false;
        // Page Up from record 2 is less than a page from the top, so it stops at record 0 with bof
        // set.
        QTest::newRow("page up near the top")
            << int(Qt::Key_PageUp) << none << 2 << 0 << 0 << 0 << true << false;
        // Page Down from record 98 stops at the last record, 99, with eof set.
        QTest::newRow("page down near the end")
            << int(Qt::Key_PageDown) << none << 98 << 0 << 99 << 0 << false << true;
        QTest::newRow("home") << int(Qt::Key_Home) << none << 40 << 0 << 0 << 0 << true << false;
        QTest::newRow("ctrl+home")
            << int(Qt::Key_Home) << Qt::KeyboardModifiers(Qt::ControlModifier) << 40 << 0 << 0 << 0
            << true << false;
        QTest::newRow("end") << int(Qt::Key_End) << none << 3 << 0 << 99 << 0 << false << true;
        QTest::newRow("ctrl+end") << int(Qt::Key_End) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                  << 3 << 0 << 99 << 0 << false << true;
        // Tab moves to the next record and Shift+Tab to the previous one, as Down and Up do.
        QTest::newRow("tab") << int(Qt::Key_Tab) << none << 3 << 0 << 4 << 0 << false << false;
        QTest::newRow("shift+tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                   << 3 << 0 << 2 << 0 << false << false;
        // Tab on the last record stays there and raises eof, rather than moving focus elsewhere.
        QTest::newRow("tab on the last row")
            << int(Qt::Key_Tab) << none << 99 << 0 << 99 << 0 << false << true;
    }
    void keysMoveTheDataset()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, startRows);
        QFETCH(int, startPages);
        QFETCH(int, endRows);
        QFETCH(int, endPages);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        Fixture list(100);
        QVERIFY(list.show());
        // The page is measured after showing, from the rows the viewport shows whole, so it
        // follows the actual size and font.
        const int page = list.screenRows();
        // The start is set on the dataset while the key goes to the grid, so the grid must already
        // follow the dataset before the key acts.
        list.dataset.moveToRecord(startRows + startPages * page);
        QTest::keyClick(&list.grid, Qt::Key(key), modifiers);
        const int expected = endRows + endPages * page;
        QCOMPARE(list.dataset.recordIndex(), expected);
        QCOMPARE(list.currentRow(), expected);
        QVERIFY(list.rowInView(expected));
        QCOMPARE(list.dataset.bof(), bof);
        QCOMPARE(list.dataset.eof(), eof);
    }

    void tabNeverLeavesTheList()
    {
        // Declared before the window, the dataset and source are destroyed after it and the grid
        // it owns.
        CountingDataset dataset(3);
        dataset::DataSource source;
        source.setDataset(&dataset);
        dataset.open();
        QWidget window;
        // Line edits before and after the grid give focus somewhere to go, so a Tab that left the
        // grid would show.
        auto *before = new QLineEdit(&window);
        auto *grid = new dbwidgets::DBGrid(&window);
        auto *after = new QLineEdit(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(grid);
        layout->addWidget(after);
        grid->addColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 20);
        grid->setDataSource(&source);
        window.show();
        // The window must be active for the grid to take keyboard focus.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QVERIFY(grid->hasFocus());

        // Four Tabs on three records end on record 2 with focus kept, so Tab past the last record
        // stays in the grid; four Shift+Tabs come back to record 0 the same way.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid, Qt::Key_Tab);
        QVERIFY(grid->hasFocus());
        QCOMPARE(dataset.recordIndex(), 2);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(grid->hasFocus());
        QCOMPARE(dataset.recordIndex(), 0);

        // Without rows too.
        grid->setDataSource(nullptr);
        // The grid was detached from its source just above, so these presses have no record to
        // move to.
        QTest::keyClick(grid, Qt::Key_Tab);
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(grid->hasFocus());
    }

    void typingChangesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        // A letter that starts every row: a list that searches as one types would move.
        QTest::newRow("letter") << int(Qt::Key_R) << "R";
        // Delete, Insert, F2, Enter and Space must neither remove nor add a row nor start an edit.
        QTest::newRow("delete") << int(Qt::Key_Delete) << "";
        QTest::newRow("insert") << int(Qt::Key_Insert) << "";
        QTest::newRow("F2") << int(Qt::Key_F2) << "";
        QTest::newRow("enter") << int(Qt::Key_Return) << "";
        QTest::newRow("space") << int(Qt::Key_Space) << " ";
    }
    void typingChangesNothing()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        Fixture list(10);
        QVERIFY(list.show());
        list.grid.setFocus();
        list.dataset.moveToRecord(2);
        // sendKeyEvent carries the text, so the letter and the space arrive as typed characters
        // and not just key codes.
        QTest::sendKeyEvent(QTest::Click, &list.grid, Qt::Key(key), text, Qt::NoModifier);
        // A double click on the current row must not open an editor either: the dataset stays in
        // Browse on record 2, no QLineEdit child exists and the text is unchanged.
        QTest::mouseDClick(list.grid.viewport(), Qt::LeftButton, {}, list.pointOnRow(2));
        QCOMPARE(list.dataset.state(), dataset::DatasetState::Browse);
        QCOMPARE(list.dataset.recordIndex(), 2);
        QCOMPARE(list.currentRow(), 2);
        QCOMPARE(list.grid.selectionModel()->selectedRows(),
            QModelIndexList{list.grid.model()->index(2, 0)});
        QCOMPARE(list.grid.model()->rowCount(), 10);
        QVERIFY(list.grid.findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(list.grid.model()->data(list.grid.model()->index(2, 0)).toString(),
            QStringLiteral("Recipe 2"));
    }

    void doubleClickAnywhereInTheRows_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("expected");
        // A left double click anywhere in the grid, on a row, below the rows, on a title or on the
        // row indicator, gives one gridDoubleClicked; a right double click gives none.
        QTest::newRow("on a row") << "row" << Qt::LeftButton << 1;
        QTest::newRow("below the last row") << "below" << Qt::LeftButton << 1;
        QTest::newRow("right button") << "row" << Qt::RightButton << 0;
        QTest::newRow("on the title row") << "title" << Qt::LeftButton << 1;
        QTest::newRow("on the row indicator") << "indicator" << Qt::LeftButton << 1;
        QTest::newRow("right button on the title row") << "title" << Qt::RightButton << 0;
    }
    void doubleClickAnywhereInTheRows()
    {
        QFETCH(QString, where);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, expected);
        Fixture list(3);
        QVERIFY(list.show());
        QSignalSpy doubleClicks(&list.grid, &dbwidgets::DBGrid::gridDoubleClicked);
        if (where == QLatin1String("title"))
            QTest::mouseDClick(list.grid.horizontalHeader()->viewport(), button, {}, {10, 5});
        else if (where == QLatin1String("indicator"))
            QTest::mouseDClick(
                list.grid.verticalHeader()->viewport(), button, {}, {5, list.pointOnRow(1).y()});
        else if (where == QLatin1String("below"))
            QTest::mouseDClick(
                list.grid.viewport(), button, {}, {10, list.grid.viewport()->height() - 2});
        else
            QTest::mouseDClick(list.grid.viewport(), button, {}, list.pointOnRow(1));
        QCOMPARE(doubleClicks.count(), expected);
    }

    void titleRow()
    {
        Fixture list(3);
        QFont titleFont(QStringLiteral("MS Sans Serif"));
        titleFont.setPixelSize(11);
        titleFont.setBold(true);
        // The title font and colour are set before showing, and the header must use both as given.
        list.grid.setTitleFont(titleFont);
        list.grid.setTitleColour(navy);
        QVERIFY(list.show());

        QHeaderView *titles = list.grid.horizontalHeader();
        QCOMPARE(list.grid.model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Description"));
        QCOMPARE(titles->font(), titleFont);
        QCOMPARE(titles->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        // The titles cannot be clicked and sorting is off, so a click on a title never reorders
        // the rows.
        QVERIFY(!titles->sectionsClickable());
        QVERIFY(!list.grid.isSortingEnabled());
        QCOMPARE(titles->sectionResizeMode(0), QHeaderView::Interactive);
        QVERIFY(!titles->stretchLastSection());
        // The title row stays under two lines of its font in height.
        QVERIFY(titles->height() < 2 * QFontMetrics(titleFont).height());

        // The title is written in its colour, at the left of its section.
        const QImage image = titles->grab().toImage();
        const int width = list.grid.columnWidth(0);
        QVERIFY(hasPixelOf(image, {0, 0, 40, image.height()}, navy));
        QVERIFY(!hasPixelOf(image, {width / 2, 0, width / 2 - 2, image.height()}, navy));

        // Dragging the title's right border widens the column.
        QTest::mousePress(
            titles->viewport(), Qt::LeftButton, {}, {width - 1, titles->height() / 2});
        QMouseEvent drag(QEvent::MouseMove, QPointF(width + 30, titles->height() / 2),
            titles->viewport()->mapToGlobal(QPointF(width + 30, titles->height() / 2)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titles->viewport(), &drag);
        QTest::mouseRelease(
            titles->viewport(), Qt::LeftButton, {}, {width + 30, titles->height() / 2});
        QCOMPARE(list.grid.columnWidth(0), width + 31);
    }

    void columnWidthInCharacters_data()
    {
        QTest::addColumn<int>("characters");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("narrow") << 10 << false;
        QTest::newRow("wider than the list") << 100 << true;
    }
    void columnWidthInCharacters()
    {
        QFETCH(int, characters);
        QFETCH(bool, scrollBar);
        Fixture list(3, characters);
        QVERIFY(list.show());
        // A column holds count characters when its width is at least the advance of that many
        // zeros and at most 8 pixels more; with 7-pixel zeros, 10 characters means 70 to 78
        // pixels.
        const auto holds = [&list](int count) {
            const int text = list.grid.fontMetrics().horizontalAdvance(
                QString(count, QLatin1Char('0')));
            const int width = list.grid.columnWidth(0);
            return width >= text && width <= text + 8;
        };
        QVERIFY(holds(characters));
        // Only the 100-character column is wider than the 300-pixel grid, so only it needs a
        // horizontal scroll bar.
        QCOMPARE(list.grid.horizontalScrollBar()->isVisible(), scrollBar);
        if (scrollBar) {
            // Right scrolls the wide column sideways, and the following Down must keep that
            // offset.
            QTest::keyClick(&list.grid, Qt::Key_Right);
            const int scrolled = list.grid.horizontalScrollBar()->value();
            QVERIFY(scrolled > 0);
            // Going down a row does not pull the column back to its start.
            QTest::keyClick(&list.grid, Qt::Key_Down);
            QCOMPARE(list.currentRow(), 1);
            QCOMPARE(list.grid.horizontalScrollBar()->value(), scrolled);
        }

        // A font set later, as a window sets its own, gives the columns their width in its
        // characters.
        QFont larger = list.grid.font();
        // After a larger font the width is recomputed in its characters, and the rows grow taller
        // than its line height.
        larger.setPixelSize(30);
        list.grid.setFont(larger);
        QVERIFY(holds(characters));
        QVERIFY(list.grid.verticalHeader()->defaultSectionSize() > QFontMetrics(larger).height());
    }

    void coloursBelongToTheRecords()
    {
        Fixture list(30);
        QVERIFY(list.show());
        // Five pixels inside the column's right edge is taken to be away from the text, so the
        // pixel shows the row's background.
        const int x = list.grid.columnWidth(0) - 5;
        const auto cellColour = [&list, x](int row) {
            return list.grid.viewport()->grab().toImage().pixelColor(x, list.pointOnRow(row).y());
        };
        const auto indicatorColour = [&list](int row) {
            return list.grid.verticalHeader()->viewport()->grab().toImage().pixelColor(
                1, list.pointOnRow(row).y());
        };
        // Even records get the first colour and odd ones the second, in both the cells and the row
        // indicator.
        for (int row = 1; row < 5; ++row) {
            QCOMPARE(cellColour(row), row % 2 == 0 ? listBackground : alternateBackground);
            QCOMPARE(indicatorColour(row), row % 2 == 0 ? listBackground : alternateBackground);
        }

        // One row down, every record keeps its colour: the top one is now record 1.
        list.grid.verticalScrollBar()->setValue(1);
        QCOMPARE(list.topRow(), 1);
        for (int row = 1; row < 6; ++row) {
            QCOMPARE(cellColour(row), row % 2 == 0 ? listBackground : alternateBackground);
            QCOMPARE(indicatorColour(row), row % 2 == 0 ? listBackground : alternateBackground);
        }
    }

    // Below the last row and right of the column, the list shows its first colour, however few
    // rows it has.
    void theBackgroundIsTheFirstColourWhereNoRowStands_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("empty") << 0;
        QTest::newRow("two rows") << 2;
    }
    void theBackgroundIsTheFirstColourWhereNoRowStands()
    {
        QFETCH(int, rows);
        // Ten characters in a 400 by 300 grid leave room both right of the column and below the
        // rows.
        Fixture list(rows, 10, {400, 300});
        QVERIFY(list.show());
        const QImage cells = list.grid.viewport()->grab().toImage();
        const QImage indicator = list.grid.verticalHeader()->viewport()->grab().toImage();
        // Five pixels above the bottom of the viewport lies below every row in both cases.
        const int below = cells.height() - 5;
        QCOMPARE(cells.pixelColor(5, below), listBackground);
        // Right of the column, just below the last row: with two 20-pixel rows that is y 45, and
        // with no rows y 5.
        QCOMPARE(cells.pixelColor(cells.width() - 5, 5 + rows * list.rowHeight()), listBackground);
        QCOMPARE(cells.pixelColor(cells.width() - 5, below), listBackground);
        QCOMPARE(indicator.pixelColor(indicator.width() / 2, below), listBackground);
    }

    void theIndicatorMarksTheCurrentRow()
    {
        Fixture list(5);
        QVERIFY(list.show());
        list.dataset.moveToRecord(2);
        const QImage image = list.grid.verticalHeader()->viewport()->grab().toImage();
        // The indicator keeps its fixed width whatever the rows show.
        QCOMPARE(list.grid.verticalHeader()->width(), dbwidgets::DBGridRowIndicator::fixedWidth);
        for (int row = 0; row < 5; ++row) {
            // Each rectangle stays within one row's section, so black found there belongs to that
            // row alone.
            const QRect section(
                0, list.grid.rowViewportPosition(row), image.width() - 1, list.rowHeight() - 1);
            // Only record 2, the current one, is marked in black.
            QCOMPARE(hasPixelOf(image, section, Qt::black), row == 2);
        }
    }

    void theAppendedRowIsShown_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("posted") << true;
        QTest::newRow("cancelled") << false;
    }
    void theAppendedRowIsShown()
    {
        QFETCH(bool, posted);
        Fixture list(3);
        QVERIFY(list.show());
        list.dataset.moveToRecord(1);
        const auto *indicator = qobject_cast<dbwidgets::DBGridRowIndicator *>(
            list.grid.verticalHeader());
        QAbstractItemModel *model = list.grid.model();

        // Appending from record 1 adds a fourth row at the end, makes it current and marks it as
        // being appended.
        list.dataset.append();
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(list.currentRow(), 3);
        QCOMPARE(indicator->markedRow(), 3);
        QCOMPARE(indicator->mark(), dbwidgets::DBGridRowIndicator::Mark::Appending);
        // A value set on the new row shows in the model at once, before any post.
        list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Tarte"));
        QCOMPARE(model->data(model->index(3, 0)).toString(), QStringLiteral("Tarte"));

        // Posting keeps the fourth row current; cancelling removes it and goes back to record 1,
        // the record current before the append.
        if (posted)
            list.dataset.post();
        else
            list.dataset.cancel();
        QCOMPARE(model->rowCount(), posted ? 4 : 3);
        QCOMPARE(list.currentRow(), posted ? 3 : 1);
        QCOMPARE(indicator->mark(), dbwidgets::DBGridRowIndicator::Mark::Browsing);
        QCOMPARE(indicator->markedRow(), posted ? 3 : 1);
    }

    void anEditedRowShowsItsNewValues()
    {
        Fixture list(3);
        QVERIFY(list.show());
        list.dataset.moveToRecord(1);
        list.dataset.edit();
        const auto *indicator = qobject_cast<dbwidgets::DBGridRowIndicator *>(
            list.grid.verticalHeader());
        // Editing a record marks its row as being edited.
        QCOMPARE(indicator->mark(), dbwidgets::DBGridRowIndicator::Mark::Editing);
        QSignalSpy changes(list.grid.model(), &QAbstractItemModel::dataChanged);
        // Setting the field must send exactly one dataChanged, for row 1 alone, and the new text
        // must show at once.
        list.dataset.fieldByName(QStringLiteral("DESCRIPTION")).setValue(QStringLiteral("Soupe"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(list.grid.model()->data(list.grid.model()->index(1, 0)).toString(),
            QStringLiteral("Soupe"));
    }

    void aColumnWithoutItsFieldStaysEmpty()
    {
        Fixture list(3);
        list.grid.addColumn(QStringLiteral("NO_SUCH_FIELD"), QStringLiteral("Nothing"), 10);
        // A lower-case "number" still finds the NUMBER field, shown as "1" on row 1, while the
        // column whose field does not exist stays empty.
        list.grid.addColumn(QStringLiteral("number"), QStringLiteral("Number"), 5);
        QVERIFY(list.show());
        QAbstractItemModel *model = list.grid.model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->data(model->index(1, 0)).toString(), QStringLiteral("Recipe 1"));
        QCOMPARE(model->data(model->index(1, 1)).toString(), QString());
        QCOMPARE(model->data(model->index(1, 2)).toString(), QStringLiteral("1"));
        // The grid must still paint with a column that has no field.
        QVERIFY(!list.grid.viewport()->grab().isNull());
    }

    void survivesHavingNoRows_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no data source") << "no source";
        QTest::newRow("no dataset") << "no dataset";
        QTest::newRow("closed dataset") << "closed";
        QTest::newRow("empty dataset") << "empty";
        QTest::newRow("dataset destroyed first") << "dataset destroyed";
        QTest::newRow("data source destroyed first") << "source destroyed";
    }
    void survivesHavingNoRows()
    {
        QFETCH(QString, situation);
        // The empty case has no rows; all the others have 40.
        auto dataset = std::make_unique<CountingDataset>(
            situation == QLatin1String("empty") ? 0 : 40);
        auto source = std::make_unique<dataset::DataSource>();
        source->setDataset(&*dataset);
        dbwidgets::DBGrid grid;
        grid.addColumn(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), 20);
        // Without a source, or with a closed dataset, the grid never has rows to show.
        if (situation != QLatin1String("no source"))
            grid.setDataSource(&*source);
        if (situation != QLatin1String("closed"))
            dataset->open();
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Where the dataset is open it reads all its rows before they are taken away.
        if (dataset->isActive())
            dataset->last();
        // The rows are then removed in one of three ways, either of the last two destroying an
        // object while the grid is still attached to it.
        if (situation == QLatin1String("no dataset"))
            source->setDataset(nullptr);
        else if (situation == QLatin1String("dataset destroyed"))
            dataset.reset();
        else if (situation == QLatin1String("source destroyed"))
            source.reset();

        // Every key, click, double click and wheel step that normally moves the grid is tried with
        // no rows behind it.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Up,
                 Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Tab, Qt::Key_Right})
            QTest::keyClick(&grid, key);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, {10, 10});
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, {10, 10});
        wheelDown(grid.viewport());
        QVERIFY(!grid.grab().isNull());
        // Afterwards the grid shows no rows and has no current index.
        QCOMPARE(grid.model()->rowCount(), 0);
        QVERIFY(!grid.currentIndex().isValid());
    }
};

// Runs the tests under the guarded application; the moc include after it supplies the meta-object
// code for the Q_OBJECT class declared in this file.
CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestDBGrid)
#include "tst_dbgrid.moc"
