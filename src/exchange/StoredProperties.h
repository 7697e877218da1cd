#pragma once

#include <QLatin1StringView>

namespace exchange::stored {

// Cuisinotte's own properties in the schema.org JSON-LD it exports: one object under
// `recipeProperty` that carries what the standard properties cannot say exactly (the RTF texts,
// the picture's bytes, the short texts, the ratings). Other programs ignore it; our import reads
// it back, so that an exported book comes back identical.
inline constexpr QLatin1StringView recipeProperty("cuisinotte:stored");
inline constexpr QLatin1StringView family("family");
/// Base64 of the RTF bytes as the book keeps them.
inline constexpr QLatin1StringView ingredientsRtf("ingredientsRtf");
inline constexpr QLatin1StringView preparationRtf("preparationRtf");
/// Base64 of the JPEG bytes as the book keeps them.
inline constexpr QLatin1StringView picture("picture");
inline constexpr QLatin1StringView calories("calories");
inline constexpr QLatin1StringView preparationTime("preparationTime");
inline constexpr QLatin1StringView cookingTime("cookingTime");
inline constexpr QLatin1StringView accompaniment("accompaniment");
inline constexpr QLatin1StringView persons("persons");
inline constexpr QLatin1StringView quality("quality");
inline constexpr QLatin1StringView difficulty("difficulty");

} // namespace exchange::stored
