/*
 * Reads plain text bytes into a QString with \n line ends, and writes a QString out as UTF-8.
 */
#include "richtext/PlainTextCodec.h"

#include "codepage/Cp1252.h"

#include <QStringDecoder>

namespace richtext {

QString decodePlainText(QByteArrayView bytes)
{
    // A byte order mark decides the encoding when one is present.
    if (const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(
            bytes)) {
        QStringDecoder decoder(*marked);
        return withUnixLineEnds(decoder(bytes));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    // Bytes that are not valid UTF-8 are read as Windows-1252 instead.
    if (utf8.hasError())
        text = codepage::Cp1252::decode(bytes);
    return withUnixLineEnds(std::move(text));
}

QByteArray encodePlainText(const QString &rawText)
{
    QString text = rawText;
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text.toUtf8();
}

QString withUnixLineEnds(QString text)
{
    // CRLF is replaced first, so it becomes one \n rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace richtext
