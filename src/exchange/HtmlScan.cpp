#include "HtmlScan.h"

#include <QByteArray>
#include <QLatin1StringView>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace exchange {
namespace {

using Names = std::initializer_list<QLatin1StringView>;

bool isAmong(const QByteArray &name, Names names)
{
    return std::find(names.begin(), names.end(), QLatin1StringView(name)) != names.end();
}

// Elements that never hold others, or that the next element of their kind closes: neither can
// make the tree deeper than the elements around them.
bool neverNests(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("area"), QLatin1StringView("base"), QLatin1StringView("body"),
            QLatin1StringView("br"), QLatin1StringView("col"), QLatin1StringView("colgroup"),
            QLatin1StringView("dd"), QLatin1StringView("dt"), QLatin1StringView("embed"),
            QLatin1StringView("head"), QLatin1StringView("hr"), QLatin1StringView("html"),
            QLatin1StringView("img"), QLatin1StringView("input"), QLatin1StringView("keygen"),
            QLatin1StringView("li"), QLatin1StringView("link"), QLatin1StringView("meta"),
            QLatin1StringView("option"), QLatin1StringView("optgroup"), QLatin1StringView("p"),
            QLatin1StringView("param"), QLatin1StringView("rb"), QLatin1StringView("rp"),
            QLatin1StringView("rt"), QLatin1StringView("rtc"), QLatin1StringView("source"),
            QLatin1StringView("tbody"), QLatin1StringView("td"), QLatin1StringView("tfoot"),
            QLatin1StringView("th"), QLatin1StringView("thead"), QLatin1StringView("track"),
            QLatin1StringView("wbr")});
}

// Elements whose content is text up to their end tag, whatever "<" it holds.
bool holdsRawText(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("iframe"), QLatin1StringView("noembed"), QLatin1StringView("noframes"),
            QLatin1StringView("script"), QLatin1StringView("style"), QLatin1StringView("textarea"),
            QLatin1StringView("title"), QLatin1StringView("xmp")});
}

// The parser re-opens these after an end tag closed them out of order, so they are counted as
// open for good once closed that way.
bool isFormatting(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("a"), QLatin1StringView("b"), QLatin1StringView("big"),
            QLatin1StringView("code"), QLatin1StringView("em"), QLatin1StringView("font"),
            QLatin1StringView("form"), QLatin1StringView("i"), QLatin1StringView("nobr"),
            QLatin1StringView("s"), QLatin1StringView("small"), QLatin1StringView("strike"),
            QLatin1StringView("strong"), QLatin1StringView("tt"), QLatin1StringView("u")});
}

// An end tag does not close an element beyond these.
bool boundsScope(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("applet"), QLatin1StringView("caption"), QLatin1StringView("marquee"),
            QLatin1StringView("math"), QLatin1StringView("object"), QLatin1StringView("svg"),
            QLatin1StringView("table"), QLatin1StringView("template")});
}

// In SVG or MathML these end the foreign content and are HTML elements again.
bool leavesForeignContent(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("b"), QLatin1StringView("big"), QLatin1StringView("blockquote"),
            QLatin1StringView("body"), QLatin1StringView("br"), QLatin1StringView("center"),
            QLatin1StringView("code"), QLatin1StringView("dd"), QLatin1StringView("div"),
            QLatin1StringView("dl"), QLatin1StringView("dt"), QLatin1StringView("em"),
            QLatin1StringView("embed"), QLatin1StringView("font"), QLatin1StringView("h1"),
            QLatin1StringView("h2"), QLatin1StringView("h3"), QLatin1StringView("h4"),
            QLatin1StringView("h5"), QLatin1StringView("h6"), QLatin1StringView("head"),
            QLatin1StringView("hr"), QLatin1StringView("i"), QLatin1StringView("img"),
            QLatin1StringView("li"), QLatin1StringView("listing"), QLatin1StringView("menu"),
            QLatin1StringView("meta"), QLatin1StringView("nobr"), QLatin1StringView("ol"),
            QLatin1StringView("p"), QLatin1StringView("pre"), QLatin1StringView("ruby"),
            QLatin1StringView("s"), QLatin1StringView("small"), QLatin1StringView("span"),
            QLatin1StringView("strike"), QLatin1StringView("strong"), QLatin1StringView("sub"),
            QLatin1StringView("sup"), QLatin1StringView("table"), QLatin1StringView("tt"),
            QLatin1StringView("u"), QLatin1StringView("ul"), QLatin1StringView("var")});
}

