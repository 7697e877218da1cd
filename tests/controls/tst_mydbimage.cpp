/*
 * Tests TMyDBImage, a picture control bound through a DataSource to a blob field. The tests cover
 * how a blob is recognised as a JPEG, as a bitmap with or without an 8-byte header, or reported as
 * damaged, and how a picture is centred and cut in the control. They also cover how LoadFromFile,
 * SaveToFile and cut, copy and paste change the field and the picture shown. BoundImage builds a
 * two-record MemoryDataset, binds a control to it in a shown window, writes files to a temporary
 * folder, and runs commands in the error guard while MessageBoxWatcher collects the texts of any
 * boxes shown. Each test compares the picture's kind and size, the field's bytes and the box
 * texts.
 */
#include "controls/MyDBImage.h"

#include "DamagedPictures.h"
#include "GuiTestMain.h"
#include "JpegStructure.h"
#include "ModalAnswer.h"
#include "SamplePictures.h"
#include "dataset/MemoryDataset.h"
#include "guard/ErrorGuard.h"
#include "guard/GuardedApplication.h"

#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using Kind = picture::Picture::Kind;

namespace {

// A picture with something to tell its corners apart: red, with a blue top-left pixel.
QImage marked(int width, int height)
{
    // The image is RGB32. Only the corner at (0, 0) is blue, so the tests can see where the origin
    // lands and whether it was cut away.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    return image;
}

// The 8-byte header that older programs put before a bitmap in a blob.
QByteArray withGraphicHeader(const QByteArray &bitmap)
{
    // Eight zero bytes, then two 16-bit little-endian values, then the bitmap's length as a 32-bit
    // little-endian value at offset 4. The result is 8 + bitmap.size() bytes long.
    QByteArray header(8, '\0');
    qToLittleEndian<quint16>(1, header.data());
    qToLittleEndian<quint16>(0x0100, header.data() + 2);
    qToLittleEndian<quint32>(quint32(bitmap.size()), header.data() + 4);
    return header + bitmap;
}

bool hasMarker(const QByteArray &jpeg, uchar marker)
{
    // The scan starts at 2 to skip the start-of-image marker, and stops at i + 1 < size so that
    // jpeg[i + 1] stays in range.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i) {
        if (uchar(jpeg[i]) == 0xff && uchar(jpeg[i + 1]) == marker)
            return true;
    }
    return false;
}

// Whether both tables are the standard's at quality 50, every value of them.
bool hasQuality50Tables(const QByteArray &jpeg)
{
    const QMap<int, QList<int>> tables = JpegStructure::quantisationTables(jpeg);
    // There must be exactly two tables: table 0 must equal the standard luminance table for
    // quality 50, and table 1 the chrominance table.
    return tables.size() == 2 && tables.value(0) == JpegStructure::standardLuminanceTable(50)
        && tables.value(1) == JpegStructure::standardChrominanceTable(50);
}

QByteArray damagedSample(const QString &name)
{
    for (const DamagedPictures::Sample &sample : DamagedPictures::all()) {
        if (sample.name == name)
            return sample.content;
    }
    // qFatal ends the run for an unknown name, so the function never falls off its end.
    qFatal("no damaged picture of that name");
}

// A photo of 90 million points: 271 MB decoded whole, more than a picture may take.
QByteArray hugePhoto()
{
    // Built once per run and kept in a static, since encoding 9500 × 9500 = 90,250,000 points is
    // costly. Each call returns a copy of it.
    static const QByteArray photo = flatJpeg(9500, 9500, "\x40\x80\xc0"_ba);
    return photo;
}

