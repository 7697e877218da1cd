/*
 * Exports a two-page document to PDF, both through the PDF writer and through a QPrinter that
 * prints into a file, then reads the file back with the poppler-utils programs pdfinfo, pdffonts
 * and pdftotext to check the page count, the paper, the title, the embedded fonts and where each
 * word landed. The helpers run one of these programs and parse its text output; pdftotext's word
 * boxes are in points from the page's top-left corner, so expected places given in millimetres go
 * through pointsPerMillimetre. The printer tests also check that printDocument resets copies,
 * duplex, page range and page order on the QPrinter it is given, and the failure tests check that
 * an unwritable target is reported and leaves no partial file behind.
 */
#include "report/PdfExport.h"
#include "report/preview/PrintJob.h"

#include "FileSizeLimit.h"
#include "GuiTestMain.h"
#include "guard/GuardedApplication.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace report;

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.835 points.
constexpr qreal pointsPerMillimetre = 72 / 25.4;

// Given as the document name; pdfinfo must report it back unchanged as the Title, non-ASCII dash
// included.
const QString jobName = u"Cuisinotte – Fiche Recette"_s;

/// Two pages, each with one word, at known places.
ReportDocument twoPages()
{
    ReportDocument document;
    // addFont returns the index a TextItem uses to refer to its font.
    const int small = document.addFont(QFont(u"Liberation Sans"_s, 12));
    const int large = document.addFont(QFont(u"Liberation Sans"_s, 14));
    document.addPage().items.emplace_back(
        TextItem{QPointF(20, 25), small, 0xff000000, u"Bonjour"_s});
    Page &second = document.addPage();
    second.items.emplace_back(RectItem{QRectF(10, 30, 190, 15), 0xffe0e0e0});
    second.items.emplace_back(TextItem{QPointF(25, 40), large, 0xff000080, u"Cuisinotte"_s});
    return document;
}

/// A word pdftotext found on a page, in points from the page's top-left corner.
struct Word
{
    int page = 0;
    QRectF box;
    QString text;
};

