#include "picture/JpegCodec.h"
#include "picture/JpegOutput.h"

#include "JpegStructure.h"
#include "SamplePictures.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <csetjmp>

#include <jerror.h>

using namespace Qt::StringLiterals;
using picture::PictureError;

Q_DECLARE_METATYPE(PictureError::Cause)

namespace {

// Colours that change slowly, which JPEG keeps well: a point read back is close to the point
// written.
QImage smoothGradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    }
    return image;
}

bool near(QRgb found, QRgb wanted, int tolerance)
{
    return std::abs(qRed(found) - qRed(wanted)) <= tolerance
        && std::abs(qGreen(found) - qGreen(wanted)) <= tolerance
        && std::abs(qBlue(found) - qBlue(wanted)) <= tolerance;
}

QList<uchar> markersOf(const QByteArray &jpeg)
{
    QList<uchar> markers;
    for (const JpegStructure::Segment &segment : JpegStructure::segments(jpeg))
        markers.append(segment.marker);
    return markers;
}

QByteArray encoded(const QImage &image, const picture::JpegEncoding &encoding = {})
{
    QByteArray jpeg;
    if (picture::encodeJpeg(image, jpeg, encoding))
        qFatal("the fixture's JPEG could not be made");
    return jpeg;
}

QByteArray progressive(const QImage &image)
{
    picture::JpegEncoding encoding;
    encoding.progressive = true;
    return encoded(image, encoding);
}

// The file as it would be with other dimensions in its frame header, its data unchanged: what
// a damaged or hostile header announces.
QByteArray announcing(QByteArray jpeg, quint16 width, quint16 height)
{
    for (const JpegStructure::Segment &segment : JpegStructure::segments(jpeg)) {
        if (segment.marker == 0xc0 || segment.marker == 0xc2) {
            qToBigEndian(height, jpeg.data() + segment.start + 5);
            qToBigEndian(width, jpeg.data() + segment.start + 7);
        }
    }
    return jpeg;
}

// The file with comment segments after its start, as many as make it that many bytes long:
// what a hostile file adds to look as large as the picture it announces.
QByteArray paddedTo(const QByteArray &jpeg, qsizetype size)
{
    QByteArray padded = jpeg.first(2);
    while (padded.size() + jpeg.size() - 2 < size) {
        const quint16 length = quint16(
            std::clamp<qsizetype>(size - padded.size() - jpeg.size() + 2, 2, 65535));
        QByteArray comment("\xff\xfe\x00\x00", 4);
        qToBigEndian(length, comment.data() + 2);
        padded += comment + QByteArray(length - 2, 'x');
    }
    return padded + jpeg.sliced(2);
}

// A progressive file whose second scan asks for coefficients past the 64 of a block: its
// header reads well, the damage is met once the picture's data is decoded.
QByteArray withImpossibleSecondScan(QByteArray jpeg)
{
    const JpegStructure::Segment second = JpegStructure::scans(jpeg).at(1);
    const int components = static_cast<uchar>(jpeg[second.start + 4]);
    jpeg[second.start + 5 + 2 * components + 1] = char(64); // the last coefficient of the band
    return jpeg;
}

// libjpeg's default error handler ends the process; this one jumps back to the call that
// started the work.
struct JumpingErrors
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

extern "C" void jumpBackToTheTest(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors *>(info->err)->jump, 1);
}

