#include "RecipeRtf.h"

#include "codepage/Cp1252.h"
#include "foundation/Look.h"
#include "richtext/PlainTextCodec.h"
#include "richtext/RtfReader.h"

#include <QTextDocument>

#include <algorithm>
#include <charconv>
#include <string_view>

namespace exchange {
namespace {

// The card's default text: 11 pixels of a 96 dpi screen make 8 points, written in half points.
constexpr int defaultHalfPoints = 16;
static_assert(foundation::navyRgb == 0x000080, "the colour table below writes navy");

constexpr char header[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                          "{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}"
                          "{\\colortbl ;\\red0\\green0\\blue128;}\r\n"
                          "\\uc1\\pard\\f0\\fs16\\cf1\\b ";

enum class Look { Plain, Heading, Aside };

// The most bytes one UTF-16 unit takes written: "\u-32768?".
constexpr qsizetype maxBytesPerUnit = 9;

// The paragraphs of one text; only the changes of underline and italics are written between
// them, the rest of the format holds from the header to the end.
class RtfParagraphs
{
public:
    explicit RtfParagraphs(qsizetype expectedSize) { m_rtf.reserve(expectedSize * 2 + 256); }

    void add(QStringView text, Look look)
    {
        if (m_rtf.isEmpty())
            m_rtf = header;
        setLook(look);
        appendText(text);
        m_rtf += "\\par\r\n";
        ++m_count;
    }

    QByteArray finish()
    {
        if (m_count == 0)
            return {};
        m_rtf += '}';
        return std::move(m_rtf);
    }

private:
    void setLook(Look look)
    {
        const bool underline = look == Look::Heading;
        const bool italic = look == Look::Aside;
        if (underline != m_underline)
            m_rtf += underline ? "\\ul " : "\\ulnone ";
        if (italic != m_italic)
            m_rtf += italic ? "\\i " : "\\i0 ";
        m_underline = underline;
        m_italic = italic;
    }

    // Written in place into room made once: a recipe's texts are a few kilobytes, and a large
    // import writes hundreds of thousands of them.
    void appendText(QStringView text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        const qsizetype start = m_rtf.size();
        m_rtf.resize(start + text.size() * maxBytesPerUnit);
        char *out = m_rtf.data() + start;
        const auto put = [&out](std::string_view bytes) {
            out = std::copy(bytes.begin(), bytes.end(), out);
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (unit >= 0x20 && unit < 0x80) {
                if (unit == u'\\' || unit == u'{' || unit == u'}')
                    *out++ = '\\';
                *out++ = char(unit);
            } else if (unit == u'\t') {
                put("\\tab ");
            } else if (unit == u'\n'
                || (unit == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) {
                put("\\line ");
            } else if (unit < 0x20) {
                // Other control characters are no text: a reader would drop them anyway.
            } else if (const auto byte = codepage::Cp1252::byteFor(text[i])) {
                const auto value = static_cast<unsigned char>(*byte);
                put("\\'");
                *out++ = hex[value >> 4];
                *out++ = hex[value & 0xF];
            } else {
                // RTF numbers are signed 16-bit; the "?" is what a reader without Unicode shows.
                put("\\u");
                out = std::to_chars(out, out + 6, qint16(unit)).ptr;
                *out++ = '?';
            }
        }
        m_rtf.truncate(out - m_rtf.constData());
    }

    QByteArray m_rtf;
    int m_count = 0;
    bool m_underline = false;
    bool m_italic = false;
};

// A line is one paragraph: ends of lines inside it stay breaks within the paragraph.
void addSections(RtfParagraphs &paragraphs, const QList<Section> &sections)
{
    for (const Section &section : sections) {
        if (const QStringView name = QStringView(section.name).trimmed(); !name.isEmpty())
            paragraphs.add(name, Look::Heading);
        for (const QString &line : section.lines) {
            if (const QStringView text = QStringView(line).trimmed(); !text.isEmpty())
                paragraphs.add(text, Look::Plain);
        }
    }
}

// A long text (a description, notes) keeps its own paragraphs.
void addAside(RtfParagraphs &paragraphs, const QString &text, const QString &label = {})
{
    bool first = true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed(); // takes the \r of a Windows line end too
        if (trimmed.isEmpty())
            continue;
        if (first && !label.isEmpty())
            paragraphs.add(QString(label + trimmed.toString()), Look::Aside);
        else
            paragraphs.add(trimmed, Look::Aside);
        first = false;
    }
}

qsizetype sizeOf(const QList<Section> &sections)
{
    qsizetype size = 0;
    for (const Section &section : sections) {
        size += section.name.size() + 16;
        for (const QString &line : section.lines)
            size += line.size() + 8;
    }
    return size;
}

} // namespace

QByteArray ingredientsRtf(const Recipe &recipe)
{
    RtfParagraphs paragraphs(sizeOf(recipe.ingredients));
    addSections(paragraphs, recipe.ingredients);
    return paragraphs.finish();
}

QByteArray preparationRtf(const Recipe &recipe)
{
    RtfParagraphs paragraphs(sizeOf(recipe.instructions) + recipe.description.size()
        + recipe.notes.size() + recipe.author.size() + recipe.source.size());
    addSections(paragraphs, recipe.instructions);
    addAside(paragraphs, recipe.description);
    addAside(paragraphs, recipe.notes);
    addAside(paragraphs, recipe.author, QStringLiteral("Auteur : "));
    addAside(paragraphs, recipe.source, QStringLiteral("Source : "));
    return paragraphs.finish();
}

QString ingredientsPlainText(const Recipe &recipe)
{
    QString words;
    words.reserve(sizeOf(recipe.ingredients));
    // Spaces are written only before a word, so that a run of white space gives one.
    bool spaceDue = false;
    const auto append = [&](QStringView text) {
        for (const QChar c : text) {
            if (c.isSpace()) {
                spaceDue = !words.isEmpty();
            } else if (c.unicode() >= 0x20) {
                // Control characters are left out here as the RTF leaves them out, so that a
                // recipe read back from the book compares equal to the one written.
                if (spaceDue)
                    words += u' ';
                words += c;
                spaceDue = false;
            }
        }
        spaceDue = !words.isEmpty();
    };
    for (const Section &section : recipe.ingredients) {
        append(section.name);
        for (const QString &line : section.lines)
            append(line);
    }
    return words;
}

QString plainTextOfStored(const QByteArray &stored)
{
    QTextDocument document;
    if (richtext::readRtf(stored, document))
        return richtext::decodePlainText(stored).simplified();
    return document.toPlainText().simplified();
}

} // namespace exchange
