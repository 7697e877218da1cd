#include "SchemaOrgHtml.h"

#include "HtmlNesting.h"
#include "HtmlText.h"
#include "SchemaOrgMicrodata.h"
#include "SchemaOrgRecipe.h"
#include "codepage/Cp1252.h"

#include <QFileInfo>

#include <gumbo.h>

#include <memory>
#include <vector>

namespace exchange {
namespace {

// How far into a page its <meta charset> is looked for.
constexpr qsizetype charsetReach = 4096;

const char *attribute(const GumboNode &element, const char *name)
{
    const GumboAttribute *found = gumbo_get_attribute(&element.v.element.attributes, name);
    return found ? found->value : nullptr;
}

bool attributeIs(const GumboNode &element, const char *name, QLatin1StringView value)
{
    const char *found = attribute(element, name);
    return found && QLatin1StringView(found).trimmed().compare(value, Qt::CaseInsensitive) == 0;
}

// The parser reads UTF-8 only. Pages saved from older sites are in a Western code page, which
// code page 1252 reads whole; a page that claims UTF-8 keeps its damaged bytes, which the
// parser reads as replacement characters.
QByteArray asUtf8(QByteArray page)
{
    if (page.isValidUtf8())
        return page;
    const QByteArray start = page.left(charsetReach).toLower();
    if (start.contains("charset=utf-8") || start.contains("charset=\"utf-8\""))
        return page;
    return codepage::Cp1252::decode(page).toUtf8();
}

// Sites wrap their JSON-LD in the comment or CDATA markers that once hid scripts from old
// browsers.
QByteArray withoutScriptWrapping(QByteArray text)
{
    text = text.trimmed();
    for (const char *start : {"<!--", "//<![CDATA[", "<![CDATA["}) {
        if (text.startsWith(start)) {
            text.remove(0, qsizetype(qstrlen(start)));
            break;
        }
    }
    for (const char *end : {"-->", "//]]>", "]]>"}) {
        if (text.endsWith(end)) {
            text.chop(qsizetype(qstrlen(end)));
            break;
        }
    }
    return text;
}

QByteArray childText(const GumboNode &element)
{
    QByteArray text;
    const GumboVector &children = element.v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const GumboNode &child = *static_cast<const GumboNode *>(children.data[i]);
        if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_CDATA
            || child.type == GUMBO_NODE_WHITESPACE)
            text += child.v.text.text;
    }
    return text;
}

// What the page says of itself beyond Microdata: its JSON-LD blocks and its address.
struct PageParts
{
    std::vector<QByteArray> jsonLdBlocks;
    QString canonicalAddress;
};

PageParts findPageParts(const GumboNode &document)
{
    PageParts parts;
    std::vector<const GumboNode *> pending{&document};
    while (!pending.empty()) {
        const GumboNode &node = *pending.back();
        pending.pop_back();
        const GumboVector *children = nullptr;
        if (node.type == GUMBO_NODE_DOCUMENT) {
            children = &node.v.document.children;
        } else if (node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE) {
            const GumboTag tag = node.v.element.tag;
            const char *type = attribute(node, "type");
            if (tag == GUMBO_TAG_SCRIPT && type
                && QLatin1StringView(type).trimmed().startsWith(
                    QLatin1StringView("application/ld+json"), Qt::CaseInsensitive))
                parts.jsonLdBlocks.push_back(withoutScriptWrapping(childText(node)));
            else if (tag == GUMBO_TAG_LINK
                && attributeIs(node, "rel", QLatin1StringView("canonical"))
                && parts.canonicalAddress.isEmpty())
                parts.canonicalAddress = QString::fromUtf8(attribute(node, "href")).trimmed();
            children = &node.v.element.children;
        }
        if (!children)
            continue;
        for (unsigned int i = children->length; i > 0; --i)
            pending.push_back(static_cast<const GumboNode *>(children->data[i - 1]));
    }
    return parts;
}

struct GumboOutputDeleter
{
    void operator()(GumboOutput *output) const
    {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};

QString pageName(const Origin &origin)
{
    return QFileInfo(origin.entry.isEmpty() ? origin.file : origin.entry).completeBaseName();
}

} // namespace

bool looksLikeHtmlPage(QByteArrayView head, const QString &fileName)
{
    QByteArrayView text = head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head;
    text = text.trimmed();
    if (!text.startsWith('<'))
        return false;
    const QByteArray lower = text.toByteArray().toLower();
    if (lower.contains("<html") || lower.contains("<!doctype html") || lower.contains("<head")
        || lower.contains("<body"))
        return true;
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.compare(QLatin1StringView("html"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1StringView("htm"), Qt::CaseInsensitive) == 0;
}

void readHtmlPage(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)
{
    std::variant<QByteArray, QString> content = readWholeDevice(file, maxSchemaOrgFileBytes);
    if (const QString *reason = std::get_if<QString>(&content)) {
        sink.refused(origin, *reason);
        return;
    }
    const QByteArray page = asUtf8(std::get<QByteArray>(std::move(content)));
    if (nestsDeeperThan(page, maxHtmlNesting)) {
        sink.refused(origin,
            QStringLiteral("La page imbrique plus de %1 éléments les uns dans les autres : elle "
                           "n'est pas lue.")
                .arg(maxHtmlNesting));
        return;
    }
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    const std::unique_ptr<GumboOutput, GumboOutputDeleter> output(
        gumbo_parse_with_options(&options, page.constData(), size_t(page.size())));
    const PageParts parts = findPageParts(*output->document);

    QList<QJsonObject> recipes;
    QString unreadableBlock;
    for (const QByteArray &block : parts.jsonLdBlocks) {
        std::variant<QJsonValue, QString> json = parseJsonText(block);
        if (const QString *reason = std::get_if<QString>(&json))
            unreadableBlock = *reason;
        else
            recipes += findRecipeObjects(std::get<QJsonValue>(json));
    }
    StringMarkup markup = StringMarkup::Html;
    if (recipes.isEmpty()) {
        recipes = microdataRecipes(*output->document);
        markup = StringMarkup::ShownText;
    }
    if (recipes.isEmpty()) {
        QString reason = QStringLiteral("La page ne contient pas de recette : ni recette "
                                        "schema.org en JSON-LD, ni Microdata schema.org/Recipe.");
        if (!unreadableBlock.isEmpty())
            reason +=
                QStringLiteral(" Un de ses blocs JSON-LD est illisible : %1").arg(unreadableBlock);
        sink.refused(origin, reason);
        return;
    }
    // Browsers save a page's pictures in the folder "<page name>_files" beside it.
    const PicturePlaces pictures{nearby, pageName(origin) + QStringLiteral("_files"), {}};
    sendRecipes(recipes, origin, pictures, markup, sink, parts.canonicalAddress);
}

} // namespace exchange
