#pragma once

#include <QtGlobal>

/// The measures the program's look was designed in, for every layer that draws or lays out.
namespace foundation {

/// The navy of the windows' texts and titles, as the RGB value QColor takes.
inline constexpr quint32 navyRgb = 0x000080;

/// The screen the windows, their fonts and the texts' layout were designed for: its pixels are
/// the unit of every position and size, whatever the real screen.
inline constexpr double screenDotsPerInch = 96;

/// Typographic points, in which font sizes are given.
inline constexpr double pointsPerInch = 72;

/// Printed pages are measured in millimetres.
inline constexpr double millimetresPerInch = 25.4;

} // namespace foundation
