/*
 * Turns HTML fragments and elements of parsed pages into plain text. A fragment with no "<" or "&"
 * is not parsed at all. Any other is first scanned with htmlShape; one too deep or with too many
 * elements has its tags cut out by a character filter instead of being parsed. Parsed output goes
 * through gatherText, which walks the tree with its own stack, skips the subtrees of scripts,
 * styles, templates, heads and noscripts, and puts newlines around block elements. Callers then
 * collapse white space, or split on those newlines into paragraphs.
 */
#include "HtmlText.h"

#include "HtmlScan.h"

#include <gumbo.h>

#include <memory>
#include <utility>
#include <vector>

namespace exchange {
namespace {

bool endsLine(GumboTag tag)
{
    // Block elements end a line: gatherText writes a newline before their content and another
    // after it.
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

bool showsNoText(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEMPLATE
        || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_NOSCRIPT;
}

enum class LineBreaksInText { Keep, Collapse };

// Walks the tree with a stack of its own: a page may nest elements deeper than the call stack
// would take, and the text is gathered in one pass whatever the depth.
QString gatherText(const GumboNode &top, LineBreaksInText lineBreaks)
{
    QString text;
    // A null node stands for the end of an element, where a block ends its line.
    std::vector<const GumboNode *> pending{&top};
    // isEnd is kept in step with pending. A true entry marks the point after an element's children
    // where its closing newline goes, so "<p>a</p>b" gathers as "\na\nb".
    std::vector<bool> isEnd{false};
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        const bool end = isEnd.back();
        pending.pop_back();
        isEnd.pop_back();
        if (end) {
            text += QLatin1Char('\n');
            continue;
        }
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA: {
            QString part = QString::fromUtf8(node->v.text.text);
            // In Collapse mode a newline written in the text is only a space, so lines break only
            // at block ends. Keep leaves those newlines as paragraph breaks.
            if (lineBreaks == LineBreaksInText::Collapse)
                part.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text += part;
            break;
        }
        case GUMBO_NODE_DOCUMENT:
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            const GumboVector &children = node->type == GUMBO_NODE_DOCUMENT
                ? node->v.document.children
                : node->v.element.children;
            if (node->type != GUMBO_NODE_DOCUMENT) {
                // The top node is walked whatever its tag, so elementText on a script or style
                // still gives its text.
                if (node != &top && showsNoText(node->v.element.tag))
                    break;
                if (endsLine(node->v.element.tag)) {
                    text += QLatin1Char('\n');
                    pending.push_back(node);
                    isEnd.push_back(true);
                }
            }
            // Children are pushed last to first so that the first child is popped first, keeping
            // the text in document order.
            for (unsigned int i = children.length; i > 0; --i) {
                pending.push_back(static_cast<const GumboNode *>(children.data[i - 1]));
                isEnd.push_back(false);
            }
            break;
        }
        case GUMBO_NODE_COMMENT:
            break;
        }
    }
    return text;
}

bool needsParsing(QStringView fragment)
{
    return fragment.contains(QLatin1Char('<')) || fragment.contains(QLatin1Char('&'));
}

struct GumboOutputDeleter
{
    void operator()(GumboOutput *output) const
    {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

// A string nested too deep or too large for the parser is a hostile one: its tags are cut out, and
// its entities are left as they are.
QString withoutTags(QStringView fragment)
{
    QString text;
    bool inTag = false;
    // A "<" starts skipping up to the next ">", and a stray ">" outside a tag is dropped as well:
    // "a<b>c>d" gives "acd".
    for (const QChar c : fragment) {
        if (c == QLatin1Char('<'))
            inTag = true;
        else if (c == QLatin1Char('>'))
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text;
}

QString fragmentText(QStringView fragment, LineBreaksInText lineBreaks)
{
    const QByteArray utf8 = fragment.toUtf8();
    // The scan runs on the same UTF-8 bytes the parser would get, so a page that would hang or
    // exhaust the parser never reaches it.
    if (htmlShape(utf8, maxHtmlNesting, maxHtmlElements) != HtmlShape::Parsable)
        return withoutTags(fragment);
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, GumboOutputDeleter> output(
        gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size())));
    // The fragment's text is in the body, where gumbo puts text it finds outside one.
    return gatherText(*output->root, lineBreaks);
}

} // namespace

QString htmlPlainText(QStringView fragment)
{
    // Plain text with no tag and no entity only needs its white space collapsed.
    if (!needsParsing(fragment))
        return fragment.toString().simplified();
    return fragmentText(fragment, LineBreaksInText::Collapse).simplified();
}

QStringList htmlParagraphs(QStringView fragment)
{
    // Without markup, paragraphs are just the non-empty lines as written.
    if (!needsParsing(fragment))
        return splitLinesOfText(fragment);
    return splitLinesOfText(fragmentText(fragment, LineBreaksInText::Keep));
}

QString elementText(const GumboInternalNode &element)
{
    return gatherText(element, LineBreaksInText::Collapse);
}

QStringList splitLinesOfText(QStringView text)
{
    QStringList lines;
    for (QStringView line : text.tokenize(QLatin1Char('\n'))) {
        // A line of only white space simplifies to empty and is left out.
        QString simplified = line.toString().simplified();
        if (!simplified.isEmpty())
            lines.append(std::move(simplified));
    }
    return lines;
}

} // namespace exchange
