/*
 * Streams compact JSON onto the end of a caller's byte array. Each value method first calls
 * beforeValue, which uses a stack of per-container flags and the after-name flag to decide whether
 * a comma goes first, and then appends its own text. Strings and base64 grow the array to a
 * worst-case size, write through a raw pointer with the helpers in the anonymous namespace, and
 * cut the array back to what was written. Containers must be closed in the reverse order they were
 * opened, and a name must get its value before its container closes.
 */
#include "JsonWriter.h"

#include <QChar>

#include <charconv>

namespace exchange {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";
constexpr char base64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The most bytes one code unit of a text becomes: a control character written as \u00XX.
constexpr qsizetype mostBytesPerUnit = 6;

char *writeAscii(char *out, char16_t unit)
{
    if (unit >= 0x20 && unit != u'"' && unit != u'\\') {
        *out++ = char(unit);
        return out;
    }
    *out++ = '\\';
    switch (unit) {
    case u'"':
    case u'\\':
        *out++ = char(unit);
        break;
    case u'\n':
        *out++ = 'n';
        break;
    case u'\r':
        *out++ = 'r';
        break;
    case u'\t':
        *out++ = 't';
        break;
    default:
        *out++ = 'u';
        *out++ = '0';
        *out++ = '0';
        *out++ = hexDigits[unit >> 4];
        *out++ = hexDigits[unit & 0xf];
    }
    return out;
}

// Encodes a code point of 0x80 or more in two, three or four bytes; smaller ones go to writeAscii
// instead. The lead byte carries the top bits and each continuation byte six more, so U+00E9 gives
// 0xc3 0xa9.
char *writeUtf8(char *out, char32_t point)
{
    if (point < 0x800) {
        *out++ = char(0xc0 | point >> 6);
    } else if (point < 0x10000) {
        *out++ = char(0xe0 | point >> 12);
        *out++ = char(0x80 | (point >> 6 & 0x3f));
    } else {
        *out++ = char(0xf0 | point >> 18);
        *out++ = char(0x80 | (point >> 12 & 0x3f));
        *out++ = char(0x80 | (point >> 6 & 0x3f));
    }
    *out++ = char(0x80 | (point & 0x3f));
    return out;
}

// A unit is a UTF-16 code unit or a Latin-1 byte, whose value is its code point: one loop serves
// both.
template <typename Unit> char *writeQuoted(char *out, const Unit *unit, const Unit *end)
{
    *out++ = '"';
    while (unit != end) {
        // Widened to char16_t so that a Latin-1 byte and a UTF-16 unit take the same path; a
        // Latin-1 byte is at most 0xff and so is never a surrogate.
        const char16_t current = *unit++;
        if (current < 0x80) {
            out = writeAscii(out, current);
        } else if (!QChar::isSurrogate(current)) {
            out = writeUtf8(out, current);
        } else if (QChar::isHighSurrogate(current) && unit != end
            && QChar::isLowSurrogate(char16_t(*unit))) {
            // A high surrogate followed by a low one is joined into one code point of four UTF-8
            // bytes, and the low one is consumed here.
            out = writeUtf8(out, QChar::surrogateToUcs4(current, char16_t(*unit++)));
        } else {
            // A lone surrogate, either a high one with no low after it or a low one on its own,
            // becomes U+FFFD so that the output stays valid UTF-8.
            out = writeUtf8(out, QChar::ReplacementCharacter);
        }
    }
    *out++ = '"';
    return out;
}

} // namespace

JsonWriter::JsonWriter(QByteArray &output)
    : m_output(output)
{
}

void JsonWriter::beginObject()
{
    open('{');
}

void JsonWriter::endObject()
{
    close('}');
}

void JsonWriter::beginArray()
{
    open('[');
}

void JsonWriter::endArray()
{
    close(']');
}

// The name goes through string(), which calls beforeValue and so puts any comma before the member;
// m_afterName then keeps the member's value from adding a second one.
void JsonWriter::name(QLatin1StringView name)
{
    string(name);
    m_output.append(':');
    m_afterName = true;
}

