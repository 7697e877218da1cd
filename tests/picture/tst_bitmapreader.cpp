/*
 * Tests picture::readBitmap and picture::withoutGraphicHeader against BMP bytes built in memory.
 * The inputs are files QImage writes from a 7 × 5 sample with one red point, top-down copies with
 * a negated height, hand-built 4 × 2 RLE8 files and damaged copies of these. A successful read
 * returns no error and fills the image. The failing cases check the message and that the image
 * passed in keeps its content or size. Each _data function feeds the test of the same name through
 * QFETCH.
 */
#include "picture/BitmapReader.h"

#include <QBuffer>
#include <QTest>
#include <QtEndian>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Encodes image as BMP into the returned array through a QBuffer over it.
QByteArray bitmapFile(const QImage &image)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    image.save(&device, "BMP");
    return bytes;
}

// A uniform fill with one red point at (3, 2), so a misplaced row or column shows at that point.
QImage sample()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(qRgb(10, 120, 230));
    image.setPixel(3, 2, qRgb(255, 0, 0));
    return image;
}

// An 8-bit bitmap of 4 × 2 points with a two-colour palette, compressed with RLE8 into the
// given codes.
QByteArray rle8Bitmap(const QByteArray &codes)
{
    // The same information header fields as the corpus builder, fixed at 4 × 2 points and 8 bits
    // per point.
    QByteArray info(40, '\0');
    auto *header = reinterpret_cast<uchar *>(info.data());
    qToLittleEndian<quint32>(40, header);
    qToLittleEndian<qint32>(4, header + 4);
    qToLittleEndian<qint32>(2, header + 8);
    qToLittleEndian<quint16>(1, header + 12);
    qToLittleEndian<quint16>(8, header + 14);
    qToLittleEndian<quint32>(1, header + 16); // BI_RLE8
    qToLittleEndian<quint32>(quint32(codes.size()), header + 20);
    qToLittleEndian<quint32>(2, header + 32);
    const QByteArray palette("\x00\x00\xff\x00\xff\x00\x00\x00", 8); // red, blue
    // The reserved field at 6 stays zero from the constructor, and the pixels start at 14 + 40 + 8
    // = 62.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(
        quint32(14 + info.size() + palette.size() + codes.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(14 + info.size() + palette.size()), file.data() + 10);
    return file + info + palette + codes;
}

// The bitmap as a program writing its rows from the top down stores it: a negative height.
QByteArray topDown(const QImage &image)
{
    // mirrored() flips vertically by default. Once the height at 22 is negated, a reader that
    // takes rows from the top sees the original picture.
    QByteArray bytes = bitmapFile(image.mirrored());
    qToLittleEndian<qint32>(-image.height(), bytes.data() + 22);
    return bytes;
}

// The 8-byte graphic header: count at 0, type at 2 and the size of what follows at 4, all
// little-endian.
QByteArray graphicHeader(quint16 count, quint16 type, quint32 size)
{
    QByteArray header(8, '\0');
    auto *bytes = reinterpret_cast<uchar *>(header.data());
    qToLittleEndian(count, bytes);
    qToLittleEndian(type, bytes + 2);
    qToLittleEndian(size, bytes + 4);
    return header;
}

} // namespace

