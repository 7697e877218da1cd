/*
 * Turns a QTextDocument into an RTF byte stream in two passes over its blocks. collectTables first
 * resolves every character format used by a run or an empty paragraph into a RunStyle, filling the
 * font and colour lists and noting whether any block is in a list. writeHeader then emits those
 * tables, and writeParagraph writes each block, with switchTo writing only the formatting that
 * differs from the previous run. Runs name fonts and colours by their index in those lists, so the
 * lists must be complete before the header is written. All output goes through one RtfEmitter,
 * whose bytes write takes at the end.
 */
#include "richtext/RtfWriter.h"

#include "codepage/Cp1252.h"
#include "richtext/ParagraphLayout.h"
#include "richtext/RichTextFormat.h"
#include "richtext/RtfEmitter.h"
#include "richtext/ShownCharFormat.h"

#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cstdint>

namespace richtext {
namespace {

constexpr int ansiCharset = 0;
constexpr int symbolCharset = 2;
constexpr char symbolBullet[] = "'b7";  // the bullet of the Symbol font
constexpr char westernBullet[] = "'95"; // the bullet of code page 1252

// One font-table row. Equality over all three fields lets fontIndex reuse a row, so the same
// family with another charset gets its own \f number.
struct FontEntry

{
    QString family;
    int charset = ansiCharset;
    int pitch = 0;

    friend bool operator==(const FontEntry &, const FontEntry &) = default;
};

// A run as written: its font and colour are indexes into the document's tables.
struct RunStyle
{
    // -1 matches no index that fontIndex returns and no size that shownCharFormat gives (at least
    // 1), so the first run always writes \f and \fs.
    int font = -1;
    int halfPoints = -1;
    int colour = 0; // 0 is the automatic colour
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int charset = ansiCharset;
};

QByteArray hexEscape(unsigned char byte)
{
    // QByteArray::number gives lower-case hex without padding, so 7 becomes "'07" and 233 becomes
    // "'e9": the body of a \'hh escape.
    return '\'' + QByteArray::number(byte, 16).rightJustified(2, '0');
}

// \uN takes a signed 16-bit number; the '?' after it is what readers without Unicode show.
QByteArray unicodeEscape(QChar unit)
{
    return 'u' + QByteArray::number(int(std::int16_t(unit.unicode()))) + '?';
}

bool isPrintableAscii(QChar c)
{
    // Space through tilde; DEL and all control characters fall outside.
    return c.unicode() >= 0x20 && c.unicode() < 0x7F;
}

class RtfDocumentWriter

{
public:
    explicit RtfDocumentWriter(const QTextDocument &document)
        : m_document(document)
        , m_formats(document.allFormats())
    {
    }

    // collectTables must run before writeHeader, because the header prints the lists it fills. The
    // final closeGroup closes the group that writeHeader opened.
    QByteArray write()
    {
        collectTables();
        writeHeader();
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            writeParagraph(block);
        m_out.closeGroup();
        return m_out.take();
    }

private:
    // The tables come first in the output, so every run is looked at once before writing.
    void collectTables()
    {
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            // A single block in a list is enough to add the list tables and the Symbol font to the
            // header.
            m_hasBullets = m_hasBullets || block.textList();
            // A block of length 1 holds only its paragraph mark and has no fragments, so its own
            // format is collected here for the empty-paragraph case in writeParagraph.
            if (block.length() == 1)
                styleOf(block.charFormatIndex());
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
                styleOf(fragment.fragment().charFormatIndex());
        }
        // Appended after the fonts of the runs, or reused when a run already has an identical
        // entry.
        if (m_hasBullets)
            m_symbolFont = fontIndex({QStringLiteral("Symbol"), symbolCharset, 0});
    }

    const RunStyle &styleOf(int formatIndex)
    {
        // Each format index is resolved, and its font and colour registered, only once. During
        // writing every index is already cached, so lookups add nothing.
        auto known = m_styles.constFind(formatIndex);
        if (known != m_styles.cend())
            return *known;
        const ShownCharFormat shown = shownCharFormat(
            m_formats.value(formatIndex).toCharFormat(), m_document.defaultFont());
        RunStyle style;
        style.font = fontIndex({shown.family, shown.charset, shown.pitch});
        style.halfPoints = shown.halfPoints;
        // With no foreground brush the run keeps colour 0, the automatic entry, and no colour is
        // added to the table.
        style.colour = shown.colour ? colourIndex(*shown.colour) : 0;
        style.bold = shown.bold;
        style.italic = shown.italic;
        style.underline = shown.underline;
        style.charset = shown.charset;
        return *m_styles.insert(formatIndex, style);
    }

    int fontIndex(const FontEntry &font)
    {
        qsizetype index = m_fonts.indexOf(font);
        if (index < 0) {
            index = m_fonts.size();
            m_fonts.append(font);
        }
        // The list position is the \f number, so the first font seen becomes f0, which \deff0
        // makes the default.
        return int(index);
    }

