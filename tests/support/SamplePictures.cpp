/*
 * Makes picture data for the tests in three ways: images drawn in memory and saved through Qt's
 * writers or the program's JPEG encoder, JPEG files streamed row by row through libjpeg with no
 * image held in memory, and progressive JPEGs padded with copies of one scan. withScanRepeated
 * works on the bytes of a file that flatJpeg made with progressive set, finding its scans through
 * JpegStructure.
 */
#include "SamplePictures.h"

#include "JpegStructure.h"

#include "picture/JpegCodec.h"

#include <QBuffer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

QImage filled(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x * y) % 256));
    }
    return image;
}

QByteArray written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    image.save(&device, format);
    return bytes;
}

QByteArray jpegOf(int width, int height)
{
    QByteArray jpeg;
    if (picture::encodeJpeg(filled(width, height), jpeg))
        qFatal("the fixture's JPEG could not be made");
    return jpeg;
}

QByteArray bitmapOf(int width, int height)
{
    return written(filled(width, height), "BMP");
}

// libjpeg's default error handler ends the process, which is what a fixture that cannot be
// made should do.
QByteArray flatJpeg(int width, int height, const QByteArray &colour, bool progressive)
{
    // One byte per point means grey and four mean CMYK; any other length, three included, is taken
    // as RGB, and input_components is set to that same length.
    const J_COLOR_SPACE space = colour.size() == 1 ? JCS_GRAYSCALE
        : colour.size() == 4                       ? JCS_CMYK
                                                   : JCS_RGB;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = int(colour.size());
    info.in_color_space = space;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it, and the
    // quality and progression after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // One row serves every scanline because the picture is flat: for a width of 3 in RGB it is 9
    // bytes.
    QByteArray row = colour.repeated(width);
    while (info.next_scanline < info.image_height) {
        auto *line = reinterpret_cast<unsigned char *>(row.data());
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated the output buffer, so its bytes are copied out before it is freed.
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return bytes;
}

QByteArray withScanRepeated(const QByteArray &progressiveJpeg, int scans)
{
    const QList<JpegStructure::Segment> found = JpegStructure::scans(progressiveJpeg);
    if (found.isEmpty())
        qFatal("the fixture's JPEG has no scan");
    const auto smallest = std::min_element(found.cbegin(), found.cend(),
        [](const JpegStructure::Segment &a, const JpegStructure::Segment &b) {
            return a.size() < b.size();
        });
    const QByteArray scan = progressiveJpeg.sliced(smallest->start, smallest->size());
    // The copies make up the difference: a file of 10 scans asked for 1000 gets 990 copies. Asking
    // for no more scans than it has gives the file back unchanged, since the two slices then join
    // at the scan's end.
    const int copies = std::max(0, scans - int(found.size()));
    return progressiveJpeg.first(smallest->end) + scan.repeated(copies)
        + progressiveJpeg.sliced(smallest->end);
}
