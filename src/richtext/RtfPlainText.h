#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace richtext {

// The words of an RTF document without building it: its text in reading order, a paragraph a
// line, a table cell ended by a tab, with nothing of the fonts, colours, lists, pictures and
// hidden destinations. The full reader (readRtf) builds a QTextDocument for every text, which is
// what showing a text needs; reading a whole recipe book for its words needs only this, many
// times faster. Bytes that are not an RTF document give nothing, as readRtf refuses them.
std::optional<QString> rtfPlainText(QByteArrayView rtf);

// A stored text as words: RTF read as above, anything else decoded as a plain text file is.
QString storedTextAsPlain(QByteArrayView bytes);

} // namespace richtext
