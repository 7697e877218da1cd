/*
 * Tests picture::readMetafile by building WMF and EMF files byte by byte in memory, then checking
 * the size and a few sampled points of the drawing it returns, or the message of the error it
 * gives. The Wmf builder gathers records while counting objects and the largest record, and file()
 * turns those totals into the header; placeable() and dib() add a bounds header and bitmaps.
 * emfRecord() and redEmf() play the same parts for EMF. Most drawings put a red rectangle over the
 * middle half of a 200 × 100 area, so the centre must be red and points near the edges white. On
 * any error the image handed in must come back unchanged.
 */
#include "picture/MetafileReader.h"

#include <QTest>
#include <QtEndian>

#include <initializer_list>

using namespace Qt::StringLiterals;
using picture::MetafileKind;

// Lets MetafileKind be a column of the data-driven tests and be read back by QFETCH.
Q_DECLARE_METATYPE(picture::MetafileKind)

namespace {

// Colours as QImage::pixel returns them for an opaque image, alpha included, so comparisons with
// sampled points match exactly.
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb red = 0xFFFF0000;

// Overwrites two bytes in place, lowest first, as metafile fields are little-endian; the caller
// must already have made room.
void putWord(QByteArray &bytes, qsizetype at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void putDoubleWord(QByteArray &bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Grows the array by two zero bytes, then fills them, so the word lands at the end. Example:
// appending 0x0300 adds the bytes 00 then 03.
void appendWord(QByteArray &bytes, quint16 value)
{
    bytes.append(2, '\0');
    putWord(bytes, bytes.size() - 2, value);
}

// Same as appendWord, with four bytes.
void appendDoubleWord(QByteArray &bytes, quint32 value)
{
    bytes.append(4, '\0');
    putDoubleWord(bytes, bytes.size() - 4, value);
}

// --- WMF: 16-bit words, a record's size counted in words, its parameters in reverse order.

constexpr quint16 metaEof = 0x0000;
// Record function numbers, stored in the word that follows each record's size.
constexpr quint16 metaSetWindowOrg = 0x020B;
constexpr quint16 metaSetWindowExt = 0x020C;
constexpr quint16 metaSelectObject = 0x012D;
constexpr quint16 metaCreatePenIndirect = 0x02FA;
constexpr quint16 metaCreateBrushIndirect = 0x02FC;
constexpr quint16 metaRectangle = 0x041B;
constexpr quint16 metaTextOut = 0x0521;
constexpr quint16 metaSetDibToDev = 0x0D33;
constexpr quint16 metaStretchDib = 0x0F43;
constexpr quint16 metaDibStretchBlt = 0x0B41;
constexpr quint16 metaDibBitBlt = 0x0940;
constexpr quint16 metaDibCreatePatternBrush = 0x0142;

// Styles for pens and brushes: solid serves both, hollowBrush only brushes, nullPen only pens.
constexpr quint16 solid = 0;
constexpr quint16 hollowBrush = 1;
constexpr quint16 nullPen = 5;

// Collects records and, as they are added, the two totals the header needs: the largest record's
// size in words and the number of objects created. Objects are numbered from 0 in creation order,
// which is the number pen(), brush() and patternBrush() return for select().
struct Wmf
{
    QByteArray records;
    quint32 largestRecord = 0;
    quint16 objects = 0;

    // The parameters, then any bytes (an even number of them) that end the record.
    void record(
        quint16 function, std::initializer_list<quint16> parameters, const QByteArray &tail = {})
    {
        // Sizes count whole words, so an odd tail would leave a byte uncounted.
        Q_ASSERT(tail.size() % 2 == 0);
        // A record's size in words: 2 for the size, 1 for the function, one per parameter and half
        // the tail. Example: select() has one parameter, so 3 + 1 = 4 words, 8 bytes.
        const auto words = quint32(3 + parameters.size() + tail.size() / 2);
        largestRecord = std::max(largestRecord, words);
        appendDoubleWord(records, words);
        appendWord(records, function);
        for (quint16 parameter : parameters)
            appendWord(records, parameter);
        records += tail;
    }

    // A pen of width 1; the colour is split over two words, red in the low byte and green in the
    // high byte of the first, blue in the second.
    quint16 pen(quint16 style, QRgb colour)
    {
        record(metaCreatePenIndirect,
            {style, 1, 0, quint16(qRed(colour) | qGreen(colour) << 8), quint16(qBlue(colour))});
        return objects++;
    }

    // Same colour layout as pen(), then a trailing zero word.
    quint16 brush(quint16 style, QRgb colour)
    {
        record(metaCreateBrushIndirect,
            {style, quint16(qRed(colour) | qGreen(colour) << 8), quint16(qBlue(colour)), 0});
        return objects++;
    }

    // The bitmap, header and points together, follows the two parameters as the record's tail, so
    // it must have an even size; a 2 × 2 dib() is 56 bytes.
    quint16 patternBrush(const QByteArray &bitmap)
    {
        record(metaDibCreatePatternBrush, {5 /* DIB pattern */, 0 /* RGB colours */}, bitmap);
        return objects++;
    }

    void select(quint16 object) { record(metaSelectObject, {object}); }

    // Edges go in reverse order with bottom and right exclusive: QRect's right() and bottom() are
    // the last points inside, hence the + 1. Example: QRect(50, 25, 100, 50) gives 75, 150, 25,
    // 50.
    void rectangle(QRect rect)
    {
        record(metaRectangle,
            {quint16(rect.bottom() + 1), quint16(rect.right() + 1), quint16(rect.top()),
                quint16(rect.left())});
    }

    void text(QPoint at, const QByteArray &windows1252)
    {
        // An odd string gets a zero byte so the tail stays in whole words, while the count
        // parameter still gives the unpadded length.
        QByteArray padded = windows1252;
        if (padded.size() % 2)
            padded += '\0';
        QByteArray tail = padded;
        // The position follows the string, y before x.
        appendWord(tail, quint16(at.y()));
        appendWord(tail, quint16(at.x()));
        record(metaTextOut, {quint16(windows1252.size())}, tail);
    }

    // Puts the 9-word header in front of the records and ends with the 3-word end record; records
    // is not changed, so file() can be called more than once.
    QByteArray file() const
    {
        QByteArray bytes;
        appendWord(bytes, 1); // in memory
        appendWord(bytes, 9); // header words
        appendWord(bytes, 0x0300);
        // Total size in words: header, records and end record. Example: framedRedWmf() has 70
        // words of records, so 9 + 70 + 3 = 82 words, with 4 objects and a largest record of 8
        // words.
        appendDoubleWord(bytes, quint32(9 + records.size() / 2 + 3));
        appendWord(bytes, objects);
        // The end record is 3 words, so the field is never below 3 even with no other records.
        appendDoubleWord(bytes, std::max<quint32>(largestRecord, 3));
        appendWord(bytes, 0);
        bytes += records;
        appendDoubleWord(bytes, 3);
        appendWord(bytes, metaEof);
        return bytes;
    }
};

// The placeable header: bounds in logical units and how many of them make an inch.
QByteArray placeable(qint16 left, qint16 top, qint16 right, qint16 bottom, quint16 unitsPerInch)
{
    // Takes 22 bytes in all: key, zero word, four bounds, units per inch, zero double word and
    // checksum. Cutting a placeable file to 22 bytes therefore leaves no metafile.
    QByteArray header;
    appendDoubleWord(header, 0x9AC6CDD7);
    appendWord(header, 0);
    // Bounds are signed; the cast keeps their bits, so a negative side is stored in two's
    // complement.
    for (qint16 side : {left, top, right, bottom})
        appendWord(header, quint16(side));
    appendWord(header, unitsPerInch);
    appendDoubleWord(header, 0);
    // XORs the ten words before the checksum. Example: with the rest fixed, changing unitsPerInch
    // from 96 to 48 changes the checksum by 96 XOR 48 = 80.
    quint16 checksum = 0;
    for (qsizetype at = 0; at < header.size(); at += 2)
        checksum ^= qFromLittleEndian<quint16>(header.constData() + at);
    appendWord(header, checksum);
    return header;
}

// A 200 × 100 window at the origin, framed in black on a hollow brush when asked.
Wmf window(QPoint origin = {}, bool framed = true)
{
    Wmf wmf;
    // Origin and extent parameters go y before x, as the records store them.
    wmf.record(metaSetWindowOrg, {quint16(origin.y()), quint16(origin.x())});
    wmf.record(metaSetWindowExt, {100, 200});
    // Unframed windows draw only what is added later, so the drawing can be smaller than the
    // placeable bounds, as the drawing-less-than-its-frame row needs.
    if (framed) {
        wmf.select(wmf.pen(solid, qRgb(0, 0, 0)));
        wmf.select(wmf.brush(hollowBrush, qRgb(0, 0, 0)));
        wmf.rectangle(QRect(origin, QSize(200, 100)));
    }
    return wmf;
}

// Ends the window with a red rectangle filling its middle half, without an outline.
QByteArray withRedMiddle(Wmf wmf, QPoint origin = {})
{
    // The builder is taken by value, so the caller's Wmf is untouched. The null pen leaves no
    // outline, so points just inside the rectangle are red.
    wmf.select(wmf.pen(nullPen, qRgb(0, 0, 0)));
    wmf.select(wmf.brush(solid, red));
    // Covers x 50 to 149 and y 25 to 74 past the origin, so sampled fractions 0.3 to 0.7 fall
    // inside it and 0.15 or 0.85 outside.
    wmf.rectangle(QRect(origin + QPoint(50, 25), QSize(100, 50)));
    return wmf.file();
}

QByteArray framedRedWmf()
{
    return withRedMiddle(window());
}

// A bitmap of 24-bit points, all of one colour, with its information header.
QByteArray dib(qint32 width, qint32 height, QRgb colour, quint32 headerSize = 40)
{
    // A 40-byte header: its size field, width, height, one plane, 24 bits a point and six zero
    // fields. headerSize is written as given, apart from the 40 bytes actually written, which is
    // how the tests get a header-size field of 0.
    QByteArray bytes;
    for (quint32 field : {headerSize, quint32(width), quint32(height)})
        appendDoubleWord(bytes, field);
    appendWord(bytes, 1);
    appendWord(bytes, 24);
    for (int field = 0; field < 6; ++field)
        appendDoubleWord(bytes, 0);
    // Each row is padded to a multiple of 4 bytes. Example: width 2 gives 6 bytes of points, (6 +
    // 3) / 4 × 4 = 8, so a 2 × 2 bitmap is 40 + 16 = 56 bytes.
    const qsizetype stride = (width * 3 + 3) / 4 * 4;
    for (qint32 row = 0; row < height; ++row) {
        QByteArray line(stride, '\0');
        for (qint32 column = 0; column < width; ++column) {
            // Points are stored blue, green, red.
            line[column * 3] = char(qBlue(colour));
            line[column * 3 + 1] = char(qGreen(colour));
            line[column * 3 + 2] = char(qRed(colour));
        }
        bytes += line;
    }
    return bytes;
}

// The 9 header words take 18 bytes, so the first record's size field starts here.
constexpr qsizetype wmfFirstRecordAt = 18;

// --- EMF: 32-bit fields, a record's size counted in bytes.

constexpr quint32 emrHeader = 1;
constexpr quint32 emrPolygon = 3;
constexpr quint32 emrEof = 14;
constexpr quint32 emrSelectObject = 37;
constexpr quint32 emrCreatePen = 38;
constexpr quint32 emrCreateBrushIndirect = 39;
constexpr quint32 emrRectangle = 43;
constexpr quint32 emrStretchDiBits = 81;
constexpr quint32 emrExtTextOutW = 84;
// redEmf() asserts that its header comes to this length; the first other record starts right after
// it.
constexpr qsizetype emfHeaderSize = 108;

// Type, a size placeholder, the fields and the tail, padded with zeros to a multiple of 4; the
// size is patched in last so it counts the padding. Example: a select record with one field is 4 +
// 4 + 4 = 12 bytes, the end record with three fields 20.
QByteArray emfRecord(
    quint32 type, std::initializer_list<quint32> fields, const QByteArray &tail = {})
{
    QByteArray bytes;
    appendDoubleWord(bytes, type);
    appendDoubleWord(bytes, 0);
    for (quint32 field : fields)
        appendDoubleWord(bytes, field);
    bytes += tail;
    bytes.append((4 - bytes.size() % 4) % 4, '\0');
    putDoubleWord(bytes, 4, quint32(bytes.size()));
    return bytes;
}

quint32 colorRef(QRgb colour)
{
    // Red in the lowest byte, blue in the third, top byte zero.
    return quint32(qRed(colour) | qGreen(colour) << 8 | qBlue(colour) << 16);
}

// A bitmap stretched over a rectangle, its information header and points in the record.
QByteArray stretchDiBits(QRect onto, const QByteArray &bitmap, qint32 width, qint32 height)
{
    // 8 bytes of type and size plus 18 fields of 4 bytes, so the bitmap's information header
    // starts 80 bytes into the record, runs 40 bytes, and its points start at 120. The fields are
    // the bounds, the destination's corner, the source's corner and size, these offsets and sizes,
    // colour usage, raster operation and the destination's size.
    constexpr quint32 fieldsEnd = 80;
    return emfRecord(emrStretchDiBits,
        {0, 0, 200, 100, quint32(onto.x()), quint32(onto.y()), 0, 0, quint32(width),
            quint32(height), fieldsEnd, 40, fieldsEnd + 40, quint32(bitmap.size() - 40),
            0 /* RGB colours */, 0x00CC0020 /* copy */, quint32(onto.width()),
            quint32(onto.height())},
        bitmap);
}

// Option bit that marks the string as glyph indices rather than characters.
constexpr quint32 glyphIndices = 0x10;

QByteArray extTextOutW(QPoint at, const QString &text, quint32 options = 0)
{
    // 8 bytes of type and size plus 17 fields of 4 bytes, so the string starts 76 bytes into the
    // record.
    constexpr quint32 stringAt = 76;
    QByteArray string;
    // One UTF-16 unit per QChar, padded to a multiple of 4 so the advances that follow stay
    // aligned; the last field gives where they start. Example: 15 characters take 30 bytes, padded
    // to 32, so advances start at 108.
    for (QChar character : text)
        appendWord(string, character.unicode());
    string.append((4 - string.size() % 4) % 4, '\0');
    QByteArray tail = string;
    for (qsizetype character = 0; character < text.size(); ++character)
        appendDoubleWord(tail, 8); // advance
    return emfRecord(emrExtTextOutW,
        {0, 0, 200, 100, 1 /* compatible */, 0x3F800000, 0x3F800000 /* scales of 1 */,
            quint32(at.x()), quint32(at.y()), quint32(text.size()), stringAt, options, 0, 0, 0, 0,
            quint32(stringAt + string.size())},
        tail);
}

// A 200 × 100 drawing with a red rectangle in its middle half, drawn without an outline, then
// any other records.
QByteArray redEmf(qint32 width = 200, qint32 height = 100, const QList<QByteArray> &more = {})
{
    // Pen and brush take handles 1 and 2, matching the header's count of 3 with the first
    // reserved. Extra records land after the rectangle, so they draw over it.
    QList<QByteArray> records = {emfRecord(emrCreatePen, {1, nullPen, 0, 0, 0}),
        emfRecord(emrCreateBrushIndirect, {2, solid, colorRef(red), 0}),
        emfRecord(emrSelectObject, {1}), emfRecord(emrSelectObject, {2}),
        emfRecord(emrRectangle, {50, 25, 150, 75})};
    records += more;
    // The end record is 20 bytes: rows chop 20 to drop it and 4 to cut it short.
    records += emfRecord(emrEof, {0, 16, 20});
    const QByteArray body = records.join();

    QByteArray header;
    appendDoubleWord(header, emrHeader);
    appendDoubleWord(header, quint32(emfHeaderSize));
    for (qint32 side : {0, 0, width, height}) // bounds, in device points
        appendDoubleWord(header, quint32(side));
    // Example: a width of 200 gives 200 × 2646 / 100 = 5292, a height of 100 gives 2646.
    for (qint32 side :
        {0, 0, width * 2646 / 100, height * 2646 / 100}) // frame, in 0.01 mm at 96 dpi
        appendDoubleWord(header, quint32(side));
    // The signature at offset 40, which the wrong-signature row alters.
    appendDoubleWord(header, 0x464D4520);
    appendDoubleWord(header, 0x10000);
    // Total bytes, then the record count with 1 added for the header. Example: redEmf() with
    // nothing more has 5 records and the end record, so 7.
    appendDoubleWord(header, quint32(emfHeaderSize + body.size()));
    appendDoubleWord(header, quint32(1 + records.size()));
    appendWord(header, 3); // handles, the first one reserved
    appendWord(header, 0);
    // Description, palette and pixel-format fields are zero. The device is 1920 × 1080 points over
    // 508 × 286 mm, about 96 points an inch; the millimetres sit at offset 80, which the
    // no-reference-millimetres row zeroes, and the size comes again in micrometres at the end.
    for (quint32 field : {0u, 0u, 0u, 1920u, 1080u, 508u, 286u, 0u, 0u, 0u, 508000u, 286000u})
        appendDoubleWord(header, field);
    Q_ASSERT(header.size() == emfHeaderSize);
    return header + body;
}

// Returns a copy with one field replaced, so one good file can feed many damaged rows.
QByteArray withWord(QByteArray bytes, qsizetype at, quint16 value)
{
    putWord(bytes, at, value);
    return bytes;
}

QByteArray withDoubleWord(QByteArray bytes, qsizetype at, quint32 value)
{
    putDoubleWord(bytes, at, value);
    return bytes;
}

// A 3 × 2 green image that no drawing read here matches; tests hand it in and compare it
// afterwards to show a failed read left the output alone.
QImage sentinel()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    return image;
}

// The message expected for most refused files, in both formats.
QString invalid()
{
    return u"Metafile is not valid"_s;
}

// Expected whenever a metafile's text is reached, because these tests run without a
// QGuiApplication.
QString textNeedsAGuiApplication()
{
    return u"Les textes d'un métafichier ne se dessinent que dans une application graphique."_s;
}

// Samples at fractions of the size, truncated. Example: 0.3 on a 200-wide drawing reads column 60;
// 0.85 on a 100-high one reads row 85.
QRgb pixelAt(const QImage &drawing, double x, double y)
{
    return drawing.pixel(int(x * drawing.width()), int(y * drawing.height()));
}

} // namespace

// Each test with a _data twin runs once per row, the rows built from the helpers above.
class TestMetafileReader : public QObject
{
    Q_OBJECT

private slots:
    // Bounds and units per inch set the size: 200 × 100 units at 96 an inch gives 200 × 100
    // points, at 48 an inch 400 × 200. The off-origin row moves bounds and drawing by (100, 50)
    // together, so only width and height count.
    void aMetafileIsDrawnAtItsOwnSizeOnWhite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MetafileKind>("kind");
        QTest::addColumn<QSize>("size");
        const QByteArray wmf = framedRedWmf();
        QTest::newRow("placeable WMF, 96 units an inch")
            << placeable(0, 0, 200, 100, 96) + wmf << MetafileKind::Wmf << QSize(200, 100);
        QTest::newRow("placeable WMF, 48 units an inch")
            << placeable(0, 0, 200, 100, 48) + wmf << MetafileKind::Wmf << QSize(400, 200);
        // The frame fills the picture, not the records' drawing stretched to it.
        QTest::newRow("placeable WMF drawing less than its frame")
            << placeable(0, 0, 200, 100, 96) + withRedMiddle(window({}, false)) << MetafileKind::Wmf
            << QSize(200, 100);
        QTest::newRow("placeable WMF away from the origin")
            << placeable(100, 50, 300, 150, 96) + withRedMiddle(window({100, 50}, false), {100, 50})
            << MetafileKind::Wmf << QSize(200, 100);
        QTest::newRow("EMF") << redEmf() << MetafileKind::Emf << QSize(200, 100);
    }

