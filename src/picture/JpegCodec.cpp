#include "JpegCodec.h"

#include "JpegOutput.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

namespace picture {
namespace {

// libjpeg's default error handler ends the process. This one jumps back to the call that
// started the work, with libjpeg's message. Between setjmp and the jump only libjpeg's own C
// frames run, so no destructor is skipped: the functions below keep nothing but plain data.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void jumpBack(j_common_ptr info)
{
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a file cut short, extra bytes) go nowhere: what can be shown is shown.
extern "C" void ignoreMessage(j_common_ptr)
{}

void setUpErrors(ErrorManager &errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.output_message = ignoreMessage;
    errors.message[0] = '\0';
}

PictureError errorOf(
    const ErrorManager &errors, PictureError::Cause cause = PictureError::Cause::Unreadable)
{
    return {
        QStringLiteral("Image JPEG illisible : %1.").arg(QString::fromLocal8Bit(errors.message)),
        cause};
}

// A camera's photo is written once, end to end, into fresh memory, which the kernel maps a
// 4 KB page at a time on first touch: 9,000 faults for 12 megapixels, a fifth of the whole
// decode. Advised, it maps 2 MB at a time where it has them free, and small pages otherwise.
// Only pages wholly inside the picture are advised; small pictures are left alone.
void preferHugePages(QImage &image)
{
#ifdef MADV_HUGEPAGE
    constexpr qsizetype hugePage = 2 * 1024 * 1024;
    if (image.sizeInBytes() < 4 * hugePage)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(image.bits());
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(image.sizeInBytes()))
        & ~(page - 1);
    madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(image);
#endif
}

// Every 8 × 8 block of every colour component costs a Huffman-coded file at least a bit, one
// of flat colour too (baseline four to six, progressive two); a real photo spends dozens. A
// header announcing more blocks than the data holds bits is damaged or hostile: decoding the
// blocks that are not there would still cost a pass over each, over a second for a few bytes
// announcing a picture of 65,000 points a side.
qint64 blocksOf(const jpeg_decompress_struct &info)
{
    qint64 blocks = 0;
    for (int component = 0; component < info.num_components; ++component)
        blocks += qint64(info.comp_info[component].width_in_blocks)
            * info.comp_info[component].height_in_blocks;
    return blocks;
}

PictureError moreThanItsDataHolds(const jpeg_decompress_struct &info, qsizetype size)
{
    return {QStringLiteral("Image JPEG abîmée : elle annonce %1 × %2 points, que ses %3 octets ne "
                           "peuvent pas contenir.")
                .arg(info.image_width)
                .arg(info.image_height)
                .arg(size)};
}

PictureError tooManyScans()
{
    return {QStringLiteral("Image JPEG refusée : elle se construit en plus de %1 passes, bien "
                           "au-delà de ce qu'écrit un "
                           "appareil photo, et la lire bloquerait le programme.")
                .arg(maxJpegScans)};
}

struct Decoding
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    jpeg_progress_mgr progress;
    bool tooManyScans = false;
};

// libjpeg reports its progress before it reads each part of the file, a scan's start among
// them: the count of scans read so far stops a file of endless scans early, whatever its size.
extern "C" void countScans(j_common_ptr common)
{
    auto *decoding = static_cast<Decoding *>(common->client_data);
    if (decoding->info.input_scan_number <= maxJpegScans)
        return;
    decoding->tooManyScans = true;
    std::longjmp(decoding->errors.jump, 1);
}

// Reads the header and chooses the output: full size, or the largest of libjpeg's own
// reductions (its DCT scaling, a half, a quarter or an eighth) whose points fit in memory.
// False when libjpeg gave up.
bool readHeader(Decoding &decoding, const unsigned char *bytes, unsigned long size)
{
    if (setjmp(decoding.errors.jump))
        return false;
    jpeg_decompress_struct &info = decoding.info;
    jpeg_mem_src(&info, bytes, size);
    jpeg_read_header(&info, TRUE);
    const J_COLOR_SPACE stored = info.jpeg_color_space;
    info.out_color_space = stored == JCS_CMYK || stored == JCS_YCCK ? JCS_CMYK : JCS_RGB;
    info.dct_method = JDCT_ISLOW;
    info.scale_num = 1;
    for (const unsigned int reduction : {1u, 2u, 4u, 8u}) {
        info.scale_denom = reduction;
        jpeg_calc_output_dimensions(&info);
        if (fitsDecoded(info.output_width, info.output_height, 3))
            break;
    }
    return true;
}