// Foreign elements whose content is HTML again.
bool holdsHtml(const QByteArray &name)
{
    return isAmong(name,
        {QLatin1StringView("annotation-xml"), QLatin1StringView("desc"),
            QLatin1StringView("foreignobject"), QLatin1StringView("mi"), QLatin1StringView("mn"),
            QLatin1StringView("mo"), QLatin1StringView("ms"), QLatin1StringView("mtext"),
            QLatin1StringView("title")});
}

// The levels of the tree an element counted open may stand for: itself and an element the scan
// does not count (an <li> or an <option> left open around it); a table, also the body, row and
// cell the parser puts in it on its own.
int levelsOf(const QByteArray &name)
{
    return name == "table" ? 5 : 2;
}

// How many open elements an end tag is looked for among: enough for the tags pages commonly
// leave open, few enough to keep the scan linear.
constexpr std::size_t endTagReach = 8;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameCharacter(char c)
{
    return c != '>' && c != '/' && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f';
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The value of the named attribute (lower case) among a tag's attributes as written, its
// character references left as they are but for "&amp;".
std::optional<QByteArray> attributeValue(QByteArrayView attributes, QByteArrayView wanted)
{
    qsizetype at = 0;
    const qsizetype size = attributes.size();
    while (at < size) {
        while (at < size && (isSpace(attributes[at]) || attributes[at] == '/'))
            ++at;
        const qsizetype nameStart = at;
        while (at < size && !isSpace(attributes[at]) && attributes[at] != '='
            && attributes[at] != '>' && attributes[at] != '/')
            ++at;
        const QByteArrayView name = attributes.sliced(nameStart, at - nameStart);
        while (at < size && isSpace(attributes[at]))
            ++at;
        QByteArrayView value;
        if (at < size && attributes[at] == '=') {
            ++at;
            while (at < size && isSpace(attributes[at]))
                ++at;
            if (at < size && (attributes[at] == '"' || attributes[at] == '\'')) {
                const char quote = attributes[at++];
                const qsizetype end = attributes.indexOf(quote, at);
                const qsizetype valueEnd = end < 0 ? size : end;
                value = attributes.sliced(at, valueEnd - at);
                at = valueEnd + 1;
            } else {
                const qsizetype valueStart = at;
                while (at < size && !isSpace(attributes[at]) && attributes[at] != '>')
                    ++at;
                value = attributes.sliced(valueStart, at - valueStart);
            }
        }
        if (name.isEmpty()) {
            ++at;
        } else if (qstrnicmp(name.data(), name.size(), wanted.data(), wanted.size()) == 0) {
            return value.toByteArray().replace("&amp;", "&");
        }
    }
    return std::nullopt;
}

class PageScanner
{
public:
    explicit PageScanner(QByteArrayView html)
        : m_html(html)
    {
    }

    PageScan scan(int maxNesting, qsizetype maxElements)
    {
        m_found.shape = shape(maxNesting, maxElements);
        return std::move(m_found);
    }

private:
    HtmlShape shape(int maxNesting, qsizetype maxElements)
    {
        while (m_at < m_html.size()) {
            const qsizetype open = m_html.indexOf('<', m_at);
            if (open < 0 || open + 1 >= m_html.size())
                return HtmlShape::Parsable;
            m_at = open + 1;
            const char next = m_html[m_at];
            if (next == '!' || next == '?')
                skipDeclaration();
            else if (next == '/')
                endTag();
            else if (isLetter(next) && ++m_elements > maxElements)
                return HtmlShape::TooManyElements;
            else if (isLetter(next))
                startTag();
            if (m_depth > std::size_t(maxNesting))
                return HtmlShape::TooDeep;
        }
        return HtmlShape::Parsable;
    }

    struct OpenElement
    {
        QByteArray name;
        bool foreignContent;
    };

    void open(const QByteArray &name, bool foreignContent)
    {
        m_open.push_back({name, foreignContent});
        m_depth += levelsOf(name);
    }

    bool inForeignContent() const { return !m_open.empty() && m_open.back().foreignContent; }

    QByteArray readName()
    {
        const qsizetype start = m_at;
        while (m_at < m_html.size() && isNameCharacter(m_html[m_at]))
            ++m_at;
        return m_html.sliced(start, m_at - start).toByteArray().toLower();
    }

    // Skips the attributes up to the tag's ">", past quoted values that may hold one; tells
    // whether the tag ended with "/>".
    bool skipAttributes()
    {
        char quote = 0;
        char previous = 0;
        while (m_at < m_html.size()) {
            const char c = m_html[m_at++];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return previous == '/';
            }
            previous = c;
        }
        return false;
    }

    void skipDeclaration()
    {
        const bool comment = m_html.sliced(m_at).startsWith("!--");
        const qsizetype end = comment ? m_html.indexOf("-->", m_at) : m_html.indexOf('>', m_at);
        m_at = end < 0 ? m_html.size() : end + 1;
    }

    // Skips the text up to the element's end tag; gives where the text ends.
    qsizetype skipRawText(const QByteArray &name)
    {
        const QByteArray closing = "</" + name;
        while (m_at < m_html.size()) {
            const qsizetype end = m_html.indexOf('<', m_at);
            if (end < 0 || end + closing.size() > m_html.size())
                break;
            m_at = end + 1;
            if (qstrnicmp(m_html.data() + end, closing.size(), closing.constData(), closing.size())
                == 0)
                return end;
        }
        m_at = m_html.size();
        return m_html.size();
    }

    void keepJsonLd(QByteArrayView attributes, qsizetype textStart, qsizetype textEnd)
    {
        const std::optional<QByteArray> type = attributeValue(attributes, "type");
        if (type && type->trimmed().toLower().startsWith("application/ld+json"))
            m_found.jsonLdBlocks.push_back(
                m_html.sliced(textStart, textEnd - textStart).toByteArray());
    }

    void keepCanonicalAddress(QByteArrayView attributes)
    {
        const std::optional<QByteArray> relation = attributeValue(attributes, "rel");
        if (!m_found.canonicalAddress.isEmpty() || !relation
            || relation->trimmed().toLower() != "canonical")
            return;
        m_found.canonicalAddress =
            QString::fromUtf8(attributeValue(attributes, "href").value_or(QByteArray())).trimmed();
    }

    void leaveForeignContent()
    {
        for (auto element = m_open.rbegin(); element != m_open.rend() && element->foreignContent;
             ++element)
            element->foreignContent = false;
    }

    void startTag()
    {
        const QByteArray name = readName();
        const qsizetype attributesStart = m_at;
        const bool selfClosing = skipAttributes();
        const QByteArrayView attributes = m_html.sliced(attributesStart, m_at - attributesStart);
        if (inForeignContent() && leavesForeignContent(name))
            leaveForeignContent();
        if (inForeignContent()) {
            if (!selfClosing)
                open(name, !holdsHtml(name));
            return;
        }
        if (holdsRawText(name)) {
            const qsizetype textStart = m_at;
            const qsizetype textEnd = skipRawText(name);
            if (name == "script")
                keepJsonLd(attributes, textStart, textEnd);
        } else if (name == "plaintext") {
            m_at = m_html.size();
        } else if (name == "svg" || name == "math") {
            // In HTML the slash of "/>" is ignored, but for these two.
            if (!selfClosing)
                open(name, true);
        } else if (!neverNests(name)) {
            open(name, false);
        } else if (name == "link") {
            keepCanonicalAddress(attributes);
        }
    }

    void endTag()
    {
        ++m_at;
        const QByteArray name = readName();
        skipAttributes();
        if (m_open.empty())
            return;
        if (isFormatting(name)) {
            if (m_open.back().name == name)
                closeTopElements(1);
            return;
        }
        const std::size_t reach = std::min(m_open.size(), endTagReach);
        for (std::size_t i = 1; i <= reach; ++i) {
            const QByteArray &candidate = m_open[m_open.size() - i].name;
            if (candidate == name) {
                closeTopElements(i);
                return;
            }
            if (boundsScope(candidate))
                return;
        }
    }

    void closeTopElements(std::size_t count)
    {
        for (std::size_t closed = 0; closed < count; ++closed) {
            // A formatting element closed by another's end tag stays counted.
            if (!isFormatting(m_open.back().name) || closed + 1 == count)
                m_depth -= levelsOf(m_open.back().name);
            m_open.pop_back();
        }
    }

    QByteArrayView m_html;
    qsizetype m_at = 0;
    std::vector<OpenElement> m_open;
    /// The levels of the tree the open elements stand for, and those of formatting elements
    /// closed out of order, which the parser may open again.
    std::size_t m_depth = 0;
    qsizetype m_elements = 0;
    PageScan m_found;
};

} // namespace

bool nestsDeeperThan(QByteArrayView html, int limit)
{
    return htmlShape(html, limit, std::numeric_limits<qsizetype>::max()) == HtmlShape::TooDeep;
}

HtmlShape htmlShape(QByteArrayView html, int maxNesting, qsizetype maxElements)
{
    return scanPage(html, maxNesting, maxElements).shape;
}

PageScan scanPage(QByteArrayView html, int maxNesting, qsizetype maxElements)
{
    return PageScanner(html).scan(maxNesting, maxElements);
}

} // namespace exchange
