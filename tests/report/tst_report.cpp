/*
 * Tests the report engine from design to page: each case lays out bands of labels, data texts,
 * expressions or rich texts on a Report, builds a ReportDocument and looks for its text, rectangle
 * and ellipse items by text and by position in millimetres. Row sources derive from ReportData,
 * and the build walks them through first, atEnd and next. RunCountingRows also counts the run's
 * start and end calls and throws at a chosen row, so a test can drive a PageBuild page by page and
 * watch how its run ends. Positions assume a 297 mm page with 10 mm margins, so a design
 * coordinate appears 10 mm further on the page. The last cases paint a page into an image and
 * compare measured text widths with ReferenceLayout's.
 */
#include "report/Elements.h"
#include "report/PagePainter.h"
#include "report/ReferenceLayout.h"
#include "report/Report.h"

#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <stdexcept>

using namespace report;
using namespace Qt::StringLiterals;

namespace {

// Rows counted from 1 for the detail bands.
class CountedRows : public ReportData
{
public:
    explicit CountedRows(int count)
        : m_count(count)
    {
    }

    int rowCount() override { return m_count; }
    // Rows are numbered from 1, so row() reads 0 only before the first run; with a count of 0,
    // atEnd is already true after first().
    void first() override { m_row = 1; }
    bool atEnd() const override { return m_row > m_count; }
    void next() override { ++m_row; }
    int row() const { return m_row; }

private:
    int m_count;
    int m_row = 0;
};

// Builds an Arial font of the given point size, so every test measures and lays out with the same
// face.
QFont arial(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A text style of Arial at the given size; the alignment defaults to the left edge.
TextStyle style(qreal points, Qt::Alignment alignment = Qt::AlignLeft)
{
    TextStyle style;
    style.font = arial(points);
    style.alignment = alignment;
    return style;
}

// Copies the page's text items in the page's own order, skipping lines, rectangles and ellipses.
std::vector<TextItem> textsOf(const Page &page)
{
    std::vector<TextItem> texts;
    for (const PageItem &item : page.items)
        if (const auto *text = std::get_if<TextItem>(&item))
            texts.push_back(*text);
    return texts;
}

// Returns the first text item whose whole text equals the one asked for, or nullptr, so a partial
// match never counts.
const TextItem *findText(const Page &page, const QString &text)
{
    for (const PageItem &item : page.items)
        if (const auto *found = std::get_if<TextItem>(&item); found && found->text == text)
            return found;
    return nullptr;
}

// Rows that count the runs over them, and fail when they reach a given row.
class RunCountingRows : public CountedRows
{
public:
    RunCountingRows(int count, int failingRow)
        : CountedRows(count)
        , m_failingRow(failingRow)
    {
    }

    void runStarts() override { ++runsStarted; }
    void runEnds() override { ++runsEnded; }
    // The row is advanced before the check, so the failing row is reached but its text is never
    // printed. With a failing row of 0 nothing throws, since row() is at least 2 after any next().
    void next() override
    {
        CountedRows::next();
        if (row() == m_failingRow)
            throw std::runtime_error("La base est fermée.");
    }

    // Public so the test can compare them while the build is alive and after it is destroyed.
    int runsStarted = 0;
    int runsEnded = 0;

private:
    int m_failingRow;
};

// A list as the program prints its families: a title, a line a row, the page number.
struct ListReport
{
    // Header band of 24.1 mm with the title, one 5.8 mm detail line per row, and a 5.8 mm page
    // footer with a rule above it and the right-aligned page number.
    explicit ListReport(int rows)
        : data(rows)
    {
        report.setData(&data);
        Band &header = report.addBand(Band::Kind::ColumnHeader, 24.1);
        header.add<Label>(QRectF(53.2, 1.1, 74.1, 10.1), QStringLiteral("Liste"), style(24));
        Band &detail = report.addBand(Band::Kind::Detail, 5.8);
        // The lambda reads the row when the band is printed, not when it is added, so each detail
        // line shows the row current at that moment.
        detail.add<DataText>(
            QRectF(0, 0, 17.7, 5), [this] { return QStringLiteral("Ligne %1").arg(data.row()); },
            style(12));
        Band &footer = report.addBand(Band::Kind::PageFooter, 5.8);
        footer.setTopLine(true);
        footer.add<Expression>(QRectF(162.2, 0, 27.8, 4), QStringLiteral("'Page ' + PageNumber"),
            style(8, Qt::AlignRight));
    }

    // Declared before report so it is built first and, as members are destroyed in reverse order,
    // outlives the report that points to it.
    CountedRows data;
    Report report;
};

} // namespace

// QTest runs each private slot as a test; a slot ending in _data supplies the rows its namesake is
// run once for.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void rowsFillPagesBetweenHeaderAndFooter_data();
    void rowsFillPagesBetweenHeaderAndFooter();
    void anEmptyReportPrintsItsHeaderAndFooter();
    void autoSizedTextKeepsItsEdgeAndRunsPastThePage();
    void expressions_data();
    void expressions();
    void badExpressionsAreRefused_data();
    void badExpressionsAreRefused();
    void callbackLabelPrintsWhatTheCallbackGives();
    void richTextTooLongForItsBoxGoesOnToTheNextPages();
    void richTextThatFitsStaysOnOnePage();
    void richTextsGrowTheirBandWhileThePageHasRoom();
    void richTextBulletsAndTabsPrintWhereTheIndentsPlaceThem_data();
    void richTextBulletsAndTabsPrintWhereTheIndentsPlaceThem();
    void progressGoesUpInStepsOfFive();
    void theRowsRunEndsOnceHoweverTheBuildEnds_data();
    void theRowsRunEndsOnceHoweverTheBuildEnds();
    void pageIsDrawnWhereItsItemsSay();
    void textWidthsAreThoseOfTheTextLayout_data();
    void textWidthsAreThoseOfTheTextLayout();
};

