#pragma once

#include "Recipe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// How the readers of recipe programs' exports turn a field's words into the recipe's values.
namespace exchange {

/// "amount unit item, preparation", the parts a file leaves empty left out.
QString ingredientLine(const QString &amount, const QString &unit, const QString &item,
    const QString &preparation = {});

/// Adds the line to the group of ingredients of that name when it is the last one, to a new
/// group of that name otherwise; an empty line is left out.
void addIngredient(QList<Section> &sections, const QString &group, const QString &line);

/// Adds a paragraph to a text such as the notes, on a line of its own; an empty one is left out.
void appendParagraph(QString &text, const QString &paragraph);

/// The steps of a text of instructions: one per line, blank lines and spaces around dropped.
QStringList stepsFromText(const QString &text);

/// A time as recipe programs write it: "15 mins", "1 hr 10 min", "1 1/2 hours", "1h30",
/// "1:30", "PT1H30M", "90". Minutes when the words read as such, otherwise the words as they
/// stand.
Duration durationFromWords(const QString &words);

/// The calories a nutrition text gives ("250 Calories; 10g Fat", "Calories: 250 kcal"), empty
/// when it gives none.
QString caloriesIn(const QString &nutrition);

/// The source of a recipe from the name and the address a file gives, either of them empty.
QString sourceText(const QString &name, const QString &address);

/// The bytes of base64 text, line breaks and spaces allowed; nothing when it is not base64.
std::optional<QByteArray> fromBase64Text(QByteArrayView text);

} // namespace exchange
