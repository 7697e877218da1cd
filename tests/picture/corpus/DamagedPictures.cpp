/*
 * Builds the damaged-picture corpus: each Sample pairs a file name with bytes made in memory and
 * the outcome a reader must give for them. Sound JPEG, BMP and ICO files come from encoding
 * gradients. all() then derives damaged copies by cutting them short or by overwriting fields, at
 * offsets found from JPEG markers or fixed by the format. Small RLE8 bitmaps, placeable WMF and
 * EMF files are put together field by field by the helpers in the unnamed namespace. The patch
 * helpers take their bytes by value, so one sound file feeds many samples without any of them
 * changing it.
 */
#include "DamagedPictures.h"

#include "SamplePictures.h"

#include "picture/JpegCodec.h"

#include <QImage>
#include <QtEndian>

namespace DamagedPictures {
namespace {

// Encodes a 64 × 48 gradient, baseline or progressive, and the sound samples expect exactly that
// size. The encoder's result is discarded, so only the bytes it wrote are used.
QByteArray jpeg(bool progressive = false)
{
    QByteArray bytes;
    picture::JpegEncoding encoding;
    encoding.progressive = progressive;
    (void)picture::encodeJpeg(gradient(64, 48), bytes, encoding);
    return bytes;
}

// Writes value big-endian over sizeof(Value) bytes at offset, the order JPEG fields use. A
// negative offset, such as the -1 of a marker indexOf did not find, or a value that would run past
// the end, leaves the bytes unchanged. The array comes by value, so the caller's copy stays as it
// was.
template <class Value> QByteArray patched(QByteArray bytes, qsizetype offset, Value value)
{
    if (offset >= 0 && offset + qsizetype(sizeof(Value)) <= bytes.size())
        qToBigEndian(value, bytes.data() + offset);
    return bytes;
}

// The little-endian counterpart of patched, used for BMP, ICO and EMF fields, with the same bounds
// check.
template <class Value> QByteArray patchedLittle(QByteArray bytes, qsizetype offset, Value value)
{
    if (offset >= 0 && offset + qsizetype(sizeof(Value)) <= bytes.size())
        qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

// Returns the position of the first 0xFF byte followed by marker, or -1. Only the first match is
// found, so a later occurrence needs a search that starts past it, as secondScan does.
qsizetype markerAt(const QByteArray &jpeg, uchar marker)
{
    return jpeg.indexOf(QByteArray("\xff") + char(marker));
}

// An 8-bit bitmap of width × height with a two-colour palette, compressed with RLE8 into the
// given runs.
QByteArray rle8Bitmap(qint32 width, qint32 height, const QByteArray &runs)
{
    // Information header: its own size 40 at 0, width at 4, height at 8, one plane at 12, 8 bits
    // per point at 14, the compression at 16, the compressed size at 20 and two palette entries
    // used at 32. Every other field stays zero.
    QByteArray info(40, '\0');
    qToLittleEndian<quint32>(40, info.data());
    qToLittleEndian<qint32>(width, info.data() + 4);
    qToLittleEndian<qint32>(height, info.data() + 8);
    qToLittleEndian<quint16>(1, info.data() + 12);
    qToLittleEndian<quint16>(8, info.data() + 14);
    qToLittleEndian<quint32>(1, info.data() + 16); // BI_RLE8
    qToLittleEndian<quint32>(quint32(runs.size()), info.data() + 20);
    qToLittleEndian<quint32>(2, info.data() + 32);
    // Two palette entries of four bytes each, in the blue, green, red and reserved order of BMP.
    const QByteArray palette("\x00\x00\xff\x00\xff\x00\x00\x00", 8);
    // The 14-byte file header: "BM", then the total size at 2, a zero reserved field at 6 and the
    // pixel offset at 10.
    QByteArray file("BM", 2);
    file.resize(14);
    qToLittleEndian<quint32>(
        quint32(14 + info.size() + palette.size() + runs.size()), file.data() + 2);
    qToLittleEndian<quint32>(0, file.data() + 6);
    // Pixels start after 14 + 40 + 8 = 62 bytes, so with eight bytes of runs the size at 2 is 70.
    qToLittleEndian<quint32>(quint32(14 + info.size() + palette.size()), file.data() + 10);
    return file + info + palette + runs;
}

// A placeable Windows metafile: its 22-byte header, then the metafile header and the records.
QByteArray placeableWmf(const QByteArray &records, quint32 recordsWords, quint16 maxRecord)
{
    // The 22-byte placeable header: the placeable key at 0, a bounding box at 6 with only right
    // and bottom set, and the units per inch at 14.
    QByteArray placeable(22, '\0');
    qToLittleEndian<quint32>(0x9AC6CDD7, placeable.data());
    qToLittleEndian<qint16>(100, placeable.data() + 10);   // right
    qToLittleEndian<qint16>(100, placeable.data() + 12);   // bottom
    qToLittleEndian<quint16>(1440, placeable.data() + 14); // units per inch
    // The checksum is the XOR of the ten 16-bit words in bytes 0 to 19, so it has to be computed
    // after every other placeable field is written.
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + 2 * i);
    qToLittleEndian<quint16>(checksum, placeable.data() + 20);
    // The metafile header, 18 bytes or 9 words: type 1, header size 9 at 2, version 0x0300 at 4,
    // the whole size in words at 6 and the largest record in words at 12.
    QByteArray header(18, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(9, header.data() + 2);
    qToLittleEndian<quint16>(0x0300, header.data() + 4);
    // The size counts the header's 9 words plus the records. For sound.wmf this is 9 + 7 + 3 = 19.
    qToLittleEndian<quint32>(9 + recordsWords, header.data() + 6);
    qToLittleEndian<quint32>(maxRecord, header.data() + 12);
    return placeable + header + records;
}

// A record is a 32-bit size in words, a 16-bit function and 16-bit parameters. The default size is
// the 3 words before the parameters plus one per parameter, so four parameters give 7. A nonzero
// sizeInWords replaces only the size field and leaves the bytes as they are, which
// record-past-the-end.wmf relies on. Because zero means the default, a size of zero cannot be
// written.
QByteArray wmfRecord(quint16 function, const QList<qint16> &parameters, quint32 sizeInWords = 0)
{
    QByteArray record(6, '\0');
    qToLittleEndian<quint32>(
        sizeInWords ? sizeInWords : quint32(3 + parameters.size()), record.data());
    qToLittleEndian<quint16>(function, record.data() + 4);
    for (const qint16 parameter : parameters) {
        char bytes[2];
        qToLittleEndian<qint16>(parameter, bytes);
        record.append(bytes, 2);
    }
    return record;
}

// An enhanced metafile holding its header record, with the given bounds, and the end record.
QByteArray emf(qint32 right, qint32 bottom, quint32 headerSize = 108)
{
    // The buffer is always 108 bytes. headerSize only sets the size field at 4, so a large value
    // points past the end of the file.
    QByteArray header(108, '\0');
    qToLittleEndian<quint32>(1, header.data()); // EMR_HEADER
    qToLittleEndian<quint32>(headerSize, header.data() + 4);
    // Bounds take 8 to 20, with left and top left at zero. The frame at 24 to 36 repeats right and
    // bottom multiplied by 26.
    qToLittleEndian<qint32>(right, header.data() + 16);
    qToLittleEndian<qint32>(bottom, header.data() + 20);
    // For huge-bounds.emf, 2,000,000 × 26 = 52,000,000, which still fits in a qint32.
    qToLittleEndian<qint32>(right * 26, header.data() + 32);
    qToLittleEndian<qint32>(bottom * 26, header.data() + 36);
    qToLittleEndian<quint32>(0x464D4520, header.data() + 40); // " EMF"
    qToLittleEndian<quint32>(0x00010000, header.data() + 44);
    // The file is the 108-byte header plus the 20-byte end record, 128 bytes in 2 records, with
    // one handle.
    qToLittleEndian<quint32>(108 + 20, header.data() + 48);
    qToLittleEndian<quint32>(2, header.data() + 52);
    qToLittleEndian<quint16>(1, header.data() + 56);
    // Device size in pixels at 72 and in millimetres at 80. The description's length at 60 and
    // offset at 64 stay zero unless a sample patches them.
    qToLittleEndian<qint32>(1024, header.data() + 72);
    qToLittleEndian<qint32>(768, header.data() + 76);
    qToLittleEndian<qint32>(320, header.data() + 80);
    qToLittleEndian<qint32>(240, header.data() + 84);
    // The end record: its type at 0, its 20-byte size at 4 and the value 16 at 16.
    QByteArray end(20, '\0');
    qToLittleEndian<quint32>(14, end.data()); // EMR_EOF
    qToLittleEndian<quint32>(20, end.data() + 4);
    qToLittleEndian<quint32>(16, end.data() + 16);
    return header + end;
}

} // namespace

// Builds every sample afresh on each call, so each caller gets its own copies.
QList<Sample> all()
{
    const QByteArray sound = jpeg();
    const QByteArray progressive = jpeg(true);
    // The search for the second scan starts two bytes past the first scan's marker, so it cannot
    // find that marker again.
    const qsizetype secondScan = progressive.indexOf("\xff\xda", markerAt(progressive, 0xda) + 2);
    // In the frame segment the marker and length take four bytes and the precision one more. The
    // height is therefore at frame + 5 and the width at frame + 7, and cut-in-the-header.jpg ends
    // just before the height.
    const qsizetype frame = markerAt(sound, 0xc0);
    // In the Huffman segment the 16 code length counts follow the marker, length and table class
    // byte, from huffman + 5 to huffman + 20.
    const qsizetype huffman = markerAt(sound, 0xc4);
    const qsizetype scan = markerAt(sound, 0xda);
    // In a BMP the pixel offset is at 10, the width at 18, the height at 22 and the bits per point
    // at 28. These are the fields the bitmap samples overwrite.
    const QByteArray bitmap = written(gradient(30, 20), "bmp");
    // In an ICO the picture count is at 4 and the first directory entry spans bytes 6 to 21, with
    // its picture's offset at 18. directory-only.ico keeps exactly those 22 bytes.
    const QByteArray icon = written(gradient(32, 32), "ico");
    QByteArray badHuffman = sound;
    // Every code length count at 255: far more codes than a table can hold.
    for (qsizetype i = huffman + 5; i < huffman + 21 && i < badHuffman.size(); ++i)
        badHuffman[i] = char(0xff);
    QByteArray noisyScan = sound;
    // Every seventh byte from 20 past the scan marker becomes 0xFF. The loop stops before the last
    // two bytes so the end marker survives.
    for (qsizetype i = scan + 20; i < noisyScan.size() - 2; i += 7)
        noisyScan[i] = char(0xff);

    // RLE8 pairs are a count and a palette index, with 0 0 ending a row, 0 1 ending the bitmap and
    // 0 2 moving by the next two bytes. rle8.bmp is four points of index 1, then four of index 0.
    // In rle8-absolute-run-cut.bmp, 0 200 announces 200 literal bytes where only two follow.
    // sound.wmf holds a 7-word record and the 3-word end record, hence 7 + 3 words and a largest
    // record of 7. header-only.wmf keeps 22 + 8 bytes.
    return {
        {QStringLiteral("sound.jpg"), sound, Outcome::Picture, QSize(64, 48)},
        {QStringLiteral("progressive.jpg"), progressive, Outcome::Picture, QSize(64, 48)},
        {QStringLiteral("start-only.jpg"), sound.left(2), Outcome::Error},
        {QStringLiteral("cut-in-the-header.jpg"), sound.left(frame + 5), Outcome::Error},
        {QStringLiteral("cut-before-the-scan.jpg"), sound.left(scan), Outcome::Error},
        {QStringLiteral("cut-in-the-scan.jpg"), sound.left(scan + (sound.size() - scan) / 2),
            Outcome::Either},
        {QStringLiteral("progressive-cut.jpg"), progressive.left(progressive.size() / 2),
            Outcome::Either},
        {QStringLiteral("unknown-frame.jpg"), patched<quint16>(sound, frame, 0xffcf),
            Outcome::Error},
        {QStringLiteral("no-frame.jpg"), patched<quint16>(sound, frame, 0xffe5), Outcome::Error},
        // 65,000 points a side announced by a kilobyte of data.
        {QStringLiteral("huge-dimensions.jpg"), patched<quint32>(sound, frame + 5, 0xfde8fde8),
            Outcome::Error},
        {QStringLiteral("zero-width.jpg"), patched<quint16>(sound, frame + 7, 0), Outcome::Error},
        {QStringLiteral("bad-huffman-table.jpg"), badHuffman, Outcome::Error},
        {QStringLiteral("noisy-scan.jpg"), noisyScan, Outcome::Either},
        // A second scan whose band ends past the 64 coefficients of a block.
        {QStringLiteral("impossible-second-scan.jpg"),
            patched<quint8>(progressive, secondScan + 8, 64), Outcome::Error},
        {QStringLiteral("endless-scans.jpg"), withScanRepeated(progressive, 2000), Outcome::Error},
        {QStringLiteral("sound.bmp"), bitmap, Outcome::Picture, QSize(30, 20)},
        {QStringLiteral("file-header-only.bmp"), bitmap.left(14), Outcome::Error},
        {QStringLiteral("cut-in-the-pixels.bmp"), bitmap.left(bitmap.size() / 2), Outcome::Error},
        {QStringLiteral("last-byte-missing.bmp"), bitmap.chopped(1), Outcome::Error},
        {QStringLiteral("no-bm.bmp"), patched<quint16>(bitmap, 0, 0x4d42), Outcome::Error},
        {QStringLiteral("huge-dimensions.bmp"),
            patchedLittle<qint32>(patchedLittle<qint32>(bitmap, 18, 100000), 22, 100000),
            Outcome::TooLarge},
        // Whose pixel count times four overflows 64 bits.
        {QStringLiteral("overflowing-dimensions.bmp"),
            patchedLittle<qint32>(patchedLittle<qint32>(bitmap, 18, 0x71717171), 22, 0x71717171),
            Outcome::TooLarge},
        {QStringLiteral("most-negative-height.bmp"), patchedLittle<qint32>(bitmap, 22, INT32_MIN),
            Outcome::TooLarge},
        {QStringLiteral("seven-bits.bmp"), patchedLittle<quint16>(bitmap, 28, 7), Outcome::Error},
        {QStringLiteral("pixels-past-the-end.bmp"), patchedLittle<quint32>(bitmap, 10, 0x7ffffff0),
            Outcome::Error},
        {QStringLiteral("rle8.bmp"),
            rle8Bitmap(4, 2, QByteArray("\x04\x01\x00\x00\x04\x00\x00\x01", 8)), Outcome::Picture,
            QSize(4, 2)},
        // Runs that go past their row or the picture are cut at its edge.
        {QStringLiteral("rle8-run-past-the-row.bmp"),
            rle8Bitmap(4, 2, QByteArray("\xff\x01\xff\x01\x00\x01", 6)), Outcome::Picture,
            QSize(4, 2)},
        {QStringLiteral("rle8-delta-past-the-end.bmp"),
            rle8Bitmap(4, 2, QByteArray("\x00\x02\xff\xff\x02\x01\x00\x01", 8)), Outcome::Picture,
            QSize(4, 2)},
        {QStringLiteral("rle8-absolute-run-cut.bmp"),
            rle8Bitmap(4, 2, QByteArray("\x00\xc8\x01\x01", 4)), Outcome::Error},
        // The first row, then nothing: no end of line, no end of bitmap.
        {QStringLiteral("rle8-cut-after-a-row.bmp"), rle8Bitmap(4, 2, QByteArray("\x04\x01", 2)),
            Outcome::Error},
        {QStringLiteral("sound.ico"), icon, Outcome::Picture, QSize(32, 32)},
        {QStringLiteral("directory-only.ico"), icon.left(22), Outcome::Error},
        // A directory announcing 65,535 pictures where the file holds one: the one is shown.
        {QStringLiteral("many-entries.ico"), patchedLittle<quint16>(icon, 4, 0xffff),
            Outcome::Picture, QSize(32, 32)},
        {QStringLiteral("entry-past-the-end.ico"), patchedLittle<quint32>(icon, 18, 0x7ffffff0),
            Outcome::Error},
        {QStringLiteral("sound.wmf"),
            placeableWmf(wmfRecord(0x041b, {90, 90, 10, 10}) + wmfRecord(0, {}), 7 + 3, 7),
            Outcome::Picture},
        {QStringLiteral("record-past-the-end.wmf"),
            placeableWmf(
                wmfRecord(0x041b, {90, 90, 10, 10}, 0x7fffffff) + wmfRecord(0, {}), 7 + 3, 7),
            Outcome::Error},
        {QStringLiteral("header-only.wmf"), placeableWmf({}, 0, 0).left(30), Outcome::Error},
        {QStringLiteral("sound.emf"), emf(100, 80), Outcome::Picture},
        {QStringLiteral("header-past-the-end.emf"), emf(100, 80, 0x7ffffff0), Outcome::Error},
        {QStringLiteral("description-past-the-end.emf"),
            patchedLittle<quint32>(patchedLittle<quint32>(emf(100, 80), 60, 0x1000), 64, 88),
            Outcome::Error},
        // "AAAA" to the end of the header, with no null character after it.
        {QStringLiteral("description-without-its-end.emf"),
            patchedLittle<quint32>(
                patchedLittle<quint32>(
                    patchedLittle<quint32>(emf(100, 80), 100, 0x00410041), 104, 0x00410041),
                64, 100),
            Outcome::Error},
        {QStringLiteral("huge-bounds.emf"), emf(2000000, 2000000), Outcome::TooLarge},
        {QStringLiteral("cut.emf"), emf(100, 80).left(60), Outcome::Error},
    };
}

} // namespace DamagedPictures
