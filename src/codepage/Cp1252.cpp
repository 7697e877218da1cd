#include "Cp1252.h"

#include <QList>

#include <array>

namespace codepage {

namespace Cp1252 {
namespace {

// 0x80 to 0x9F; 0 marks the five bytes that code page 1252 leaves unassigned.
// A row per eight bytes, as code charts show them.
// clang-format off
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
// clang-format on

bool isUnassigned(char16_t unit)
{
    return unit >= 0x80 && unit < 0xA0 && highControls[unit - 0x80] == 0;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        const bool remapped = value >= 0x80 && value < 0xA0 && !isUnassigned(value);
        *out++ = QChar(remapped ? highControls[value - 0x80] : char16_t(value));
    }
    return text;
}

std::optional<char> byteFor(QChar character)
{
    const char16_t unit = character.unicode();
    // An unassigned byte can only come from another program; decode keeps it as its C1
    // control twin, and this gives the same byte back, so it survives a round trip.
    if (unit < 0x80 || isUnassigned(unit) || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] != 0 && highControls[i] == unit)
            return char(0x80 + i);
    }
    return std::nullopt;
}

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        const auto byte = byteFor(character);
        if (!byte)
            return std::nullopt;
        bytes.append(*byte);
    }
    return bytes;
}

bool canEncode(QChar character)
{
    return byteFor(character).has_value();
}

bool canEncode(const QString &text)
{
    for (const QChar character : text) {
        if (!canEncode(character))
            return false;
    }
    return true;
}

namespace {

bool isAccent(char32_t character)
{
    const auto category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The decomposition taken down to its last level, accents left out: "ǆ" gives "dž" and then
// "dz", "ﬁ" gives "fi".
void appendDecomposed(char32_t character, QString &out, int depth = 0)
{
    const QString parts = QChar::decomposition(character);
    if (parts.isEmpty() || depth > 4) {
        if (!isAccent(character))
            out += QString::fromUcs4(&character, 1);
        return;
    }
    for (const char32_t part : parts.toUcs4())
        appendDecomposed(part, out, depth + 1);
}

} // namespace

QString baseLettersOf(char32_t character)
{
    QString letters;
    appendDecomposed(character, letters);
    if (letters.isEmpty() || !canEncode(letters))
        return QStringLiteral("?");
    return letters;
}

QByteArray encodeWithBaseLetters(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const std::optional<char> byte = byteFor(text[i])) {
            bytes.append(*byte);
            continue;
        }
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
            && text[i + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                        : text[i].unicode();
        if (pair)
            ++i;
        bytes.append(*encode(baseLettersOf(character)));
    }
    return bytes;
}

} // namespace Cp1252

} // namespace codepage
