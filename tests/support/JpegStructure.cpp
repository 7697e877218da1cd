/*
 * Walks a JPEG byte array segment by segment for the tests. segments() follows each marker
 * segment's length from offset 2 and extends a scan's segment over its compressed data; the other
 * functions filter or read that list. quantisationTables() reads each quantisation segment's
 * tables and reorders them from the file's zigzag order to row-by-row order through a table built
 * once. The standard tables are scaled with libjpeg's quality formula so a test can compare them
 * with what a file holds. Parsing stops quietly at the first marker or length that does not fit
 * the data and returns what it found before.
 */
#include "JpegStructure.h"

#include <algorithm>
#include <array>

namespace JpegStructure {
namespace {

// Reads the byte as unsigned, so FF compares as 255 rather than -1; at must be inside bytes.
uchar byteAt(const QByteArray &bytes, qsizetype at)
{
    return static_cast<uchar>(bytes[at]);
}

// High byte first: 0x01 followed by 0x43 gives 323.
int bigEndian16(const QByteArray &bytes, qsizetype at)
{
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

// Markers that stand alone, without a length: the restart markers and TEM.
bool standsAlone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

// Where a scan's compressed data ends: at the first FF that is neither a stuffed FF 00 nor a
// restart marker.
qsizetype endOfScanData(const QByteArray &jpeg, qsizetype from)
{
    // Stuffed FF 00 pairs and restart markers are stepped over one byte at a time; the condition
    // keeps the byte after FF readable, and with no marker found the data runs to the end of the
    // array.
    for (qsizetype at = from; at + 1 < jpeg.size(); ++at) {
        if (byteAt(jpeg, at) == 0xff && byteAt(jpeg, at + 1) != 0x00
            && !standsAlone(byteAt(jpeg, at + 1)))
            return at;
    }
    return jpeg.size();
}

// The order in which a file lists the 64 values of a block: along its anti-diagonals, one way
// then the other, from the top-left corner. Gives the natural (row by row) index of each.
std::array<int, 64> zigzag()
{
    std::array<int, 64> order{};
    int next = 0;
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        // first and last bound the rows that a diagonal crosses; from diagonal 8 on, a row below
        // diagonal − 7 would push the column past 7.
        const int first = std::max(0, diagonal - 7);
        const int last = std::min(diagonal, 7);
        for (int step = 0; step <= last - first; ++step) {
            // Odd diagonals go down from the top, even ones go up: diagonal 1 gives natural
            // indices 1 then 8, diagonal 2 gives 16, 9, 2.
            const int row = diagonal % 2 == 0 ? last - step : first + step;
            order[std::size_t(next++)] = row * 8 + (diagonal - row);
        }
    }
    return order;
}

// libjpeg's scaling of the example tables for a quality of 1 to 100, baseline forced.
QList<int> scaled(const std::array<int, 64> &table, int quality)
{
    // Quality 25 gives 200 percent, 50 gives 100 and 75 gives 50, so a value of 10 at quality 75
    // becomes (10*50+50)/100 = 5. Quality 0 would divide by zero, hence the range 1 to 100.
    const int percent = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    QList<int> values;
    for (const int value : table)
        values.append(std::clamp((value * percent + 50) / 100, 1, 255));
    return values;
}

} // namespace

QList<Segment> segments(const QByteArray &jpeg)
{
    QList<Segment> found;
    // The first two bytes, the start of image, are skipped without being checked.
    qsizetype at = 2;
    // The walk goes on only while an FF stands where the previous segment ended.
    while (at + 1 < jpeg.size() && byteAt(jpeg, at) == 0xff) {
        while (at + 1 < jpeg.size() && byteAt(jpeg, at + 1) == 0xff)
            ++at; // fill bytes
        if (at + 1 >= jpeg.size())
            break;
        Segment segment{byteAt(jpeg, at + 1), at, at + 2};
        // The end of image has no length; it is kept in the list and ends the walk.
        if (segment.marker == 0xd9) {
            found.append(segment);
            break;
        }
        // The two length bytes count themselves and the contents but not the marker: a length of
        // 67 at offset 20 ends the segment at 89.
        if (!standsAlone(segment.marker)) {
            // Both length bytes must lie inside the data; a length that runs past the end stops
            // the walk without this segment.
            if (at + 3 >= jpeg.size())
                break;
            segment.end = at + 2 + bigEndian16(jpeg, at + 2);
            if (segment.end > jpeg.size())
                break;
            // The scan header is followed by compressed data that has no length field, so its end
            // is found by searching.
            if (segment.marker == 0xda)
                segment.end = endOfScanData(jpeg, segment.end);
        }
        found.append(segment);
        at = segment.end;
    }
    return found;
}

QList<Segment> scans(const QByteArray &jpeg)
{
    QList<Segment> found = segments(jpeg);
    found.removeIf([](const Segment &segment) { return segment.marker != 0xda; });
    return found;
}

QMap<int, QList<int>> quantisationTables(const QByteArray &jpeg)
{
    static const std::array<int, 64> order = zigzag();
    QMap<int, QList<int>> tables;
    for (const Segment &segment : segments(jpeg)) {
        if (segment.marker != 0xdb)
            continue;
        // Skips the marker and the two length bytes; one segment may hold several tables one after
        // another.
        qsizetype at = segment.start + 4;
        while (at < segment.end) {
            // The high nibble gives the precision (any nonzero value means 16-bit) and the low
            // nibble the table number: 0x13 is table 3 with 16-bit values.
            const bool sixteenBits = byteAt(jpeg, at) >> 4;
            const int number = byteAt(jpeg, at) & 0x0f;
            const qsizetype valueSize = sixteenBits ? 2 : 1;
            ++at;
            // A table cut short by the segment's end is dropped along with the rest of that
            // segment.
            if (at + 64 * valueSize > segment.end)
                break;
            QList<int> natural(64);
            // order maps the i-th value in file order to its natural index.
            for (int i = 0; i < 64; ++i, at += valueSize)
                natural[order[std::size_t(i)]] = sixteenBits ? bigEndian16(jpeg, at)
                                                             : byteAt(jpeg, at);
            // A later table with the same number replaces the earlier one.
            tables.insert(number, natural);
        }
    }
    return tables;
}

QList<int> standardLuminanceTable(int quality)
{
    static constexpr std::array<int, 64> luminance = {
        16,
        11,
        10,
        16,
        24,
        40,
        51,
        61,
        12,
        12,
        14,
        19,
        26,
        58,
        60,
        55,
        14,
        13,
        16,
        24,
        40,
        57,
        69,
        56,
        14,
        17,
        22,
        29,
        51,
        87,
        80,
        62,
        18,
        22,
        37,
        56,
        68,
        109,
        103,
        77,
        24,
        35,
        55,
        64,
        81,
        104,
        113,
        92,
        49,
        64,
        78,
        87,
        103,
        121,
        120,
        101,
        72,
        92,
        95,
        98,
        112,
        100,
        103,
        99,
    };
    // The table is listed row by row, so the result is already in natural order and comparable
    // with quantisationTables().
    return scaled(luminance, quality);
}

QList<int> standardChrominanceTable(int quality)
{
    static constexpr std::array<int, 64> chrominance = {
        17,
        18,
        24,
        47,
        99,
        99,
        99,
        99,
        18,
        21,
        26,
        66,
        99,
        99,
        99,
        99,
        24,
        26,
        56,
        99,
        99,
        99,
        99,
        99,
        47,
        66,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
        99,
    };
    // Same scaling as the luminance table; quality must again be 1 to 100.
    return scaled(chrominance, quality);
}

} // namespace JpegStructure
