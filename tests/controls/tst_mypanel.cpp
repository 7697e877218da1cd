/*
 * Checks controls::TMyPanel in four ways. It must tile the BMP_FOND bitmap as nine cells at any
 * size, and restore its own font, palette and enabled state when shown. It must cover its parent
 * window and follow its resizes. ControlBitmaps::load must throw for an unknown name. The painting
 * test is data-driven: each row gives a panel size, one pixel of the panel's grab and the bitmap
 * pixel that must appear there. Corners are painted after edges and the bottom-right corner is
 * painted last, so where cells overlap, the later one shows.
 */
#include "controls/ControlBitmaps.h"

#include "GuiTestMain.h"
#include "controls/MyPanel.h"
#include "guard/GuardedApplication.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// The text colour the panel's set-up gives to children that take its font, in the active and
// inactive groups.
const QColor navy(0x00, 0x00, 0x80);

} // namespace

class TestMyPanel : public QObject
{
    Q_OBJECT

private slots:
    // Each panel pixel is a bitmap pixel; which one tells the cell and tile that was painted last.
    // BMP_FOND is 389 × 235: cells of 129 × 78, the right column from 260, the bottom row from 157.
    void paintsTheNineCells_data()
    {
        // The three columns are the panel size, a pixel of the grabbed panel and the bitmap pixel
        // expected at that spot.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QPoint>("source");

        // 722 × 463: four rows of left and right edge tiles, four columns of middle tiles.
        const QSize large(722, 463);
        QTest::newRow("top-left corner") << large << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("top-left corner, last pixel") << large << QPoint(128, 77) << QPoint(128, 77);
        QTest::newRow("left edge, first tile") << large << QPoint(0, 78) << QPoint(0, 78);
        // Left-edge tiles start at row 78 and repeat every 78 rows. 166 − 78 = 88 and 88 − 78 =
        // 10, so the second tile shows source row 78 + 10 = 88.
        QTest::newRow("left edge, second tile") << large << QPoint(5, 166) << QPoint(5, 88);
        // The bottom-left corner starts at 463 − 78 = 385. Row 384 is (384 − 78) mod 78 = 72 into
        // the fourth tile, which is source row 78 + 72 = 150. The fourth tile is cut off by the
        // corner.
        QTest::newRow("left edge, last tile under the corner")
            << large << QPoint(0, 384) << QPoint(0, 150);
        QTest::newRow("bottom-left corner, flush") << large << QPoint(0, 385) << QPoint(0, 157);
        QTest::newRow("bottom-left corner, last row") << large << QPoint(0, 462) << QPoint(0, 234);
        QTest::newRow("top edge") << large << QPoint(129, 0) << QPoint(129, 0);
        // Middle tiles are 129 wide from x = 129 and 78 high from y = 78. For x: (300 − 129) mod
        // 129 = 42, giving 129 + 42 = 171. For y: (200 − 78) mod 78 = 44, giving 78 + 44 = 122.
        QTest::newRow("centre tile") << large << QPoint(300, 200) << QPoint(171, 122);
        // The right column starts at 722 − 129 = 593. Pixel 592 is (592 − 129) mod 129 = 76 into
        // the last middle tile, which is source column 129 + 76 = 205.
        QTest::newRow("last centre tile under the right edge")
            << large << QPoint(592, 200) << QPoint(205, 122);
        QTest::newRow("bottom edge") << large << QPoint(300, 462) << QPoint(171, 234);
        QTest::newRow("top-right corner, flush") << large << QPoint(593, 0) << QPoint(260, 0);
        QTest::newRow("right edge") << large << QPoint(721, 200) << QPoint(388, 122);
        QTest::newRow("bottom-right corner") << large << QPoint(593, 385) << QPoint(260, 157);
        QTest::newRow("bottom-right corner, last pixel")
            << large << QPoint(721, 462) << QPoint(388, 234);

        // 200 × 120, smaller than two cells: the four corners overlap.
        const QSize small(200, 120);
        QTest::newRow("small: top-left") << small << QPoint(0, 0) << QPoint(0, 0);
        // The right corner starts at 200 − 129 = 71. Pixel 100 is 29 into it, which is source
        // column 260 + 29 = 289. It is painted over the top-left corner, which also covers that
        // pixel.
        QTest::newRow("small: top-right over top-left")
            << small << QPoint(100, 20) << QPoint(289, 20);
        // The bottom corners start at 120 − 78 = 42. Row 60 is 18 into them, which is source row
        // 157 + 18 = 175.
        QTest::newRow("small: bottom-left over top-left")
            << small << QPoint(20, 60) << QPoint(20, 175);
        QTest::newRow("small: bottom-right over all")
            << small << QPoint(100, 60) << QPoint(289, 175);
        QTest::newRow("small: top-right pixel") << small << QPoint(199, 0) << QPoint(388, 0);
        QTest::newRow("small: bottom-left pixel") << small << QPoint(0, 119) << QPoint(0, 234);
        QTest::newRow("small: bottom-right pixel") << small << QPoint(199, 119) << QPoint(388, 234);

        // 100 × 50, smaller than one cell: the bottom-right corner covers everything.
        const QSize tiny(100, 50);
        // The bottom-right corner starts at (100 − 129, 50 − 78) = (−29, −28). The panel's origin
        // therefore shows source pixel (260 + 29, 157 + 28) = (289, 185).
        QTest::newRow("tiny: origin") << tiny << QPoint(0, 0) << QPoint(289, 185);
        QTest::newRow("tiny: last pixel") << tiny << QPoint(99, 49) << QPoint(388, 234);
    }