    int colourIndex(QRgb colour)
    {
        qsizetype index = m_colours.indexOf(colour);
        if (index < 0) {
            index = m_colours.size();
            m_colours.append(colour);
        }
        // One is added because entry 0 of \colortbl is the automatic colour: the first colour
        // collected is written as \cf1.
        return int(index) + 1;
    }

    void writeHeader()
    {
        m_out.openGroup();
        m_out.controlWord("rtf", 1);
        m_out.controlWord("ansi");
        m_out.controlWord("ansicpg", 1252);
        m_out.controlWord("deff", 0);
        // \deftab is written only when the document's tab width differs from standardTabTwips.
        if (const int tab = defaultTabTwips(m_document); tab != standardTabTwips)
            m_out.controlWord("deftab", tab);
        writeFontTable();
        writeColourTable();
        if (m_hasBullets)
            writeListTables();
        m_out.endLine();
        m_out.controlWord("uc", 1);
    }

    void writeFontTable()
    {
        m_out.openGroup();
        m_out.controlWord("fonttbl");
        for (int index = 0; index < m_fonts.size(); ++index) {
            const FontEntry &font = m_fonts[index];
            m_out.endLine();
            m_out.openGroup();
            m_out.controlWord("f", index);
            m_out.controlWord("fnil");
            m_out.controlWord("fcharset", font.charset);
            m_out.controlWord("fprq", font.pitch);
            // Printable ASCII in a name goes as plain bytes whatever the charset, so a Symbol
            // font's name stays readable.
            for (const QChar c : font.family) {
                // The name ends at the first semicolon, so one inside it is escaped.
                if (c == u';')
                    m_out.controlSymbol(hexEscape(';'));
                else if (isPrintableAscii(c))
                    writeCharacter(c, ansiCharset);
                else
                    writeCharacter(c, font.charset);
            }
            m_out.character(';');
            m_out.closeGroup();
        }
        m_out.closeGroup();
    }

    void writeColourTable()
    {
        m_out.endLine();
        m_out.openGroup();
        m_out.controlWord("colortbl");
        // This lone semicolon is entry 0, the reason colourIndex adds one.
        m_out.character(';'); // the automatic colour
        for (const QRgb colour : std::as_const(m_colours)) {
            m_out.controlWord("red", qRed(colour));
            m_out.controlWord("green", qGreen(colour));
            m_out.controlWord("blue", qBlue(colour));
            m_out.character(';');
        }
        m_out.closeGroup();
    }

    // One bullet list, which every bulleted paragraph names with \ls1.
    void writeListTables()
    {
        m_out.endLine();
        m_out.openGroup();
        m_out.controlSymbol("*");
        m_out.controlWord("listtable");
        m_out.openGroup();
        m_out.controlWord("list");
        m_out.controlWord("listtemplateid", 1);
        m_out.controlWord("listsimple");
        m_out.openGroup();
        m_out.controlWord("listlevel");
        m_out.controlWord("levelnfc", 23); // bullet
        m_out.controlWord("levelnfcn", 23);
        m_out.controlWord("leveljc", 0);
        m_out.controlWord("leveljcn", 0);
        m_out.controlWord("levelfollow", 0); // a tab after the bullet
        m_out.controlWord("levelstartat", 1);
        m_out.openGroup();
        m_out.controlWord("leveltext");
        // The first byte of \leveltext gives its length: one character, the bullet that follows.
        m_out.controlSymbol("'01");
        m_out.controlSymbol(unicodeEscape(QChar(u'\u2022')));
        m_out.character(';');
        m_out.closeGroup();
        m_out.openGroup();
        m_out.controlWord("levelnumbers");
        m_out.character(';');
        m_out.closeGroup();
        m_out.closeGroup();
        m_out.controlWord("listid", 1);
        m_out.closeGroup();
        m_out.closeGroup();

        m_out.endLine();
        m_out.openGroup();
        m_out.controlSymbol("*");
        m_out.controlWord("listoverridetable");
        m_out.openGroup();
        m_out.controlWord("listoverride");
        m_out.controlWord("listid", 1);
        m_out.controlWord("listoverridecount", 0);
        // This is the number that writeBullet puts on every bulleted paragraph; it is tied to the
        // list through listid 1.
        m_out.controlWord("ls", 1);
        m_out.closeGroup();
        m_out.closeGroup();
    }