/// Two recipes in memory, each with a picture blob, and a control bound to them in a shown
/// window. The dataset stays in edit state, as the recipe card keeps it.
struct BoundImage
{
    BoundImage(const QVariant &first, const QVariant &second = {})
    {
        // The blob field is added before open, as the dataset needs its fields before it holds
        // rows.
        dataset.addField(u"IMAGE"_s, dataset::FieldKind::Blob);
        source.setDataset(&dataset);
        dataset.open();
        // Two records are always appended. When only one blob is given, the second record's field
        // is set to a null QVariant.
        for (const QVariant &blob : {first, second}) {
            dataset.append();
            dataset.fieldByName(u"IMAGE"_s).setValue(blob);
            dataset.post();
        }
        // The dataset returns to the first record, so the control shows that record's picture once
        // it is bound.
        dataset.first();
        window.resize(200, 100);
        image = new controls::TMyDBImage(&window);
        image->resize(200, 100);
        image->setDataField(u"IMAGE"_s);
        image->setDataSource(&source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    dataset::Field &field() { return dataset.fieldByName(u"IMAGE"_s); }
    QString file(const QString &name) const { return folder.filePath(name); }

    QString saved(const QString &name, const QByteArray &content) const
    {
        QFile out(file(name));
        // Throws when the file cannot be opened or is not written in full, so a test never runs
        // against a partial fixture.
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            throw std::runtime_error("the fixture could not be written");
        return out.fileName();
    }

    static QByteArray contentOf(const QString &fileName)
    {
        QFile in(fileName);
        // A missing or unreadable file gives an empty array, which the saving tests then fail to
        // match.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Runs a command as a handler does, in the error guard, and lets the reports queued for
    // later come up; gives what the boxes said.
    template <class Command> QStringList boxesOf(Command command)
    {
        MessageBoxWatcher boxes;
        guard::run(command);
        QTest::qWait(20);
        return boxes.texts();
    }

    QTemporaryDir folder;
    dataset::MemoryDataset dataset;
    dataset::DataSource source;
    QWidget window;
    controls::TMyDBImage *image = nullptr;
};

} // namespace

class TestMyDBImage : public QObject
{
    Q_OBJECT

private slots:
    void theFieldIsReadAsJpegOrAsAnOlderBitmap_data();
    void theFieldIsReadAsJpegOrAsAnOlderBitmap();
    void aPictureIsDrawnCentredAndCutEquallyOnBothSides();
    void aJpegFileIsStoredAndSavedByteForByte();
    void aBitmapFileIsStoredAsABaselineJpegOfQuality50();
    void aFileThatIsNotATakenPictureEmptiesThePictureOnly_data();
    void aFileThatIsNotATakenPictureEmptiesThePictureOnly();
    void anIconEmptiesTheFieldAndStaysShownUntilTheRecordChanges();
    void aFileThatCannotBeReadIsReported_data();
    void aFileThatCannotBeReadIsReported();
    void aHugePhotoIsStoredAsItIsAndShownReduced();
    void savingWithoutAPictureWritesNothing();
    void cutCopyAndPasteGoThroughTheClipboard();
    void aReadOnlyControlRefusesCutAndPasteButCopies();
    void anIconCannotBeCopied();
    void aMetafileIsCopiedAsItselfAndAsItsDrawing_data();
    void aMetafileIsCopiedAsItselfAndAsItsDrawing();
    void theLastPictureStaysWhileTheDatasetIsClosed();
};

void TestMyDBImage::theFieldIsReadAsJpegOrAsAnOlderBitmap_data()
{
    QTest::addColumn<QVariant>("blob");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("message");

    const QByteArray bitmap = written(marked(12, 7), "bmp");
    const QByteArray jpeg = written(marked(30, 20), "jpeg");
    // A null blob is no picture and no error.
    QTest::newRow("null") << QVariant() << int(Kind::None) << QSize(0, 0) << QString();
    QTest::newRow("JPEG") << QVariant(jpeg) << int(Kind::Jpeg) << QSize(30, 20) << QString();
    QTest::newRow("bitmap") << QVariant(bitmap) << int(Kind::Bitmap) << QSize(12, 7) << QString();
    // The 8-byte header is skipped, and the bitmap behind it is read as it is without one.
    QTest::newRow("bitmap after a graphic header")
        << QVariant(withGraphicHeader(bitmap)) << int(Kind::Bitmap) << QSize(12, 7) << QString();
    // A single byte is too short to read, so the report is a read error.
    QTest::newRow("one byte") << QVariant("\xff"_ba) << int(Kind::None) << QSize(0, 0)
                              << u"Stream read error"_s;
    // Here the content, not the length, is refused: the expected text says the bitmap is not valid
    // rather than that it could not be read.
    QTest::newRow("not a bitmap") << QVariant("GIF89a, and more than fourteen bytes"_ba)
                                  << int(Kind::None) << QSize(0, 0)
                                  << u"Bitmap image is not valid"_s;
    // A bitmap cut off at 40 bytes, or missing only its last byte, is reported as a read error.
    QTest::newRow("bitmap cut short")
        << QVariant(bitmap.left(40)) << int(Kind::None) << QSize(0, 0) << u"Stream read error"_s;
    QTest::newRow("bitmap cut in its pixels")
        << QVariant(bitmap.chopped(1)) << int(Kind::None) << QSize(0, 0) << u"Stream read error"_s;
    QTest::newRow("JPEG without its tables")
        << QVariant("\xff\xd8\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00"_ba) << int(Kind::None)
        << QSize(0, 0) << u"Image JPEG illisible"_s;
    QTest::newRow("JPEG damaged after its header")
        << QVariant(damagedSample(u"impossible-second-scan.jpg"_s)) << int(Kind::None)
        << QSize(0, 0) << u"Image JPEG illisible"_s;
    QTest::newRow("JPEG of endless scans")
        << QVariant(damagedSample(u"endless-scans.jpg"_s)) << int(Kind::None) << QSize(0, 0)
        << u"Image JPEG refusée"_s;
    QTest::newRow("JPEG announcing more than its data holds")
        << QVariant(damagedSample(u"huge-dimensions.jpg"_s)) << int(Kind::None) << QSize(0, 0)
        << u"Image JPEG abîmée"_s;
    // A photo too large to decode whole is still a JPEG, shown at 4750 × 4750, half its size on
    // each side, with no box.
    QTest::newRow("photo of 90 million points")
        << QVariant(hugePhoto()) << int(Kind::Jpeg) << QSize(4750, 4750) << QString();
}

// The first recipe's picture shows when the control is bound; a damaged one is reported once,
// and the move to the next recipe stands.
void TestMyDBImage::theFieldIsReadAsJpegOrAsAnOlderBitmap()
{
    QFETCH(QVariant, blob);
    QFETCH(int, kind);
    QFETCH(QSize, size);
    QFETCH(QString, message);

    // The tested blob sits on the second record. The move to it runs inside boxesOf, so any report
    // the move causes is caught.
    BoundImage bound(QVariant(), blob);
    const QStringList boxes = bound.boxesOf([&] { bound.dataset.next(); });
    QCOMPARE(int(bound.image->picture().kind()), kind);
    QCOMPARE(bound.image->picture().size(), size);
    // Reading the picture, even a damaged one, leaves the blob's bytes as they were.
    QVERIFY(bound.field().asBytes() == blob.toByteArray());
    if (message.isEmpty()) {
        QCOMPARE(boxes, QStringList());
    } else {
        QCOMPARE(boxes.size(), 1);
        // The box text must start with the message; any detail after it is allowed.
        QVERIFY2(boxes.constFirst().startsWith(message), qPrintable(boxes.constFirst()));
    }
}

void TestMyDBImage::aPictureIsDrawnCentredAndCutEquallyOnBothSides()
{
    // The first record holds an 11 × 6 picture, and the second a 241 × 30 one.
    BoundImage bound(written(marked(11, 6), "bmp"), written(marked(241, 30), "bmp"));
    bound.image->resize(31, 21);
    QImage shown = bound.image->grab().toImage();
    // (31 - 11) / 2 = 10 and (21 - 6) / 2 = 7, truncated.
    QCOMPARE(shown.pixelColor(10, 7), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(11, 7), QColor(Qt::red));
    // The pixels left of and above the blue corner are not red, so nothing of the picture is drawn
    // before its origin.
    QVERIFY(shown.pixelColor(9, 7) != QColor(Qt::red));
    QVERIFY(shown.pixelColor(10, 6) != QColor(Qt::red));

    // One point wider and higher than the control: (10 - 11) / 2 and (5 - 6) / 2 truncate to 0,
    // not down to -1, so the picture keeps its top-left corner and loses its last column and row.
    bound.image->resize(10, 5);
    shown = bound.image->grab().toImage();
    QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(shown.pixelColor(1, 0), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(0, 1), QColor(Qt::red));
    // The control is set back to 31 × 21 before the move to the wide picture.
    bound.image->resize(31, 21);

    // 241 pixels in 31: (31 - 241) / 2 = -105, so the first column shown is the 106th.
    bound.dataset.next();
    shown = bound.image->grab().toImage();
    // Both edges show red: the middle of the 241-wide picture fills all 31 columns, and the blue
    // corner is cut away.
    QCOMPARE(shown.pixelColor(0, 10), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(30, 10), QColor(Qt::red));
    // The control is widened to 451: (451 − 241) / 2 = 105, so the blue corner shows at column
    // 105.
    bound.image->resize(241 + 2 * 105, 30);
    QCOMPARE(bound.image->grab().toImage().pixelColor(105, 0), QColor(Qt::blue));
}

void TestMyDBImage::aJpegFileIsStoredAndSavedByteForByte()
{
    BoundImage bound{QVariant()};
    // The dataset is put into edit state first, since loading a file writes the field.
    bound.dataset.edit();
    const QByteArray jpeg = written(marked(40, 30), "jpeg");
    // The extension in any letter case.
    bound.image->LoadFromFile(bound.saved(u"photo.JPEG"_s, jpeg));
    QCOMPARE(bound.field().asBytes(), jpeg);
    QCOMPARE(bound.image->picture().kind(), Kind::Jpeg);
    // Saving writes the stored bytes unchanged.
    bound.image->SaveToFile(bound.file(u"copie.jpg"_s));
    QCOMPARE(BoundImage::contentOf(bound.file(u"copie.jpg"_s)), jpeg);
}

void TestMyDBImage::aBitmapFileIsStoredAsABaselineJpegOfQuality50()
{
    BoundImage bound{QVariant()};
    bound.dataset.edit();
    bound.image->LoadFromFile(bound.saved(u"dessin.Bmp"_s, written(marked(64, 48), "bmp")));
    const QByteArray stored = bound.field().asBytes();
    // The stored bytes begin with the JPEG start-of-image marker.
    QVERIFY(stored.startsWith("\xff\xd8"));
    // The baseline frame marker (0xC0) must be present and the progressive one (0xC2) absent.
    QVERIFY(hasMarker(stored, 0xc0));
    QVERIFY(!hasMarker(stored, 0xc2));
    QVERIFY(hasQuality50Tables(stored));
    // What is shown is the stored JPEG decoded back, and it is what a save writes, under any name.
    QCOMPARE(bound.image->picture().kind(), Kind::Jpeg);
    QCOMPARE(bound.image->picture().jpegBytes(), stored);
    // A name ending in .bmp still receives the stored JPEG bytes.
    bound.image->SaveToFile(bound.file(u"encore.bmp"_s));
    QCOMPARE(BoundImage::contentOf(bound.file(u"encore.bmp"_s)), stored);
}

void TestMyDBImage::aFileThatIsNotATakenPictureEmptiesThePictureOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // PNG content and a file with no extension are refused by their names alone.
    QTest::newRow("another extension") << u"photo.png"_s << written(marked(5, 5), "png");
    QTest::newRow("no extension") << u"photo"_s << written(marked(5, 5), "jpeg");
    // The remaining rows carry an accepted extension with content that does not match it.
    QTest::newRow("text named .jpg") << u"notes.jpg"_s << "Une tarte aux pommes"_ba;
    QTest::newRow("JPEG cut after its start") << u"coupé.jpg"_s << "\xff\xd8\xff"_ba;
    QTest::newRow("bitmap without BM") << u"faux.bmp"_s << QByteArray(60, 'x');
    QTest::newRow("not an icon") << u"faux.ico"_s << QByteArray(60, 'x');
    QTest::newRow("not a metafile") << u"faux.wmf"_s << QByteArray(60, 'x');
}

void TestMyDBImage::aFileThatIsNotATakenPictureEmptiesThePictureOnly()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QByteArray jpeg = written(marked(8, 8), "jpeg");
    BoundImage bound(jpeg);
    bound.dataset.edit();
    const QString fileName = bound.saved(name, content);
    // No box is shown, the picture shown is emptied, and the field keeps its earlier JPEG.
    QCOMPARE(bound.boxesOf([&] { bound.image->LoadFromFile(fileName); }), QStringList());
    QVERIFY(bound.image->picture().isEmpty());
    QCOMPARE(bound.field().asBytes(), jpeg);
}