    void paintsTheNineCells()
    {
        QFETCH(QSize, size);
        QFETCH(QPoint, target);
        QFETCH(QPoint, source);

        // Loads the same bitmap the panel paints from, so the expected pixels come from the exact
        // source image.
        const QImage bitmap = controls::ControlBitmaps::load(QStringLiteral("BMP_FOND")).toImage();
        controls::TMyPanel panel;
        panel.resize(size);
        // grab renders the panel at its current size without showing it.
        const QImage painted = panel.grab().toImage();

        QCOMPARE(QColor(painted.pixel(target)), QColor(bitmap.pixel(source)));
    }

    // The panel's set-up runs again before it is shown, so what a window set is overridden, and
    // the controls that take their parent's font write in navy bold.
    void windowSetUpWinsOverTheForm()
    {
        controls::TMyPanel panel;
        auto *edit = new QLineEdit(&panel);
        // Font, palette and enabled state are all set before the panel is shown. The checks after
        // show confirm that each of them was replaced.
        panel.setFont(QFont(QStringLiteral("Arial"), 20));
        QPalette colours = panel.palette();
        colours.setColor(QPalette::Window, Qt::red);
        panel.setPalette(colours);
        panel.setEnabled(false);
        // Showing the panel runs its set-up again. Waiting for exposure makes sure that has
        // happened before anything is compared.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        QCOMPARE(panel.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(panel.font().pixelSize(), 11);
        QVERIFY(panel.font().bold());
        QCOMPARE(panel.palette().color(QPalette::Window), QColor(0xbb, 0xcc, 0xcd));
        QVERIFY(panel.isEnabled());
        // The line edit has no font of its own, so it takes the panel's 11-pixel bold font.
        QCOMPARE(edit->font().pixelSize(), 11);
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->palette().color(QPalette::Text), navy);
        QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Text), navy);
        // Only the active and inactive groups get navy. Disabled text keeps another colour.
        QVERIFY(edit->palette().color(QPalette::Disabled, QPalette::Text) != navy);
    }

    void fillsItsWindow()
    {
        QDialog window;
        window.resize(300, 200);
        auto *panel = new controls::TMyPanel(&window);
        // The panel takes its parent's full rectangle as soon as it is constructed.
        QCOMPARE(panel->geometry(), QRect(0, 0, 300, 200));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(410, 250);
        // The new window size reaches the panel through event processing, so the comparison
        // retries until it arrives.
        QTRY_COMPARE(panel->geometry(), QRect(0, 0, 410, 250));
    }

    void missingBitmapFailsTheCreation()
    {
        // A name that matches no bitmap makes load throw std::runtime_error rather than return an
        // empty pixmap.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, controls::ControlBitmaps::load(QStringLiteral("BMP_ABSENT")));
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestMyPanel)
#include "tst_mypanel.moc"