    void aMetafileIsDrawnAtItsOwnSizeOnWhite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MetafileKind, kind);
        QFETCH(QSize, size);
        QImage drawing;
        const std::optional<picture::PictureError> error = picture::readMetafile(
            bytes, kind, drawing);
        // Shows the error's message if reading fails.
        QVERIFY2(!error, qPrintable(error ? error->message : QString()));
        QCOMPARE(drawing.size(), size);
        // Points at 0.3 to 0.7 lie in the red middle half; 0.15 and 0.85 lie outside it and away
        // from the framed files' black outline on the very edge.
        QCOMPARE(pixelAt(drawing, 0.5, 0.5), red);
        QCOMPARE(pixelAt(drawing, 0.3, 0.3), red);
        QCOMPARE(pixelAt(drawing, 0.7, 0.7), red);
        QCOMPARE(pixelAt(drawing, 0.15, 0.5), white);
        QCOMPARE(pixelAt(drawing, 0.5, 0.15), white);
        QCOMPARE(pixelAt(drawing, 0.85, 0.85), white);
    }

    // Without the placeable header there are no bounds but the drawing's own; libwmf estimates
    // the size from them.
    void aPlainWmfIsDrawn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("as written") << framedRedWmf();
        // Windows ignores that field; libwmf refuses any record larger than it says.
        QTest::newRow("header understating its largest record")
            << withDoubleWord(framedRedWmf(), 12, 3);
    }

    void aPlainWmfIsDrawn()
    {
        QFETCH(QByteArray, bytes);
        QImage drawing;
        const std::optional<picture::PictureError> error = picture::readMetafile(
            bytes, MetafileKind::Wmf, drawing);
        QVERIFY2(!error, qPrintable(error ? error->message : QString()));
        QVERIFY(!drawing.isNull());
        QCOMPARE(pixelAt(drawing, 0.5, 0.5), red);
        QCOMPARE(pixelAt(drawing, 0.15, 0.5), white);
    }

    // libwmf's SVG output has no bitmaps, and its bitmap reader loops for ever on some damaged
    // headers: the bitmaps are never handed to it, and the rest is drawn as before. A pattern
    // brush stays a brush, filled in black as libwmf fills them all.
    void aWmfIsDrawnWithoutItsBitmaps_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRgb>("left");
        // A bitmap whose header-size field is 0, carried by each bitmap record in the rows below.
        const QByteArray noHeader = dib(2, 2, qRgb(0, 0, 255), 0);
        // Each bitmap record comes after the frame and before the red middle. The first two
        // parameters of the blits are the low and high words of the same copy raster operation
        // stretchDiBits writes as one field, and the destination is 40 × 100 at the origin, where
        // point 0.1 is read.
        const auto drawn = [](quint16 function, std::initializer_list<quint16> parameters,
                               const QByteArray &bitmap) {
            Wmf wmf = window();
            wmf.record(function, parameters, bitmap);
            return withRedMiddle(wmf);
        };
        QTest::newRow("stretched DIB")
            << drawn(metaStretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 40, 0, 0}, noHeader)
            << white;
        QTest::newRow("DIB stretched blit")
            << drawn(metaDibStretchBlt, {0x0020, 0x00CC, 2, 2, 0, 0, 100, 40, 0, 0}, noHeader)
            << white;
        QTest::newRow("DIB blit") << drawn(metaDibBitBlt, {0x0020, 0x00CC, 0, 0, 100, 40, 0, 0},
            noHeader) << white;
        QTest::newRow("DIB to the device")
            << drawn(metaSetDibToDev, {0, 2, 0, 0, 0, 2, 2, 0, 0}, noHeader) << white;
        // The pattern brush fills the left 40 × 100 strip, where point 0.1 is read; that point
        // must come out black.
        const auto withPattern = [](const QByteArray &bitmap) {
            Wmf wmf = window();
            wmf.select(wmf.patternBrush(bitmap));
            wmf.rectangle(QRect(0, 0, 40, 100));
            return withRedMiddle(wmf);
        };
        QTest::newRow("pattern brush") << withPattern(dib(2, 2, qRgb(0, 0, 255))) << qRgb(0, 0, 0);
        QTest::newRow("pattern brush, bitmap without its header")
            << withPattern(noHeader) << qRgb(0, 0, 0);
    }

    void aWmfIsDrawnWithoutItsBitmaps()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QRgb, left);
        QImage drawing;
        const std::optional<picture::PictureError> error = picture::readMetafile(
            placeable(0, 0, 200, 100, 96) + bytes, MetafileKind::Wmf, drawing);
        QVERIFY2(!error, qPrintable(error ? error->message : QString()));
        QCOMPARE(pixelAt(drawing, 0.1, 0.5), left);
        QCOMPARE(pixelAt(drawing, 0.5, 0.5), red);
    }

    void anEmfBitmapIsDrawn()
    {
        // A 2 × 2 blue bitmap stretched over the left 40 × 100 strip after the red rectangle:
        // point 0.1 reads column 20, inside the strip, and 0.85 reads column 170, outside both.
        const QByteArray bytes = redEmf(
            200, 100, {stretchDiBits(QRect(0, 0, 40, 100), dib(2, 2, qRgb(0, 0, 255)), 2, 2)});
        QImage drawing;
        const std::optional<picture::PictureError> error = picture::readMetafile(
            bytes, MetafileKind::Emf, drawing);
        QVERIFY2(!error, qPrintable(error ? error->message : QString()));
        QCOMPARE(pixelAt(drawing, 0.1, 0.5), qRgb(0, 0, 255));
        QCOMPARE(pixelAt(drawing, 0.5, 0.5), red);
        QCOMPARE(pixelAt(drawing, 0.85, 0.5), white);
    }

    // This test has no QGuiApplication, without which Qt cannot lay text out: text is refused
    // with its own message once the drawing has been read, which shows that the text did not
    // spoil it. libwmf writes a text's bytes into the SVG as the metafile holds them.
    void textInAMetafile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MetafileKind>("kind");
        QTest::addColumn<QString>("message");
        Wmf wmf = window();
        wmf.text({20, 20},
            "Cr\xE8me & \x9C"
            "ufs <3");
        QTest::newRow("WMF, accents and markup characters") << placeable(0, 0, 200, 100, 96)
                + withRedMiddle(wmf) << MetafileKind::Wmf << textNeedsAGuiApplication();
        QTest::newRow("EMF") << redEmf(200, 100, {extTextOutW({20, 20}, u"Crème & œufs <3"_s)})
                             << MetafileKind::Emf << textNeedsAGuiApplication();
        // libemf2svg would turn glyph indices back into text through fontconfig, then shut
        // fontconfig down under Qt: such text is left out, and the rest drawn.
        QTest::newRow("EMF, glyph indices")
            << redEmf(200, 100, {extTextOutW({20, 20}, u"\x2A\x55"_s, glyphIndices)})
            << MetafileKind::Emf << QString();
    }

    void textInAMetafile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MetafileKind, kind);
        QFETCH(QString, message);
        QImage drawing;
        const std::optional<picture::PictureError> error = picture::readMetafile(
            bytes, kind, drawing);
        // A missing error compares as an empty string, which the glyph-index row expects.
        QCOMPARE(error ? error->message : QString(), message);
        if (!error)
            QCOMPARE(pixelAt(drawing, 0.5, 0.5), red);
    }

    void damagedMetafilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MetafileKind>("kind");
        QTest::addColumn<QString>("message");
        const QByteArray wmf = framedRedWmf();
        const QByteArray placeableWmf = placeable(0, 0, 200, 100, 96) + wmf;
        const QByteArray emf = redEmf();
        // The message for 100000 × 100000, the size the EMF: huge row declares.
        const QString tooLarge = picture::tooLargeToShow(100000, 100000).message;

        QTest::newRow("WMF: no bytes") << QByteArray() << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: 3 bytes") << wmf.first(3) << MetafileKind::Wmf << invalid();
        // 17 bytes cuts the header by one; 18 gives the whole header with no records.
        QTest::newRow("WMF: header cut short")
            << wmf.first(wmfFirstRecordAt - 1) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: header only")
            << wmf.first(wmfFirstRecordAt) << MetafileKind::Wmf << invalid();
        // The first record, the window origin, is 10 bytes, so 8 of them is a cut record.
        QTest::newRow("WMF: cut in a record")
            << wmf.first(wmfFirstRecordAt + 8) << MetafileKind::Wmf << invalid();
        // The end record is the last 6 bytes: dropping 1 cuts it, dropping 6 removes it.
        QTest::newRow("WMF: end record cut short")
            << wmf.chopped(1) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: no end record") << wmf.chopped(6) << MetafileKind::Wmf << invalid();
        // The placeable header is 22 bytes: 4 is its key alone, 21 is one byte short, 22 the
        // header with nothing after it.
        QTest::newRow("placeable: key only")
            << placeableWmf.first(4) << MetafileKind::Wmf << invalid();
        QTest::newRow("placeable: header cut short")
            << placeableWmf.first(21) << MetafileKind::Wmf << invalid();
        QTest::newRow("placeable: no metafile")
            << placeableWmf.first(22) << MetafileKind::Wmf << invalid();
        // Chopping 10 bytes removes the 6-byte end record and the last 4 bytes of the 14-byte
        // rectangle before it.
        QTest::newRow("placeable: cut in a record")
            << placeableWmf.chopped(10) << MetafileKind::Wmf << invalid();
        // The key changed in its lowest bit.
        QTest::newRow("placeable: wrong key")
            << withDoubleWord(placeableWmf, 0, 0x9AC6CDD6) << MetafileKind::Wmf << invalid();
        QTest::newRow("placeable: no units an inch")
            << placeable(0, 0, 200, 100, 0) + wmf << MetafileKind::Wmf << invalid();
        QTest::newRow("placeable: empty bounds")
            << placeable(0, 0, 0, 100, 96) + wmf << MetafileKind::Wmf << invalid();
        // At 1 unit an inch, 32767 units become 32767 × 96 points each way, the size the error
        // must name.
        QTest::newRow("placeable: huge")
            << placeable(0, 0, 32767, 32767, 1) + wmf << MetafileKind::Wmf
            << picture::tooLargeToShow(32767 * 96, 32767 * 96).message;
        // Words 0, 2 and 4 of the WMF header: type, header size in words and version.
        QTest::newRow("WMF: wrong type") << withWord(wmf, 0, 3) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: wrong header size")
            << withWord(wmf, 2, 10) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: wrong version")
            << withWord(wmf, 4, 0x0200) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: EMF bytes") << emf << MetafileKind::Wmf << invalid();
        // The first record's size in words set to the file's byte count, so the record would run
        // twice the file's length.
        QTest::newRow("WMF: record past the end")
            << withDoubleWord(wmf, wmfFirstRecordAt, quint32(wmf.size())) << MetafileKind::Wmf
            << invalid();
        QTest::newRow("WMF: record of 4 G words")
            << withDoubleWord(wmf, wmfFirstRecordAt, 0xFFFFFFFF) << MetafileKind::Wmf << invalid();
        // 0 and 2 words are less than the 3 words of a record's size and function.
        QTest::newRow("WMF: record of no words")
            << withDoubleWord(wmf, wmfFirstRecordAt, 0) << MetafileKind::Wmf << invalid();
        QTest::newRow("WMF: record shorter than its header")
            << withDoubleWord(wmf, wmfFirstRecordAt, 2) << MetafileKind::Wmf << invalid();
        Wmf patternWithoutBitmap = window();
        // A pattern-brush record with its two parameters and no bitmap.
        patternWithoutBitmap.record(metaDibCreatePatternBrush, {5, 0});
        QTest::newRow("WMF: pattern brush without a bitmap")
            << withRedMiddle(patternWithoutBitmap) << MetafileKind::Wmf << invalid();

        QTest::newRow("EMF: no bytes") << QByteArray() << MetafileKind::Emf << invalid();
        // 7 bytes cuts inside the first record's type and size.
        QTest::newRow("EMF: 7 bytes") << emf.first(7) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: header cut short") << emf.first(87) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: header only")
            << emf.first(emfHeaderSize) << MetafileKind::Emf << invalid();
        // 12 bytes past the header is inside the first record, the 28-byte pen.
        QTest::newRow("EMF: cut in a record")
            << emf.first(emfHeaderSize + 12) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: end record cut short")
            << emf.chopped(4) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: no end record") << emf.chopped(20) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: wrong signature")
            << withDoubleWord(emf, 40, 0x464D4521) << MetafileKind::Emf << invalid();
        // The first record's type made a rectangle, so the file does not open with a header.
        QTest::newRow("EMF: not a header first")
            << withDoubleWord(emf, 0, emrRectangle) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: WMF bytes") << wmf << MetafileKind::Emf << invalid();
        // Zero width and negative height, written as the header's right and bottom bounds.
        QTest::newRow("EMF: empty bounds") << redEmf(0, 100) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: bounds upside down")
            << redEmf(200, -100) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: no reference millimetres")
            << withDoubleWord(emf, 80, 0) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: huge") << redEmf(100000, 100000) << MetafileKind::Emf << tooLarge;
        // Offset 4 is the header record's size: first past the file, then 84 bytes, which ends
        // inside the millimetres at 80 to 87.
        QTest::newRow("EMF: header past the end")
            << withDoubleWord(emf, 4, quint32(emf.size() + 4)) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: header shorter than its fields")
            << withDoubleWord(emf, 4, 84) << MetafileKind::Emf << invalid();
        // The first record's size set to the file's length, to nearly 4 GB while still a multiple
        // of 4, to zero, and to 30, not a multiple of 4.
        QTest::newRow("EMF: record past the end")
            << withDoubleWord(emf, emfHeaderSize + 4, quint32(emf.size())) << MetafileKind::Emf
            << invalid();
        QTest::newRow("EMF: record of 4 GB")
            << withDoubleWord(emf, emfHeaderSize + 4, 0xFFFFFFFC) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: record of no bytes")
            << withDoubleWord(emf, emfHeaderSize + 4, 0) << MetafileKind::Emf << invalid();
        QTest::newRow("EMF: record size not in whole fields")
            << withDoubleWord(emf, emfHeaderSize + 4, 30) << MetafileKind::Emf << invalid();
        // The first record's type made a header, so the file has two.
        QTest::newRow("EMF: a second header")
            << withDoubleWord(emf, emfHeaderSize, emrHeader) << MetafileKind::Emf << invalid();
        // Counts and sizes inside a record that run past it. libemf2svg checks them against the
        // end of the file at best: it would draw the end record as the bitmap's points.
        QTest::newRow("EMF: points past their record") << redEmf(200, 100,
            {emfRecord(emrPolygon, {0, 0, 200, 100, 10, 10, 10, 100, 10, 100, 90, 10, 90})})
                                                       << MetafileKind::Emf << invalid();
        QByteArray bitmapPastItsRecord = stretchDiBits(
            QRect(0, 0, 40, 100), dib(2, 2, qRgb(0, 0, 255)), 2, 2);
        // Field 13, counted from 0 after the 8 bytes of type and size, is the points' size: 16 for
        // a 2 × 2 bitmap, set to 32 so it runs 16 bytes into the following end record.
        putDoubleWord(
            bitmapPastItsRecord, 8 + 4 * 13, 16 + 16); // the points' size, into the end record
        QTest::newRow("EMF: bitmap past its record")
            << redEmf(200, 100, {bitmapPastItsRecord}) << MetafileKind::Emf << invalid();
    }

    void damagedMetafilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MetafileKind, kind);
        QFETCH(QString, message);
        // The sentinel must come back unchanged: a refused file leaves the caller's image alone.
        QImage drawing = sentinel();
        const std::optional<picture::PictureError> error = picture::readMetafile(
            bytes, kind, drawing);
        QVERIFY(error);
        QCOMPARE(error->message, message);
        QCOMPARE(drawing, sentinel());
    }

    // Every length and a few values at every byte: an error or a drawing, never a crash, a
    // hang or a read outside the bytes (the sanitizers watch), and a drawing never larger than
    // allowed.
    void anyDamageGivesAnErrorOrADrawing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<MetafileKind>("kind");
        // Adds a stretched DIB and a pattern brush, so damage also reaches bitmap records that are
        // not drawn.
        Wmf withBitmaps = window();
        withBitmaps.record(metaStretchDib, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 100, 40, 0, 0},
            dib(2, 2, qRgb(0, 0, 255)));
        withBitmaps.select(withBitmaps.patternBrush(dib(2, 2, qRgb(0, 0, 255))));
        QTest::newRow("plain WMF") << framedRedWmf() << MetafileKind::Wmf;
        QTest::newRow("placeable WMF")
            << placeable(0, 0, 200, 100, 96) + framedRedWmf() << MetafileKind::Wmf;
        QTest::newRow("WMF with bitmaps") << withRedMiddle(withBitmaps) << MetafileKind::Wmf;
        QTest::newRow("EMF") << redEmf() << MetafileKind::Emf;
        QTest::newRow("EMF with a bitmap") << redEmf(
            200, 100, {stretchDiBits(QRect(0, 0, 40, 100), dib(2, 2, qRgb(0, 0, 255)), 2, 2)})
                                           << MetafileKind::Emf;
    }

    void anyDamageGivesAnErrorOrADrawing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(MetafileKind, kind);
        // What is wrong with the outcome, or nothing.
        const auto fault = [&](const QByteArray &damaged) -> QString {
            QImage drawing = sentinel();
            const std::optional<picture::PictureError> error = picture::readMetafile(
                damaged, kind, drawing);
            // An error must carry a message and leave the image as it was.
            if (error && error->message.isEmpty())
                return u"an error without a message"_s;
            if (error && drawing != sentinel())
                return u"an error, and the drawing changed"_s;
            // A success must give a non-null image within fitsDecoded's limit, checked with 4 as
            // its third argument.
            if (!error
                && (drawing.isNull()
                    || !picture::fitsDecoded(drawing.width(), drawing.height(), 4)))
                return u"a drawing of %1 × %2"_s.arg(drawing.width()).arg(drawing.height());
            return {};
        };
        // Every prefix shorter than the file, from 0 bytes on, then each byte set in turn to five
        // values at the ends and the sign boundary of a byte. For the 228-byte redEmf() that is
        // 228 cuts and 1140 damaged copies.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const QString found = fault(bytes.first(length));
            QVERIFY2(found.isEmpty(), qPrintable(u"cut to %1 bytes: %2"_s.arg(length).arg(found)));
        }
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            for (char value : {'\x00', '\x01', '\x7F', '\x80', '\xFF'}) {
                QByteArray damaged = bytes;
                damaged[at] = value;
                const QString found = fault(damaged);
                QVERIFY2(found.isEmpty(),
                    qPrintable(u"byte %1 set to %2: %3"_s.arg(at).arg(uchar(value)).arg(found)));
            }
        }
    }
};

// A test main without a QGuiApplication, which the text rows rely on.
QTEST_GUILESS_MAIN(TestMetafileReader)
#include "tst_metafilereader.moc"
