#include "RecipeRtf.h"

#include "codepage/Cp1252.h"
#include "foundation/Look.h"
#include "richtext/PlainTextCodec.h"
#include "richtext/RtfReader.h"

#include <QStringList>
#include <QTextDocument>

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

// The paragraphs of one text; only the changes of underline and italics are written between
// them, the rest of the format holds from the header to the end.
class RtfParagraphs
{
public:
    explicit RtfParagraphs(qsizetype expectedSize) { m_rtf.reserve(expectedSize + 256); }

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

    void appendText(QStringView text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        for (const QChar character : text) {
            const char16_t unit = character.unicode();
            if (unit >= 0x20 && unit < 0x80) {
                if (unit == u'\\' || unit == u'{' || unit == u'}')
                    m_rtf += '\\';
                m_rtf += char(unit);
            } else if (unit == u'\t') {
                m_rtf += "\\tab ";
            } else if (unit == u'\n') {
                m_rtf += "\\line ";
            } else if (unit < 0x20) {
                // Other control characters are no text: a reader would drop them anyway.
            } else if (const auto byte = codepage::Cp1252::byteFor(character)) {
                const auto value = static_cast<unsigned char>(*byte);
                m_rtf += "\\'";
                m_rtf += hex[value >> 4];
                m_rtf += hex[value & 0xF];
            } else {
                // RTF numbers are signed 16-bit; the "?" is what a reader without Unicode shows.
                m_rtf += "\\u";
                m_rtf += QByteArray::number(qint16(unit));
                m_rtf += '?';
            }
        }
    }

    QByteArray m_rtf;
    int m_count = 0;
    bool m_underline = false;
    bool m_italic = false;
};

// A line as one paragraph: ends of lines inside it stay breaks within the paragraph.
QString paragraphText(const QString &line)
{
    QString text = line.trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void addSections(RtfParagraphs &paragraphs, const QList<Section> &sections)
{
    for (const Section &section : sections) {
        if (const QString name = paragraphText(section.name); !name.isEmpty())
            paragraphs.add(name, Look::Heading);
        for (const QString &line : section.lines) {
            if (const QString text = paragraphText(line); !text.isEmpty())
                paragraphs.add(text, Look::Plain);
        }
    }
}

// A long text (a description, notes) keeps its own paragraphs.
void addAside(RtfParagraphs &paragraphs, const QString &text, const QString &label = {})
{
    if (text.trimmed().isEmpty())
        return;
    QString whole = text;
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    whole.replace(u'\r', u'\n');
    bool first = true;
    for (const QString &line : whole.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        paragraphs.add(first && !label.isEmpty() ? label + trimmed : trimmed, Look::Aside);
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
    QStringList words;
    for (const Section &section : recipe.ingredients) {
        words.append(section.name);
        words.append(section.lines);
    }
    QString text = words.join(u' ');
    // What the RTF leaves out is left out here too, so that a recipe read back from the book
    // compares equal to the one it was written from.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && !c.isSpace(); });
    return text.simplified();
}

QString plainTextOfStored(const QByteArray &stored)
{
    QTextDocument document;
    if (richtext::readRtf(stored, document))
        return richtext::decodePlainText(stored).simplified();
    return document.toPlainText().simplified();
}

} // namespace exchange