// With 42 rows to a page, 43 rows leave 1 for a second page and 84 fill two pages exactly.
void TestReport::rowsFillPagesBetweenHeaderAndFooter_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnLastPage");
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("a full page") << 42 << 1 << 42;
    QTest::newRow("one more") << 43 << 2 << 1;
    QTest::newRow("two full pages") << 84 << 2 << 42;
}

// 297 mm less two margins, a header of 24.1 and a footer of 5.8 leave 42 rows of 5.8 mm.
void TestReport::rowsFillPagesBetweenHeaderAndFooter()
{
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnLastPage);

    ListReport list(rows);
    // Every page must repeat the column header and carry its own footer number.
    const ReportDocument document = list.report.build();

    QCOMPARE(document.pageCount(), pages);
    for (int i = 0; i < pages; ++i) {
        const Page &page = document.pages()[std::size_t(i)];
        QVERIFY2(findText(page, QStringLiteral("Liste")), "the header is on every page");
        const TextItem *number = findText(page, QStringLiteral("Page %1").arg(i + 1));
        QVERIFY(number);
        // 287 is the bottom margin's edge, so the number must sit inside the last 5.8 mm above it.
        QVERIFY(number->baseline.y() > 287 - 5.8);
    }
    const Page &last = document.pages().back();
    int lines = 0;
    for (const TextItem &text : textsOf(last))
        lines += text.text.startsWith(QStringLiteral("Ligne")) ? 1 : 0;
    QCOMPARE(lines, rowsOnLastPage);
    // The first row on the last page is rows minus rowsOnLastPage plus one; for 43 rows, row 43.
    const TextItem *firstRow = findText(
        last, QStringLiteral("Ligne %1").arg(rows - rowsOnLastPage + 1));
    QVERIFY(firstRow);
    // Its baseline falls in the first detail line, between 34.1 and 39.9 mm, right under the
    // header.
    QVERIFY(firstRow->baseline.y() > 10 + 24.1 && firstRow->baseline.y() < 10 + 24.1 + 5.8);
}

