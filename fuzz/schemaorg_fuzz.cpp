// Any bytes read as a saved web page or as a schema.org JSON file must give recipes with a
// title or refusals with a reason, never crash, hang or exit. A page the nesting scan lets
// through must never be nested deeper by the parser than the scan allowed.
#include "exchange/HtmlScan.h"
#include "exchange/SchemaOrgHtml.h"
#include "exchange/SchemaOrgJson.h"

#include <QBuffer>

#include <gumbo.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class CheckingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe recipe) override
    {
        if (recipe.title.isEmpty())
            std::abort();
    }
    void refused(const exchange::Origin &, const QString &reason) override
    {
        if (reason.isEmpty())
            std::abort();
    }
};

// Every address leads to a picture, so that every way to one is followed.
class AnyPicture : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override
    {
        return QByteArray("\xff\xd8\xff picture");
    }
    QStringList siblings() const override { return {QStringLiteral("full.jpg")}; }
};

int parsedDepth(QByteArrayView html)
{
    GumboOutput *output = gumbo_parse_with_options(
        &kGumboDefaultOptions, html.data(), size_t(html.size()));
    int deepest = 0;
    std::vector<std::pair<const GumboNode *, int>> pending{{output->root, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT)
            continue;
        deepest = std::max(deepest, depth);
        const GumboVector &children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i)
            pending.push_back({static_cast<const GumboNode *>(children.data[i]), depth + 1});
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return deepest;
}

// Small enough for the inputs the fuzzer makes to reach.
constexpr int scanLimit = 48;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const exchange::Origin origin{QStringLiteral("Recette.html"), {}, 0};
    for (const auto read : {exchange::readHtmlPage, exchange::readSchemaOrgJson}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        CheckingSink sink;
        read(buffer, origin, AnyPicture(), sink);
    }
    if (!exchange::nestsDeeperThan(bytes, scanLimit) && parsedDepth(bytes) > scanLimit)
        std::abort();
    return 0;
}
