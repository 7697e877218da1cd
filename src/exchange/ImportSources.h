#pragma once

#include "Recipe.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace exchange {

/// One format the import reads: whether a file is of it, told from its first bytes (up to
/// formatHeadBytes) and its name, and how to read it. Readers of formats that hold many recipes
/// read from the device as they go; the others read the file whole within their own limit.
struct FileFormat
{
    QString name;
    std::function<bool(QByteArrayView head, const QString &fileName)> recognises;
    std::function<void(
        QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)>
        read;
};

inline constexpr qsizetype formatHeadBytes = 64 * 1024;

/// Reads every file named, every file under every folder named, and every entry of every zip
/// archive named or found, each by the first format that recognises it. A file no format
/// recognises, a damaged archive or an entry over the limits is refused through the sink; the
/// pictures and page assets beside recipes are not reported. `reading` is told each file (or
/// archive entry) as it is opened. Returns true when at least one file could be read.
bool readSources(const QStringList &paths, const QList<FileFormat> &formats, RecipeSink &sink,
    const std::function<void(const QString &file)> &reading);

} // namespace exchange