void TestReport::anEmptyReportPrintsItsHeaderAndFooter()
{
    // Zero rows still give one page, with its header and its footer.
    ListReport list(0);
    const ReportDocument document = list.report.build();
    QCOMPARE(document.pageCount(), 1);
    QVERIFY(findText(document.pages()[0], QStringLiteral("Liste")));
    QVERIFY(findText(document.pages()[0], QStringLiteral("Page 1")));
}

void TestReport::autoSizedTextKeepsItsEdgeAndRunsPastThePage()
{
    Report report;
    Band &header = report.addBand(Band::Kind::ColumnHeader, 20);
    // Three hundred wide letters in a 28.3 mm box: far wider than the box and the page.
    const QString longName(300, u'm');
    header.add<Label>(QRectF(24.3, 2, 28.3, 5), longName, style(12));
    header.add<Label>(
        QRectF(162.2, 10, 27.8, 4), QStringLiteral("Page 12"), style(8, Qt::AlignRight));
    const ReportDocument document = report.build();

    const TextItem *left = findText(document.pages()[0], longName);
    QVERIFY(left);
    // A left-aligned text keeps its left edge at the box's left, 34.3 mm on the page.
    QCOMPARE(left->baseline.x(), 10 + 24.3);
    // Two items in all show the long text stayed one item, neither split into lines nor cut.
    QCOMPARE(textsOf(document.pages()[0]).size(), std::size_t(2)); // neither wrapped nor cut

    const TextItem *right = findText(document.pages()[0], QStringLiteral("Page 12"));
    QVERIFY(right);
    // A right-aligned text starts inside its box and ends before the box's right edge at 200 mm.
    QVERIFY(right->baseline.x() > 10 + 162.2);
    QVERIFY(right->baseline.x() < 10 + 190);
}

void TestReport::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("printed");
    // Terms are joined by +, a constant is in single quotes with a doubled quote for one quote,
    // and PageNumber gives 1 on the only page.
    QTest::newRow("page") << QStringLiteral("'Page ' + PageNumber") << QStringLiteral("Page 1");
    QTest::newRow("number alone") << QStringLiteral("PageNumber") << QStringLiteral("1");
    QTest::newRow("constants") << QStringLiteral("'a' +'b'+ 'c'") << QStringLiteral("abc");
    QTest::newRow("quote in a constant") << QStringLiteral("'l''été'") << QStringLiteral("l'été");
    QTest::newRow("any letter case")
        << QStringLiteral("pagenumber + ' sur'") << QStringLiteral("1 sur");
}

void TestReport::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, printed);
    Report report;
    // A footer alone is enough for build() to give one page to search.
    report.addBand(Band::Kind::PageFooter, 5)
        .add<Expression>(QRectF(0, 0, 20, 4), expression, style(8));
    const ReportDocument document = report.build();
    QVERIFY(findText(document.pages()[0], printed));
}

void TestReport::badExpressionsAreRefused_data()
{
    QTest::addColumn<QString>("expression");
    // Each row breaks the grammar one way: nothing at all, a name other than PageNumber, an open
    // quote, an operator other than +, a dangling + or two terms side by side.
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown function") << QStringLiteral("PageCount");
    QTest::newRow("unclosed quote") << QStringLiteral("'Page ");
    QTest::newRow("other operator") << QStringLiteral("'a' - 'b'");
    QTest::newRow("trailing plus") << QStringLiteral("'a' +");
    QTest::newRow("two terms without plus") << QStringLiteral("'a' PageNumber");
}

void TestReport::badExpressionsAreRefused()
{
    QFETCH(QString, expression);
    // The Expression constructor itself refuses the text, before any report is built.
    QVERIFY_THROWS_EXCEPTION(ExpressionError, Expression(QRectF(), expression, style(8)));
}