// Decodes every line into rows (3 bytes a pixel) or, for CMYK, through cmykRow (4 bytes a
// pixel). False when libjpeg gave up.
bool decodeLines(Decoding &decoding, unsigned char *const *rows, unsigned char *cmykRow)
{
    if (setjmp(decoding.errors.jump))
        return false;
    jpeg_decompress_struct &info = decoding.info;
    jpeg_start_decompress(&info);
    const bool inverted = info.saw_Adobe_marker;
    while (info.output_scanline < info.output_height) {
        unsigned char *row = rows[info.output_scanline];
        if (!cmykRow) {
            jpeg_read_scanlines(&info, &row, 1);
            continue;
        }
        jpeg_read_scanlines(&info, &cmykRow, 1);
        for (JDIMENSION x = 0; x < info.output_width; ++x) {
            const unsigned char *ink = cmykRow + 4 * x;
            const int k = inverted ? ink[3] : 255 - ink[3];
            for (int channel = 0; channel < 3; ++channel) {
                const int c = inverted ? ink[channel] : 255 - ink[channel];
                row[3 * x + channel] = static_cast<unsigned char>(c * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

struct Encoding
{
    jpeg_compress_struct info;
    ErrorManager errors;
    int components = 3;
    J_COLOR_SPACE inputSpace = JCS_RGB;
};

// The output is the caller's, set before: libjpeg may give up at any point, and the memory it
// was writing into must still have one owner to free it.
bool encodeLines(Encoding &encoding, const JpegEncoding &settings, const unsigned char *const *rows,
    int width, int height)
{
    if (setjmp(encoding.errors.jump))
        return false;
    jpeg_compress_struct &info = encoding.info;
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = encoding.components;
    info.in_color_space = encoding.inputSpace;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    if (settings.greyscale)
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    if (settings.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<unsigned char *>(rows[info.next_scanline]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

std::optional<PictureError> decodeJpeg(QByteArrayView jpeg, QImage &image)
{
    if (jpeg.size() < 2 || static_cast<unsigned char>(jpeg[0]) != 0xff
        || static_cast<unsigned char>(jpeg[1]) != 0xd8)
        return PictureError{
            QStringLiteral("Ce ne sont pas des données JPEG."), PictureError::Cause::NotAPicture};

    Decoding decoding;
    setUpErrors(decoding.errors);
    decoding.info.err = &decoding.errors.base;
    jpeg_create_decompress(&decoding.info);
    decoding.info.client_data = &decoding;
    decoding.progress.progress_monitor = countScans;
    decoding.info.progress = &decoding.progress;
    std::optional<PictureError> error;
    if (!readHeader(decoding, reinterpret_cast<const unsigned char *>(jpeg.data()),
            static_cast<unsigned long>(jpeg.size()))) {
        error = errorOf(decoding.errors, PictureError::Cause::NotAPicture);
    } else if (blocksOf(decoding.info) > 8 * qint64(jpeg.size())) {
        error = moreThanItsDataHolds(decoding.info, jpeg.size());
    } else {
        const qint64 width = decoding.info.output_width;
        const qint64 height = decoding.info.output_height;
        if (!fitsDecoded(width, height, 3)) {
            error = tooLargeToShow(width, height);
        } else {
            QImage decoded(int(width), int(height), QImage::Format_RGB888);
            if (decoded.isNull())
                error = PictureError{
                    QStringLiteral("Pas assez de mémoire pour une image de %1 × %2 points.")
                        .arg(width)
                        .arg(height)};
            else
                preferHugePages(decoded);
            std::vector<unsigned char *> rows(static_cast<std::size_t>(height));
            for (int y = 0; !error && y < int(height); ++y)
                rows[std::size_t(y)] = decoded.scanLine(y);
            std::vector<unsigned char> cmykRow(
                decoding.info.out_color_space == JCS_CMYK ? std::size_t(width) * 4 : 0);
            if (!error
                && !decodeLines(decoding, rows.data(), cmykRow.empty() ? nullptr : cmykRow.data()))
                error = decoding.tooManyScans ? tooManyScans() : errorOf(decoding.errors);
            if (!error)
                image = decoded;
        }
    }
    jpeg_destroy_decompress(&decoding.info);
    return error;
}

std::optional<PictureError> encodeJpeg(
    const QImage &image, QByteArray &jpeg, const JpegEncoding &settings)
{
    if (image.width() <= 0 || image.height() <= 0) {
        jpeg.clear();
        return std::nullopt;
    }
    // Qt's reader gives the bitmaps of older recipes as 32-bit points (0xffRRGGBB), which libjpeg
    // reads as they lie: converting a camera-sized bitmap first took as long as encoding it.
    const bool thirtyTwoBits = image.format() == QImage::Format_RGB32;
    const QImage source = thirtyTwoBits ? image : image.convertToFormat(QImage::Format_RGB888);
    std::vector<const unsigned char *> rows(static_cast<std::size_t>(source.height()));
    for (int y = 0; y < source.height(); ++y)
        rows[std::size_t(y)] = source.constScanLine(y);

    Encoding encoding;
    if (thirtyTwoBits) {
        encoding.components = 4;
        encoding.inputSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    }
    setUpErrors(encoding.errors);
    encoding.info.err = &encoding.errors.base;
    jpeg_create_compress(&encoding.info);
    std::optional<PictureError> error;
    {
        JpegOutput output(encoding.info);
        if (encodeLines(encoding, settings, rows.data(), source.width(), source.height()))
            jpeg = output.bytes();
        else
            error = errorOf(encoding.errors);
        jpeg_destroy_compress(&encoding.info);
    }
    return error;
}

} // namespace picture
