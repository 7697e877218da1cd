#pragma once

#include <QString>

namespace search {

/// Where a book's index lives. The index is a cache of the book: a folder beside it named after
/// it ("RECETTES.GDB.index"), or, when the book's folder cannot be written, a folder in the
/// user's cache named after the book's whole path.
namespace IndexLocation {

QString besideBook(const QString &bookPath);
QString forBook(const QString &bookPath);

} // namespace IndexLocation

} // namespace search
