#include "Gzip.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace exchange {

namespace {

constexpr qsizetype chunkBytes = 64 * 1024;
constexpr qsizetype trailerBytes = 8;

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("les données compressées se décompressent en plus de %1 Mo.")
        .arg(megabytes(limit));
}

// Deflate expands at most about 1032 times: a size beyond that from these bytes is not read
// from a trailer, and the data is cut short or damaged; inflating it says which.
constexpr qint64 mostExpansion = 1032;

// The last four bytes give the expanded size modulo 4 GB: enough to refuse an honest large
// file before inflating it.
std::optional<qint64> declaredSize(QByteArrayView data)
{
    const qint64 size = qFromLittleEndian<quint32>(data.data() + data.size() - 4);
    if (size > qint64(data.size()) * mostExpansion)
        return std::nullopt;
    return size;
}

class Inflater
{
public:
    Inflater() { m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    bool ready() const { return m_ready; }
    z_stream &stream() { return m_stream; }

private:
    z_stream m_stream{};
    bool m_ready = false;
};

} // namespace

bool looksGzipped(QByteArrayView head)
{
    return head.size() >= 3 && uchar(head[0]) == 0x1f && uchar(head[1]) == 0x8b
        && uchar(head[2]) == 8;
}

std::optional<QString> gunzip(QByteArrayView data, qint64 limit, QByteArray &content)
{
    content.clear();
    if (!looksGzipped(data))
        return QStringLiteral("les données ne sont pas compressées au format gzip.");
    if (data.size() < 10 + trailerBytes)
        return QStringLiteral("les données compressées sont coupées avant leur fin.");
    if (declaredSize(data).value_or(0) > limit)
        return tooLarge(limit);

    Inflater inflater;
    if (!inflater.ready())
        return QStringLiteral("la décompression n'a pas pu commencer (mémoire insuffisante).");
    z_stream &stream = inflater.stream();
    // zlib counts in unsigned int: data beyond 4 GB could not be handed at once, and no entry
    // this reads comes near it.
    if (data.size() > qsizetype(std::numeric_limits<uInt>::max()))
        return tooLarge(limit);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());

    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const qsizetype room = std::min<qint64>(chunkBytes, limit - content.size() + 1);
        const qsizetype before = content.size();
        content.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef *>(content.data() + before);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        content.resize(before + room - stream.avail_out);
        if (content.size() > limit) {
            content.clear();
            return tooLarge(limit);
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            content.clear();
            return QStringLiteral("les données compressées sont coupées avant leur fin.");
        }
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            content.clear();
            return QStringLiteral("les données compressées sont endommagées.");
        }
    }
    content.squeeze();
    return std::nullopt;
}

} // namespace exchange
