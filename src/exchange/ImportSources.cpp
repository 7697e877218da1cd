/*
 * Walks the paths given, in name order, down through folders and into zip archives, and hands each
 * piece of content to the first FileFormat that recognises it. Each file or entry is told by its
 * first formatHeadBytes bytes: pictures and page assets are dropped without a word, a zip is
 * opened and its entries walked (one archive inside another at most), and anything else goes to
 * the format's reader with a NearbyFiles view that lets it fetch the files beside it. Every
 * problem goes to the sink as a refusal, and sink.goOn() is asked before each path, folder child
 * and archive entry, so a cancel stops the walk at the next one.
 */
#include "ImportSources.h"

#include "Archive.h"
#include "foundation/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace exchange {

namespace {

const QString notRecipes = QStringLiteral("ce fichier n'est pas un fichier de recettes.");
const QString emptyFile = QStringLiteral("le fichier est vide.");

// An Origin naming the file alone; its entry keeps its default.
Origin fileOrigin(const QString &path)
{
    Origin origin;
    origin.file = path;
    return origin;
}

Origin entryOrigin(const QString &path, const QString &entry)
{
    Origin origin;
    origin.file = path;
    origin.entry = entry;
    return origin;
}

// A head shorter than the magic never matches, so first() is never asked for more bytes than the
// head holds.
bool startsWith(QByteArrayView head, QByteArrayView magic)
{
    return head.size() >= magic.size() && head.first(magic.size()) == magic;
}

// The pictures that lie beside recipes, told by their first bytes whatever their name.
bool isPicture(QByteArrayView head)
{
    // Each signature is compared at the very start of the head, so a picture is skipped whatever
    // its name or suffix.
    if (startsWith(head, "\xff\xd8\xff") || startsWith(head, "\x89PNG\r\n\x1a\n")
        || startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))
        return true;
    // The size test comes first because sliced(8, 4) needs at least 12 bytes; the WEBP mark sits
    // after the four RIFF bytes and a four-byte size.
    if (head.size() >= 12 && startsWith(head, "RIFF") && head.sliced(8, 4) == "WEBP")
        return true;
    // "BM" alone starts words too: a bitmap's header also has its four reserved bytes at zero.
    return head.size() >= 26 && startsWith(head, "BM")
        && head.sliced(6, 4) == QByteArrayView("\0\0\0\0", 4);
}

// Only the first four bytes are looked at, so an archive is opened whatever its name.
bool isZip(QByteArrayView head)
{
    return startsWith(head, "PK\x03\x04") || startsWith(head, "PK\x05\x06");
}

// The style sheets, scripts and everything else a browser saves beside a page, and what
// systems leave in folders and archives for themselves (".DS_Store", "__MACOSX/").
bool isLeftAside(const QString &relativePath)
{
    // Backslashes become slashes so that names written with either separator split into the same
    // parts.
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // The "." and ".." parts are not taken as hidden, so a relative name that climbs is judged
        // by its other parts.
        const bool hidden = part.startsWith(QLatin1Char('.')) && part != QStringLiteral(".")
            && part != QStringLiteral("..");
        if (hidden || part == QStringLiteral("__MACOSX"))
            return true;
        // A "_files" part counts only when something follows it: "tarte_files/style.png" is left
        // aside, but a file that is itself named "tarte_files" is still read.
        if (i + 1 < parts.size() && part.endsWith(QStringLiteral("_files")))
            return true;
    }
    // The suffix is that of the last part, compared in any case, so "page.CSS" is left aside too.
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QStringLiteral("css"), Qt::CaseInsensitive) == 0
        || suffix.compare(QStringLiteral("js"), Qt::CaseInsensitive) == 0;
}

// The places an address of a page may name: as written, then without its query and fragment
// and with its %-escapes decoded ("photo%20tarte.jpg").
QStringList addressCandidates(const QString &address)
{
    // For "photo%20tarte.jpg?v=2#haut" the candidates are the address as written, then "photo
    // tarte.jpg"; an address with no query, fragment or escape gives one candidate only.
    QStringList candidates{address};
    QString bare = address.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    // The escapes are decoded as UTF-8 bytes, so an escaped accented letter comes back as one
    // character.
    bare = QUrl::fromPercentEncoding(bare.toUtf8());
    if (bare != address && !bare.isEmpty())
        candidates.append(bare);
    return candidates;
}

bool isRelative(const QString &address)
{
    // A leading scheme such as "http:" or "data:" makes an address absolute; so does a drive
    // letter, which the same pattern matches. Empty addresses and addresses rooted with a slash or
    // backslash are refused too.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return !address.isEmpty() && !address.startsWith(QLatin1Char('/'))
        && !address.startsWith(QLatin1Char('\\')) && !scheme.match(address).hasMatch();
}

