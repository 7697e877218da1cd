#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>
#include <QVarLengthArray>

namespace exchange {

/// Writes compact JSON text straight onto the end of a byte array, the commas put in by itself,
/// so that a large export never builds a document in memory first. Strings come out as valid
/// UTF-8 whatever the text holds: quotes, backslashes and control characters escaped, a lone
/// surrogate written as U+FFFD. The caller opens and closes what it opens, in order.
class JsonWriter
{
public:
    explicit JsonWriter(QByteArray &output);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    /// The name of the next member of the object open.
    void name(QLatin1StringView name);
    void string(QStringView text);
    void string(QLatin1StringView text);
    void number(qint64 value);
    /// A string holding the bytes in base64 (standard alphabet, padded), as
    /// QByteArray::toBase64 writes it, without a copy of them in between.
    void base64(QByteArrayView bytes);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    QByteArray &m_output;
    /// For each object or array open, whether a value is already in it.
    QVarLengthArray<bool, 8> m_holdsValue;
    bool m_afterName = false;
};

} // namespace exchange
