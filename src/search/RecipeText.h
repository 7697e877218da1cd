#pragma once

#include <QString>

namespace search {

/// What the search reads of a recipe: its key and record version, its family, and its texts
/// as plain text (the rich texts without their formatting).
struct RecipeText
{
    double key = 0;
    double family = 0;
    /// The record version the engine gives the row (RDB$RECORD_VERSION): it changes with every
    /// update, whoever makes it, so an index entry with another version is out of date.
    qint64 version = 0;
    QString familyName;
    QString title;
    QString ingredients;
    QString preparation;
    QString accompaniment;
};

} // namespace search
