/*
 * Reads entries of a zip archive, from a file or an in-memory buffer, through libzip, and limits
 * how much decompressed data one entry and all reads together may produce. The remaining budget is
 * a shared counter: nested() gives a fresh Archive the same counter, so archives opened inside
 * archives draw on one total. open and openData first close any archive held, then listEntries
 * records the files and refuses the archive when their declared sizes already exceed the budget.
 * read then checks one entry's name and sizes, inflates it in chunks and charges the bytes it
 * actually produced to the budget.
 */
#include "Archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <zip.h>

#include <algorithm>

namespace exchange {

namespace {

// Each zip_fread asks for at most this many bytes, so content grows in 64 KiB steps rather than by
// the declared size.
constexpr qsizetype chunkBytes = 64 * 1024;

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

QString budgetExceeded()
{
    return QStringLiteral("l'archive se décompresse en plus de %1 Mo en tout.")
        .arg(megabytes(maxExpandedBytes));
}

QString entryTooLarge()
{
    return QStringLiteral("l'entrée se décompresse en plus de %1 Mo.")
        .arg(megabytes(maxEntryBytes));
}

// Frees the libzip error after taking its text, so the caller must not use it afterwards.
QString notAnArchive(zip_error_t &error)
{
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return QStringLiteral("l'archive est endommagée ou n'est pas une archive zip (%1).")
        .arg(reason);
}

QString emptyData()
{
    return QStringLiteral("l'archive est endommagée ou n'est pas une archive zip (elle est vide).");
}

} // namespace

Archive::Archive(qint64 expansionBudget)
    : m_budgetLeft(std::make_shared<qint64>(expansionBudget))
{
}

Archive::~Archive()
{
    close();
}

// The moved-from archive keeps pointing at the same budget counter; only the zip handle is taken
// from it and nulled, so its destructor discards nothing.
Archive::Archive(Archive &&other) noexcept
    : m_zip(std::exchange(other.m_zip, nullptr))
    , m_data(std::move(other.m_data))
    , m_entries(std::move(other.m_entries))
    , m_budgetLeft(other.m_budgetLeft)
{
}

Archive &Archive::operator=(Archive &&other) noexcept
{
    if (this != &other) {
        close();
        m_zip = std::exchange(other.m_zip, nullptr);
        m_data = std::move(other.m_data);
        m_entries = std::move(other.m_entries);
        m_budgetLeft = other.m_budgetLeft;
    }
    return *this;
}

void Archive::close()
{
    // zip_discard closes the read-only handle without writing anything back. m_data is not cleared
    // here.
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_entries.clear();
}

// The inner archive shares the counter rather than a copy: reading 10 MB through the inner archive
// leaves 10 MB less for the outer one too.
Archive Archive::nested() const
{
    Archive inner;
    inner.m_budgetLeft = m_budgetLeft;
    return inner;
}

std::optional<QString> Archive::open(const QString &path)
{
    close();
    // libzip takes an empty file for an empty archive; here it is a file that holds nothing.
    if (QFileInfo(path).size() == 0)
        return emptyData();
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        return notAnArchive(error);
    }
    return listEntries();
}

std::optional<QString> Archive::openData(QByteArray data)
{
    close();
    if (data.isEmpty())
        return emptyData();
    m_data = std::move(data);
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source reads m_data in place and does not free it (freep 0), which is why the
    // bytes are moved into a member that outlives the zip handle.
    zip_source_t *source = zip_source_buffer_create(m_data.constData(), m_data.size(), 0, &error);
    if (!source)
        return notAnArchive(error);
    m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip) {
        // When opening fails, the source is still the caller's, so it is freed here; on success
        // the zip handle owns it.
        zip_source_free(source);
        return notAnArchive(error);
    }
    zip_error_fini(&error);
    return listEntries();
}

