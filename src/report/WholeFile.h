#pragma once

class QSaveFile;

namespace report {

/// Puts the file in place only when every byte written reached it; otherwise its error tells why.
/// QSaveFile's commit alone misses a write that fails in the flush of its last buffered bytes (a
/// disk that fills up), and would put a truncated file in place of the old one.
[[nodiscard]] bool commitWhole(QSaveFile &file);

} // namespace report
