#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QSaveFile;

namespace foundation {

/// Why a file was not read whole.
struct ReadFailure
{
    enum class Cause {
        /// The system could not open it; reason says why.
        CannotOpen,
        /// It was opened, but reading it failed; reason says why.
        CannotRead,
        /// A folder, a pipe or a device. For a folder, reason is the system's; for the others,
        /// which are never opened, a French sentence.
        NotARegularFile,
        /// More bytes than the reader takes.
        TooLarge,
    };

    Cause cause;
    QString reason;
};

/// Reads the whole file into content when it is a regular file of at most maxBytes. A pipe or a
/// device is refused before it is opened: opening or reading one may wait for ever or never end.
/// The reason of a failure completes a sentence such as "Cannot open file "x"." as it is.
[[nodiscard]] std::optional<ReadFailure> readWholeFile(
    const QString &path, qint64 maxBytes, QByteArray &content);

/// Puts the file in place only when every byte written reached it; otherwise its error tells why.
/// QSaveFile's commit alone misses a write that fails in the flush of its last buffered bytes (a
/// disk that fills up), and would put a truncated file in place of the old one.
[[nodiscard]] bool commitWhole(QSaveFile &file);

/// Writes the content as the whole file named, through a temporary file put in place only once
/// every byte reached it, so that a failed write leaves an old file as it was. Gives the reason
/// of a failure.
[[nodiscard]] std::optional<QString> writeWholeFile(
    const QString &fileName, QByteArrayView content);

} // namespace foundation