    void writeParagraph(const QTextBlock &block)
    {
        m_out.endLine();
        // \pard resets only paragraph properties, so alignment and indents are written afresh.
        // Character formatting carries over, which is why m_current persists across paragraphs.
        m_out.controlWord("pard");
        if (block.textList())
            writeBullet();
        const QTextBlockFormat format = block.blockFormat();
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        // Left or absent alignment writes nothing, since it is the default after \pard.
        if (alignment & Qt::AlignJustify)
            m_out.controlWord("qj");
        else if (alignment & Qt::AlignHCenter)
            m_out.controlWord("qc");
        else if (alignment & Qt::AlignRight)
            m_out.controlWord("qr");
        const ParagraphIndents paragraphIndents = indents(format);
        // Only non-zero indents are written, because \pard has already set them to zero.
        if (paragraphIndents.left != 0)
            m_out.controlWord("li", paragraphIndents.left);
        if (paragraphIndents.right != 0)
            m_out.controlWord("ri", paragraphIndents.right);
        if (paragraphIndents.firstLine != 0)
            m_out.controlWord("fi", paragraphIndents.firstLine);

        // An empty paragraph keeps the format its mark has, which sets its height.
        if (block.length() == 1)
            switchTo(styleOf(block.charFormatIndex()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment with the same style as the one before writes no formatting, because
            // switchTo compares against m_current.
            const RunStyle &style = styleOf(fragment.fragment().charFormatIndex());
            switchTo(style);
            for (const QChar c : fragment.fragment().text())
                writeCharacter(c, style.charset);
        }
        // Every paragraph ends with \par, the last too, as readers expect of any producer.
        m_out.controlWord("par");
    }

    // The bullet both ways. Word and LibreOffice read \ls and skip the \listtext marker; rich
    // edit controls read \pn and skip the \pntext marker; a reader that knows both draws one
    // bullet, since both only say that the paragraph is bulleted.
    void writeBullet()
    {
        m_out.openGroup();
        m_out.controlWord("listtext");
        m_out.controlSymbol(westernBullet);
        m_out.controlWord("tab");
        m_out.closeGroup();

        m_out.openGroup();
        m_out.controlWord("pntext");
        // \f inside this group applies only to the group, so the bullet byte reads as a Symbol
        // character while the running font, which m_current tracks, stays unchanged.
        m_out.controlWord("f", m_symbolFont);
        m_out.controlSymbol(symbolBullet);
        m_out.controlWord("tab");
        m_out.closeGroup();

        m_out.openGroup();
        m_out.controlSymbol("*");
        m_out.controlWord("pn");
        m_out.controlWord("pnlvlblt");
        m_out.controlWord("pnf", m_symbolFont);
        m_out.controlWord("pnindent", 0);
        m_out.openGroup();
        m_out.controlWord("pntxtb");
        m_out.controlSymbol(symbolBullet);
        m_out.closeGroup();
        m_out.closeGroup();

        // Written after the groups close, as a property of the paragraph that \pard began.
        m_out.controlWord("ls", 1);
    }

    // Writes only what differs from the run before.
    void switchTo(const RunStyle &style)
    {
        if (style.font != m_current.font)
            m_out.controlWord("f", style.font);
        if (style.halfPoints != m_current.halfPoints)
            m_out.controlWord("fs", style.halfPoints);
        if (style.colour != m_current.colour)
            m_out.controlWord("cf", style.colour);
        if (style.bold != m_current.bold)
            writeToggle(style.bold, "b", "b0");
        if (style.italic != m_current.italic)
            writeToggle(style.italic, "i", "i0");
        if (style.underline != m_current.underline)
            writeToggle(style.underline, "ul", "ulnone");
        // m_current must follow each switch; a stale value would leave out a needed \b0 or \f on
        // the next run.
        m_current = style;
    }

    void writeToggle(bool on, QByteArrayView onWord, QByteArrayView offWord)
    {
        m_out.controlWord(on ? onWord : offWord);
    }

    // Readers decode \'hh in the code page of the font's character set, so only a Western font
    // gets code page 1252 bytes; text of any other font goes as Unicode, and in a symbol font
    // even ASCII, which some readers move into the symbol area otherwise.
    void writeCharacter(QChar c, int charset)
    {
        switch (c.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            // Unescaped, these would start a control word or a group.
            m_out.controlSymbol(QByteArray(1, char(c.unicode())));
            return;
        case u'\t':
            m_out.controlWord("tab");
            return;
        // Qt uses this character for a line break inside a block. Paragraph breaks never reach
        // here, because each block is written by its own writeParagraph call.
        case QChar::LineSeparator:
            m_out.controlWord("line");
            return;
        default:
            break;
        }
        if (charset != symbolCharset) {
            if (isPrintableAscii(c)) {
                m_out.character(char(c.unicode()));
                return;
            }
            // Control characters keep their own value as a hex escape, for example U+0001 as \'01.
            if (c.unicode() < 0x80) {
                m_out.controlSymbol(hexEscape(uchar(c.unicode())));
                return;
            }
            if (charset == ansiCharset) {
                if (const std::optional<char> byte = codepage::Cp1252::byteFor(c)) {
                    m_out.controlSymbol(hexEscape(uchar(*byte)));
                    return;
                }
            }
        }
        // Every character in a Symbol-charset font ends here, except the ones the switch above
        // handles.
        m_out.controlSymbol(unicodeEscape(c));
    }

    const QTextDocument &m_document;
    const QList<QTextFormat> m_formats;
    QHash<int, RunStyle> m_styles;
    QList<FontEntry> m_fonts;
    QList<QRgb> m_colours;
    bool m_hasBullets = false;
    int m_symbolFont = -1;
    RunStyle m_current;
    RtfEmitter m_out;
};

} // namespace

QByteArray writeRtf(const QTextDocument &document)
{
    // A new writer for each call, so the font list, colour list, style cache and m_current start
    // empty for every document.
    return RtfDocumentWriter(document).write();
}

} // namespace richtext