std::optional<QString> Archive::listEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    qint64 declaredInAll = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &stat) != 0
            || !(stat.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(stat.name);
        // Names ending in a slash are folder entries and are skipped, as are entries whose stat
        // fails or that carry no name.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        ArchiveEntry entry;
        entry.name = name;
        entry.index = zip_uint64_t(index);
        // A size beyond what a qint64 holds is a lie; it is kept as the largest, refused later.
        entry.declaredSize = (stat.valid & ZIP_STAT_SIZE)
            ? qint64(std::min<zip_uint64_t>(stat.size, zip_uint64_t(maxExpandedBytes) * 2))
            : 0;
        declaredInAll += entry.declaredSize;
        m_entries.append(entry);
    }
    // With a budget of 100 MB, entries declaring 60 MB and 50 MB make 110 MB, so the archive is
    // closed and refused before anything is inflated.
    if (declaredInAll > *m_budgetLeft) {
        close();
        return budgetExceeded();
    }
    return std::nullopt;
}

const ArchiveEntry *Archive::find(const QString &name) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
        [&](const ArchiveEntry &entry) { return entry.name == name; });
    return found == m_entries.cend() ? nullptr : &*found;
}

// Refuses names that are empty, start with a slash or backslash, start with a drive letter such as
// C:, or contain a ".." component once backslashes become slashes. Names like "a..b" or "./x"
// still pass.
bool Archive::isSafeName(const QString &name)
{
    static const QRegularExpression driveLetter(QStringLiteral("^[A-Za-z]:"));
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || driveLetter.match(path).hasMatch())
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

std::optional<QString> Archive::read(const ArchiveEntry &entry, QByteArray &content)
{
    content.clear();
    if (!m_zip)
        return QStringLiteral("l'archive n'est pas ouverte.");
    if (!isSafeName(entry.name))
        return QStringLiteral("le nom de l'entrée mène hors de l'archive.");
    // Declared sizes are checked first, so an entry that admits being too large is refused without
    // being opened.
    if (entry.declaredSize > maxEntryBytes)
        return entryTooLarge();
    if (entry.declaredSize > *m_budgetLeft)
        return budgetExceeded();

    zip_file_t *file = zip_fopen_index(m_zip, entry.index, 0);
    if (!file)
        return QStringLiteral("l'entrée ne peut pas être lue (%1).")
            .arg(QString::fromUtf8(zip_strerror(m_zip)));
    // Inflating stops one byte past the limit: the size the archive declares may lie.
    const bool budgetBinds = *m_budgetLeft < maxEntryBytes;
    // If 5 MB of budget remain and maxEntryBytes is larger, the limit is 5 MB, and overflowing it
    // reports the budget rather than the entry size.
    const qint64 limit = budgetBinds ? *m_budgetLeft : maxEntryBytes;
    std::optional<QString> failure;
    for (;;) {
        // Asking for limit - size + 1 lets the loop read one byte past the limit, which is how an
        // entry larger than the limit shows itself. For example, with a limit of 100000 and 98304
        // bytes read, room is 1697.
        const qsizetype room = std::min<qint64>(chunkBytes, limit - content.size() + 1);
        const qsizetype before = content.size();
        content.resize(before + room);
        const zip_int64_t got = zip_fread(file, content.data() + before, zip_uint64_t(room));
        if (got < 0) {
            failure = QStringLiteral("l'entrée est endommagée (%1).")
                          .arg(QString::fromUtf8(zip_file_strerror(file)));
            break;
        }
        // Trims the buffer back to the bytes actually inflated.
        content.resize(before + got);
        if (content.size() > limit) {
            failure = budgetBinds ? budgetExceeded() : entryTooLarge();
            break;
        }
        // A read of zero bytes marks the end of the entry.
        if (got == 0)
            break;
    }
    // The bytes read are charged to the budget even when the read fails, and the budget never
    // drops below zero.
    zip_fclose(file);
    *m_budgetLeft = std::max<qint64>(0, *m_budgetLeft - content.size());
    if (failure) {
        content.clear();
        return failure;
    }
    // Releases the spare capacity left over from growing the buffer in chunks.
    content.squeeze();
    return std::nullopt;
}

} // namespace exchange
