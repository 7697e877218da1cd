/*
 * Walks an RTF byte view once with a single cursor, m_position, and hands each token to an
 * RtfListener as soon as it is recognised. run dispatches on the next byte. Braces move the
 * m_depth counter, and a backslash goes to readControl, which splits into control words (with
 * readParameter and the \bin case), \'hh escapes and control symbols. Everything else is gathered
 * by readText. Nesting is a counter rather than recursion, and run returns the moment the
 * outermost group closes. documentStart is a separate static check that finds the opening {\rtf in
 * raw bytes.
 */
#include "richtext/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace richtext {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Any byte outside 0-9, a-f and A-F gives nullopt, which readHexByte reports as a malformed
// escape.
std::optional<int> hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

// Text runs and hex escapes stop at these three bytes, so a short escape never swallows the brace
// or backslash after it.
bool isStructural(char c)
{
    return c == '\\' || c == '{' || c == '}';
}

} // namespace

RtfTokenizer::RtfTokenizer(QByteArrayView rtf)
    : m_rtf(rtf)
{
}

void RtfTokenizer::run(RtfListener &listener)
{
    while (!atEnd()) {
        switch (peek()) {
        case '{':
            ++m_position;
            ++m_depth;
            listener.groupStart();
            break;
        case '}':
            ++m_position;
            listener.groupEnd();
            // Depth zero means the first group has closed. A '}' before any '{' takes depth to -1
            // and also stops, so trailing bytes are never read.
            if (--m_depth <= 0)
                return;
            break;
        case '\\':
            readControl(listener);
            break;
        case '\r':
        case '\n':
            // Line ends only wrap the source; they are never text.
            ++m_position;
            break;
        default:
            readText(listener);
            break;
        }
    }
}

void RtfTokenizer::readControl(RtfListener &listener)
{
    ++m_position; // the backslash
    // A backslash as the very last byte yields no token.
    if (atEnd())
        return;
    const char next = peek();
    if (RtfTokenizer::isLetter(next)) {
        readControlWord(listener);
    } else if (next == '\'') {
        readHexByte(listener);
    } else {
        // Any byte after the backslash that is neither a letter nor a quote, a digit or line end
        // included, becomes one control symbol.
        ++m_position;
        listener.controlSymbol(next);
    }
}

void RtfTokenizer::readControlWord(RtfListener &listener)
{
    const qsizetype start = m_position;
    while (!atEnd() && RtfTokenizer::isLetter(peek()))
        ++m_position;
    // The cursor has already passed every letter, so only the reported word is shortened: a
    // 40-letter word is reported as its first 32 letters, and its parameter is still read after
    // all 40.
    const QByteArrayView word = m_rtf.sliced(
        start, std::min<qsizetype>(m_position - start, maxWordLength));
    const std::optional<int> parameter = readParameter();
    // A single space after a control word delimits it and is not text.
    if (!atEnd() && peek() == ' ')
        ++m_position;

    // The parameter of \bin is a byte count, so those raw bytes are consumed here and never reach
    // readText or the brace handling in run.
    if (word == "bin")
        readBinary(listener, parameter);
    else
        listener.controlWord(word, parameter);
}

std::optional<int> RtfTokenizer::readParameter()
{
    // A minus counts only when a digit follows it; otherwise it is left in place to be read as
    // text.
    const bool negative = !atEnd() && peek() == '-' && m_position + 1 < m_rtf.size()
        && isDigit(m_rtf[m_position + 1]);
    if (negative)
        ++m_position;
    if (atEnd() || !isDigit(peek()))
        return std::nullopt;

    // Hostile streams write thousands of digits: read them all, keep the value within 32 bits.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min())
                                  : std::numeric_limits<int>::max();
    qint64 value = 0;
    while (!atEnd() && isDigit(peek())) {
        // Clamping at every step keeps value within limit, so it cannot overflow: "-2147483649"
        // clamps to 2147483648 and negates to INT_MIN, and "99999999999" gives INT_MAX.
        value = std::min(value * 10 + (peek() - '0'), limit);
        ++m_position;
    }
    return static_cast<int>(negative ? -value : value);
}

void RtfTokenizer::readHexByte(RtfListener &listener)
{
    ++m_position; // the quote
    int value = 0;
    bool valid = true;
    int digits = 0;
    // At most two bytes are taken, and a structural byte or the end stops early: "\'4}" reads one
    // digit and reports an empty byte. A non-hex byte is still consumed but marks the escape
    // invalid.
    while (digits < 2 && !atEnd() && !isStructural(peek())) {
        const std::optional<int> digit = hexValue(peek());
        valid = valid && digit.has_value();
        value = value * 16 + digit.value_or(0);
        ++digits;
        ++m_position;
    }
    if (valid && digits == 2)
        listener.hexByte(static_cast<unsigned char>(value));
    else
        listener.hexByte(std::nullopt);
}

void RtfTokenizer::readBinary(RtfListener &listener, std::optional<int> length)
{
    // A missing or negative count becomes zero, and an empty binary run is delivered.
    const qsizetype size = std::max(0, length.value_or(0));
    if (size > m_rtf.size() - m_position) {
        // The data was cut: nothing after this point can be told apart from the binary bytes.
        m_position = m_rtf.size();
        return;
    }
    listener.binary(m_rtf.sliced(m_position, size));
    m_position += size;
}

void RtfTokenizer::readText(RtfListener &listener)
{
    const qsizetype start = m_position;
    while (!atEnd()) {
        const char c = peek();
        if (isStructural(c) || c == '\r' || c == '\n')
            break;
        ++m_position;
    }
    // run calls this only on a byte that is neither structural nor a line end, so the run always
    // holds at least one byte.
    listener.text(m_rtf.sliced(start, m_position - start));
}

std::optional<qsizetype> RtfTokenizer::documentStart(QByteArrayView bytes)
{
    const auto isWhiteSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    };
    qsizetype position = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (position < bytes.size() && isWhiteSpace(bytes[position]))
        ++position;
    const QByteArrayView header = bytes.sliced(position);
    constexpr QByteArrayView opening = "{\\rtf";
    if (!header.startsWith(opening))
        return std::nullopt;
    // Only the byte right after "{\rtf" is checked: a digit, as in "{\rtf1", or the end of the
    // bytes is accepted.
    if (header.size() > opening.size() && isLetter(header[opening.size()]))
        return std::nullopt;
    return position;
}

} // namespace richtext
