#include "CookbookPdf.h"

#include "ExportFile.h"
#include "PdfOutline.h"

#include "data/DataModule.h"
#include "foundation/Error.h"
#include "report/Elements.h"
#include "report/PagePainter.h"
#include "report/Report.h"
#include "reports/EditFicheRecette.h"
#include "reports/ReportLook.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace exchange {
namespace {

// As the report engine's own PDFs: fine enough for the reference layout's scaled text.
constexpr int resolution = 1200;
constexpr int longestContentsTitle = 80;

[[noreturn]] void fail(const QString &reason)
{
    throw foundation::Error(u"Le livre de cuisine n'a pas pu être écrit : %1"_s.arg(reason));
}

/// A line of the contents: a family's name, or a recipe's title with its first page.
struct ContentsLine
{
    QString text;
    bool isFamily = false;
    /// From 0 among the cards; the contents pages come before them.
    int cardPage = 0;
};

/// The contents as rows of a report, with the number the first card page will have once the
/// contents pages are counted.
class ContentsRows : public report::ReportData
{
public:
    explicit ContentsRows(const std::vector<ContentsLine> &lines)
        : m_lines(lines)
    {
    }

    void setContentsPages(int pages) { m_contentsPages = pages; }

    int rowCount() override { return int(m_lines.size()); }
    void first() override { m_row = 0; }
    bool atEnd() const override { return m_row >= m_lines.size(); }
    void next() override { ++m_row; }

    const ContentsLine &line() const { return m_lines[m_row]; }
    QString pageNumber() const
    {
        return line().isFamily ? QString() : QString::number(m_contentsPages + line().cardPage + 1);
    }

private:
    const std::vector<ContentsLine> &m_lines;
    std::size_t m_row = 0;
    int m_contentsPages = 0;
};

QString shortened(const QString &title)
{
    return title.size() <= longestContentsTitle
        ? title
        : title.left(longestContentsTitle - 1).trimmed() + u'…';
}

/// The contents pages: "Sommaire" at the top of each, then the families in bold with their
/// recipes under them, each title with its page number at the right margin.
class ContentsReport
{
public:
    explicit ContentsReport(const std::vector<ContentsLine> &lines)
        : m_rows(lines)
    {
        using namespace reports::ReportLook;
        m_report.setJobName(u"Cuisinotte – Livre de cuisine"_s);
        m_report.setData(&m_rows);
        report::Band &header = m_report.addBand(report::Band::Kind::ColumnHeader, 16);
        header.add<report::Label>(
            QRectF(0, 0, 80, 10), u"Sommaire"_s, fixedBox(arial(20, Bold | Italic), navy));
        report::Band &detail = m_report.addBand(report::Band::Kind::Detail, 5.5);
        detail.add<report::Label>(QRectF(0, 0.5, 150, 5), QString(), oneLine(arial(11, Bold), navy),
            [this](QString &value) {
                value = m_rows.line().isFamily ? shortened(m_rows.line().text) : QString();
            });
        detail.add<report::Label>(
            QRectF(6, 0.5, 150, 5), QString(), oneLine(arial(10), text), [this](QString &value) {
                value = m_rows.line().isFamily ? QString() : shortened(m_rows.line().text);
            });
        detail.add<report::Label>(QRectF(170, 0.5, 20, 5), QString(),
            rightJustified(arial(10), text),
            [this](QString &value) { value = m_rows.pageNumber(); });
    }

    /// Built twice: the page numbers it prints depend on how many pages it takes itself.
    report::ReportDocument build()
    {
        const int pages = m_report.build().pageCount();
        m_rows.setContentsPages(pages);
        return m_report.build();
    }

private:
    ContentsRows m_rows;
    report::Report m_report;
};

/// The cards of the recipes, in order, built as the preview builds them, and what the contents
/// and the bookmarks say of them.
struct Cards
{
    std::vector<report::ReportDocument> documents;
    std::vector<ContentsLine> contents;
    QList<OutlineItem> outline;
    int pages = 0;
};

/// The file the PDF writer writes to, remembering a write that failed: the writer itself goes on
/// past one (a full disk) and reports nothing.
class CheckedOutput : public QIODevice
{
public:
    explicit CheckedOutput(QFile &file)
        : m_file(file)
    {
        open(QIODevice::WriteOnly);
    }

    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 written = m_file.write(data, size);
        m_failed = m_failed || written != size;
        return written;
    }

private:
    QFile &m_file;
    bool m_failed = false;
};

