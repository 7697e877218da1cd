#pragma once

#include "Recipe.h"

#include <QString>

#include <optional>

namespace exchange {

/// A time in the words the recipe card shows: "1 h 30 min", "45 min", "2 h"; the file's own
/// words when it gave no minutes; empty for no time.
QString frenchDuration(const Duration &duration);

/// The book's QUALITE for a rating in stars. The book has four grades above "Non notée" (1):
/// 1 star is "Passable" (2), 2 "Bonne" (3), 3 "Très bonne" (4), 4 and 5 "Excellente" (5). No
/// rating, 0 stars or a number out of range is "Non notée".
int qualityFromStars(std::optional<int> stars);

inline constexpr int unratedQuality = 1;
inline constexpr int highestQuality = 5;
inline constexpr int unstatedDifficulty = 1;
inline constexpr int highestDifficulty = 6;

} // namespace exchange
