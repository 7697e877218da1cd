// write_archive_seeds DIR: writes into DIR the archives the archive tests make, sound and hostile,
// where the archive fuzz target starts from them.
#include "MadeArchives.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A wrong argument count exits with 2, a file that cannot be written with 1, so the two
    // failures can be told apart.
    if (argc != 2) {
        std::fprintf(stderr, "Usage: write_archive_seeds DIR\n");
        return 2;
    }
    // The second line names photo.jpg, which the sound archive stores beside the recipe in the
    // same folder.
    const QByteArray recipe("Tarte aux pommes\nphoto.jpg\n");
    // The last entry is a bare folder with no content.
    const QByteArray sound = madearchives::zipOf({{QStringLiteral("desserts/tarte.txt"), recipe},
        {QStringLiteral("desserts/photo.jpg"), QByteArray("\xff\xd8\xff\xe0")},
        {QStringLiteral("desserts/"), {}}});
    // The hostile seeds: an entry of 256 KiB of zeros passed to withDeclaredSize with 10, names
    // that climb out with ".." or start with a drive, the sound archive cut to its first half
    // (integer division), and a zip inside a zip inside a zip.
    const QList<std::pair<QString, QByteArray>> seeds{
        {QStringLiteral("sound.zip"), sound},
        {QStringLiteral("lying.zip"),
            madearchives::withDeclaredSize(
                madearchives::zipOf({{QStringLiteral("zeros.txt"), QByteArray(256 * 1024, '\0')}}),
                10)},
        {QStringLiteral("leading-out.zip"),
            madearchives::zipOf(
                {{QStringLiteral("../x"), recipe}, {QStringLiteral("C:\\x"), recipe}})},
        {QStringLiteral("cut.zip"), sound.left(sound.size() / 2)},
        {QStringLiteral("nested.zip"),
            madearchives::zipOf({{QStringLiteral("inner.zip"),
                madearchives::zipOf({{QStringLiteral("deeper.zip"), sound}})}})},
        {QStringLiteral("recipe.gz"), madearchives::gzipOf(recipe)},
    };
    // The folder is not checked; a missing one shows up as the first file that fails to open.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto &[name, content] : seeds) {
        QFile file(folder.filePath(name));
        // A short write counts as a failure, and the run stops there, leaving the seeds already
        // written in place.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "write_archive_seeds: %s: %s\n", qPrintable(file.fileName()),
                qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
