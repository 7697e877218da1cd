// Any bytes given as a zip archive, or as gzip data, must be read within the limits or refused,
// never crash, hang or allocate without bound; and so must the walk over them as a file named
// for import, its archives inside it and the nearby entries a recipe names.
#include "exchange/Archive.h"
#include "exchange/Gzip.h"
#include "exchange/ImportSources.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// A fuzzing run may not take the gigabyte an import allows an archive.
constexpr qint64 fuzzBudget = 16 * 1024 * 1024;

class CountingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe) override { ++recipes; }
    void refused(const exchange::Origin &, const QString &reason) override
    {
        // Every refusal says why.
        if (reason.isEmpty())
            std::abort();
    }
    int recipes = 0;
};

// Takes the files that start as text and asks for the file their first line names beside them.
exchange::FileFormat lineFormat()
{
    return {QStringLiteral("lignes"),
        [](QByteArrayView head, const QString &) {
            return !head.isEmpty() && uchar(head[0]) < 0x80;
        },
        [](QIODevice &file, const exchange::Origin &origin, const exchange::NearbyFiles &nearby,
            exchange::RecipeSink &sink) {
            const QString address = QString::fromUtf8(file.readLine(1024)).trimmed();
            if (const std::optional<QByteArray> content = nearby.read(address);
                content && content->size() > exchange::maxEntryBytes)
                std::abort();
            nearby.siblings();
            exchange::Recipe recipe;
            recipe.origin = origin;
            recipe.title = address;
            sink.recipe(recipe);
        }};
}

QTemporaryDir *folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    static QTemporaryDir temporary;
    folder = &temporary;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    exchange::Archive archive(fuzzBudget);
    if (!archive.openData(bytes)) {
        for (const exchange::ArchiveEntry &entry : archive.entries()) {
            QByteArray content;
            if (!archive.read(entry, content) && content.size() > exchange::maxEntryBytes)
                std::abort();
        }
    }

    QByteArray expanded;
    if (!exchange::gunzip(bytes, fuzzBudget, expanded) && expanded.size() > fuzzBudget)
        std::abort();

    // The walk reads a file named by the user: the input as an archive on disk. Archives of more
    // than the fuzzing budget are left to the lines above.
    const QString path = folder->filePath(QStringLiteral("entrée.zip"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    exchange::Archive declared;
    if (!declared.openData(bytes)) {
        qint64 total = 0;
        for (const exchange::ArchiveEntry &entry : declared.entries())
            total += entry.declaredSize;
        if (total > fuzzBudget)
            return 0;
    }
    CountingSink sink;
    exchange::readSources({path}, {lineFormat()}, sink, {});
    return 0;
}
