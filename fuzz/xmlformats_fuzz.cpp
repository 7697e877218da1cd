// Any bytes given as a MasterCook, KRecipes or Gourmet document, or as a Paprika entry, must give
// recipes with a title or refusals that say why, never crash, hang or allocate without bound.
#include "exchange/GourmetReader.h"
#include "exchange/KRecipesReader.h"
#include "exchange/MasterCookXmlReader.h"
#include "exchange/PaprikaReader.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

namespace {

class CheckingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe recipe) override
    {
        // A title of only whitespace aborts as well as an empty one.
        if (recipe.title.trimmed().isEmpty())
            std::abort();
    }
    void refused(const exchange::Origin &, const QString &reason) override
    {
        if (reason.isEmpty())
            std::abort();
    }
};

// Every file a document names is missing, so the readers go through their path for an absent
// neighbour.
class NoNearbyFiles : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    QStringList siblings() const override { return {}; }
};

using Reader = void (*)(
    QIODevice &, const exchange::Origin &, const exchange::NearbyFiles &, exchange::RecipeSink &);

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Not const, because the buffers below take a non-const pointer to it.
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The same entry name goes to every detector and into each origin.
    const QString entryName = QStringLiteral("Tarte.paprikarecipe");
    // Only a crash, a hang or unbounded allocation matters here, so the detectors' answers are
    // dropped and all four run on every input.
    exchange::looksLikeMasterCookXml(bytes, entryName);
    exchange::looksLikeKRecipes(bytes, entryName);
    exchange::looksLikeGourmet(bytes, entryName);
    exchange::looksLikePaprikaEntry(bytes, entryName);

    for (const Reader read : {Reader(exchange::readMasterCookXml), Reader(exchange::readKRecipes),
             Reader(exchange::readGourmet), Reader(exchange::readPaprikaEntry)}) {
        // A fresh read-only buffer per reader, so each one starts at the first byte.
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        CheckingSink sink;
        // Each reader gets the same input and a sink of its own.
        read(device, exchange::Origin{QStringLiteral("fuzz"), entryName, 0}, NoNearbyFiles(), sink);
    }
    return 0;
}
