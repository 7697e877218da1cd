/*
 * Checks the reports built from an open recipe book: the recipe card, the family and recipe lists,
 * and the command-line PDF tool. CardBook opens a one-family book, fills in the current recipe and
 * builds the card through its form. The tests then look up text items on the built pages and
 * compare their baselines, colours and fonts with the design positions shifted by the 10 mm
 * margins. Lengths are in millimetres, with the screen taken at 96 dpi. The PDF tests run the tool
 * given by REPORTPDF; the test that reads its output back uses pdftotext and is skipped when
 * pdftotext is missing.
 */
#include "reports/DatasetRows.h"
#include "reports/EditFamille.h"
#include "reports/EditFicheRecette.h"
#include "reports/EditRecette.h"

#include "report/Elements.h"
#include "report/ReferenceLayout.h"
#include "report/SavedPages.h"

#include "GuiTestMain.h"
#include "OpenRecipeBook.h"
#include "SamplePictures.h"
#include "controls/WindowsFonts.h"
#include "dataset/FieldLink.h"
#include "guard/GuardedApplication.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using report::ImageItem;
using report::LineItem;
using report::Page;
using report::ReportDocument;
using report::TextItem;

namespace {

// Pages are built from the paper's corner; the bands start inside the 10 mm margins.
constexpr qreal pageMargin = 10;
// Opaque ARGB: navy for titles and field values, blackInk for most labels and body text.
constexpr QRgb navy = 0xff000080;
constexpr QRgb blackInk = 0xff000000;

// The tests run on a French system (see CMakeLists.txt), whose short date is day/month/year.
QString today()
{
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

// Copies the page items holding one variant alternative, keeping page order.
template <class Item> std::vector<Item> itemsOf(const Page &page)
{
    std::vector<Item> found;
    for (const report::PageItem &item : page.items)
        if (const auto *wanted = std::get_if<Item>(&item))
            found.push_back(*wanted);
    return found;
}

// Returns the first text item whose text matches exactly, or null; when a text appears twice, only
// the earlier item is found.
const TextItem *findText(const Page &page, const QString &text)
{
    for (const report::PageItem &item : page.items)
        if (const auto *found = std::get_if<TextItem>(&item); found && found->text == text)
            return found;
    return nullptr;
}

/// Whether the text stands in the band element designed at left, top, with that height: its
/// left edge there, its baseline inside the box.
bool standsAt(const TextItem &item, qreal left, qreal top, qreal height)
{
    // The left edge must match to 0.01 mm and the baseline must lie strictly inside the box. For
    // example, "Date :" designed at 171.4, 2.1 with height 5 passes for x 181.4 and any y between
    // 12.1 and 17.1.
    return qAbs(item.baseline.x() - left) < 0.01 && item.baseline.y() > top
        && item.baseline.y() < top + height;
}

QString describe(const TextItem *item)
{
    // Text for failure messages; a null item reads as "missing", so the message can be built
    // without dereferencing it.
    return item
        ? u"\"%1\" at %2, %3"_s.arg(item->text).arg(item->baseline.x()).arg(item->baseline.y())
        : u"missing"_s;
}

/// The font the text prints in, as the layouts name it: "Comic Sans MS 16 bold italic".
QString fontOf(const ReportDocument &document, const TextItem &item)
{
    // item.font indexes the document's font table; arg prints 16.0 as "16", which matches names
    // such as "Arial 26 bold italic".
    const QFont &font = document.fonts().at(std::size_t(item.font));
    return u"%1 %2%3%4"_s.arg(font.family())
        .arg(font.pointSizeF())
        .arg(font.bold() ? u" bold"_s : QString())
        .arg(font.italic() ? u" italic"_s : QString());
}

// Numbers are padded to two digits, e.g. numbered("Famille", 10) gives Famille 01 … Famille 10;
// counts above 99 simply get three digits.
QStringList numbered(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(u"%1 %2"_s.arg(prefix).arg(i, 2, 10, QLatin1Char('0')));
    return names;
}

/// A recipe book of one family, "Desserts", whose recipe "Tarte" is current, with what the
/// card prints set in it.
struct CardBook
{
    CardBook()
        : book({{u"Desserts"_s, {u"Clafoutis"_s, u"Tarte"_s}}})
    {
        // Makes Tarte current before set edits the row, so the values go to the tart and not to
        // Clafoutis.
        recipes().locate(u"DESCRIPTION"_s, u"Tarte"_s);
        set({{u"PERSONNES"_s, u"6 parts"_s}, {u"CALORIES"_s, u"300 kcal"_s},
            {u"TXT_PREPARATION"_s, u"20 min"_s}, {u"TXT_CUISSON"_s, u"35 min"_s},
            {u"TXT_ACCOMPAGNEMENT"_s, u"Crème"_s}, {u"DATE_CREATION"_s, QDate(2021, 12, 18)},
            {u"QUALITE"_s, 3}, {u"DIFFICULTE"_s, 4}, {u"INGREDIENTS"_s, "Farine"_ba},
            {u"PREPARATION"_s, "Cuire"_ba}});
    }

    dataset::QueryDataset &recipes() { return book.dm.IBRECETTES; }

    /// Sets the fields of the current recipe and posts them.
    void set(const QVariantMap &values, bool post = true)
    {
        // With post false the row stays in Edit state; the card test relies on this to print
        // values that have not been posted.
        recipes().edit();
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            recipes().fieldByName(value.key()).setValue(value.value());
        if (post)
            recipes().post();
    }

    ReportDocument card()
    {
        // The document is built while the form exists; only the returned document outlives it.
        reports::TFrmEditFicheRecette form(book.dm);
        return form.QuickRep1.build();
    }

    OpenRecipeBook book;
};

/// A word pdftotext found on a page, in millimetres from the page's top-left corner.
struct Word
{
    // The page is 1-based, counted from the page tags; it stays 0 until the first page tag
    // appears.
    int page = 0;
    QRectF box;
    QString text;
};

QList<Word> wordsOf(const QString &pdf)
{
    QProcess pdftotext;
    // -bbox writes HTML with each word's box in points; the "-" argument sends it to standard
    // output.
    pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    // A tool that fails to start, exits with an error or times out yields no words, which callers
    // see as an empty list.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // The alternation matches either a page opening tag or one word with its four coordinates, in
    // a fixed attribute order.
    static const QRegularExpression element(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    // 25.4 mm per inch divided by 72 points per inch.
    constexpr qreal millimetresPerPoint = 25.4 / 72;
    QList<Word> words;
    int page = 0;
    for (const QRegularExpressionMatch &match : element.globalMatch(html)) {
        if (match.captured(0) == u"<page ") {
            ++page;
            continue;
        }
        const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
            QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
        words.append(
            {page, QRectF(box.topLeft() * millimetresPerPoint, box.size() * millimetresPerPoint),
                match.captured(5)});
    }
    return words;
}

struct ToolRun
{
    // -1 stands for a run that did not finish normally, and none of the expected exit codes below
    // is -1.
    int exitCode = -1;
    QString errors;
};

ToolRun runReportPdf(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(REPORTPDF), arguments);
    // waitForFinished(-1) waits with no timeout; a crash returns the default ToolRun with no error
    // text.
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace

class TestReports : public QObject
{
    Q_OBJECT

private slots:
    void aCardSavedAndOpenedAgainIsTheSameCard();
    // QTest calls this once before any test, so the font substitution applies to every layout
    // measured below.
    void initTestCase() { controls::WindowsFonts::substitute(); }

    void cardPrintsTheRecipeWhereItWasDesigned();
    void longShortTextsRunPastTheirBoxesOnOneLine();
    void ingredientsLongerThanTheirBoxGoOnToTheNextPage();
    void bothTextsGoOnAboveTheFooterOfEveryPage();
    void theIllustrationKeepsItsSizeOnTheScreenWhileItFits_data();
    void theIllustrationKeepsItsSizeOnTheScreenWhileItFits();
    void cardPrintsTheRecordBeingEditedAndMovesOnlyTheLookups();
    void listsFillPagesUnderTheirHeader_data();
    void listsFillPagesUnderTheirHeader();
    void aListRunTellsTheOtherWindowsOnceItIsOver();
    void reportPdfWritesTheReport();
    void reportPdfRefusesWhatItCannotPrint_data();
    void reportPdfRefusesWhatItCannotPrint();
};

void TestReports::cardPrintsTheRecipeWhereItWasDesigned()
{
    CardBook book;
    const ReportDocument card = book.card();
    QCOMPARE(card.pageCount(), 1);
    const Page &page = card.pages().front();

    struct Expected
    {
        QString text;
        qreal left, top, height;
        QRgb colour;
        QString font;
    };
    // Each element's design left, top and box height within its band, measured from the margins,
    // with its colour and font. findText takes the first match, so each text must appear only once
    // on the card.
    const Expected printed[] = {
        {u"Fiche Recette"_s, 59.3, 0.5, 10.8, navy, u"Arial 26 bold italic"_s},
        {u"Date :"_s, 171.4, 2.1, 5.0, blackInk, u"Arial 8"_s},
        {today(), 179.9, 2.1, 5.0, blackInk, u"Arial 8"_s},
        {u"Thème :"_s, -0.5, 11.6, 8.2, navy, u"Comic Sans MS 16 bold"_s},
        {u"Desserts"_s, 24.6, 11.6, 8.2, navy, u"Comic Sans MS 16"_s},
        {u"Description :"_s, 0.3, 20.9, 5.0, blackInk, u"Arial 12"_s},
        {u"Tarte"_s, 24.3, 20.9, 5.0, navy, u"Arial 12"_s},
        {u"Bonne"_s, 24.6, 26.7, 5.0, navy, u"Arial 12"_s},
        {u"Qualité :"_s, 0.0, 27.0, 5.0, blackInk, u"Arial 12"_s},
        {u"Moyenne"_s, 123.3, 30.2, 5.0, navy, u"Arial 12"_s},
        {u"Difficulté :"_s, 86.0, 30.7, 5.0, blackInk, u"Arial 12"_s},
        {u"Ingrédients :"_s, 0.0, 32.3, 5.0, blackInk, u"Arial 12"_s},
        {u"6 parts"_s, 24.6, 32.5, 5.0, navy, u"Arial 12"_s},
        {u"Préparation :"_s, 86.0, 35.7, 5.0, blackInk, u"Arial 12"_s},
        {u"20 min"_s, 123.3, 35.7, 5.0, navy, u"Arial 12"_s},
        {u"Calories :"_s, 0.0, 37.3, 5.3, blackInk, u"Arial 12"_s},
        {u"300 kcal"_s, 24.6, 37.6, 5.0, navy, u"Arial 12"_s},
        {u"Cuisson :"_s, 86.0, 40.2, 5.0, blackInk, u"Arial 12"_s},
        {u"35 min"_s, 123.3, 40.2, 5.0, navy, u"Arial 12"_s},
        {u"Date de création:"_s, 0.0, 42.9, 5.3, blackInk, u"Arial 12"_s},
        {u"18/12/2021"_s, 33.1, 42.9, 5.3, navy, u"Arial 12"_s},
        {u"Accompagnement :"_s, 86.0, 44.7, 5.0, blackInk, u"Arial 12"_s},
        {u"Crème"_s, 123.3, 44.7, 5.0, navy, u"Arial 12"_s},
        {u"Ingrédients"_s, 0.5, 49.2, 8.2, blackInk, u"Comic Sans MS 16 bold italic"_s},
        {u"Farine"_s, 0.0, 59.3, 76.5, blackInk, u"Arial 8"_s},
        {u"Recette"_s, 0.5, 140.2, 8.2, blackInk, u"Comic Sans MS 16 bold italic"_s},
        {u"Cuire"_s, 0.0, 150.3, 99.7, blackInk, u"Arial 8"_s},
    };
    for (const Expected &expected : printed) {
        const TextItem *item = findText(page, expected.text);
        QVERIFY2(item
                && standsAt(
                    *item, pageMargin + expected.left, pageMargin + expected.top, expected.height)
                && item->colour == expected.colour,
            qPrintable(describe(item) + u", designed at "_s + QString::number(expected.left)));
        QVERIFY2(fontOf(card, *item) == expected.font,
            qPrintable(expected.text + u" in "_s + fontOf(card, *item)));
    }
    // The callbacks' labels print what they found, never their design captions.
    for (const QString &caption : {u"QRLabel14"_s, u"qualite"_s, u"Difficulte"_s})
        QVERIFY2(!findText(page, caption), qPrintable(caption));

    // The page number against the right margin, in the footer under its line.
    const TextItem *number = findText(page, u"Page 1"_s);
    // The footer line is at 275.9 mm, and the number's baseline must fall within 4 mm below it.
    QVERIFY2(number && number->baseline.y() > 275.9 && number->baseline.y() < 275.9 + 4.0,
        qPrintable(describe(number)));
    // To the right of the footer field's design left plus the margin, and left of the 200 mm right
    // margin.
    QVERIFY(number->baseline.x() > pageMargin + 162.2 && number->baseline.x() < 200);
    QCOMPARE(fontOf(card, *number), u"Arial 8"_s);
    const std::vector<LineItem> lines = itemsOf<LineItem>(page);
    // Lines are matched on both end points to 0.01 mm: two section rules and the footer line, all
    // horizontal and starting at the left margin.
    for (const QLineF &line : {QLineF(10, 66.8, 88.1, 66.8), QLineF(10, 157.5, 200.8, 157.5),
             QLineF(10, 275.9, 200, 275.9)}) {
        const bool drawn = std::any_of(lines.cbegin(), lines.cend(), [&](const LineItem &item) {
            return qAbs(item.line.x1() - line.x1()) < 0.01
                && qAbs(item.line.x2() - line.x2()) < 0.01
                && qAbs(item.line.y1() - line.y1()) < 0.01
                && qAbs(item.line.y2() - line.y2()) < 0.01;
        });
        QVERIFY2(drawn, qPrintable(u"line at %1 mm"_s.arg(line.y1())));
    }
}

// A title or accompaniment wider than its box is neither wrapped nor cut at the band's edge.
void TestReports::longShortTextsRunPastTheirBoxesOnOneLine()
{
    CardBook book;
    const QString description =
        u"Tarte fine aux pommes caramélisées, crème d'amande, glace vanille et coulis de fruits rouges"_s;
    const QString accompaniment = u"Une boule de glace vanille et des amandes grillées"_s;
    book.set({{u"DESCRIPTION"_s, description}, {u"TXT_ACCOMPAGNEMENT"_s, accompaniment}});
    const ReportDocument card = book.card();
    QCOMPARE(card.pageCount(), 1);
    const TextItem *title = findText(card.pages().front(), description);
    QVERIFY2(title && standsAt(*title, pageMargin + 24.3, pageMargin + 20.9, 5.0),
        qPrintable(describe(title)));
    // The screen is at 96 dpi in the tests, the resolution the reports are laid out at.
    const qreal width =
        QFontMetricsF(card.fonts().at(std::size_t(title->font))).horizontalAdvance(description)
        * 25.4 / 96;
    // The title has to reach past 200 mm, the right margin, which shows it was neither wrapped nor
    // cut to its box.
    QVERIFY2(title->baseline.x() + width > pageMargin + 190, qPrintable(QString::number(width)));
    const TextItem *side = findText(card.pages().front(), accompaniment);
    QVERIFY2(side && standsAt(*side, pageMargin + 123.3, pageMargin + 44.7, 5.0),
        qPrintable(describe(side)));
}

void TestReports::ingredientsLongerThanTheirBoxGoOnToTheNextPage()
{
    CardBook book;
    const QStringList ingredients = numbered(u"Ingrédient"_s, 60);
    // The lines are joined with CRLF and stored as Latin-1 bytes in the field.
    book.set({{u"INGREDIENTS"_s, ingredients.join(u"\r\n"_s).toLatin1()}});
    const ReportDocument card = book.card();
    // Sixty lines overflow the ingredients box, and the card must take exactly two pages.
    QCOMPARE(card.pageCount(), 2);

    // The first page's ingredients must stay above the "Recette" heading's box.
    const qreal recipeHeading = pageMargin + 140.2;
    QStringList printed;
    for (int pageIndex = 0; pageIndex < 2; ++pageIndex) {
        const Page &page = card.pages()[std::size_t(pageIndex)];
        for (const TextItem &item : itemsOf<TextItem>(page)) {
            if (!item.text.startsWith(u"Ingrédient "_s))
                continue;
            printed.append(item.text);
            if (pageIndex == 0)
                QVERIFY2(item.baseline.y() < recipeHeading, qPrintable(describe(&item)));
        }
        QVERIFY(findText(page, u"Page %1"_s.arg(pageIndex + 1)));
    }
    // All sixty lines appear once and in order across both pages; the first is only on page 1 and
    // the last only on page 2.
    QCOMPARE(printed, ingredients);
    QVERIFY(!findText(card.pages()[1], ingredients.front()));
    QVERIFY(findText(card.pages()[1], ingredients.back()));
}

// Wherever the ingredients end on a continuation page, the preparation goes on below them only
// as far as the footer: when they leave less room than a line, its next lines wait for the
// following page rather than run into the footer. Each count of ingredients ends them a line
// further down the page.
void TestReports::bothTextsGoOnAboveTheFooterOfEveryPage()
{
    CardBook book;
    const QStringList steps = numbered(u"Étape"_s, 150);
    // 297 − 10 − 11.1 = 275.9 mm, the same height as the footer line in the card test.
    const qreal footerTop = 297 - pageMargin - 11.1;
    // Forty-one counts, each ending the ingredients one line lower, so every offset of the
    // preparation against the footer gets tested.
    for (int count = 80; count <= 120; ++count) {
        const QStringList ingredients = numbered(u"Ingrédient"_s, count);
        book.set({{u"INGREDIENTS"_s, ingredients.join(u"\r\n"_s).toLatin1()},
            {u"PREPARATION"_s, steps.join(u"\r\n"_s).toLatin1()}});
        const ReportDocument card = book.card();
        QStringList printedIngredients;
        QStringList printedSteps;
        for (int pageIndex = 0; pageIndex < card.pageCount(); ++pageIndex) {
            for (const TextItem &item : itemsOf<TextItem>(card.pages()[std::size_t(pageIndex)])) {
                if (item.text == u"Page %1"_s.arg(pageIndex + 1))
                    continue;
                // Measured with the reference layout's font and device, so the descent is the one
                // the layout itself used.
                const QFontMetricsF metrics(
                    report::ReferenceLayout::font(card.fonts().at(std::size_t(item.font))),
                    &report::ReferenceLayout::device());
                // The bottom is the baseline plus the descent in millimetres; every text except
                // the page number must end at or above the footer's top.
                const qreal bottom = item.baseline.y()
                    + report::ReferenceLayout::toMillimetres(metrics.descent());
                QVERIFY2(bottom <= footerTop,
                    qPrintable(u"%1 ingredients, page %2: "_s.arg(count).arg(pageIndex + 1)
                        + describe(&item)));
                if (item.text.startsWith(u"Ingrédient "_s))
                    printedIngredients.append(item.text);
                else if (item.text.startsWith(u"Étape "_s))
                    printedSteps.append(item.text);
            }
        }
        // Nothing may be lost or printed twice across the pages.
        QCOMPARE(printedIngredients, ingredients);
        QCOMPARE(printedSteps, steps);
    }
}

void TestReports::theIllustrationKeepsItsSizeOnTheScreenWhileItFits_data()
{
    QTest::addColumn<QVariant>("image");
    QTest::addColumn<QRectF>("printed"); // empty for none

    // The room right of the short texts, up to the right margin, and above the "Recette" heading.
    const QPointF corner(pageMargin + 97.4, pageMargin + 55.0);
    // The room is 92.6 mm wide and 85.2 mm high.
    const QSizeF room(190 - 97.4, 140.2 - 55.0);
    constexpr qreal millimetresPerPixel = 25.4 / 96;
    // 640 px is 169.3 mm at 96 dpi, wider than 92.6 mm, so the width becomes 92.6 mm and the
    // height 92.6 × 480/640 = 69.45 mm.
    QTest::newRow("640 × 480 photo, shrunk to the width left") << QVariant(
        jpegOf(640, 480)) << QRectF(corner, QSizeF(room.width(), room.width() * 480 / 640));
    // 300 × 400 px is 79.4 × 105.8 mm, too tall, so the height becomes 85.2 mm and the width 85.2
    // × 300/400 = 63.9 mm.
    QTest::newRow("300 × 400 photo, shrunk to the height left") << QVariant(
        jpegOf(300, 400)) << QRectF(corner, QSizeF(room.height() * 300 / 400, room.height()));
    // 52.9 × 39.7 mm fits the room, so it is not scaled.
    QTest::newRow("200 × 150 photo, at its size on the screen")
        << QVariant(jpegOf(200, 150))
        << QRectF(corner, QSizeF(200 * millimetresPerPixel, 150 * millimetresPerPixel));
    // 350 px is 92.604 mm, the room's width within the 0.01 mm tolerance, so it prints at its
    // screen size.
    QTest::newRow("350 × 100 photo, just as wide as the room")
        << QVariant(jpegOf(350, 100))
        << QRectF(corner, QSizeF(350 * millimetresPerPixel, 100 * millimetresPerPixel));
    // An empty expected rect means no image item may be printed.
    QTest::newRow("older bitmap") << QVariant(bitmapOf(64, 48)) << QRectF();
    QTest::newRow("none") << QVariant() << QRectF();
}

// A picture larger than its room is shrunk into it, keeping its proportions; none is enlarged.
void TestReports::theIllustrationKeepsItsSizeOnTheScreenWhileItFits()
{
    QFETCH(QVariant, image);
    QFETCH(QRectF, printed);

    CardBook book;
    book.set({{u"IMAGE"_s, image}});
    const ReportDocument card = book.card();
    const std::vector<ImageItem> images = itemsOf<ImageItem>(card.pages().front());
    if (printed.isEmpty()) {
        QVERIFY(images.empty());
        return;
    }
    QCOMPARE(images.size(), std::size_t(1));
    const QRectF rect = images.front().rect;
    QVERIFY2(qAbs(rect.left() - printed.left()) < 0.01 && qAbs(rect.top() - printed.top()) < 0.01
            && qAbs(rect.width() - printed.width()) < 0.01
            && qAbs(rect.height() - printed.height()) < 0.01,
        qPrintable(u"%1, %2, %3 × %4"_s.arg(rect.left())
                       .arg(rect.top())
                       .arg(rect.width())
                       .arg(rect.height())));
    // The stored bytes must be the field's blob itself.
    QCOMPARE(card.images().at(std::size_t(images.front().image)).bytes, image.toByteArray());
}

// The card window prints while its recipe is being edited: what is not posted yet prints, and
// the row stays in edit state. The rating labels search their lookups, and nothing else moves.
void TestReports::cardPrintsTheRecordBeingEditedAndMovesOnlyTheLookups()
{
    CardBook book;
    const QByteArray pasted = jpegOf(80, 60);
    book.set(
        {{u"DESCRIPTION"_s, u"Tarte fine"_s}, {u"IMAGE"_s, pasted}, {u"DIFFICULTE"_s, 2}}, false);
    const ReportDocument card = book.card();
    data::TDM &dm = book.book.dm;
    QVERIFY(findText(card.pages().front(), u"Tarte fine"_s));
    // DIFFICULTE 2 prints as "Très facile", found through the difficulty lookup.
    QVERIFY(findText(card.pages().front(), u"Très facile"_s));
    QCOMPARE(card.images().size(), std::size_t(1));
    QCOMPARE(card.images().front().bytes, pasted);

    // After the build, the recipe is still in Edit with its unposted description, and the family
    // is unchanged.
    QCOMPARE(book.recipes().state(), dataset::DatasetState::Edit);
    QCOMPARE(book.recipes().fieldByName(u"DESCRIPTION"_s).asString(), u"Tarte fine"_s);
    QCOMPARE(book.book.currentFamily(), u"Desserts"_s);
    QCOMPARE(dm.IBDIFFICULTE.fieldByName(u"VALEUR"_s).asString(), u"Très facile"_s);
    // The difficulty lookup stays on its match; the quality lookup is left at its end, on the row
    // numbered 5.
    QVERIFY(dm.IBQUALITE.eof());
    QCOMPARE(dm.IBQUALITE.fieldByName(u"NUMERO"_s).asInteger(), 5);
}

// Every font and picture a card prints, those of its formatted texts included, are kept whole by
// a saved report.
void TestReports::aCardSavedAndOpenedAgainIsTheSameCard()
{
    CardBook book;
    // Formatted ingredients with a second font, a colour table, a bullet list, underline and
    // strike, so the card carries fonts and styles beyond the plain layout.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Comic Sans "
        "MS;}}{\\colortbl;\\red200\\green0\\blue0;}"
        "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 "
        "\\f1\\fs28\\cf1\\b\\i\\ul Farine\\ulnone\\b0\\i0\\cf0\\f0\\fs16 {\\strike 200 g}\\par}";
    book.set({{u"INGREDIENTS"_s, rtf}, {u"IMAGE"_s, jpegOf(80, 60)}}, false);
    const ReportDocument card = book.card();
    QVERIFY(findText(card.pages().front(), u"Farine"_s));

    // Decoded into an empty document; equality covers pages, fonts and images.
    ReportDocument opened;
    const std::optional<QString> error = report::SavedPages::decode(
        report::SavedPages::encode(card), opened);
    QVERIFY2(!error, qPrintable(error.value_or(QString())));
    QVERIFY(opened == card);
}

void TestReports::listsFillPagesUnderTheirHeader_data()
{
    QTest::addColumn<bool>("families"); // the family list, or the recipe list
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");

    // 42 families fill one page and the 43rd starts a second one; the recipe list holds one line
    // fewer per page because its header is taller (30.4 mm against 24.1 mm).
    QTest::newRow("42 families") << true << 42 << 1;
    QTest::newRow("43 families") << true << 43 << 2;
    QTest::newRow("41 recipes") << false << 41 << 1;
    QTest::newRow("42 recipes") << false << 42 << 2;
    QTest::newRow("a name wider than the page") << true << 1 << 1;
}

// Every page repeats the title, the day of printing and, for recipes, the family; the lines
// follow one another from under the header, in the datasets' order; each footer has its number.
void TestReports::listsFillPagesUnderTheirHeader()
{
    QFETCH(bool, families);
    QFETCH(int, rows);
    QFETCH(int, pages);

    QStringList names = numbered(families ? u"Famille"_s : u"Recette"_s, rows);
    // With a single row, the generated name is replaced by one wider than the page, which must
    // still print on one line on one page.
    if (rows == 1)
        names = QStringList{
            u"Une famille au nom si long qu'il passe la marge de droite de la page sans être coupé"_s};
    QList<SampleFamily> book;
    if (families) {
        for (const QString &name : names)
            book.append({name, {}});
    } else {
        book.append({u"Desserts"_s, names});
    }
    OpenRecipeBook recipeBook(book);
    ReportDocument document;
    if (families) {
        reports::TFrmEditFamille form(recipeBook.dm);
        document = form.QuickRep1.build();
    } else {
        reports::TFrmEditRecette form(recipeBook.dm);
        document = form.QuickRep1.build();
    }
    QCOMPARE(document.pageCount(), pages);

    // Header heights from the designs; the list lines are 5.8 mm apart.
    const qreal headerHeight = families ? 24.1 : 30.4;
    const int linesPerPage = families ? 42 : 41;
    for (int pageIndex = 0; pageIndex < pages; ++pageIndex) {
        const Page &page = document.pages()[std::size_t(pageIndex)];
        const TextItem *title = findText(
            page, families ? u"Liste des familles"_s : u"Liste des recettes"_s);
        QVERIFY2(title && standsAt(*title, pageMargin + 53.2, pageMargin + 1.1, 10.1)
                && title->colour == navy,
            qPrintable(describe(title)));
        QCOMPARE(fontOf(document, *title), u"Arial 24 bold italic"_s);
        const TextItem *day = findText(page, today());
        QVERIFY2(day && standsAt(*day, pageMargin + 179.9, pageMargin + 2.1, 5.0),
            qPrintable(describe(day)));
        QVERIFY(findText(page, u"Date :"_s));
        if (!families) {
            const TextItem *family = findText(page, u"Desserts"_s);
            QVERIFY2(family && standsAt(*family, pageMargin + 48.7, pageMargin + 19.1, 5.3)
                    && family->colour == navy,
                qPrintable(describe(family)));
            const TextItem *label = findText(page, u"Recettes de la Famille :"_s);
            QVERIFY(label);
            QCOMPARE(fontOf(document, *label), u"Arial 12 bold"_s);
            QCOMPARE(fontOf(document, *family), u"Arial 12 bold"_s);
        }
        const TextItem *number = findText(page, u"Page %1"_s.arg(pageIndex + 1));
        // The baseline must be below 281.2 mm, within 5.8 mm of the 287 mm bottom margin, and left
        // of the right margin.
        QVERIFY2(number && number->baseline.y() > 287 - 5.8 && number->baseline.x() < 200,
            qPrintable(describe(number)));

        // mid gives this page's share of the names; the last page gets whatever remains.
        const QStringList onThisPage = names.mid(pageIndex * linesPerPage, linesPerPage);
        for (int line = 0; line < onThisPage.size(); ++line) {
            const TextItem *item = findText(page, onThisPage[line]);
            // Line n's box top is margin + header + n × 5.8; for example, the third family on a
            // page has its top at 10 + 24.1 + 11.6 = 45.7 mm.
            QVERIFY2(
                item && standsAt(*item, pageMargin, pageMargin + headerHeight + line * 5.8, 5.0),
                qPrintable(describe(item)));
            QCOMPARE(fontOf(document, *item), u"Arial 12"_s);
        }
    }
}

// The recipes follow the families: a run told of every family would read each family's
// recipes. They hear of the run once it is over, and then belong to the last family; a run
// stopped half way by an error tells them too.
void TestReports::aListRunTellsTheOtherWindowsOnceItIsOver()
{
    QList<SampleFamily> families;
    // Ten families with one recipe each.
    for (const QString &name : numbered(u"Famille"_s, 10))
        families.append({name, {u"Recette de la "_s + name}});
    OpenRecipeBook book(families);
    dataset::FieldLink recipeTitle;
    int changes = 0;
    // Counts the data-change notices the recipe title link receives.
    recipeTitle.onDataChange = [&changes] { ++changes; };
    recipeTitle.setFieldName(u"DESCRIPTION"_s);
    recipeTitle.setDataSource(&book.dm.DSRECETTES);

    // Reset so that only notices from the run are counted.
    changes = 0;
    {
        reports::TFrmEditFamille form(book.dm);
        QCOMPARE(form.QuickRep1.build().pageCount(), 1);
    }
    // The two notices one step to another family gives them, once.
    QCOMPARE(changes, 2);
    // The recipe dataset ends up following the last family the run visited.
    QCOMPARE(book.currentRecipe(), u"Recette de la Famille 10"_s);

    // A run that an error stops at the second family.
    reports::DatasetRows rows(book.dm.IBFAMILLE);
    bool quietDuringTheRun = true;
    report::Report stopped;
    stopped.setData(&rows);
    stopped.addBand(report::Band::Kind::Detail, 5)
        .add<report::DataText>(
            QRectF(0, 0, 10, 5),
            [&] {
                if (book.dm.IBFAMILLE.fieldByName(u"FAMILLE"_s).asString() == u"Famille 02"_s)
                    throw std::runtime_error("stopped");
                // Checked only on the first row, since the second row throws before reaching this
                // line.
                quietDuringTheRun = quietDuringTheRun && book.dm.IBFAMILLE.controlsDisabled();
                return QString();
            },
            report::TextStyle());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, stopped.build());
    QVERIFY(quietDuringTheRun);
    // Controls are enabled again after the build exits through an exception, and the recipes
    // follow the family where the run stopped.
    QVERIFY(!book.dm.IBFAMILLE.controlsDisabled());
    QCOMPARE(book.currentRecipe(), u"Recette de la Famille 02"_s);
}

void TestReports::reportPdfWritesTheReport()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The tool opens the book beside this program, which has it open too, as a second copy of
    // the program would; it sees what was committed.
    OpenRecipeBook book({{u"Desserts"_s, {u"Tarte"_s}}, {u"Potages"_s, numbered(u"Soupe"_s, 42)}});
    book.dm.IBRECETTES.edit();
    book.dm.IBRECETTES.fieldByName(u"IMAGE"_s).setValue(jpegOf(640, 480));
    book.dm.IBRECETTES.post();
    // The tool sees only committed rows, so this count confirms it will find the photo.
    QCOMPARE(book.committedRows(u"select * from RECETTES where IMAGE is not null"_s), 1);
    const QString path = book.database.path();
    QTemporaryDir folder;

    // Recipes 2 to 43 are the soups, of family 2; the tart is recipe 1.
    const QString list = folder.filePath(u"soupes.pdf"_s);
    // 42 soups at 41 lines a page give two pages.
    ToolRun run = runReportPdf({path, u"recipes"_s, u"2"_s, list});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QList<Word> words = wordsOf(list);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.back().page, 2);
    for (int page : {1, 2}) {
        const auto title = std::find_if(words.cbegin(), words.cend(),
            [page](const Word &word) { return word.page == page && word.text == u"Liste"_s; });
        QVERIFY2(title != words.cend(), qPrintable(QString::number(page)));
        // pdftotext's word box must match the list title's design left to within 0.5 mm.
        QVERIFY(qAbs(title->box.left() - (pageMargin + 53.2)) < 0.5);
        const auto number = std::find_if(words.cbegin(), words.cend(), [page](const Word &word) {
            // A word equal to the page number and lower than 280 mm is taken as the footer's
            // number; it must end within 0.5 mm of the right margin.
            return word.page == page && word.text == QString::number(page) && word.box.top() > 280;
        });
        QVERIFY2(number != words.cend() && number->box.right() < 200.5,
            qPrintable(QString::number(page)));
    }