void TestReport::callbackLabelPrintsWhatTheCallbackGives()
{
    Report report;
    QString received;
    report.addBand(Band::Kind::ColumnHeader, 10)
        .add<Label>(QRectF(0, 0, 20, 5), QStringLiteral("qualite"), style(12), [&](QString &text) {
            received = text;
            text = QStringLiteral("Très bon");
        });
    const ReportDocument document = report.build();
    QCOMPARE(received, QStringLiteral("qualite"));
    QVERIFY(findText(document.pages()[0], QStringLiteral("Très bon")));
    QVERIFY(!findText(document.pages()[0], QStringLiteral("qualite")));
}

// The card's layout: a box of 76.5 mm for the ingredients in a band that cannot grow.
void TestReport::richTextTooLongForItsBoxGoesOnToTheNextPages()
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("ingredient%1").arg(i);
    // Plain lines, not RTF: 150 names, more than the 76.5 mm box and a continuation page below it
    // can hold.
    const QByteArray content = lines.join(u'\n').toLatin1();

    Report report;
    Band &header = report.addBand(Band::Kind::ColumnHeader, 263.3);
    // The band of 263.3 mm fits the 277 mm between margins with the 11.1 mm footer, but has no
    // room to grow.
    header.add<RichText>(
        QRectF(0, 59.3, 78.6, 76.5), [&] { return content; }, arial(8));
    header.add<Label>(QRectF(0.5, 140.2, 21.4, 8.2), QStringLiteral("Recette"), style(16));
    report.addBand(Band::Kind::PageFooter, 11.1)
        .add<Expression>(QRectF(162.2, 0, 27.8, 4), QStringLiteral("'Page ' + PageNumber"),
            style(8, Qt::AlignRight));
    const ReportDocument document = report.build();

    QVERIFY(document.pageCount() >= 2);
    // Every line printed once, in order, and none below the box on the first page.
    QString printed;
    for (const Page &page : document.pages())
        for (const TextItem &text : textsOf(page))
            if (text.text.startsWith(QStringLiteral("ingredient"))) {
                printed += text.text + u'\n';
                // On the first page no line may pass the box's bottom at 145.8 mm; elsewhere, none
                // may reach the footer at 275.9 mm.
                if (&page == &document.pages()[0])
                    QVERIFY(text.baseline.y() <= 10 + 59.3 + 76.5);
                else
                    QVERIFY(text.baseline.y() < 297 - 10 - 11.1);
            }
    // Joining what all pages printed must give back every line exactly once and in order.
    QCOMPARE(printed, lines.join(u'\n') + u'\n');
    for (int i = 0; i < document.pageCount(); ++i)
        QVERIFY(findText(document.pages()[std::size_t(i)], QStringLiteral("Page %1").arg(i + 1)));
    // The second page has the footer's number but none of the first page's header labels.
    QVERIFY2(!findText(document.pages()[1], QStringLiteral("Recette")),
        "a continuation page carries the text only");
}

void TestReport::richTextThatFitsStaysOnOnePage()
{
    // One paragraph with a bold group and a second paragraph, short enough for the box.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Farine {\\b 200 g}\\par Sucre\\par}";
    Report report;
    report.addBand(Band::Kind::ColumnHeader, 263.3)
        .add<RichText>(
            QRectF(0, 59.3, 78.6, 76.5), [&] { return rtf; }, arial(8));
    const ReportDocument document = report.build();
    QCOMPARE(document.pageCount(), 1);
    const TextItem *bold = findText(document.pages()[0], QStringLiteral("200 g"));
    QVERIFY(bold);
    // A text item keeps an index into the document's font list, so the bold run is checked through
    // fonts().
    QVERIFY(document.fonts()[std::size_t(bold->font)].bold());
    QVERIFY(findText(document.pages()[0], QStringLiteral("Sucre")));
}