// Encodes the top half of a picture of noise, 512 points a side at quality 100 (some 200 KB of
// file, several times the output's first allocation), then asks libjpeg to finish the file,
// which it refuses. False when libjpeg gave up, as it must.
bool encodeHalfThenFinish(jpeg_compress_struct &info, JumpingErrors &errors, unsigned char *row)
{
    if (setjmp(errors.jump))
        return false;
    info.image_width = 512;
    info.image_height = 512;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned int noise = 1;
    while (info.next_scanline < info.image_height / 2) {
        for (int i = 0; i < 512 * 3; ++i) {
            noise = noise * 1103515245u + 12345u;
            row[i] = static_cast<unsigned char>(noise >> 24);
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

class TestJpegCodec : public QObject
{
    Q_OBJECT

private slots:
    // A bitmap becomes a baseline sequential JPEG, which reads back as it was.
    void aBitmapIsStoredAsABaselineSequentialJpeg()
    {
        const QImage original = smoothGradient(40, 30);
        const QByteArray jpeg = encoded(original);
        QVERIFY(jpeg.startsWith("\xff\xd8"));
        const QList<uchar> markers = markersOf(jpeg);
        QVERIFY(markers.contains(0xc0));
        QVERIFY(!markers.contains(0xc2));
        QCOMPARE(markers.count(0xda), 1);

        QImage decoded;
        QCOMPARE(picture::decodeJpeg(jpeg, decoded), std::nullopt);
        QCOMPARE(decoded.size(), original.size());
        QCOMPARE(decoded.format(), QImage::Format_RGB888);
        for (const QPoint point : {QPoint(0, 0), QPoint(20, 15), QPoint(39, 29)})
            QVERIFY2(near(decoded.pixel(point), original.pixel(point), 24),
                qPrintable(QString::number(decoded.pixel(point), 16)));
    }

    // Every value of both tables is the standard's scaled for the quality, so that quality 50
    // is told from its neighbours, whose first values are the same.
    void theQuantisationTablesAreTheStandardOnesForTheQuality_data()
    {
        QTest::addColumn<int>("quality");
        for (const int quality : {50, 49, 51, 10, 90})
            QTest::addRow("quality %d", quality) << quality;
    }
    void theQuantisationTablesAreTheStandardOnesForTheQuality()
    {
        QFETCH(int, quality);
        picture::JpegEncoding encoding;
        encoding.quality = quality;
        const QMap<int, QList<int>> tables = JpegStructure::quantisationTables(
            encoded(smoothGradient(16, 16), encoding));
        QCOMPARE(tables.keys(), QList<int>({0, 1}));
        QCOMPARE(tables.value(0), JpegStructure::standardLuminanceTable(quality));
        QCOMPARE(tables.value(1), JpegStructure::standardChrominanceTable(quality));
        QVERIFY(tables.value(0) != JpegStructure::standardLuminanceTable(quality == 50 ? 49 : 50));
    }

    // The default encoding is what a recipe's bitmap is stored as.
    void theDefaultEncodingIsQuality50()
    {
        const QMap<int, QList<int>> tables = JpegStructure::quantisationTables(
            encoded(smoothGradient(16, 16)));
        QCOMPARE(tables.value(0), JpegStructure::standardLuminanceTable(50));
        QCOMPARE(tables.value(1), JpegStructure::standardChrominanceTable(50));
    }

    // Qt's 32-bit points are handed to libjpeg as they lie: the file must be the one their
    // 24-bit copy gives, byte for byte, whatever order the bytes of a point are in.
    void aThirtyTwoBitBitmapGivesTheFileOfItsTwentyFourBitCopy()
    {
        const QImage original = smoothGradient(40, 30);
        QCOMPARE(original.format(), QImage::Format_RGB32);
        QCOMPARE(encoded(original), encoded(original.convertToFormat(QImage::Format_RGB888)));
    }

    void anImageWithoutPixelsGivesNoBytes()
    {
        QByteArray jpeg = "left over";
        QCOMPARE(picture::encodeJpeg(QImage(), jpeg), std::nullopt);
        QVERIFY(jpeg.isEmpty());
    }

    void filesOfOtherProgramsAreShownInColour_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("greyscale") << flatJpeg(16, 16, "\x80"_ba) << qRgb(128, 128, 128);
        QTest::newRow("progressive")
            << flatJpeg(16, 16, "\xc8\x28\x0a"_ba, true) << qRgb(200, 40, 10);
        // Adobe's CMYK is stored inverted: full "cyan" and "black" bytes are no ink at all of
        // them, and none of magenta and yellow is all of those: red.
        QTest::newRow("Adobe CMYK") << flatJpeg(16, 16, "\xff\x00\x00\xff"_ba) << qRgb(255, 0, 0);
    }
    void filesOfOtherProgramsAreShownInColour()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QRgb, colour);
        QImage decoded;
        QCOMPARE(picture::decodeJpeg(jpeg, decoded), std::nullopt);
        QCOMPARE(decoded.size(), QSize(16, 16));
        QVERIFY2(near(decoded.pixel(8, 8), colour, 6),
            qPrintable(QString::number(decoded.pixel(8, 8), 16)));
    }

    // A photo whose points would not fit in memory at full size is decoded by libjpeg at a half,
    // a quarter or an eighth of its size, the largest that fits; anything smaller stays whole.
    void aPhotoTooLargeToDecodeWholeIsDecodedReduced_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QSize>("size");
        QTest::newRow("640 × 480, whole")
            << flatJpeg(640, 480, "\x40\x80\xc0"_ba) << QSize(640, 480);
        // 90 million points, 271 MB at three bytes a point.
        QTest::newRow("9500 × 9500, a half")
            << flatJpeg(9500, 9500, "\x40\x80\xc0"_ba) << QSize(4750, 4750);
        // Larger ones take seconds to write: their header announces them, and comments make the
        // file as long as their data would at least be (one bit an 8 × 8 block).
        const QByteArray small = flatJpeg(64, 64, "\x40\x80\xc0"_ba);
        QTest::newRow("19000 × 19000, a quarter")
            << paddedTo(announcing(small, 19000, 19000), 1'100'000) << QSize(4750, 4750);
        QTest::newRow("40000 × 36000, an eighth")
            << paddedTo(announcing(small, 40000, 36000), 4'300'000) << QSize(5000, 4500);
        QTest::newRow("65000 × 1000, whole")
            << paddedTo(announcing(small, 65000, 1000), 200'000) << QSize(65000, 1000);
    }
    void aPhotoTooLargeToDecodeWholeIsDecodedReduced()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QSize, size);
        QImage decoded;
        const std::optional<PictureError> error = picture::decodeJpeg(jpeg, decoded);
        QVERIFY2(!error, error ? qPrintable(error->message) : "");
        QCOMPARE(decoded.size(), size);
        QVERIFY2(near(decoded.pixel(0, 0), qRgb(0x40, 0x80, 0xc0), 6),
            qPrintable(QString::number(decoded.pixel(0, 0), 16)));
    }

    // Whatever the bytes, an error comes back and the image stays as it was; nothing ends the
    // program. A header libjpeg rejects means the bytes are no JPEG picture; damage met once
    // the header was read is a picture that cannot be read.
    void damagedDataGivesAnError_data()
    {
        const QByteArray valid = encoded(smoothGradient(64, 64));
        const JpegStructure::Segment frame = JpegStructure::segments(valid).at(
            markersOf(valid).indexOf(0xc0));
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<PictureError::Cause>("cause");
        const auto notAPicture = PictureError::Cause::NotAPicture;
        QTest::newRow("empty") << QByteArray() << u"Ce ne sont pas des données JPEG."_s
                               << notAPicture;
        QTest::newRow("not JPEG") << QByteArray("BM not a jpeg")
                                  << u"Ce ne sont pas des données JPEG."_s << notAPicture;
        QTest::newRow("start of image only")
            << QByteArray("\xff\xd8", 2) << u"Image JPEG illisible"_s << notAPicture;
        QTest::newRow("garbage after the start") << QByteArray("\xff\xd8\x00\x13garbage garbage",
            17) << u"Image JPEG illisible"_s << notAPicture;
        QTest::newRow("header cut short")
            << valid.left(frame.start + 6) << u"Image JPEG illisible"_s << notAPicture;
        QTest::newRow("a later scan past the block")
            << withImpossibleSecondScan(progressive(smoothGradient(64, 64)))
            << u"Image JPEG illisible"_s << PictureError::Cause::Unreadable;
        // Decoding what is not there still costs a pass over every block: refused at once.
        QTest::newRow("65000 × 65000 announced by 2 KB") << announcing(valid, 65000,
            65000) << u"Image JPEG abîmée"_s << PictureError::Cause::Unreadable;
        QTest::newRow("19000 × 19000 announced by 1 MB")
            << paddedTo(announcing(valid, 19000, 19000), 1'000'000) << u"Image JPEG abîmée"_s
            << PictureError::Cause::Unreadable;
    }
    void damagedDataGivesAnError()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(PictureError::Cause, cause);
        QImage image(3, 3, QImage::Format_RGB888);
        image.fill(Qt::blue);
        const std::optional<PictureError> error = picture::decodeJpeg(bytes, image);
        QVERIFY(error);
        QVERIFY2(error->message.startsWith(message), qPrintable(error->message));
        QCOMPARE(error->cause, cause);
        QCOMPARE(image.size(), QSize(3, 3));
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
    }

    // Each scan of a progressive file sends the decoder over the whole picture once more: a
    // file of thousands of tiny scans would hold the program for seconds. No camera or program
    // writes more than a few dozen; beyond the limit the file is refused, and says why.
    void aFileOfEndlessScansIsRefused_data()
    {
        const QByteArray photo = progressive(smoothGradient(64, 48));
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<bool>("refused");
        QTest::newRow("as written") << photo << false;
        QTest::newRow("scans up to the limit")
            << withScanRepeated(photo, picture::maxJpegScans) << false;
        QTest::newRow("one scan more")
            << withScanRepeated(photo, picture::maxJpegScans + 1) << true;
        QTest::newRow("20,000 scans") << withScanRepeated(photo, 20000) << true;
    }
    void aFileOfEndlessScansIsRefused()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(bool, refused);
        QImage image;
        const std::optional<PictureError> error = picture::decodeJpeg(jpeg, image);
        if (!refused) {
            QVERIFY2(!error, error ? qPrintable(error->message) : "");
            QCOMPARE(image.size(), QSize(64, 48));
            return;
        }
        QVERIFY(error);
        QCOMPARE(error->message,
            u"Image JPEG refusée : elle se construit en plus de %1 passes, bien au-delà de ce "
            u"qu'écrit un appareil photo, "
            "et la lire bloquerait le programme."_s.arg(picture::maxJpegScans));
        QCOMPARE(error->cause, PictureError::Cause::Unreadable);
        QVERIFY(image.isNull());
    }

    // libjpeg may give up once the file has grown past its first allocation (memory running
    // out, ...): the output, which owns the memory, frees it once, and gives no half file. The
    // sanitizer build is the judge of "once".
    void anOutputLibjpegGaveUpOnIsFreedOnce()
    {
        jpeg_compress_struct info;
        JumpingErrors errors;
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = jumpBackToTheTest;
        jpeg_create_compress(&info);
        QByteArray row(512 * 3, '\0');
        bool finished = true;
        QByteArray written = "left over";
        {
            picture::JpegOutput output(info);
            finished = encodeHalfThenFinish(
                info, errors, reinterpret_cast<unsigned char *>(row.data()));
            written = output.bytes();
            jpeg_destroy_compress(&info);
        }
        QVERIFY(!finished);
        QCOMPARE(errors.base.msg_code, int(JERR_TOO_LITTLE_DATA));
        QVERIFY(written.isEmpty());
    }

    // A file cut in its picture data shows what it holds, as viewers do: its top as written.
    void aFileCutShortShowsWhatItHolds()
    {
        const QImage original = smoothGradient(256, 256);
        const QByteArray jpeg = encoded(original);
        const JpegStructure::Segment scan = JpegStructure::scans(jpeg).constFirst();
        QImage decoded;
        QCOMPARE(
            picture::decodeJpeg(jpeg.left((scan.start + scan.end) / 2), decoded), std::nullopt);
        QCOMPARE(decoded.size(), QSize(256, 256));
        for (const QPoint point : {QPoint(0, 0), QPoint(128, 20), QPoint(255, 40)})
            QVERIFY2(near(decoded.pixel(point), original.pixel(point), 24),
                qPrintable(QString::number(decoded.pixel(point), 16)));
    }
};

QTEST_GUILESS_MAIN(TestJpegCodec)

#include "tst_jpegcodec.moc"
