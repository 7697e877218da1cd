#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace picture {

/// Where libjpeg writes the JPEG file it encodes: memory that grows as it is written, owned
/// here alone and freed once, when the output is destroyed, whether libjpeg finished the file
/// or gave up half way by jumping out of its own frames. (libjpeg's own memory destination,
/// given up on after it has grown, leaves its caller a buffer it has already freed and loses
/// the one it was writing.)
class JpegOutput
{
public:
    /// Becomes the destination of the encoding, which must not outlive the output.
    explicit JpegOutput(jpeg_compress_struct &info);
    ~JpegOutput();
    JpegOutput(const JpegOutput &) = delete;
    JpegOutput &operator=(const JpegOutput &) = delete;

    /// The file, once libjpeg has finished it; nothing before.
    QByteArray bytes() const;

private:
    static JpegOutput &of(j_compress_ptr info);
    static void start(j_compress_ptr info);
    static boolean grow(j_compress_ptr info);
    static void finish(j_compress_ptr info);
    [[noreturn]] static void outOfMemory(j_compress_ptr info);

    // First, so that libjpeg's pointer to it is a pointer to the output.
    jpeg_destination_mgr m_destination{};
    unsigned char *m_buffer = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_finishedSize = 0;
    bool m_finished = false;
};

} // namespace picture
