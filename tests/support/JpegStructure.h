#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

/// The parts of a JPEG file the tests look at, found by walking its segments from the start of
/// the file, as a decoder does.
namespace JpegStructure {

struct Segment
{
    /// The byte after FF: 0xDB for quantisation tables, 0xDA for a scan, ...
    uchar marker = 0;
    /// Where its FF stands.
    qsizetype start = 0;
    /// Just past it; for a scan, past the compressed data that follows its header.
    qsizetype end = 0;

    qsizetype size() const { return end - start; }
};

/// Every segment after the start of image, up to the end of image or to where the file stops
/// making sense.
QList<Segment> segments(const QByteArray &jpeg);

/// The scans (a segment each, with their data), in file order.
QList<Segment> scans(const QByteArray &jpeg);

/// The quantisation tables the file defines, by their number, each of 64 values in the natural
/// order of the 8 × 8 block (row by row), whatever order the file keeps them in.
QMap<int, QList<int>> quantisationTables(const QByteArray &jpeg);

/// The tables libjpeg writes for a quality with baseline tables forced: the example tables of
/// the JPEG standard (Annex K), scaled as libjpeg scales them, in natural order.
QList<int> standardLuminanceTable(int quality);
QList<int> standardChrominanceTable(int quality);

} // namespace JpegStructure
