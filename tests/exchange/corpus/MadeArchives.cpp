/*
 * Builds zip and gzip data in memory for the archive tests, and can rewrite the sizes a zip
 * declares. zipOf writes the entries into a libzip buffer source and reads the finished archive
 * back out of it. withDeclaredSize walks the central directory from its end record and patches
 * each entry's uncompressed size in both of its headers. gzipOf deflates in a single call into a
 * buffer sized by deflateBound, and any failing library call throws std::runtime_error naming that
 * call.
 */
#include "MadeArchives.h"

#include <QtEndian>

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

namespace madearchives {

namespace {

void check(bool done, const char *what)
{
    if (!done)
        throw std::runtime_error(what);
}

// These little-endian readers and the writer below work at a byte offset, as the zip format stores
// its fields.
quint16 read16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 read32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void write32(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

QByteArray zipOf(const Entries &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    check(target, "zip_source_buffer_create");
    zip_t *zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    check(zip, "zip_open_from_source");
    // libzip reads the contents when the archive is closed: they live until then.
    for (const auto &[name, content] : entries) {
        zip_source_t *source = zip_source_buffer(zip, content.constData(), content.size(), 0);
        check(source, "zip_source_buffer");
        check(zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) >= 0,
            "zip_file_add");
    }
    // The target is kept so it outlives zip_close, which frees the archive; the finished bytes are
    // then read back from it.
    zip_source_keep(target);
    check(zip_close(zip) == 0, "zip_close");

    zip_stat_t stat;
    check(zip_source_open(target) == 0 && zip_source_stat(target, &stat) == 0, "zip_source_open");
    QByteArray archive(qsizetype(stat.size), Qt::Uninitialized);
    check(zip_source_read(target, archive.data(), stat.size) == zip_int64_t(stat.size),
        "zip_source_read");
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return archive;
}

QByteArray withDeclaredSize(QByteArray zip, quint32 size)
{
    // lastIndexOf finds the end record, which holds the entry count at offset 10 and the central
    // directory's offset at 16.
    const qsizetype end = zip.lastIndexOf("PK\x05\x06");
    check(end >= 0, "end of central directory");
    const quint16 count = read16(zip, end + 10);
    qsizetype header = read32(zip, end + 16);
    for (quint16 i = 0; i < count; ++i) {
        check(read32(zip, header) == 0x02014b50, "central directory header");
        // The uncompressed size sits at offset 24 of a central header and at 22 of the local
        // header, whose own offset is at 42.
        write32(zip, header + 24, size);
        const qsizetype local = read32(zip, header + 42);
        check(read32(zip, local) == 0x04034b50, "local header");
        write32(zip, local + 22, size);
        // The next header follows the 46 fixed bytes plus the name, extra field and comment, whose
        // lengths are at 28, 30 and 32.
        header += 46 + read16(zip, header + 28) + read16(zip, header + 30)
            + read16(zip, header + 32);
    }
    return zip;
}

QByteArray gzipOf(QByteArrayView content)
{
    z_stream stream{};
    // 16 + MAX_WBITS asks zlib for a gzip header and trailer, and deflateBound sizes the output so
    // that one Z_FINISH call completes the stream.
    check(
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY)
            == Z_OK,
        "deflateInit2");
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(content.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.data()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    check(deflate(&stream, Z_FINISH) == Z_STREAM_END, "deflate");
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return packed;
}

} // namespace madearchives
