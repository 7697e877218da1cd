/*
 * Checks that the Exif orientation of a JPEG is read from hand-built APP1 segments, and that
 * pictures turn as each orientation asks. Helpers build a TIFF block with one orientation entry in
 * either byte order and wrap it in an APP1 segment. They splice such segments right after the
 * start-of-image marker of a small encoded photo. Missing, out-of-range or damaged orientations
 * are expected to read as 1. The turning test follows one red pixel of a 3 × 2 picture through
 * orientedForShowing.
 */
#include "picture/ExifOrientation.h"

#include "picture/JpegCodec.h"

#include <QTest>
#include <QtEndian>

namespace {

QByteArray app1Segment(const QByteArray &payload)
{
    // The length field counts its own two bytes but not the marker, so a 6-byte payload gives a
    // length of 8.
    QByteArray segment("\xff\xe1");
    uchar length[2];
    qToBigEndian(quint16(payload.size() + 2), length);
    segment.append(reinterpret_cast<const char *>(length), 2);
    return segment + payload;
}

// An APP1 segment of Exif data holding one orientation entry, in either byte order.
QByteArray exifSegment(int orientation, bool littleEndian)
{
    // TIFF header: byte order mark, the number 42, then offset 8 to the first directory, which
    // directly follows the 8-byte header.
    QByteArray tiff = littleEndian ? QByteArray("II") : QByteArray("MM");
    const auto put16 = [&](quint16 value) {
        uchar bytes[2];
        littleEndian ? qToLittleEndian(value, bytes) : qToBigEndian(value, bytes);
        tiff.append(reinterpret_cast<const char *>(bytes), 2);
    };
    const auto put32 = [&](quint32 value) {
        uchar bytes[4];
        littleEndian ? qToLittleEndian(value, bytes) : qToBigEndian(value, bytes);
        tiff.append(reinterpret_cast<const char *>(bytes), 4);
    };
    put16(42);
    put32(8);
    put16(2); // two entries: another tag first
    // Each 12-byte entry holds the tag, type 3 (an unsigned short), count 1, then the value in the
    // first two of its four value bytes.
    for (const quint16 tag : {quint16(0x010f), quint16(0x0112)}) {
        put16(tag);
        put16(3);
        put32(1);
        put16(tag == 0x0112 ? quint16(orientation) : 0);
        put16(0);
    }
    // No next directory.
    put32(0);
    // The six-byte Exif marker puts the TIFF block at offset 10 of the segment, after 4 bytes of
    // marker and length; the damaged rows count their indices from this layout.
    return app1Segment(QByteArray("Exif\0\0", 6) + tiff);
}

// The XMP packet some programs write in an APP1 segment of their own, before the Exif one.
QByteArray xmpSegment()
{
    return app1Segment(
        QByteArray("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>"));
}

QByteArray photo(const QByteArray &segments)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray jpeg;
    // encodeJpeg returns an error on failure, so an empty result means no photo, and the row then
    // fails its non-empty check.
    if (picture::encodeJpeg(image, jpeg))
        return {};
    // Segments go right after the FF D8 start-of-image marker, ahead of the encoder's own
    // segments.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

// Where the stored top-left pixel of a 3 × 2 picture ends up once shown.
QPoint shownTopLeft(int orientation)
{
    QImage stored(3, 2, QImage::Format_RGB32);
    stored.fill(Qt::white);
    stored.setPixel(0, 0, qRgb(255, 0, 0));
    const QImage shown = picture::orientedForShowing(stored, orientation);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == qRgb(255, 0, 0))
                return {x, y};
        }
    }
    // No red pixel was found.
    return {-1, -1};
}

} // namespace

