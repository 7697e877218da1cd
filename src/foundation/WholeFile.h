#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class QSaveFile;

namespace foundation {

/// Puts the file in place only when every byte written reached it; otherwise its error tells why.
/// QSaveFile's commit alone misses a write that fails in the flush of its last buffered bytes (a
/// disk that fills up), and would put a truncated file in place of the old one.
[[nodiscard]] bool commitWhole(QSaveFile &file);

/// Writes the content as the whole file named, through a temporary file put in place only once
/// every byte reached it, so that a failed write leaves an old file as it was. Gives the reason
/// of a failure.
[[nodiscard]] std::optional<QString> writeWholeFile(const QString &fileName, QByteArrayView content);

} // namespace foundation
