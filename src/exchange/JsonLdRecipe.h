#pragma once

#include <QByteArray>
#include <QString>

namespace exchange {

struct BookRecipe;

/// A recipe of the book as a schema.org Recipe in JSON-LD: the standard properties any program
/// reads, and under our own property every value exactly as the book stores it, the RTF texts
/// and the picture as base64 of their bytes.
namespace JsonLdRecipe {

/// Appends the recipe as one compact JSON object to output. pictureAddress, when given, is where
/// a page finds the picture (its file beside the page).
void append(QByteArray &output, const BookRecipe &recipe, const QString &pictureAddress = {});

} // namespace JsonLdRecipe
} // namespace exchange