void TestMyDBImage::anIconEmptiesTheFieldAndStaysShownUntilTheRecordChanges()
{
    BoundImage bound(written(marked(8, 8), "jpeg"), written(marked(9, 9), "jpeg"));
    bound.dataset.edit();
    // An icon is shown, but the field is set to null.
    bound.image->LoadFromFile(bound.saved(u"icône.ico"_s, written(marked(32, 32), "ico")));
    QVERIFY(bound.field().isNull());
    QCOMPARE(bound.image->picture().kind(), Kind::Icon);
    QCOMPARE(bound.image->picture().size(), QSize(32, 32));
    // After posting, the next record shows its own 9 × 9 picture. The first record now shows
    // nothing, since only the null was stored.
    bound.dataset.post();
    bound.dataset.next();
    QCOMPARE(bound.image->picture().size(), QSize(9, 9));
    bound.dataset.prior();
    QVERIFY(bound.image->picture().isEmpty());
}

void TestMyDBImage::aFileThatCannotBeReadIsReported_data()
{
    QTest::addColumn<QString>("name");
    // When this column is null, no file is written, so the load names a file that does not exist.
    QTest::addColumn<QByteArray>("content"); // null: no such file
    QTest::addColumn<QString>("message");
    QTest::newRow("no such file") << u"absente.jpg"_s << QByteArray() << u"Cannot open file"_s;
    QTest::newRow("JPEG damaged after its header")
        << u"abîmée.jpg"_s << damagedSample(u"impossible-second-scan.jpg"_s)
        << u"Image JPEG illisible"_s;
    QTest::newRow("JPEG of endless scans")
        << u"bombe.jpeg"_s << damagedSample(u"endless-scans.jpg"_s) << u"Image JPEG refusée"_s;
    QTest::newRow("bitmap cut in its pixels")
        << u"coupée.bmp"_s << written(marked(64, 48), "bmp").chopped(100) << u"Stream read error"_s;
}

