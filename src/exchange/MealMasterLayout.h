#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The shape of MealMaster's lines, which its reader recognises and its writer must write so
// that the reader reads them back: the recipe's frame, the section separators and the fixed
// columns of an ingredient (amount in 7 columns right-aligned, a space, the unit in 2, a space,
// the text from the 12th column; a second column of the same from the 41st).
namespace exchange {

inline constexpr qsizetype mealMasterUnitColumn = 8;
inline constexpr qsizetype mealMasterTextColumn = 11;
inline constexpr qsizetype mealMasterTextWidth = 28;
inline constexpr qsizetype mealMasterRightColumn = 40;

/// "MMMMM----- Recipe via Meal-Master (tm) v8.05", "---------- Recipe via Meal-Master" and the
/// lines other programs write in their place.
bool isMealMasterHeader(QByteArrayView line);
/// "MMMMM" or "-----" alone.
bool isMealMasterFooter(QByteArrayView line);

/// The name of a section when the line separates one ("MMMMM-----SAUCE-----" gives "SAUCE", a
/// line of dashes gives an empty name), nothing for any other line.
std::optional<QString> mealMasterSeparatorName(QStringView line);

/// "1. " or "2) " at the start of a direction line starts a step of its own, as numbered steps
/// written without a blank line between them are.
bool startsMealMasterNumberedStep(QStringView line);

/// One column of an ingredient line, in the line read.
struct MealMasterIngredient
{
    QStringView amount;
    QStringView unit;
    QStringView text;

    /// "-finement hachés" under an ingredient goes on with it.
    bool continues() const;
    /// "1 1/2 c Sucre": the fields joined by single spaces.
    QString line() const;
};

/// The ingredient a column holds when it has the fixed columns' shape, nothing otherwise.
std::optional<MealMasterIngredient> readMealMasterColumn(QStringView column);

/// The two columns of an ingredient line (the second empty when there is one); nothing when the
/// line is not an ingredient line.
struct MealMasterIngredientLine
{
    std::optional<MealMasterIngredient> left;
    std::optional<MealMasterIngredient> right;
};
std::optional<MealMasterIngredientLine> readMealMasterIngredientLine(QStringView line);

} // namespace exchange
