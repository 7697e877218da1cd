#include "SchemaOrgHtml.h"

#include "HtmlScan.h"
#include "SchemaOrgMicrodata.h"
#include "SchemaOrgRecipe.h"
#include "codepage/Cp1252.h"

#include <QFileInfo>
#include <QLocale>

#include <gumbo.h>

#include <memory>
#include <vector>

namespace exchange {
namespace {

// How far into a page its <meta charset> is looked for.
constexpr qsizetype charsetReach = 4096;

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

// Whether the markup opens the element: "<head>" or "<head lang=...>", not "<header>" nor an
// element of another program's XML that starts alike.
bool hasTag(QByteArrayView markup, QByteArrayView opening)
{
    for (qsizetype at = markup.indexOf(opening); at >= 0;
         at = markup.indexOf(opening, at + opening.size())) {
        const qsizetype after = at + opening.size();
        if (after == markup.size())
            return true;
        const char next = markup[after];
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r'
            || next == '/')
            return true;
    }
    return false;
}

// Whether the page names this program as its generator in a <meta> of its head. The walk goes
// breadth first through a list rather than by recursion: the page may nest elements deeply.
bool madeByThisProgram(const GumboNode &document)
{
    std::vector<const GumboNode *> nodes{&document};
    for (std::size_t next = 0; next < nodes.size(); ++next) {
        const GumboNode &node = *nodes[next];
        const GumboVector *children = nullptr;
        if (node.type == GUMBO_NODE_DOCUMENT)
            children = &node.v.document.children;
        else if (node.type == GUMBO_NODE_ELEMENT)
            children = &node.v.element.children;
        else
            continue;
        if (node.type == GUMBO_NODE_ELEMENT && node.v.element.tag == GUMBO_TAG_META) {
            const GumboAttribute *name = gumbo_get_attribute(&node.v.element.attributes, "name");
            const GumboAttribute *content = gumbo_get_attribute(
                &node.v.element.attributes, "content");
            if (name && content && qstricmp(name->value, "generator") == 0
                && qstrcmp(content->value, ownPagesGenerator) == 0)
                return true;
        }
        for (unsigned int child = 0; child < children->length; ++child)
            nodes.push_back(static_cast<const GumboNode *>(children->data[child]));
    }
    return false;
}

} // namespace

bool looksLikeHtmlPage(QByteArrayView head, const QString &fileName)
{
    QByteArrayView text = head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head;
    text = text.trimmed();
    if (!text.startsWith('<'))
        return false;
    const QByteArray lower = text.toByteArray().toLower();
    if (lower.contains("<!doctype html") || hasTag(lower, "<html") || hasTag(lower, "<head")
        || hasTag(lower, "<body"))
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
    const PageScan scan = scanPage(page, maxHtmlNesting, maxHtmlElements);
    switch (scan.shape) {
    case HtmlShape::Parsable:
        break;
    case HtmlShape::TooDeep:
        sink.refused(origin,
            QStringLiteral("La page imbrique plus de %1 éléments les uns dans les autres : elle "
                           "n'est pas lue.")
                .arg(maxHtmlNesting));
        return;
    case HtmlShape::TooManyElements:
        sink.refused(origin,
            QStringLiteral("La page compte plus de %1 éléments : elle n'est pas lue.")
                .arg(QLocale(QLocale::French, QLocale::France).toString(maxHtmlElements)));
        return;
    }
    QList<QJsonObject> recipes;
    QString unreadableBlock;
    for (const QByteArray &block : scan.jsonLdBlocks) {
        std::variant<QJsonValue, QString> json = parseJsonText(withoutScriptWrapping(block));
        if (const QString *reason = std::get_if<QString>(&json))
            unreadableBlock = *reason;
        else
            recipes += findRecipeObjects(std::get<QJsonValue>(json));
    }
    StringMarkup markup = StringMarkup::Html;
    bool ownPage = false;
    if (recipes.isEmpty()) {
        GumboOptions options = kGumboDefaultOptions;
        options.max_errors = 0;
        const std::unique_ptr<GumboOutput, GumboOutputDeleter> output(
            gumbo_parse_with_options(&options, page.constData(), size_t(page.size())));
        recipes = microdataRecipes(*output->document);
        markup = StringMarkup::ShownText;
        ownPage = recipes.isEmpty() && madeByThisProgram(*output->document);
    }
    // The index of an exported folder lists the recipes of the pages beside it.
    if (ownPage)
        return;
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
    sendRecipes(recipes, origin, pictures, markup, sink, scan.canonicalAddress);
}

} // namespace exchange