class TestExifOrientation : public QObject
{
    Q_OBJECT

private slots:
    void theOrientationIsReadInEitherByteOrder_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("orientation");
        for (int orientation = 1; orientation <= 8; ++orientation) {
            QTest::addRow("Intel, %d", orientation)
                << photo(exifSegment(orientation, true)) << orientation;
            QTest::addRow("Motorola, %d", orientation)
                << photo(exifSegment(orientation, false)) << orientation;
        }
        QTest::newRow("none") << photo({}) << 1;
        // An APP0 segment with length 4: two length bytes plus "ab", six bytes in all.
        QTest::newRow("after another segment") << photo(QByteArray("\xff\xe0\x00\x04"
                                                                   "ab",
                                                            6)
            + exifSegment(3, true)) << 3;
        QTest::newRow("in a second APP1, after XMP")
            << photo(xmpSegment() + exifSegment(6, false)) << 6;
        QTest::newRow("followed by XMP") << photo(exifSegment(8, true) + xmpSegment()) << 8;
        // Values outside 1 to 8 fall back to 1, the picture as stored.
        QTest::newRow("out of range") << photo(exifSegment(9, true)) << 1;
        QTest::newRow("zero") << photo(exifSegment(0, true)) << 1;
        // The orientation is in the header: a file whose picture data is cut off still has it.
        const QByteArray whole = photo(exifSegment(6, true));
        // Keeps the start-of-scan marker and 20 bytes after it.
        QTest::newRow("picture data cut off") << whole.left(whole.indexOf("\xff\xda") + 20) << 6;
    }
    void theOrientationIsReadInEitherByteOrder()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, orientation);
        QVERIFY(!jpeg.isEmpty());
        QCOMPARE(picture::exifOrientation(jpeg), orientation);
    }

    // Offsets and lengths that point past the data are no orientation, and read nothing
    // outside it.
    void damagedExifDataIsNoOrientation_data()
    {
        const QByteArray good = exifSegment(6, true);
        QByteArray longSegment = good;
        // The high byte of the segment length: about 32 KB announced, far past the file.
        longSegment[2] = char(0x7f);
        QByteArray farDirectory = good;
        // The low byte of the little-endian directory offset becomes 255, past the segment's end.
        farDirectory[4 + 6 + 4] = char(0xff);
        // More entries than the segment holds, none of those it holds the orientation.
        QByteArray notTiff = good;
        // The 42 of the TIFF header becomes 41.
        notTiff[4 + 6 + 2] = char(41);
        QByteArray orientationNotAShort = good;
        // The type field of the second entry becomes 4 instead of 3.
        orientationNotAShort[4 + 6 + 8 + 2 + 12 + 2] = char(4);
        QByteArray manyEntries = good;
        // An entry count of 65535; the second tag's low byte then becomes 0x13, so that tag reads
        // 0x0113.
        manyEntries[4 + 6 + 8] = char(0xff);
        manyEntries[4 + 6 + 9] = char(0xff);
        manyEntries[4 + 6 + 8 + 2 + 12] = char(0x13);
        QTest::addColumn<QByteArray>("jpeg");
        QTest::newRow("segment longer than the file") << photo(longSegment);
        QTest::newRow("directory past the end") << photo(farDirectory);
        QTest::newRow("more entries than bytes") << photo(manyEntries);
        QTest::newRow("not TIFF") << photo(notTiff);
        QTest::newRow("orientation not a short") << photo(orientationNotAShort);
        // Start of image plus 18 bytes of the segment: cut after the directory offset, before the
        // entry count.
        QTest::newRow("cut in the segment") << photo(good).left(20);
        QTest::newRow("start of image only") << QByteArray("\xff\xd8", 2);
    }
    void damagedExifDataIsNoOrientation()
    {
        QFETCH(QByteArray, jpeg);
        QCOMPARE(picture::exifOrientation(jpeg), 1);
    }

    void thePictureTurnsAsItIsMeantToBeSeen_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        // The red pixel starts at (0, 0); each row gives where it lands and the shown size, whose
        // sides swap for orientations 5 to 8.
        QTest::newRow("1 as stored") << 1 << QSize(3, 2) << QPoint(0, 0);
        QTest::newRow("2 mirrored") << 2 << QSize(3, 2) << QPoint(2, 0);
        QTest::newRow("3 upside down") << 3 << QSize(3, 2) << QPoint(2, 1);
        QTest::newRow("4 flipped") << 4 << QSize(3, 2) << QPoint(0, 1);
        QTest::newRow("5 transposed") << 5 << QSize(2, 3) << QPoint(0, 0);
        QTest::newRow("6 a quarter clockwise") << 6 << QSize(2, 3) << QPoint(1, 0);
        QTest::newRow("7 transposed the other way") << 7 << QSize(2, 3) << QPoint(1, 2);
        QTest::newRow("8 a quarter anticlockwise") << 8 << QSize(2, 3) << QPoint(0, 2);
    }
    void thePictureTurnsAsItIsMeantToBeSeen()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        QImage stored(3, 2, QImage::Format_RGB32);
        // Only the size is compared here.
        QCOMPARE(picture::orientedForShowing(stored, orientation).size(), size);
        QCOMPARE(shownTopLeft(orientation), topLeft);
    }
};

QTEST_GUILESS_MAIN(TestExifOrientation)

#include "tst_exiforientation.moc"
