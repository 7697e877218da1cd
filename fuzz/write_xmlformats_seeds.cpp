// write_xmlformats_seeds DIR: writes into DIR the documents the XML formats test reads and a
// Paprika entry, where the XML formats fuzz target starts from them.
#include "MadeArchives.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: write_xmlformats_seeds DIR\n");
        return 2;
    }
    // The path is joined at compile time from the macro, so the samples are read from the source
    // tree wherever the program runs.
    const QDir samples(QStringLiteral(CUISINOTTE_SOURCE_DIR "/tests/exchange/samples"));
    QList<std::pair<QString, QByteArray>> seeds;
    // Only files, in name order, so the same seeds come out on every run.
    for (const QString &name : samples.entryList(QDir::Files, QDir::Name)) {
        QFile sample(samples.filePath(name));
        // Reading stops at the first unreadable sample, before any seed has been written.
        if (!sample.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "write_xmlformats_seeds: %s: %s\n", qPrintable(sample.fileName()),
                qPrintable(sample.errorString()));
            return 1;
        }
        seeds.append({name, sample.readAll()});
    }
    // The Paprika entry is gzipped JSON whose fields are, in turn, text holding a newline, a
    // duration in words, a list, a number and picture data.
    seeds.append({QStringLiteral("Clafoutis.paprikarecipe"),
        madearchives::gzipOf(
            "{\"name\": \"Clafoutis\", \"ingredients\": \"500 g cerises\\n3 oeufs\","
            " \"prep_time\": \"1 hr 10 min\", \"categories\": [\"Desserts\"],"
            " \"rating\": 4, \"photo_data\": \"/9j/4A==\"}")});
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto &[name, content] : seeds) {
        QFile file(folder.filePath(name));
        // A short write counts as a failure and ends the run.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            std::fprintf(stderr, "write_xmlformats_seeds: %s: %s\n", qPrintable(file.fileName()),
                qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
