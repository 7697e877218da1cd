#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace exchange {

/// Expands gzip data into content when it expands to at most limit bytes. The size the data
/// declares is checked before anything is allocated, and inflating stops at the limit all the
/// same, since that size can lie. Gives a French sentence when the data is damaged, cut short or
/// too large; content is then left empty.
[[nodiscard]] std::optional<QString> gunzip(QByteArrayView data, qint64 limit, QByteArray &content);

/// Whether the bytes start as gzip data does.
bool looksGzipped(QByteArrayView head);

} // namespace exchange