// Two columns of 30 lines, each in a box of 10 mm, in a band with room below it on the page:
// each grows as far as it needs, and neither goes on to another page.
void TestReport::richTextsGrowTheirBandWhileThePageHasRoom()
{
    QStringList left;
    QStringList right;
    for (int i = 1; i <= 30; ++i) {
        left << QStringLiteral("gauche%1").arg(i);
        right << QStringLiteral("droite%1").arg(i);
    }
    const QByteArray leftText = left.join(u'\n').toLatin1();
    const QByteArray rightText = right.join(u'\n').toLatin1();
    Report report;
    Band &header = report.addBand(Band::Kind::ColumnHeader, 20);
    header.add<RichText>(
        QRectF(0, 10, 90, 10), [&] { return leftText; }, arial(8));
    header.add<RichText>(
        QRectF(100, 10, 90, 10), [&] { return rightText; }, arial(8));
    // The footer leaves 157 mm for the header band of 20 mm, so it may grow but not twice over.
    report.addBand(Band::Kind::PageFooter, 120); // room for one growth of the band, not two
    const ReportDocument document = report.build();

    QCOMPARE(document.pageCount(), 1);
    const TextItem *lastLeft = findText(document.pages()[0], QStringLiteral("gauche30"));
    const TextItem *lastRight = findText(document.pages()[0], QStringLiteral("droite30"));
    QVERIFY(lastLeft && lastRight);
    // Equal baselines show both columns grew from the same top instead of one being pushed below
    // the other.
    QCOMPARE(lastLeft->baseline.y(), lastRight->baseline.y());
}

void TestReport::richTextBulletsAndTabsPrintWhereTheIndentsPlaceThem_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("bulletAt"); // twips from the box's left edge; -1 for no bullet
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("wordAt");

    // A bullet group in RTF paragraph numbering, followed by the bullet's own text and a tab.
    const QByteArray bullet = R"({\*\pn\pnlvlblt\pnindent0{\pntxtb\'b7}}{\pntext\'b7\tab})";
    QTest::newRow("bullet at no indent")
        << bullet + "oeufs" << QByteArray() << 0 << u"oeufs"_s << 720;
    // First line at 720 minus 360 twips puts the bullet at 360; the hanging indent at 720 places
    // the word.
    QTest::newRow("hanging bullet")
        << bullet + R"(\fi-360\li720 oeufs)" << QByteArray() << 360 << u"oeufs"_s << 720;
    QTest::newRow("number and tab")
        << QByteArray(R"(1.\tab step)") << QByteArray() << -1 << u"step"_s << 720;
    // The default tab stop of 720 twips moves to 1440, an inch, and the word follows it.
    QTest::newRow("number and tab, inch stops")
        << QByteArray(R"(1.\tab step)") << QByteArray(R"(\deftab1440)") << -1 << u"step"_s << 1440;
    // A numbered list item: the number is text, so no ellipse is drawn, and the word lands on the
    // 720 twip indent.
    QTest::newRow("hanging number") << QByteArray(R"({\listtext 1.\tab}\ls1\fi-360\li720 step)")
                                    << QByteArray() << -1 << u"step"_s << 720;
}

