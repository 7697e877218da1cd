/*
 * Builds an incremental update that adds a bookmark outline to a PDF and leaves its existing bytes
 * untouched. PdfLayout reads the end of the file: startxref, the classic cross-reference table it
 * points to, and the trailer's /Size, /Root, /Info and /ID. It also records the offset of each
 * object in use, which gives access to the catalogue and to the /Kids of the page tree. update
 * then numbers new objects from /Size on through UpdateWriter, writes the outline level by level
 * with writeLevel, and writes the catalogue again under its own number with /Outlines added. Last
 * it appends a cross-reference section for the written objects and a trailer whose /Prev points at
 * the old table. Any layout it cannot follow throws through unreadable.
 */
#include "PdfOutline.h"

#include "foundation/Error.h"

#include <QHash>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace exchange::PdfOutline {
namespace {

// Only the last 1024 bytes of the file are searched for startxref and %%EOF.
constexpr qsizetype trailerSearch = 1024;
// A classic cross-reference entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit
// generation, a space, "n" or "f", and two end-of-line bytes. That puts the in-use flag at index
// 17.
constexpr int xrefEntrySize = 20;

[[noreturn]] void unreadable(const QString &why)
{
    throw foundation::Error(u"Les signets n'ont pas pu être ajoutés au PDF : %1"_s.arg(why));
}

QByteArray latin1(QByteArrayView bytes)
{
    return QByteArray(bytes.data(), bytes.size());
}

// The text is trimmed and then read as a 64-bit integer. ok is false unless what remains is a
// plain number.
qint64 number(QByteArrayView text, bool &ok)
{
    return QByteArray(text.data(), text.size()).trimmed().toLongLong(&ok);
}

/// What the appended section needs to know of the file: where its last cross-reference table
/// is, its trailer's entries, where each object starts.
class PdfLayout
{
public:
    explicit PdfLayout(QByteArrayView pdf)
        : m_pdf(pdf)
    {
        readTrailer();
    }

    qint64 xrefOffset() const { return m_xrefOffset; }
    int size() const { return m_size; }
    int root() const { return m_root; }
    QByteArray trailerExtras() const { return m_extras; }

    /// The dictionary of an object that is no stream, "<<" to ">>".
    QByteArray dictionary(int object) const
    {
        // An object number missing from the table, including the -1 that reference returns, gives
        // -1 here and throws. The slice runs from the object's offset to the next "endobj" and is
        // cut from the first "<<" to the last ">>", so dictionaries nested inside it stay whole.
        const qint64 start = m_offsets.value(object, -1);
        if (start < 0 || start >= m_pdf.size())
            unreadable(u"l'objet %1 n'est pas dans la table des références."_s.arg(object));
        const qsizetype end = m_pdf.indexOf("endobj", start);
        if (end < 0)
            unreadable(u"l'objet %1 n'a pas de fin."_s.arg(object));
        const QByteArray text = latin1(m_pdf.sliced(start, end - start));
        const qsizetype open = text.indexOf("<<");
        const qsizetype close = text.lastIndexOf(">>");
        if (open < 0 || close < open)
            unreadable(u"l'objet %1 n'est pas un dictionnaire."_s.arg(object));
        return text.sliced(open, close + 2 - open);
    }

