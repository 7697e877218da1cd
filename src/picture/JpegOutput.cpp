#include "JpegOutput.h"

#include <cstdlib>
#include <type_traits>

#include <jerror.h>

namespace picture {
namespace {

// A photo's file is a few hundred kilobytes to a few megabytes: a handful of doublings.
constexpr std::size_t firstCapacity = 64 * 1024;

} // namespace

static_assert(std::is_standard_layout_v<JpegOutput>,
    "libjpeg's pointer to the destination must lead back to the output");

JpegOutput::JpegOutput(jpeg_compress_struct &info)
{
    m_destination.init_destination = start;
    m_destination.empty_output_buffer = grow;
    m_destination.term_destination = finish;
    info.dest = &m_destination;
}

JpegOutput::~JpegOutput()
{
    std::free(m_buffer);
}

QByteArray JpegOutput::bytes() const
{
    if (!m_finished)
        return {};
    return QByteArray(reinterpret_cast<const char *>(m_buffer), qsizetype(m_finishedSize));
}

JpegOutput &JpegOutput::of(j_compress_ptr info)
{
    return *reinterpret_cast<JpegOutput *>(info->dest);
}

// Ends as libjpeg's own errors do, through the error manager, which jumps back to the caller;
// whatever the output holds is still its own to free.
void JpegOutput::outOfMemory(j_compress_ptr info)
{
    info->err->msg_code = JERR_OUT_OF_MEMORY;
    info->err->msg_parm.i[0] = 0;
    (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    std::abort(); // an error manager that returns would leave libjpeg writing past the buffer
}

void JpegOutput::start(j_compress_ptr info)
{
    JpegOutput &output = of(info);
    if (!output.m_buffer) {
        output.m_buffer = static_cast<unsigned char *>(std::malloc(firstCapacity));
        if (!output.m_buffer)
            outOfMemory(info);
        output.m_capacity = firstCapacity;
    }
    output.m_finished = false;
    output.m_destination.next_output_byte = output.m_buffer;
    output.m_destination.free_in_buffer = output.m_capacity;
}

// Called when every byte of the buffer is written.
boolean JpegOutput::grow(j_compress_ptr info)
{
    JpegOutput &output = of(info);
    const std::size_t larger = output.m_capacity * 2;
    auto *buffer = static_cast<unsigned char *>(std::realloc(output.m_buffer, larger));
    if (!buffer)
        outOfMemory(info);
    output.m_buffer = buffer;
    output.m_destination.next_output_byte = buffer + output.m_capacity;
    output.m_destination.free_in_buffer = larger - output.m_capacity;
    output.m_capacity = larger;
    return TRUE;
}

void JpegOutput::finish(j_compress_ptr info)
{
    JpegOutput &output = of(info);
    output.m_finishedSize = output.m_capacity - output.m_destination.free_in_buffer;
    output.m_finished = true;
}

} // namespace picture