    const QString card = folder.filePath(u"tarte.pdf"_s);
    run = runReportPdf({path, u"card"_s, u"1"_s, card});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    words = wordsOf(card);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.back().page, 1);
    const auto description = std::find_if(words.cbegin(), words.cend(),
        [](const Word &word) { return word.text == u"Description"_s; });
    QVERIFY(description != words.cend());
    // The word "Description" of the "Description :" label, whose box starts at its design left.
    QVERIFY(qAbs(description->box.left() - (pageMargin + 0.3)) < 0.5);
    const auto family = std::find_if(
        words.cbegin(), words.cend(), [](const Word &word) { return word.text == u"Desserts"_s; });
    QVERIFY(family != words.cend());
    QVERIFY(qAbs(family->box.left() - (pageMargin + 24.6)) < 0.5);
}

void TestReports::reportPdfRefusesWhatItCannotPrint_data()
{
    QTest::addColumn<QStringList>("arguments"); // DATABASE stands for the book, OUT for the file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    // Exit code 1 when a key or the book is not found, 2 for usage errors; standard error must
    // contain the given phrase.
    QTest::newRow("no such family") << QStringList{u"DATABASE"_s, u"recipes"_s, u"9"_s, u"OUT"_s}
                                    << 1 << "no family has the key 9";
    QTest::newRow("no such recipe") << QStringList{u"DATABASE"_s, u"card"_s, u"9"_s, u"OUT"_s} << 1
                                    << "no recipe has the key 9";
    QTest::newRow("no such book") << QStringList{u"missing.gdb"_s, u"families"_s, u"OUT"_s} << 1
                                  << "missing.gdb";
    QTest::newRow("no such report")
        << QStringList{u"DATABASE"_s, u"menu"_s, u"1"_s, u"OUT"_s} << 2 << "Usage";
    QTest::newRow("no key") << QStringList{u"DATABASE"_s, u"card"_s, u"OUT"_s} << 2 << "Usage";
    QTest::newRow("a key that is no number")
        << QStringList{u"DATABASE"_s, u"card"_s, u"tarte"_s, u"OUT"_s} << 2 << "Usage";
}

void TestReports::reportPdfRefusesWhatItCannotPrint()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    ScratchDatabase database;
    QTemporaryDir folder;
    const QString output = folder.filePath(u"out.pdf"_s);
    arguments.replaceInStrings(u"DATABASE"_s, database.path());
    // The missing book is placed in the empty temporary folder, so it cannot exist.
    arguments.replaceInStrings(u"missing.gdb"_s, folder.filePath(u"missing.gdb"_s));
    arguments.replaceInStrings(u"OUT"_s, output);
    const ToolRun run = runReportPdf(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.errors.contains(error), qPrintable(run.errors));
    // A refused run must not leave an output file.
    QVERIFY(!QFile::exists(output));
}

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestReports)
#include "tst_reports.moc"