    // Finds the first occurrence of the key and accepts only an "N 0 R" reference right after it,
    // allowing whitespace. It gives -1 when the key is absent or is not followed by such a
    // reference.
    static int reference(const QByteArray &dictionary, const char *key)
    {
        static const QRegularExpression pattern(u"^\\s*(\\d+)\\s+0\\s+R"_s);
        const qsizetype at = dictionary.indexOf(key);
        if (at < 0)
            return -1;
        const QRegularExpressionMatch match = pattern.match(
            QString::fromLatin1(dictionary.sliced(at + qstrlen(key))));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    QList<int> pages() const
    {
        // The page list is the root tree's /Kids taken as they stand. That matches the pages only
        // when the tree is flat. An OutlineItem's page indexes this list.
        const QByteArray pageTree = dictionary(reference(dictionary(m_root), "/Pages"));
        const qsizetype kids = pageTree.indexOf("/Kids");
        const qsizetype open = pageTree.indexOf('[', kids);
        const qsizetype close = pageTree.indexOf(']', open);
        if (kids < 0 || open < 0 || close < 0)
            unreadable(u"l'arbre des pages n'a pas de liste de pages."_s);
        QList<int> pages;
        static const QRegularExpression kid(u"(\\d+)\\s+0\\s+R"_s);
        const QString list = QString::fromLatin1(pageTree.sliced(open + 1, close - open - 1));
        for (const QRegularExpressionMatch &match : kid.globalMatch(list))
            pages.append(match.captured(1).toInt());
        return pages;
    }

private:
    void readTrailer()
    {
        // "startxref" is 9 characters long, so the offset is the text between its end and %%EOF.
        // For example, "startxref\n12345\n%%EOF" gives 12345. That offset must fall inside the
        // file.
        const QByteArray tail = latin1(m_pdf.last(qMin(m_pdf.size(), trailerSearch)));
        const qsizetype startxref = tail.lastIndexOf("startxref");
        bool ok = false;
        const qsizetype end = startxref < 0 ? -1 : tail.indexOf("%%EOF", startxref);
        if (end > startxref) {
            m_xrefOffset = number(tail.sliced(startxref + 9, end - startxref - 9), ok);
        }
        if (!ok || m_xrefOffset <= 0 || m_xrefOffset >= m_pdf.size())
            unreadable(u"la fin du fichier n'indique pas sa table des références."_s);
        readXref();
    }

    void readXref()
    {
        qint64 at = m_xrefOffset;
        // Each call returns the text from at to the next newline, trimmed so that a carriage
        // return goes too, and moves at past the newline.
        const auto line = [this, &at]() {
            const qsizetype end = m_pdf.indexOf('\n', at);
            if (end < 0)
                unreadable(u"la table des références est coupée."_s);
            const QByteArray text = latin1(m_pdf.sliced(at, end - at)).trimmed();
            at = end + 1;
            return text;
        };
        // Only a classic "xref" keyword table is accepted here. A file that points elsewhere at
        // that offset throws.
        if (line() != "xref")
            unreadable(u"la table des références n'est pas une table classique."_s);
        // Each subsection header "first count" is followed by count fixed 20-byte records, read by
        // position rather than by line, until the "trailer" line. For example, "0 6" covers
        // objects 0 to 5. The bounds check makes sure all count records lie inside the file.
        for (QByteArray header = line(); header != "trailer"; header = line()) {
            const QList<QByteArray> numbers = header.split(' ');
            bool firstOk = false;
            bool countOk = false;
            const int first = numbers.value(0).toInt(&firstOk);
            const int count = numbers.value(1).toInt(&countOk);
            if (!firstOk || !countOk || count < 0
                || at + qint64(count) * xrefEntrySize > m_pdf.size())
                unreadable(u"la table des références est illisible."_s);
            for (int index = 0; index < count; ++index, at += xrefEntrySize) {
                const QByteArrayView entry = m_pdf.sliced(at, xrefEntrySize);
                // Only in-use entries record an offset. Free entries ("f") are left out of the
                // table.
                if (entry.at(17) == 'n')
                    m_offsets.insert(first + index, number(entry.first(10), firstOk));
            }
        }
        // The trailer's text is what lies between the "trailer" line and the next startxref. It is
        // empty when no startxref follows.
        const qsizetype end = m_pdf.indexOf("startxref", at);
        const QByteArray trailer = latin1(m_pdf.sliced(at, qMax<qsizetype>(end - at, 0)));
        static const QRegularExpression sizePattern(u"/Size\\s+(\\d+)"_s);
        const QRegularExpressionMatch size = sizePattern.match(QString::fromLatin1(trailer));
        // /Size is one more than the highest object number, so it is also the first number free
        // for the appended objects.
        m_size = size.hasMatch() ? size.captured(1).toInt() : 0;
        m_root = reference(trailer, "/Root");
        if (m_size <= 0 || m_root < 0)
            unreadable(u"la fin du fichier ne nomme pas son catalogue."_s);
        // The document's information and identity carry over to the new trailer.
        static const QRegularExpression extras(u"(/Info\\s+\\d+\\s+0\\s+R|/ID\\s*\\[[^\\]]*\\])"_s);
        // Each match is kept on its own line so that it can be pasted as it stands into the new
        // trailer.
        for (const QRegularExpressionMatch &match :
            extras.globalMatch(QString::fromLatin1(trailer)))
            m_extras += match.captured(1).toLatin1() + '\n';
    }

    // A view, so the bytes given to update must stay alive as long as the layout does.
    QByteArrayView m_pdf;
    qint64 m_xrefOffset = 0;
    int m_size = 0;
    int m_root = -1;
    QByteArray m_extras;
    QHash<int, qint64> m_offsets;
};

// A text string of PDF as UTF-16 with its byte order mark, in hexadecimal: any title is safe.
QByteArray textString(const QString &text)
{
    // FE FF is the UTF-16 big-endian byte order mark. Each UTF-16 unit goes out high byte first,
    // so "é" becomes <FEFF00E9>. The hexadecimal form needs no escaping of parentheses or
    // backslashes.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar character : text) {
        bytes.append(char(character.unicode() >> 8));
        bytes.append(char(character.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

/// Writes the appended objects and remembers where each starts.
class UpdateWriter
{
public:
    UpdateWriter(qint64 base, int firstObject)
        : m_base(base)
        , m_next(firstObject)
    {
    }

    // A number is handed out before its object is written, so objects can name siblings and
    // children that come later in the bytes.
    int reserve() { return m_next++; }
    int nextObject() const { return m_next; }

    void write(int object, const QByteArray &dictionary)
    {
        // The base is the original file's size, so base plus the bytes written so far is the
        // object's absolute offset once the update is appended.
        m_offsets.append({object, m_base + m_bytes.size()});
        m_bytes += QByteArray::number(object) + " 0 obj\n" + dictionary + "\nendobj\n";
    }

    QByteArray bytes() const { return m_bytes; }
    qint64 offset() const { return m_base + m_bytes.size(); }
    const QList<std::pair<int, qint64>> &offsets() const { return m_offsets; }
    void append(const QByteArray &bytes) { m_bytes += bytes; }

private:
    qint64 m_base;
    int m_next;
    QByteArray m_bytes;
    QList<std::pair<int, qint64>> m_offsets;
};

QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

/// Writes the items of one level under their parent; returns their objects, first to last.
void writeLevel(UpdateWriter &writer, const QList<OutlineItem> &items, int parent,
    const QList<int> &pages, std::pair<int, int> &firstAndLast)
{
    // Every sibling of a level is reserved first, so each one can name its /Prev and /Next.
    // Children reserve their numbers inside the recursive call, and their objects are written
    // before their parent's.
    QList<int> objects;
    for (qsizetype index = 0; index < items.size(); ++index)
        objects.append(writer.reserve());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const OutlineItem &item = items[index];
        // Pages count from 0 into the /Kids list, and an index out of range throws. /Fit shows the
        // whole page.
        if (item.page < 0 || item.page >= pages.size())
            unreadable(u"le signet « %1 » renvoie à une page absente."_s.arg(item.title));
        QByteArray dictionary = "<< /Title " + textString(item.title) + " /Parent " + ref(parent)
            + " /Dest [" + ref(pages[item.page]) + " /Fit]";
        if (index > 0)
            dictionary += " /Prev " + ref(objects[index - 1]);
        if (index + 1 < items.size())
            dictionary += " /Next " + ref(objects[index + 1]);
        std::pair<int, int> children{-1, -1};
        if (!item.children.isEmpty()) {
            // For example, an item with 3 children gets "/Count -3". Only direct children are
            // counted.
            writeLevel(writer, item.children, objects[index], pages, children);
            // Shown folded: a negative count is the number of items a click unfolds.
            dictionary += " /First " + ref(children.first) + " /Last " + ref(children.second)
                + " /Count -" + QByteArray::number(item.children.size());
        }
        writer.write(objects[index], dictionary + " >>");
    }
    // For an empty level the pair is left as the caller gave it. Callers read it only when the
    // level had items.
    if (!objects.isEmpty())
        firstAndLast = {objects.first(), objects.last()};
}

QByteArray xrefEntry(qint64 offset)
{
    // The offset is padded to 10 digits and followed by generation 00000, "n", a space and a
    // newline, which makes the 20 bytes an entry needs. For example, offset 1234 gives "0000001234
    // 00000 n \n".
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
}

} // namespace

QByteArray update(QByteArrayView pdf, const QList<OutlineItem> &outline)
{
    // Reading the layout, the pages and the catalogue first means any unreadable file throws
    // before a byte of the update is built.
    const PdfLayout layout(pdf);
    const QList<int> pages = layout.pages();
    QByteArray catalogue = layout.dictionary(layout.root());
    // A catalogue that already names /Outlines is refused rather than replaced.
    if (catalogue.contains("/Outlines"))
        unreadable(u"le fichier a déjà des signets."_s);

    // The update starts on a line of its own, whatever the file's last byte is.
    UpdateWriter writer(pdf.size(), layout.size());
    writer.append("\n");
    // The outline root is reserved before its items, so it takes the first new number and the
    // items can name it as /Parent.
    const int outlineRoot = writer.reserve();
    std::pair<int, int> top{-1, -1};
    writeLevel(writer, outline, outlineRoot, pages, top);
    QByteArray root = "<< /Type /Outlines";
    // An empty outline still gets an /Outlines dictionary, without /First, /Last or /Count.
    if (!outline.isEmpty())
        root += " /First " + ref(top.first) + " /Last " + ref(top.second) + " /Count "
            + QByteArray::number(outline.size());
    writer.write(outlineRoot, root + " >>");
    // dictionary() ends exactly at ">>", so inserting at size - 2 puts the new entries just before
    // the catalogue's close. /PageMode /UseOutlines opens the bookmarks panel.
    catalogue.insert(
        catalogue.size() - 2, "/Outlines " + ref(outlineRoot) + "\n/PageMode /UseOutlines\n");
    // The catalogue is written again under the root's own number. The new table gives its new
    // offset, which a reader takes in place of the old one.
    writer.write(layout.root(), catalogue);

    // The new objects are numbered on from the file's; the catalogue keeps its number.
    QList<std::pair<int, qint64>> offsets = writer.offsets();
    // Sorting by object number lets each run of consecutive numbers share one subsection header.
    // For example, root 1 and objects 42 to 50 give "1 1" and "42 9".
    std::sort(offsets.begin(), offsets.end());
    QByteArray xref = "xref\n";
    for (qsizetype start = 0; start < offsets.size();) {
        qsizetype end = start + 1;
        while (end < offsets.size() && offsets[end].first == offsets[end - 1].first + 1)
            ++end;
        xref += QByteArray::number(offsets[start].first) + ' ' + QByteArray::number(end - start)
            + '\n';
        for (qsizetype index = start; index < end; ++index)
            xref += xrefEntry(offsets[index].second);
        start = end;
    }
    // The offset is taken before the table is appended, so startxref points at "xref".
    const qint64 xrefOffset = writer.offset();
    // /Size is the next unreserved number, one past the highest new object. /Prev links this
    // section back to the file's own table.
    writer.append(xref + "trailer\n<< /Size " + QByteArray::number(writer.nextObject()) + " /Root "
        + ref(layout.root()) + '\n' + layout.trailerExtras() + "/Prev "
        + QByteArray::number(layout.xrefOffset()) + " >>\nstartxref\n"
        + QByteArray::number(xrefOffset) + "\n%%EOF\n");
    return writer.bytes();
}

} // namespace exchange::PdfOutline