// A picture file that is what its name says but cannot be read is reported; the picture shown
// and the field stay as they were.
void TestMyDBImage::aFileThatCannotBeReadIsReported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QByteArray jpeg = written(marked(8, 8), "jpeg");
    BoundImage bound(jpeg);
    bound.dataset.edit();
    // When the content is null, the path is only built and nothing is saved there.
    const QString fileName = content.isNull() ? bound.file(name) : bound.saved(name, content);
    const QStringList boxes = bound.boxesOf([&] { bound.image->LoadFromFile(fileName); });
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.constFirst().startsWith(message), qPrintable(boxes.constFirst()));
    QCOMPARE(bound.field().asBytes(), jpeg);
    // The earlier 8 × 8 picture stays shown.
    QCOMPARE(bound.image->picture().size(), QSize(8, 8));
}

// A photo too large to decode whole is taken all the same: its bytes stored and saved as they
// are, shown reduced by libjpeg.
void TestMyDBImage::aHugePhotoIsStoredAsItIsAndShownReduced()
{
    BoundImage bound{QVariant()};
    bound.dataset.edit();
    // The load runs inside boxesOf so that any box it raises is caught; none is expected.
    const QStringList boxes = bound.boxesOf(
        [&] { bound.image->LoadFromFile(bound.saved(u"panorama.jpg"_s, hugePhoto())); });
    QCOMPARE(boxes, QStringList());
    QCOMPARE(bound.field().asBytes(), hugePhoto());
    QCOMPARE(bound.image->picture().kind(), Kind::Jpeg);
    QCOMPARE(bound.image->picture().size(), QSize(4750, 4750));
    // The picture keeps the file's own bytes rather than a re-encoding of them.
    QCOMPARE(bound.image->picture().jpegBytes(), hugePhoto());
    bound.image->SaveToFile(bound.file(u"copie.jpg"_s));
    QCOMPARE(BoundImage::contentOf(bound.file(u"copie.jpg"_s)), hugePhoto());
}

