/*
 * Turns Microdata in a parsed Gumbo tree into JSON objects shaped like JSON-LD. microdataRecipes
 * walks the tree depth-first with an explicit stack and stops at each itemscope element whose
 * itemtype ends in Recipe. itemObject builds that item's object through collectProperties, which
 * gathers itemprop values from descendants but leaves those under a nested itemscope to the nested
 * item's own object. Repeated names become arrays. Only the last path segment of each type or
 * property name is kept, so full schema.org addresses and bare names read alike.
 */
#include "SchemaOrgMicrodata.h"

#include "HtmlText.h"
#include "SchemaOrgRecipe.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <gumbo.h>

#include <vector>

namespace exchange {
namespace {

// Null when the element lacks the attribute; presence is tested this way for attributes like
// itemscope, whose value is empty.
const char *attribute(const GumboNode &element, const char *name)
{
    const GumboAttribute *found = gumbo_get_attribute(&element.v.element.attributes, name);
    return found ? found->value : nullptr;
}

// Template nodes carry element data too, so both kinds are walked as elements.
bool isElement(const GumboNode &node)
{
    return node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
}

// "https://schema.org/Recipe" names the type Recipe; a property may be named the same way.
QStringList lastSegments(const char *names)
{
    QStringList segments;
    for (const QString &name : QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        segments.append(name.section(QLatin1Char('/'), -1));
    return segments;
}

QJsonObject itemObject(const GumboNode &item);

// The value of a property that is not an item itself, from the attribute Microdata reads for
// the element, or the text it shows.
QString propertyValue(const GumboNode &element)
{
    // A content attribute wins over every tag-specific one, even on an img.
    if (const char *content = attribute(element, "content"))
        return QString::fromUtf8(content);
    const char *address = nullptr;
    switch (element.v.element.tag) {
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_VIDEO:
        address = attribute(element, "src");
        break;
    case GUMBO_TAG_A:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_LINK:
        address = attribute(element, "href");
        break;
    case GUMBO_TAG_OBJECT:
        address = attribute(element, "data");
        break;
    case GUMBO_TAG_DATA:
    case GUMBO_TAG_METER:
        address = attribute(element, "value");
        break;
    case GUMBO_TAG_TIME:
        address = attribute(element, "datetime");
        break;
    default:
        break;
    }
    if (address)
        return QString::fromUtf8(address);
    // Any other element, or a listed one lacking its attribute, gives its shown text.
    return elementText(element);
}

void addProperty(QJsonObject &object, const QString &name, const QJsonValue &value)
{
    // The first value is stored bare, a second turns it into a two-element array, and later ones
    // are appended, keeping page order.
    const QJsonValue existing = object.value(name);
    if (existing.isUndefined()) {
        object.insert(name, value);
    } else {
        QJsonArray values = existing.isArray() ? existing.toArray() : QJsonArray{existing};
        values.append(value);
        object.insert(name, values);
    }
}

// The properties among the element's descendants that belong to this item: those of a nested
// item are its own. The depth is bounded by the page's, which was checked before parsing.
void collectProperties(const GumboNode &parent, QJsonObject &object)
{
    const GumboVector &children = parent.v.element.children;
    for (unsigned int i = 0; i < children.length; ++i) {
        const GumboNode &child = *static_cast<const GumboNode *>(children.data[i]);
        if (!isElement(child))
            continue;
        // An itemprop on an itemscope element makes the nested item the value, and its subtree is
        // not searched again for this item's properties.
        const bool isItem = attribute(child, "itemscope") != nullptr;
        if (const char *names = attribute(child, "itemprop")) {
            const QJsonValue value = isItem ? QJsonValue(itemObject(child))
                                            : QJsonValue(propertyValue(child));
            for (const QString &name : lastSegments(names))
                addProperty(object, name, value);
        }
        if (!isItem)
            collectProperties(child, object);
    }
}

QJsonObject itemObject(const GumboNode &item)
{
    QJsonObject object;
    if (const char *types = attribute(item, "itemtype"))
        object.insert(QStringLiteral("@type"), QJsonArray::fromStringList(lastSegments(types)));
    collectProperties(item, object);
    return object;
}

bool isRecipeItem(const GumboNode &element)
{
    const char *types = attribute(element, "itemtype");
    return attribute(element, "itemscope") && types
        && lastSegments(types).contains(QLatin1StringView("Recipe"), Qt::CaseInsensitive);
}

} // namespace

QList<QJsonObject> microdataRecipes(const GumboInternalNode &document)
{
    QList<QJsonObject> recipes;
    std::vector<const GumboNode *> pending{&document};
    while (!pending.empty()) {
        const GumboNode &node = *pending.back();
        pending.pop_back();
        const GumboVector *children = nullptr;
        if (node.type == GUMBO_NODE_DOCUMENT) {
            children = &node.v.document.children;
        } else if (isElement(node)) {
            if (isRecipeItem(node)) {
                recipes.append(itemObject(node));
                // Nothing under a recipe item is searched for further recipes.
                continue;
            }
            children = &node.v.element.children;
        }
        if (!children)
            continue;
        // Pushed last to first so the first child is popped next, keeping recipes in document
        // order.
        for (unsigned int i = children->length; i > 0; --i)
            pending.push_back(static_cast<const GumboNode *>(children->data[i - 1]));
    }
    return recipes;
}

} // namespace exchange
