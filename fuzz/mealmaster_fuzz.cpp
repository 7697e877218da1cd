// Any bytes given to the MealMaster and MasterCook text readers must be read or refused, never
// crash or hang: every recipe given has a title and the line of its header. A recipe read and
// written again in MealMaster's form must come back as one record, whatever its text holds (its
// title may not: a title of a few odd letters can make the code page guessed another).
#include "exchange/MasterCookText.h"
#include "exchange/MealMasterReader.h"
#include "exchange/MealMasterWriter.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

class NoNearbyFiles : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    QStringList siblings() const override { return {}; }
};

class CheckingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe recipe) override
    {
        if (recipe.title.isEmpty() || recipe.origin.line <= 0)
            std::abort();
        recipes.append(std::move(recipe));
    }
    void refused(const exchange::Origin &where, const QString &reason) override
    {
        if (reason.isEmpty() || where.line <= 0)
            std::abort();
        ++refusals;
    }

    QList<exchange::Recipe> recipes;
    int refusals = 0;
};

using Reader = void (*)(
    QIODevice &, const exchange::Origin &, const exchange::NearbyFiles &, exchange::RecipeSink &);

void read(Reader reader, QByteArray bytes, CheckingSink &sink)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    reader(buffer, exchange::Origin{QStringLiteral("fuzz.txt"), {}, 0}, NoNearbyFiles(), sink);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Reader reader :
        {Reader(exchange::readMealMaster), Reader(exchange::readMasterCookText)}) {
        CheckingSink sink;
        read(reader, bytes, sink);
        for (const exchange::Recipe &recipe : sink.recipes) {
            QBuffer written;
            written.open(QIODevice::WriteOnly);
            exchange::writeMealMaster(recipe, written);
            CheckingSink again;
            read(exchange::readMealMaster, written.data(), again);
            if (again.recipes.size() + again.refusals != 1)
                std::abort();
        }
    }
    return 0;
}