/// What a program of poppler-utils says about the file.
QString popplerSays(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs past waitForFinished's default 30 seconds or exits
    // non-zero yields an empty string, so every check that reads it then fails instead of parsing
    // partial output.
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QList<Word> wordsOf(const QString &pdf)
{
    const QString html = popplerSays(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    // Matches either the opening of a page element or a whole word element with its four
    // coordinates and text, in document order, so each word can be counted against the pages seen
    // before it.
    static const QRegularExpression tag(
        uR"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Word> words;
    int page = 0;
    for (const QRegularExpressionMatch &match : tag.globalMatch(html)) {
        if (match.captured(0) == u"<page "_s) {
            // Pages are counted from 1: the first page tag raises the counter from 0 to 1 before
            // that page's words are read.
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({page, QRectF(topLeft, bottomRight), match.captured(5)});
    }
    return words;
}

/// The value of a line "Name: value" of pdfinfo.
QString infoOf(const QString &pdf, const QString &name)
{
    for (const QString &line : popplerSays(u"pdfinfo"_s, {pdf}).split(u'\n')) {
        // Only the first line whose name matches is used; for "Pages:          2" the text after
        // the colon is trimmed to "2".
        if (line.startsWith(name + u':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return {};
}

/// Whether each font of the file, as pdffonts lists them, is embedded; its column is the fifth
/// from the end.
QList<bool> fontsEmbedded(const QString &pdf)
{
    QList<bool> embedded;
    const QStringList lines = popplerSays(u"pdffonts"_s, {pdf}).split(u'\n', Qt::SkipEmptyParts);
    // The first two lines are the column titles and a line of dashes.
    for (const QString &line : lines.mid(2)) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        // Font names and types may hold spaces, so the columns are counted from the end: object
        // number and generation are the last two, then uni and sub, making emb fifth from the end.
        if (columns.size() >= 5)
            embedded.append(columns.at(columns.size() - 5) == u"yes"_s);
    }
    return embedded;
}

} // namespace

class TestPdfExport : public QObject
{
    Q_OBJECT

private slots:
    // Through the PDF writer and through a printer that prints into a PDF file, the pages land
    // where they were built, from the paper's corner, with their fonts in the file.
    void thePagesAsBuilt_data()
    {
        QTest::addColumn<bool>("throughPrinter");
        QTest::newRow("PDF writer") << false;
        QTest::newRow("printer into a file") << true;
    }
    void thePagesAsBuilt()
    {
        QFETCH(bool, throughPrinter);
        // Only pdftotext is looked for before the test runs.
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed.");
        QTemporaryDir folder;
        const QString pdf = folder.filePath(u"fiche recette.pdf"_s);
        if (throughPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The title written into the PDF comes from the printer's document name on this path.
            printer.setDocName(jobName);
            // Margins the pages must not be pushed in by, and copies the print system must not
            // make.
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
            // Asking for two copies checks that printDocument sets the count back to 1 and writes
            // each page once.
            printer.setCopyCount(2);
            const auto error = printDocument(printer, twoPages());
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
            QCOMPARE(printer.copyCount(), 1);
        } else {
            const auto error = writePdf(pdf, twoPages(), jobName);
            QVERIFY2(!error, qPrintable(error.value_or(QString())));
        }

        // Two pages means the copies were not printed; the page-size line names the paper in
        // brackets.
        QCOMPARE(infoOf(pdf, u"Pages"_s), u"2"_s);
        QVERIFY(infoOf(pdf, u"Page size"_s).contains(u"(A4)"_s));
        QCOMPARE(infoOf(pdf, u"Title"_s), jobName);
        const QList<bool> embedded = fontsEmbedded(pdf);
        // An empty list would mean no font was listed at all, which must fail rather than pass the
        // check for unembedded fonts.
        QVERIFY(!embedded.isEmpty());
        QVERIFY(!embedded.contains(false));

        const QList<Word> words = wordsOf(pdf);
        QCOMPARE(words.size(), 2);
        QCOMPARE(words.at(0).page, 1);
        QCOMPARE(words.at(0).text, u"Bonjour"_s);
        const Word &word = words.at(1);
        QCOMPARE(word.page, 2);
        QCOMPARE(word.text, u"Cuisinotte"_s);
        // 25 mm is about 70.87 points; a left edge within half a point rules out the 20 mm
        // margins, which would add about 56.7 points.
        QVERIFY2(qAbs(word.box.left() - 25 * pointsPerMillimetre) < 0.5,
            qPrintable(QString::number(word.box.left())));
        // The text was placed at 40 mm, about 113.39 points, which must fall between the word
        // box's top and bottom.
        const qreal baseline = 40 * pointsPerMillimetre;
        QVERIFY2(word.box.top() < baseline && baseline < word.box.bottom(),
            qPrintable(u"%1 %2"_s.arg(word.box.top()).arg(word.box.bottom())));
    }

    // Whatever copies, pages or sides the printer was left at, the job is one print of every
    // page, in order, on one side of the paper.
    void theJobIsOnePrintOfEveryPageOnOneSide()
    {
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed.");
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        // The .pdf suffix makes QPrinter write a PDF file, so no output format is set here.
        printer.setOutputFileName(folder.filePath(u"fiche.pdf"_s));
        printer.setCopyCount(3);
        printer.setCollateCopies(true);
        printer.setDuplex(QPrinter::DuplexLongSide);
        printer.setPrintRange(QPrinter::PageRange);
        // Only page 2 is asked for, last page first, on both sides, three times over; each of
        // these must be reset by printDocument.
        printer.setFromTo(2, 2);
        printer.setPageOrder(QPrinter::LastPageFirst);
        const auto error = printDocument(printer, twoPages());
        QVERIFY2(!error, qPrintable(error.value_or(QString())));

        QCOMPARE(printer.copyCount(), 1);
        QCOMPARE(printer.duplex(), QPrinter::DuplexNone);
        QCOMPARE(printer.printRange(), QPrinter::AllPages);
        QVERIFY(printer.pageRanges().isEmpty());
        QCOMPARE(printer.pageOrder(), QPrinter::FirstPageFirst);
        // Two pages with "Bonjour" first on page 1 show that neither the range nor the reversed
        // order was applied.
        QCOMPARE(infoOf(printer.outputFileName(), u"Pages"_s), u"2"_s);
        const QList<Word> words = wordsOf(printer.outputFileName());
        QCOMPARE(words.size(), 2);
        QCOMPARE(words.at(0).text, u"Bonjour"_s);
        QCOMPARE(words.at(0).page, 1);
    }

    // The A4 page is shrunk to fit a smaller paper, keeping its proportions, and centred on the
    // paper; it is never enlarged.
    void anotherPaperTakesTheWholePage_data()
    {
        QTest::addColumn<int>("paper"); // QPageSize::PageSizeId
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("pdfPaper"); // as pdfinfo names it
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("corner"); // where the page's corner lands, in millimetres
        QTest::newRow("A4") << int(QPageSize::A4) << int(QPageLayout::Portrait) << u"(A4)"_s << 1.0
                            << QPointF(0, 0);
        // Letter is 215.9 × 279.4 mm, so the height limits the scale to about 0.9407; the page is
        // then about 197.6 mm wide and its corner moves right by about 9.2 mm to centre it.
        const qreal letter = 279.4 / 297;
        QTest::newRow("Letter, shorter")
            << int(QPageSize::Letter) << int(QPageLayout::Portrait) << u"(letter)"_s << letter
            << QPointF((215.9 - 210 * letter) / 2, 0);
        // A5 is 148 × 210 mm, so the width limits the scale to 148/210, about 0.705.
        QTest::newRow("A5") << int(QPageSize::A5) << int(QPageLayout::Portrait) << u"(A5)"_s
                            << 148.0 / 210 << QPointF(0, 0);
        // In landscape the paper is 297 × 210 mm: the height gives a scale of 210/297, about
        // 0.707, a page about 148.5 mm wide, and a corner 74.25 mm from the left.
        QTest::newRow("A4 landscape")
            << int(QPageSize::A4) << int(QPageLayout::Landscape) << u"(A4)"_s << 210.0 / 297
            << QPointF((297 - 210 * 210.0 / 297) / 2, 0);
        // A3 is 297 × 420 mm; the page keeps its size and is centred, its corner at 43.5 mm and
        // 61.5 mm.
        QTest::newRow("A3, larger") << int(QPageSize::A3) << int(QPageLayout::Portrait) << u"(A3)"_s
                                    << 1.0 << QPointF((297 - 210) / 2.0, (420 - 297) / 2.0);
    }
    void anotherPaperTakesTheWholePage()
    {
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QString, pdfPaper);
        QFETCH(qreal, scale);
        QFETCH(QPointF, corner);
        if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed.");
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(folder.filePath(u"fiche.pdf"_s));
        printer.setPageSize(QPageSize(QPageSize::PageSizeId(paper)));
        printer.setPageOrientation(QPageLayout::Orientation(orientation));
        const auto error = printDocument(printer, twoPages());
        QVERIFY2(!error, qPrintable(error.value_or(QString())));

        QVERIFY2(infoOf(printer.outputFileName(), u"Page size"_s).contains(pdfPaper),
            qPrintable(infoOf(printer.outputFileName(), u"Page size"_s)));
        const QList<Word> words = wordsOf(printer.outputFileName());
        QCOMPARE(words.size(), 2);
        // "Cuisinotte" was built from 25 mm, its baseline at 40 mm.
        const Word &word = words.at(1);
        // For Letter: (9.17 + 25 × 0.9407) × 2.835 is about 92.7 points across, and (40 × 0.9407)
        // × 2.835 about 106.7 points down, where the baseline must lie.
        const QPointF start = (corner + QPointF(25, 40) * scale) * pointsPerMillimetre;
        // The left edge must be within half a point, while the height only needs the baseline
        // inside the word box.
        QVERIFY2(qAbs(word.box.left() - start.x()) < 0.5,
            qPrintable(u"%1 against %2"_s.arg(word.box.left()).arg(start.x())));
        QVERIFY2(word.box.top() < start.y() && start.y() < word.box.bottom(),
            qPrintable(
                u"%1 %2 against %3"_s.arg(word.box.top()).arg(word.box.bottom()).arg(start.y())));
    }

    // A folder that is not there, or a disk that fills up half way: the failure is told, no
    // file is put in place, and an older one stays as it was.
    void aFailedWriteIsTold_data()
    {
        QTest::addColumn<bool>("throughPrinter");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("no folder, PDF writer") << false << false;
        QTest::newRow("no folder, printer into a file") << true << false;
        QTest::newRow("full disk, PDF writer") << false << true;
        QTest::newRow("full disk, printer into a file") << true << true;
    }
    void aFailedWriteIsTold()
    {
        QFETCH(bool, throughPrinter);
        QFETCH(bool, fullDisk);
        QTemporaryDir folder;
        // Without a full disk the target sits in a folder that does not exist.
        const QString pdf = folder.filePath(fullDisk ? u"fiche.pdf"_s : u"absent/fiche.pdf"_s);
        // A file already in place, which a failed write must leave byte for byte as it was.
        const QByteArray older = "%PDF-1.4 une fiche imprimée avant";
        if (fullDisk) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(older), older.size());
        }

        std::optional<QString> error;
        {
            // The optional destroys the limit when the inner block ends, so the checks below run
            // without it.
            std::optional<FileSizeLimit> limit;
            if (fullDisk) {
                // 2048 bytes is enough for the older file but is reached before the two pages are
                // fully written.
                limit.emplace(2048);
                QVERIFY(limit->isSet());
            }
            if (throughPrinter) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFileName(pdf);
                error = printDocument(printer, twoPages());
            } else {
                error = writePdf(pdf, twoPages(), jobName);
            }
        }
        QVERIFY(error);
        // The message must name the target in native separators, as the user would see it.
        QVERIFY2(error->contains(QDir::toNativeSeparators(pdf)), qPrintable(*error));
        if (fullDisk) {
            QFile file(pdf);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), older);
            // The folder must hold only the older file, with no second file left from the failed
            // write.
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{u"fiche.pdf"_s});
        } else {
            QVERIFY(!QFile::exists(pdf));
        }
    }

    void aDocumentWithoutPagesPrintsNothing()
    {
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(u"vide.pdf"_s));
        // An empty document is no error, yet no output file is created at all.
        QVERIFY(!printDocument(printer, ReportDocument()));
        QVERIFY(!QFile::exists(printer.outputFileName()));
    }
};

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestPdfExport)

#include "tst_pdfexport.moc"