class TestBitmapReader : public QObject
{
    Q_OBJECT

private slots:
    // Skipped only when all three fields agree with the content.
    void theGraphicHeaderIsSkippedWhenItIsOne_data()
    {
        const QByteArray bitmap = bitmapFile(sample());
        const auto size = quint32(bitmap.size());
        QTest::addColumn<QByteArray>("blob");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("no header") << bitmap << false;
        QTest::newRow("header") << graphicHeader(1, 0x0100, size) + bitmap << true;
        QTest::newRow("count 2") << graphicHeader(2, 0x0100, size) + bitmap << false;
        QTest::newRow("other type") << graphicHeader(1, 0x0200, size) + bitmap << false;
        QTest::newRow("wrong size") << graphicHeader(1, 0x0100, size - 1) + bitmap << false;
        // Seven bytes are fewer than the header's eight, so nothing may be removed.
        QTest::newRow("seven bytes") << QByteArray("\x01\x00\x00\x01\x00\x00\x00", 7) << false;
    }
    void theGraphicHeaderIsSkippedWhenItIsOne()
    {
        QFETCH(QByteArray, blob);
        QFETCH(bool, skipped);
        // A skipped header removes exactly its 8 bytes and nothing more.
        QCOMPARE(
            picture::withoutGraphicHeader(blob).size(), skipped ? blob.size() - 8 : blob.size());
    }

    void aBitmapReads()
    {
        QImage image;
        // readBitmap returns std::nullopt on success and fills image.
        QCOMPARE(picture::readBitmap(bitmapFile(sample()), image), std::nullopt);
        QCOMPARE(image.size(), QSize(7, 5));
        QCOMPARE(image.pixel(3, 2), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(0, 0), qRgb(10, 120, 230));
    }