// On paper as on the screen: the bullet at the first line's indent, inside the element's box,
// the text at the next tab stop.
void TestReport::richTextBulletsAndTabsPrintWhereTheIndentsPlaceThem()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, header);
    QFETCH(int, bulletAt);
    QFETCH(QString, word);
    QFETCH(int, wordAt);
    // Each row's header goes before the font table and its body after the 12 point font choice.
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0" + header
        + "{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 " + body + "\\par}";
    const QRectF design(20, 59.3, 78.6, 76.5);
    Report report;
    report.addBand(Band::Kind::ColumnHeader, 263.3)
        .add<RichText>(
            design, [&] { return rtf; }, arial(8));
    const ReportDocument document = report.build();
    const Page &page = document.pages()[0];

    QRectF box;
    std::vector<EllipseItem> bullets;
    // The element's frame is the rectangle as wide as its design box; bullets are drawn as
    // ellipses.
    for (const PageItem &item : page.items) {
        if (const auto *rect = std::get_if<RectItem>(&item);
            rect && qFuzzyCompare(rect->rect.width(), design.width()))
            box = rect->rect;
        if (const auto *ellipse = std::get_if<EllipseItem>(&item))
            bullets.push_back(*ellipse);
    }
    QVERIFY(box.isValid());
    // 1440 twips to an inch, so 720 twips, half an inch, is 12.7 mm.
    const auto millimetres = [](int twips) {
        return twips * foundation::millimetresPerInch / 1440;
    };
    if (bulletAt < 0) {
        QVERIFY(bullets.empty());
    } else {
        QCOMPARE(bullets.size(), std::size_t(1));
        const QRectF drawn = bullets.front().rect;
        QVERIFY2(box.contains(drawn), "the bullet inside the element's box");
        // The bullet may be off by up to 0.3 mm; the word's tolerance below is tighter, 0.1 mm.
        QVERIFY2(qAbs(drawn.left() - box.left() - millimetres(bulletAt)) < 0.3,
            qPrintable(QString::number(drawn.left() - box.left())));
    }
    const TextItem *text = findText(page, word);
    QVERIFY(text);
    QVERIFY2(qAbs(text->baseline.x() - box.left() - millimetres(wordAt)) < 0.1,
        qPrintable(QString::number(text->baseline.x() - box.left())));
}

void TestReport::progressGoesUpInStepsOfFive()
{
    // A thousand rows give enough pages for many progress calls.
    ListReport list(1000);
    QList<int> reported;
    list.report.build([&](int percent) { reported << percent; });
    QCOMPARE(reported.first(), 0);
    QCOMPARE(reported.last(), 100);
    // Steps of at least 5 from 0 to 100 allow at most 21 calls.
    for (int i = 1; i < reported.size(); ++i)
        QVERIFY(reported[i] - reported[i - 1] >= 5);
}

void TestReport::theRowsRunEndsOnceHoweverTheBuildEnds_data()
{
    QTest::addColumn<int>("failingRow");
    QTest::addColumn<int>("pagesBeforeDropped");
    QTest::addColumn<int>("runs");
    // pagesBeforeDropped of -1 never equals a page index, so the loop runs until the build
    // finishes or fails.
    QTest::newRow("built to the end") << 0 << -1 << 1;
    QTest::newRow("a row on the second page fails") << 60 << -1 << 1;
    QTest::newRow("dropped after the first page") << 0 << 1 << 1;
    // Dropped before any page is built: the run never starts, so it is never ended either.
    QTest::newRow("dropped before its first page") << 0 << 0 << 0;
}

// A page holds 47 rows of 5.8 mm: 100 rows make three pages.
void TestReport::theRowsRunEndsOnceHoweverTheBuildEnds()
{
    QFETCH(int, failingRow);
    QFETCH(int, pagesBeforeDropped);
    QFETCH(int, runs);
    // Row 60 lies on the second page, which holds rows 48 to 94.
    RunCountingRows rows(100, failingRow);
    Report report;
    report.setData(&rows);
    report.addBand(Band::Kind::Detail, 5.8)
        .add<DataText>(
            QRectF(0, 0, 17.7, 5), [&rows] { return QString::number(rows.row()); }, style(12));
    {
        const std::unique_ptr<PageBuild> build = report.startBuild();
        QString failure;
        // The loop stops when the build finishes, when it reaches the number of pages to drop it
        // at, or at the first failure.
        for (int page = 0; !build->isFinished() && page != pagesBeforeDropped && failure.isEmpty();
             ++page) {
            try {
                build->buildNextPage();
            } catch (const std::runtime_error &error) {
                failure = QString::fromUtf8(error.what());
            }
        }
        QCOMPARE(failure, failingRow > 0 ? u"La base est fermée."_s : QString());
        // Only a build with no failing row and never dropped counts as finished.
        QCOMPARE(build->isFinished(), failingRow == 0 && pagesBeforeDropped < 0);
        // Finished or failed, the run has already ended; dropped early, it ends only when the
        // build is destroyed.
        QCOMPARE(rows.runsEnded, build->isFinished() || !failure.isEmpty() ? runs : 0);
    }
    // After the build's scope both counts agree whichever way it ended.
    QCOMPARE(rows.runsStarted, runs);
    QCOMPARE(rows.runsEnded, runs);
}

