#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace exchange {

struct BookRecipe;

/// A recipe of the book as a schema.org Recipe in JSON-LD: the standard properties any program
/// reads, and under our own property every value exactly as the book stores it, the RTF texts
/// and the picture as base64 of their bytes.
namespace JsonLdRecipe {

/// pictureAddress, when given, is where a page finds the picture (its file beside the page).
QJsonObject make(const BookRecipe &recipe, const QString &pictureAddress = {});

/// The object as compact JSON.
QByteArray compact(const QJsonObject &recipe);

} // namespace JsonLdRecipe
} // namespace exchange