void TestMyDBImage::savingWithoutAPictureWritesNothing()
{
    BoundImage bound{QVariant()};
    // The first record's field is null, so saving must create no file at all.
    bound.image->SaveToFile(bound.file(u"rien.jpg"_s));
    QVERIFY(!QFile::exists(bound.file(u"rien.jpg"_s)));
}

void TestMyDBImage::cutCopyAndPasteGoThroughTheClipboard()
{
    const QByteArray jpeg = written(marked(20, 10), "jpeg");
    BoundImage bound(jpeg);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard holds only text, so the paste that follows neither starts editing nor touches
    // the field.
    clipboard->setText(u"pas une image"_s);
    bound.image->PasteFromClipboard();
    QVERIFY(!bound.dataset.isEditing());
    QCOMPARE(bound.field().asBytes(), jpeg);

    // Cutting starts editing, nulls the field, empties the picture and puts the 20 × 10 image on
    // the clipboard.
    bound.image->CutToClipboard();
    QVERIFY(bound.dataset.isEditing());
    QVERIFY(bound.field().isNull());
    QVERIFY(bound.image->picture().isEmpty());
    QCOMPARE(qvariant_cast<QImage>(clipboard->mimeData()->imageData()).size(), QSize(20, 10));

    // The pasted image is encoded again as a quality-50 JPEG, not stored as the original bytes.
    bound.image->PasteFromClipboard();
    const QByteArray stored = bound.field().asBytes();
    QVERIFY(stored.startsWith("\xff\xd8"));
    QVERIFY(hasQuality50Tables(stored));
    QCOMPARE(bound.image->picture().size(), QSize(20, 10));
}