// A black line and a text drawn at 96 dots per inch land where their millimetres say.
void TestReport::pageIsDrawnWhereItsItemsSay()
{
    // A document built by hand, with no report, so only drawing is tested.
    ReportDocument document;
    Page &page = document.addPage();
    page.items.push_back(LineItem{QLineF(10, 100, 200, 100), 0.5, qRgb(0, 0, 0)});
    page.items.push_back(TextItem{QPointF(20, 50), document.addFont(arial(20, true)),
        qRgb(0, 0, 128), QStringLiteral("Fiche")});

    // 794 by 1123 pixels is 210 by 297 mm at 96 dots per inch; 3780 dots per metre is that same
    // density.
    QImage image(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPage(painter, document, 0);
    painter.end();

    // Millimetres to pixels at 96 dpi: 100 mm gives 378 pixels.
    const auto pixel = [](qreal mm) { return qRound(mm * 96 / 25.4); };
    // The half-millimetre line at 100 mm covers its own row of pixels but not the one 2 mm above
    // it.
    QVERIFY(image.pixelColor(pixel(100), pixel(100)).lightness() < 64);
    QCOMPARE(image.pixelColor(pixel(100), pixel(98)), QColor(Qt::white));
    bool navyNearBaseline = false;
    // Glyphs stand above their baseline at 50 mm, so navy pixels are sought between 44 and 50 mm,
    // right of 20 mm; blue above 100 with red below 80 rules out the white page.
    for (int x = pixel(20); x < pixel(40) && !navyNearBaseline; ++x)
        for (int y = pixel(44); y < pixel(50) && !navyNearBaseline; ++y)
            navyNearBaseline = image.pixelColor(x, y).blue() > 100
                && image.pixelColor(x, y).red() < 80;
    QVERIFY(navyNearBaseline);
}

void TestReport::textWidthsAreThoseOfTheTextLayout_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    // Accents, kerning pairs, punctuation and symbols, a script Arial may not draw, and an empty
    // string.
    QTest::newRow("title") << arial(12) << QStringLiteral("Crème brûlée à la vanille");
    QTest::newRow("kerning pairs") << arial(24, true) << QStringLiteral("AVAVA To Ty Wa");
    QTest::newRow("code page 1252") << arial(8) << QStringLiteral("Œufs « cocotte » – 3 € ‰");
    QTest::newRow("a character the font lacks") << arial(12) << QStringLiteral("Thé 漢字");
    QTest::newRow("empty") << arial(12) << QString();
}

// Widths measured from the font's tables are those the text is drawn with, within a hundredth
// of a millimetre a character.
void TestReport::textWidthsAreThoseOfTheTextLayout()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    // The expected width is the one a QFontMetricsF on ReferenceLayout's device gives, turned into
    // millimetres.
    const QFontMetricsF layout(ReferenceLayout::font(font), &ReferenceLayout::device());
    const qreal expected = ReferenceLayout::toMillimetres(layout.horizontalAdvance(text));
    const qreal measured = ReferenceLayout::TextMetrics(font).width(text);
    // The tolerance grows with length, 0.25 mm for the 25 characters of the title, and stays 0.01
    // mm when the text is empty.
    QVERIFY2(qAbs(measured - expected) <= 0.01 * qMax<qsizetype>(1, text.size()),
        qPrintable(QStringLiteral("%1 mm, against %2 mm").arg(measured).arg(expected)));
}

// Runs TestReport inside a guard::GuardedApplication; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestReport)
#include "tst_report.moc"
