#include "ShortText.h"

#include "codepage/Cp1252.h"

#include <QStringList>

namespace exchange {
namespace {

const QChar ellipsis(0x2026);

// A cut that would keep less than this share of the column cuts inside the word instead: a
// single long word is better shortened than dropped.
constexpr int shortestWordCutPercent = 50;

QString withoutMissingCharacters(QStringView text, QList<ShortText::Replacement> &replacements)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (codepage::Cp1252::canEncode(text[i])) {
            out += text[i];
            continue;
        }
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size()
            && text[i + 1].isLowSurrogate();
        const QStringView original = text.sliced(i, pair ? 2 : 1);
        const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                        : text[i].unicode();
        if (pair)
            ++i;
        const QString stand = codepage::Cp1252::baseLettersOf(character);
        replacements.append({original.toString(), stand});
        out += stand;
    }
    return out;
}

QString cutAtWord(const QString &text, int columnLength)
{
    const int room = columnLength - 1; // the ellipsis takes one place
    qsizetype end = room;
    const qsizetype space = text.lastIndexOf(u' ', room);
    if (space >= qsizetype(columnLength) * shortestWordCutPercent / 100)
        end = space;
    // A surrogate pair is never split: "?" replaced what the code page lacks, so none is left,
    // but the cut must not depend on that.
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    QString cut = text.left(end);
    while (!cut.isEmpty() && (cut.back().isSpace() || cut.back().isPunct()))
        cut.chop(1);
    return cut + ellipsis;
}

} // namespace

ShortText fitShortText(QStringView text, int columnLength)
{
    if (text.size() <= columnLength) {
        if (auto bytes = codepage::Cp1252::encode(text.toString()))
            return {text.toString(), std::move(*bytes), false, {}};
    }
    ShortText fitted;
    fitted.text = withoutMissingCharacters(text, fitted.replacements);
    if (fitted.text.size() > columnLength) {
        fitted.text = cutAtWord(fitted.text, columnLength);
        fitted.cut = true;
    }
    fitted.bytes = codepage::Cp1252::encode(fitted.text).value_or(QByteArray());
    return fitted;
}

QString ShortText::reason(const QString &fieldName, int columnLength) const
{
    QStringList parts;
    if (cut)
        parts.append(QStringLiteral("%1 coupé à %2 caractères").arg(fieldName).arg(columnLength));
    for (const Replacement &replacement : replacements) {
        parts.append(QStringLiteral("%1 : « %2 » remplacé par « %3 »")
                         .arg(fieldName, replacement.original, replacement.standIn));
    }
    return parts.join(QStringLiteral(" ; "));
}

} // namespace exchange