/// Draws the documents one after the other, dropping each once drawn: the pictures a page
/// decodes stay with its document, and a family's worth of them would fill the memory.
void writePages(QTemporaryFile &file, const std::vector<report::ReportDocument *> &documents)
{
    CheckedOutput output(file);
    QPdfWriter writer(&output);
    writer.setTitle(u"Livre de cuisine"_s);
    writer.setCreator(u"Cuisinotte"_s);
    writer.setResolution(resolution);
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    if (!writer.setPageLayout(layout))
        fail(u"le format du papier n'a pas pu être choisi."_s);
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    QPainter painter;
    if (!painter.begin(&writer))
        fail(u"le document n'a pas pu être commencé."_s);
    bool firstPage = true;
    for (report::ReportDocument *document : documents) {
        for (int page = 0; page < document->pageCount(); ++page) {
            if (!firstPage && !writer.newPage())
                fail(u"une nouvelle page n'a pas pu être commencée."_s);
            firstPage = false;
            report::drawPageOnPaper(painter, *document, page, paper);
        }
        *document = report::ReportDocument();
    }
    if (!painter.end() || output.failed() || !file.flush())
        fail(u"le document n'a pas pu être terminé : %1"_s.arg(file.errorString()));
}

} // namespace

CookbookPdf::CookbookPdf(const QString &databasePath, std::optional<double> familyKey)
    : m_databasePath(databasePath)
    , m_familyKey(familyKey)
{
}

bool CookbookPdf::write(const QString &fileName, int recipesInAll,
    const std::function<void(const ExportProgress &)> &progress, const std::atomic_bool &cancel)
{
    ExportProgress done{0, recipesInAll};
    progress(done);

    data::TDM dm;
    dm.openRecipeBook(m_databasePath);
    dataset::QueryDataset &families = dm.IBFAMILLE;
    dataset::QueryDataset &recipes = dm.IBRECETTES;
    const QString familyField = u"FAMILLE"_s;
    const QString titleField = u"DESCRIPTION"_s;

    Cards cards;
    families.first();
    if (m_familyKey && !families.locate(u"IDFAMILLE"_s, *m_familyKey))
        fail(u"aucune famille n'a la clé %1."_s.arg(*m_familyKey));
    for (; !families.eof(); families.next()) {
        const QString family = families.fieldByName(familyField).asString();
        cards.contents.push_back({family, true, cards.pages});
        OutlineItem familyItem{family, cards.pages, {}};
        for (recipes.first(); !recipes.eof(); recipes.next()) {
            if (cancel)
                return false;
            const QString title = recipes.fieldByName(titleField).asString();
            reports::TFrmEditFicheRecette card(dm);
            cards.documents.push_back(card.QuickRep1.build());
            cards.contents.push_back({title, false, cards.pages});
            familyItem.children.append({title, cards.pages, {}});
            cards.pages += cards.documents.back().pageCount();
            ++done.recipesWritten;
            progress(done);
        }
        cards.outline.append(familyItem);
        if (m_familyKey)
            break;
    }

    report::ReportDocument contents = ContentsReport(cards.contents).build();
    // The bookmarks count the pages from the first of the file.
    const int contentsPages = contents.pageCount();
    QList<OutlineItem> outline{{u"Sommaire"_s, 0, {}}};
    for (OutlineItem &family : cards.outline) {
        family.page += contentsPages;
        for (OutlineItem &recipe : family.children)
            recipe.page += contentsPages;
        // A family without recipes has no page of its own to open.
        if (!family.children.isEmpty())
            outline.append(family);
    }

    std::vector<report::ReportDocument *> documents{&contents};
    for (report::ReportDocument &card : cards.documents)
        documents.push_back(&card);
    QTemporaryFile pages;
    if (!pages.open())
        fail(pages.errorString());
    writePages(pages, documents);
    if (cancel)
        return false;

    const qint64 size = pages.size();
    const uchar *bytes = pages.map(0, size);
    if (!bytes)
        fail(pages.errorString());
    const QByteArrayView pdf(reinterpret_cast<const char *>(bytes), size);
    const QByteArray bookmarks = PdfOutline::update(pdf, outline);
    ExportFile file(fileName);
    file.write(pdf);
    file.write(bookmarks);
    file.commit();
    return true;
}

} // namespace exchange