// Nearby files of a file on disk: m_root is the canonical folder the walk started from, which
// every read must stay under, m_folder the file's own folder, and m_fileName the file itself, left
// out of siblings().
class FolderNearby : public NearbyFiles
{
public:
    FolderNearby(QString root, QString folder, QString fileName)
        : m_root(std::move(root))
        , m_folder(std::move(folder))
        , m_fileName(std::move(fileName))
    {
    }

    std::optional<QByteArray> read(const QString &relativeAddress) const override
    {
        if (!isRelative(relativeAddress))
            return std::nullopt;
        for (const QString &candidate : addressCandidates(relativeAddress)) {
            const QFileInfo info(QDir(m_folder).filePath(candidate));
            // The real place, links resolved, must lie under the folder the user chose.
            const QString real = info.canonicalFilePath();
            // canonicalFilePath() is empty for a path that does not exist. The slash after the
            // root keeps "/recettes2" from passing as lying under "/recettes", and keeps the root
            // itself out.
            if (real.isEmpty() || !real.startsWith(m_root + QLatin1Char('/')) || !info.isFile())
                continue;
            QByteArray content;
            // When the read reports something, the lookup ends with nothing, without trying the
            // next candidate.
            if (foundation::readWholeFile(real, maxEntryBytes, content))
                return std::nullopt;
            return content;
        }
        return std::nullopt;
    }

    QStringList siblings() const override
    {
        // QDir::Files without QDir::Hidden lists the plain files only, sorted by name.
        QStringList names = QDir(m_folder).entryList(QDir::Files, QDir::Name);
        names.removeAll(m_fileName);
        return names;
    }

private:
    QString m_root;
    QString m_folder;
    QString m_fileName;
};

QString normalisedEntryName(const QString &name)
{
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised;
}

// Nearby files of an archive entry, looked up among the archive's other entries. It keeps a
// reference to the archive, so it must not outlive it; the walk makes one only for the length of
// one format's read.
class ArchiveNearby : public NearbyFiles
{
public:
    ArchiveNearby(Archive &archive, const QString &entryName)
        : m_archive(archive)
    {
        // "desserts/tarte.json" gives the folder "desserts" and the name "tarte.json"; an entry at
        // the top has no slash, so the folder is empty and mid(0) keeps the whole name.
        const QString name = normalisedEntryName(entryName);
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        m_folder = slash < 0 ? QString() : name.left(slash);
        m_fileName = name.mid(slash + 1);
    }

    std::optional<QByteArray> read(const QString &relativeAddress) const override
    {
        if (!isRelative(relativeAddress))
            return std::nullopt;
        for (const QString &candidate : addressCandidates(relativeAddress)) {
            const std::optional<QString> name = resolved(candidate);
            if (!name)
                continue;
            // Each candidate is looked for by scanning every entry, with both names compared after
            // backslashes become slashes.
            for (const ArchiveEntry &entry : m_archive.entries()) {
                if (normalisedEntryName(entry.name) != *name)
                    continue;
                QByteArray content;
                // As on disk, a failed read ends the lookup with nothing.
                if (m_archive.read(entry, content))
                    return std::nullopt;
                return content;
            }
        }
        return std::nullopt;
    }

    QStringList siblings() const override
    {
        // Only entries directly in this entry's folder count, and the entry itself is left out;
        // the names come back sorted.
        QStringList names;
        for (const ArchiveEntry &entry : m_archive.entries()) {
            const QString name = normalisedEntryName(entry.name);
            const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
            const QString folder = slash < 0 ? QString() : name.left(slash);
            if (folder == m_folder && name.mid(slash + 1) != m_fileName)
                names.append(name.mid(slash + 1));
        }
        names.sort();
        return names;
    }

private:
    // The entry an address relative to this one's folder names, or nothing when it climbs out
    // of the archive.
    std::optional<QString> resolved(const QString &address) const
    {
        // With the folder "menus/desserts", "../photos/tarte.jpg" gives "menus/photos/tarte.jpg",
        // while "../../../x.jpg" empties the parts and gives nothing. Empty parts and "." are
        // skipped, so "a//./b" names the same entry as "a/b".
        QStringList parts = m_folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &part : normalisedEntryName(address).split(QLatin1Char('/'))) {
            if (part.isEmpty() || part == QStringLiteral("."))
                continue;
            if (part == QStringLiteral("..")) {
                if (parts.isEmpty())
                    return std::nullopt;
                parts.removeLast();
            } else {
                parts.append(part);
            }
        }
        return parts.join(QLatin1Char('/'));
    }

    Archive &m_archive;
    QString m_folder;
    QString m_fileName;
};

