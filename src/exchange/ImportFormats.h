#pragma once

#include "ImportSources.h"

namespace exchange {

/// Every format the import reads, in the order they are tried: the formats told apart by a
/// signature of their own first, the plain-text ones, which recognise looser hints, last.
QList<FileFormat> importFormats();

} // namespace exchange