void JsonWriter::string(QStringView text)
{
    beforeValue();
    // Room for the worst case first, so that the loop writes without a check per character;
    // the array keeps its capacity when cut back, and the next string reuses it.
    const qsizetype start = m_output.size();
    // The 2 covers the quotes and 6 per unit covers the longest escape. A surrogate pair takes two
    // units but only four bytes, well within the twelve reserved for it.
    m_output.resize(start + 2 + mostBytesPerUnit * text.size());
    const char *end = writeQuoted(
        m_output.data() + start, text.utf16(), text.utf16() + text.size());
    // end points into the array's own buffer, so its distance from constData() is the new size.
    m_output.resize(end - m_output.constData());
}

void JsonWriter::string(QLatin1StringView text)
{
    beforeValue();
    const qsizetype start = m_output.size();
    m_output.resize(start + 2 + mostBytesPerUnit * text.size());
    const auto *units = reinterpret_cast<const uchar *>(text.data());
    const char *end = writeQuoted(m_output.data() + start, units, units + text.size());
    m_output.resize(end - m_output.constData());
}

void JsonWriter::number(qint64 value)
{
    beforeValue();
    // 24 bytes hold the longest qint64, a minus sign and 19 digits, so to_chars always has room.
    char digits[24];
    const std::to_chars_result written = std::to_chars(std::begin(digits), std::end(digits), value);
    m_output.append(digits, written.ptr - digits);
}

void JsonWriter::base64(QByteArrayView bytes)
{
    beforeValue();
    const qsizetype start = m_output.size();
    // This is exactly the padded base64 length plus the quotes, since every started group of three
    // bytes gives four characters: 4 bytes give (4+2)/3*4 = 8. No cut-back is needed afterwards.
    m_output.resize(start + 2 + (bytes.size() + 2) / 3 * 4);
    char *out = m_output.data() + start;
    *out++ = '"';
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype left = bytes.size();
    for (; left >= 3; left -= 3, in += 3) {
        // Three bytes make 24 bits, split into four indices of six bits each.
        const uint group = uint(in[0]) << 16 | uint(in[1]) << 8 | in[2];
        *out++ = base64Alphabet[group >> 18];
        *out++ = base64Alphabet[group >> 12 & 0x3f];
        *out++ = base64Alphabet[group >> 6 & 0x3f];
        *out++ = base64Alphabet[group & 0x3f];
    }
    if (left > 0) {
        // A last group of one or two bytes is padded with zero bits. One byte gives two characters
        // and two '=', and two bytes give three characters and one '='.
        const uint group = uint(in[0]) << 16 | (left == 2 ? uint(in[1]) << 8 : 0);
        *out++ = base64Alphabet[group >> 18];
        *out++ = base64Alphabet[group >> 12 & 0x3f];
        *out++ = left == 2 ? base64Alphabet[group >> 6 & 0x3f] : '=';
        *out++ = '=';
    }
    *out = '"';
}

// No comma goes right after a name, since the name already had one if needed, and none goes at the
// top level. Inside a container, every value but the first gets a comma, and the container's flag
// is set after its first value.
void JsonWriter::beforeValue()
{
    if (m_afterName) {
        m_afterName = false;
        return;
    }
    if (m_holdsValue.isEmpty())
        return;
    if (m_holdsValue.last())
        m_output.append(',');
    m_holdsValue.last() = true;
}

void JsonWriter::open(char bracket)
{
    beforeValue();
    m_output.append(bracket);
    // The new container starts with no value, so its first value gets no comma.
    m_holdsValue.append(false);
}

void JsonWriter::close(char bracket)
{
    // Closing needs an open container and no name still waiting for its value.
    Q_ASSERT(!m_holdsValue.isEmpty() && !m_afterName);
    m_holdsValue.removeLast();
    m_output.append(bracket);
}

} // namespace exchange