// Walks the sources for readSources. It holds references to the formats, the sink and the reading
// callback, so it lives only within that call, and it remembers across all paths whether any file
// reached a format.
class SourceWalk
{
public:
    SourceWalk(const QList<FileFormat> &formats, RecipeSink &sink,
        const std::function<void(const QString &)> &reading)
        : m_formats(formats)
        , m_sink(sink)
        , m_reading(reading)
    {
    }

    // A folder named starts its relative names with its own name. A file named directly is checked
    // by its name alone, and its canonical folder becomes the root that nearby reads must stay
    // under. A path that does not exist is refused.
    void path(const QString &path)
    {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QString root = info.canonicalFilePath();
            folder(root, path, QDir(root).dirName());
        } else if (info.exists()) {
            if (!isLeftAside(info.fileName()))
                file(path, info.absoluteDir().canonicalPath());
        } else {
            m_sink.refused(fileOrigin(path), QStringLiteral("ce fichier est introuvable."));
        }
    }

    bool anyRead() const { return m_anyRead; }

private:
    // The relative name starts at the folder the user named, so that a page's "_files" folder
    // is left aside when it is the one named.
    void folder(const QString &root, const QString &folderPath, const QString &relativeName)
    {
        // Name order keeps the import order the same from one run to the next. Hidden and system
        // entries are listed too, and then isLeftAside drops the hidden ones without a word.
        const QFileInfoList children = QDir(folderPath)
                                           .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                   | QDir::Hidden | QDir::System,
                                               QDir::Name);
        for (const QFileInfo &child : children) {
            // Asked before each child, so a cancel stops in the middle of a folder, and each level
            // of the recursion returns in turn.
            if (!m_sink.goOn())
                return;
            const QString path = child.filePath();
            const QString childName = relativeName + QLatin1Char('/') + child.fileName();
            if (isLeftAside(childName))
                continue;
            // A link to a folder is never followed, so a link back up cannot make the walk loop. A
            // link to a file is followed only when its target lies under the root; a dangling link
            // has an empty canonical path and is refused as leading outside.
            if (child.isSymLink()) {
                if (child.isDir()) {
                    m_sink.refused(fileOrigin(path),
                        QStringLiteral("ce lien vers un dossier n'est pas suivi."));
                    continue;
                }
                const QString target = child.canonicalFilePath();
                if (!target.startsWith(root + QLatin1Char('/'))) {
                    m_sink.refused(
                        fileOrigin(path), QStringLiteral("ce lien mène hors du dossier choisi."));
                    continue;
                }
            }
            if (child.isDir())
                folder(root, path, childName);
            else
                file(path, root);
        }
    }

    void file(const QString &path, const QString &root)
    {
        // The path is checked again here because a file named directly reaches this point without
        // folder()'s checks, and a device or socket is not read.
        const QFileInfo info(path);
        if (!info.isFile()) {
            m_sink.refused(fileOrigin(path), QStringLiteral("ce n'est pas un fichier ordinaire."));
            return;
        }
        QFile device(path);
        if (!device.open(QIODevice::ReadOnly)) {
            m_sink.refused(fileOrigin(path),
                QStringLiteral("ce fichier ne s'ouvre pas (%1).").arg(device.errorString()));
            return;
        }
        // Only the head is read to choose what to do; a file shorter than formatHeadBytes gives
        // all it has.
        const QByteArray head = device.read(formatHeadBytes);
        // An empty head means either an empty file or a failed read; the device's error tells the
        // two apart.
        if (head.isEmpty()) {
            m_sink.refused(fileOrigin(path),
                device.error() == QFileDevice::NoError
                    ? emptyFile
                    : QStringLiteral("ce fichier ne se lit pas (%1).").arg(device.errorString()));
            return;
        }
        // Pictures are dropped before tellReading, so the progress never shows them as read.
        if (isPicture(head))
            return;
        tellReading(path);
        if (isZip(head)) {
            // The file is closed before the Archive opens the same path itself.
            device.close();
            Archive archive;
            if (const std::optional<QString> failure = archive.open(path)) {
                m_sink.refused(fileOrigin(path), *failure);
                return;
            }
            entries(archive, path, QString(), 0);
            return;
        }
        const FileFormat *format = formatFor(head, info.fileName());
        if (!format) {
            m_sink.refused(fileOrigin(path), notRecipes);
            return;
        }
        // The head read moved the position forward; the format reads the whole device from the
        // start.
        if (!device.seek(0)) {
            m_sink.refused(fileOrigin(path),
                QStringLiteral("ce fichier ne se lit pas (%1).").arg(device.errorString()));
            return;
        }
        const FolderNearby nearby(root, info.absolutePath(), info.fileName());
        // A file counts as read once it reaches a format, whatever that format then finds in it.
        m_anyRead = true;
        format->read(device, fileOrigin(path), nearby, m_sink);
    }

    // The entries of an archive in name order; those of an archive inside it are named after
    // both ("menus.zip#desserts.zip#tarte.json").
    void entries(Archive &archive, const QString &file, const QString &prefix, int depth)
    {
        // The entries are sorted by name on a copy; QString's operator< compares code units, so
        // "Tarte" comes before "salade".
        QList<ArchiveEntry> sorted = archive.entries();
        std::sort(sorted.begin(), sorted.end(),
            [](const ArchiveEntry &a, const ArchiveEntry &b) { return a.name < b.name; });
        for (const ArchiveEntry &entry : sorted) {
            if (!m_sink.goOn())
                return;
            // The origin is built first so that every refusal below names the entry, prefix
            // included.
            const Origin where = entryOrigin(file, prefix + entry.name);
            if (!Archive::isSafeName(entry.name)) {
                m_sink.refused(where, QStringLiteral("le nom de l'entrée mène hors de l'archive."));
                continue;
            }
            // Entry names start at the archive's top, so a "_files" folder there is left aside
            // like one on disk.
            if (isLeftAside(entry.name))
                continue;
            QByteArray content;
            if (const std::optional<QString> failure = archive.read(entry, content)) {
                m_sink.refused(where, *failure);
                continue;
            }
            if (content.isEmpty()) {
                m_sink.refused(where, emptyFile);
                continue;
            }
            // The head is at most formatHeadBytes long, like the head of a file on disk.
            const QByteArrayView head = QByteArrayView(content).first(
                std::min(content.size(), formatHeadBytes));
            if (isPicture(head))
                continue;
            tellReading(where.text());
            if (isZip(head)) {
                nestedArchive(archive, std::move(content), where, depth);
                continue;
            }
            // The format is given the last part of the entry's name only, as a file on disk is
            // given its file name.
            const FileFormat *format = formatFor(head, entry.name.section(QLatin1Char('/'), -1));
            if (!format) {
                m_sink.refused(where, notRecipes);
                continue;
            }
            // The buffer reads the entry's bytes in place; content lives until the end of this
            // iteration, after the format has read it.
            QBuffer device(&content);
            device.open(QIODevice::ReadOnly);
            const ArchiveNearby nearby(archive, entry.name);
            m_anyRead = true;
            format->read(device, where, nearby, m_sink);
        }
    }

    // An archive on disk is walked at depth 0 and one found in it at depth 1. A zip inside that
    // one comes here with depth 1 and is refused, so there are never more than two levels.
    void nestedArchive(Archive &outer, QByteArray content, const Origin &where, int depth)
    {
        if (depth > 0) {
            m_sink.refused(where,
                QStringLiteral("cette archive est dans une archive elle-même dans une archive : "
                               "elle n'est pas lue."));
            return;
        }
        // The inner archive is made from the outer one and opened on the bytes in memory; it is
        // never written to disk.
        Archive inner = outer.nested();
        if (const std::optional<QString> failure = inner.openData(std::move(content))) {
            m_sink.refused(where, *failure);
            return;
        }
        entries(inner, where.file, where.entry + QLatin1Char('#'), depth + 1);
    }

    // The callback may be empty, and then nothing is told.
    void tellReading(const QString &name) const
    {
        if (m_reading)
            m_reading(name);
    }

    // The formats are asked in list order and the first that recognises the head wins, so the
    // order of the list settles a file two formats would take. Null when none does.
    const FileFormat *formatFor(QByteArrayView head, const QString &fileName) const
    {
        const auto found = std::find_if(m_formats.cbegin(), m_formats.cend(),
            [&](const FileFormat &format) { return format.recognises(head, fileName); });
        return found == m_formats.cend() ? nullptr : &*found;
    }

    const QList<FileFormat> &m_formats;
    RecipeSink &m_sink;
    const std::function<void(const QString &)> &m_reading;
    bool m_anyRead = false;
};

} // namespace

// The walk is shared by every path, so anyRead covers all of them; a cancel stops before the next
// path starts.
bool readSources(const QStringList &paths, const QList<FileFormat> &formats, RecipeSink &sink,
    const std::function<void(const QString &file)> &reading)
{
    SourceWalk walk(formats, sink, reading);
    for (const QString &path : paths) {
        if (!sink.goOn())
            break;
        walk.path(path);
    }
    return walk.anyRead();
}

} // namespace exchange
