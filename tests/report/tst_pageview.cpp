/*
 * Checks the page preview widget on its own, with documents of A4 pages that each carry one black
 * square. Each test sizes and shows a view, hands it a pointer to a document built beforehand, and
 * reads back the zoom, the current page and what is painted, from the widget, its scroll bars and
 * a grab of its viewport. The documents outlive the views that point to them.
 */
#include "report/ReportDocument.h"
#include "report/preview/PageView.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"

#include <QScrollBar>
#include <QSignalSpy>

using namespace report;

namespace {

// Pages with a black square in their middle, each a little lower than the one before.
ReportDocument pagesWithSquares(int count)
{
    ReportDocument document;
    for (int page = 0; page < count; ++page)
        document.addPage().items.push_back(RectItem{QRectF(95, 140 + page, 20, 20), qRgb(0, 0, 0)});
    return document;
}

// Tells whether any page content is painted, since the squares are the only black the documents
// hold.
bool showsBlack(PageView &view)
{
    const QImage shown = view.viewport()->grab().toImage();
    // Only every second pixel in each direction is looked at; a 20 mm square spans dozens of
    // pixels at the zooms used here, so the stride cannot step over it.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            if (shown.pixelColor(x, y) == Qt::black)
                return true;
    return false;
}

} // namespace

class TestPageView : public QObject
{
    Q_OBJECT

private slots:
    void zoomsFitTheViewOrTheActualSize()
    {
        const ReportDocument document = pagesWithSquares(3);
        PageView view;
        view.resize(1000, 700);
        view.setDocument(&document);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const qreal actual = view.logicalDpiX() / 25.4; // pixels a millimetre
        view.fitToWidth();
        // Fit to width leaves the 210 mm page no wider than the viewport and less than 40 pixels
        // narrower than it; fit in view does the same with the 297 mm height.
        QVERIFY(210 * actual * view.zoomFactor() <= view.viewport()->width());
        QVERIFY(210 * actual * view.zoomFactor() > view.viewport()->width() - 40);
        view.fitInView();
        QVERIFY(297 * actual * view.zoomFactor() <= view.viewport()->height());
        QVERIFY(297 * actual * view.zoomFactor() > view.viewport()->height() - 40);
        // At zoom 1 the page has its real size, about 794 pixels at 96 dpi, so it fits the
        // 1000-pixel window; at zoom 2 it is about 1588 pixels and needs a horizontal scroll
        // range.
        view.setZoomFactor(1);
        QCOMPARE(view.zoomFactor(), 1.0);
        QVERIFY(view.horizontalScrollBar()->maximum() == 0); // A4 at 96 dpi is 794 pixels wide
        view.setZoomFactor(2);
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    }

    void theCurrentPageFollowsTheScrollingAndTheCommands()
    {
        const ReportDocument document = pagesWithSquares(5);
        PageView view;
        view.resize(800, 600);
        view.setDocument(&document);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy changes(&view, &PageView::currentPageChanged);

        QCOMPARE(view.currentPage(), 1);
        view.setCurrentPage(3);
        QCOMPARE(view.currentPage(), 3);
        // Only the move from 1 to 3 counts here; the spy is read before the clamped requests
        // below.
        QCOMPARE(changes.count(), 1);
        // Requests outside 1 to the page count are clamped: 9 gives the last page, 5, and 0 gives
        // the first.
        view.setCurrentPage(9);
        QCOMPARE(view.currentPage(), 5);
        view.setCurrentPage(0);
        QCOMPARE(view.currentPage(), 1);

        // Scrolling alone moves the current page: the bottom of the scroll range shows the last
        // page and the top shows the first.
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
        QCOMPARE(view.currentPage(), 5);
        view.verticalScrollBar()->setValue(0);
        QCOMPARE(view.currentPage(), 1);

        view.fitInView(); // the zoom keeps the page in view
        view.setCurrentPage(4);
        // A new zoom mode keeps page 4 current instead of letting the new scroll position pick
        // another page.
        view.fitToWidth();
        QCOMPARE(view.currentPage(), 4);
    }

    void thePagesInSightAreDrawn()
    {
        const ReportDocument document = pagesWithSquares(2);
        PageView view;
        view.resize(800, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // With no document the viewport has no black, so the later checks really tell documents
        // apart.
        QVERIFY(!showsBlack(view));
        view.setDocument(&document);
        // Page 2 is brought into sight before grabbing, so its square must be painted.
        view.setCurrentPage(2);
        QVERIFY(showsBlack(view));
        QCOMPARE(view.pageCount(), 2);
        // Dropping the document resets the current page to 0 and leaves nothing drawn.
        view.setDocument(nullptr);
        QCOMPARE(view.currentPage(), 0);
        QVERIFY(!showsBlack(view));
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestPageView)
#include "tst_pageview.moc"