void TestMyDBImage::aReadOnlyControlRefusesCutAndPasteButCopies()
{
    const QByteArray jpeg = written(marked(20, 10), "jpeg");
    BoundImage bound(jpeg);
    // When read-only, paste and cut leave the dataset, the field, the picture and the 3 × 3
    // clipboard image as they were; copy still works.
    bound.image->setReadOnly(true);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(marked(3, 3));
    bound.image->PasteFromClipboard();
    bound.image->CutToClipboard();
    QVERIFY(!bound.dataset.isEditing());
    QCOMPARE(bound.field().asBytes(), jpeg);
    QCOMPARE(bound.image->picture().size(), QSize(20, 10));
    QCOMPARE(clipboard->image().size(), QSize(3, 3));
    bound.image->CopyToClipboard();
    QCOMPARE(clipboard->image().size(), QSize(20, 10));
}

void TestMyDBImage::anIconCannotBeCopied()
{
    BoundImage bound{QVariant()};
    bound.dataset.edit();
    bound.image->LoadFromFile(bound.saved(u"icône.ICO"_s, written(marked(16, 16), "ico")));
    // The only box shown is the exact text about icons.
    const QStringList boxes = bound.boxesOf([&] { bound.image->CopyToClipboard(); });
    QCOMPARE(boxes, QStringList{u"Clipboard does not support Icons"_s});
}

void TestMyDBImage::aMetafileIsCopiedAsItselfAndAsItsDrawing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::newRow("WMF") << u"sound.wmf"_s << u"image/wmf"_s;
    QTest::newRow("EMF") << u"sound.emf"_s << u"image/emf"_s;
}

// The field cannot hold a metafile: it is emptied, and the drawing stays shown.
void TestMyDBImage::aMetafileIsCopiedAsItselfAndAsItsDrawing()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    // The metafile samples are looked up by name among the DamagedPictures samples.
    const QByteArray metafile = damagedSample(name);
    BoundImage bound(written(marked(8, 8), "jpeg"));
    bound.dataset.edit();
    bound.image->LoadFromFile(bound.saved(name, metafile));
    QCOMPARE(bound.image->picture().kind(), Kind::Metafile);
    QVERIFY(bound.field().isNull());
    bound.image->CopyToClipboard();
    const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
    // The clipboard holds the metafile's own bytes under its MIME format, and also an image the
    // size of the picture shown.
    QCOMPARE(copied->data(format), metafile);
    QCOMPARE(qvariant_cast<QImage>(copied->imageData()).size(), bound.image->picture().size());
}

void TestMyDBImage::theLastPictureStaysWhileTheDatasetIsClosed()
{
    BoundImage bound(written(marked(20, 10), "jpeg"));
    // Closing the dataset leaves the last picture shown.
    bound.dataset.close();
    QCOMPARE(bound.image->picture().size(), QSize(20, 10));
    // Reopened, the book is empty here: no recipe, no picture.
    bound.dataset.open();
    QVERIFY(bound.image->picture().isEmpty());
}

CUISINOTTE_GUI_TEST_MAIN(guard::GuardedApplication, TestMyDBImage)
#include "tst_mydbimage.moc"