    // Every variant reads whole; bytes after the pixels (a file padded by its writer) change
    // nothing.
    void everyLayoutReadsWhole_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("redAt");
        // Rows are stored bottom first, so the first row, four points of index 0, becomes y = 1.
        // After the end of line, the top row is one point of index 1 and three of index 0.
        const QByteArray rle = rle8Bitmap(
            QByteArray("\x04\x00\x00\x00\x01\x01\x03\x00\x00\x01", 10));
        QTest::newRow("24 bits, bottom up") << bitmapFile(sample()) << QSize(7, 5) << QPoint(3, 2);
        QTest::newRow("24 bits, top down") << topDown(sample()) << QSize(7, 5) << QPoint(3, 2);
        QTest::newRow("8 bits") << bitmapFile(sample().convertToFormat(QImage::Format_Indexed8))
                                << QSize(7, 5) << QPoint(3, 2);
        // A two-colour conversion need not keep red, so the point (-1, -1) turns the colour check
        // off.
        QTest::newRow("1 bit") << bitmapFile(sample().convertToFormat(QImage::Format_Mono))
                               << QSize(7, 5) << QPoint(-1, -1);
        QTest::newRow("padded") << bitmapFile(sample()) + QByteArray(10, '\0') << QSize(7, 5)
                                << QPoint(3, 2);
        // The bottom row red, then a blue point and red ones on the top row.
        QTest::newRow("RLE8") << rle << QSize(4, 2) << QPoint(0, 1);
    }
    void everyLayoutReadsWhole()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QPoint, redAt);
        QImage image;
        const std::optional<picture::PictureError> error = picture::readBitmap(bytes, image);
        QVERIFY2(!error, error ? qPrintable(error->message) : "");
        QCOMPARE(image.size(), size);
        if (redAt.x() >= 0)
            QCOMPARE(image.pixel(redAt), qRgb(255, 0, 0));
    }

    // A bitmap whose file ends before its pixels do would show a black or random part: it is a
    // read error, as a damaged bitmap is, whatever its layout.
    void aBitmapCutShortIsAReadError_data()
    {
        const QByteArray bitmap = bitmapFile(sample());
        QByteArray offsetPastTheEnd = bitmap;
        // The pixel offset at 10 is moved far past the end of the file.
        qToLittleEndian<quint32>(0x7ffffff0, offsetPastTheEnd.data() + 10);
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("24 bits, cut in the pixels") << bitmap.first(bitmap.size() / 2);
        QTest::newRow("24 bits, last byte missing") << bitmap.chopped(1);
        QTest::newRow("24 bits, top down, last byte missing") << topDown(sample()).chopped(1);
        // A 7-point 8-bit row takes 7 bytes padded to 8, so chopping 8 removes exactly one row.
        QTest::newRow("8 bits, last row missing")
            << bitmapFile(sample().convertToFormat(QImage::Format_Indexed8)).chopped(8);
        QTest::newRow("1 bit, last byte missing")
            << bitmapFile(sample().convertToFormat(QImage::Format_Mono)).chopped(1);
        QTest::newRow("pixels said to start past the end") << offsetPastTheEnd;
        // RLE8 cuts: a first row with no end code, a count of 1 without its index, an absolute run
        // of 4 with only 2 bytes, and a jump missing its second byte.
        QTest::newRow("RLE8, first row only") << rle8Bitmap(QByteArray("\x04\x00", 2));
        QTest::newRow("RLE8, cut in a run") << rle8Bitmap(QByteArray("\x04\x00\x00\x00\x01", 5));
        QTest::newRow("RLE8, cut in an absolute run")
            << rle8Bitmap(QByteArray("\x04\x00\x00\x00\x00\x04\x01\x01", 8));
        QTest::newRow("RLE8, cut in a jump") << rle8Bitmap(QByteArray("\x00\x02\x01", 3));
    }
    void aBitmapCutShortIsAReadError()
    {
        QFETCH(QByteArray, bytes);
        // The image starts as the sample, so the last comparison proves a failed read leaves it
        // untouched.
        QImage image = sample();
        const std::optional<picture::PictureError> error = picture::readBitmap(bytes, image);
        QVERIFY(error);
        QCOMPARE(error->message, u"Stream read error"_s);
        QCOMPARE(error->cause, picture::PictureError::Cause::Unreadable);
        QCOMPARE(image, sample());
    }

    void noBytesAreNoPicture()
    {
        QImage image = sample();
        // Empty input is no error but clears the image, unlike a failed read.
        QCOMPARE(picture::readBitmap(QByteArrayView(), image), std::nullopt);
        QVERIFY(image.isNull());
    }

    // Whatever the bytes, an error comes back and the image stays as it was.
    void badBitmapsGiveTheirError_data()
    {
        const QByteArray bitmap = bitmapFile(sample());
        QByteArray huge = bitmap;
        // Width and height of the information header: 100,000 by 100,000.
        qToLittleEndian<qint32>(100000, reinterpret_cast<uchar *>(huge.data()) + 18);
        qToLittleEndian<qint32>(100000, reinterpret_cast<uchar *>(huge.data()) + 22);
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A QByteArray built from a C string stops at its first null, so this row is three bytes:
        // B, M and 0x10.
        QTest::newRow("shorter than the file header")
            << QByteArray("BM\x10\x00") << u"Stream read error"_s;
        QTest::newRow("not BM") << QByteArray("GIF89a not a bitmap at all")
                                << u"Bitmap image is not valid"_s;
        QTest::newRow("cut in its header") << bitmap.left(20) << u"Stream read error"_s;
        // Forty 0xFF bytes after the signature fill the information header with impossible values.
        QTest::newRow("garbage after BM")
            << QByteArray("BM") + QByteArray(40, '\xff') << u"Stream read error"_s;
        QTest::newRow("huge") << huge << u"L'image est trop grande"_s;
        QByteArray mostNegative = bitmap;
        // The most negative width, whose magnitude does not fit in a qint32.
        qToLittleEndian<qint32>(INT_MIN, reinterpret_cast<uchar *>(mostNegative.data()) + 18);
        QTest::newRow("most negative width") << mostNegative << u"L'image est trop grande"_s;
    }
    void badBitmapsGiveTheirError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QImage image = sample();
        const std::optional<picture::PictureError> error = picture::readBitmap(bytes, image);
        QVERIFY(error);
        // Only the start of the message is compared, so any detail after it may vary.
        QVERIFY2(error->message.startsWith(message), qPrintable(error->message));
        QCOMPARE(image.size(), QSize(7, 5));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBitmapReader)

#include "tst_bitmapreader.moc"
