/*
 * Writes a MealMaster file of generated recipes. generate writes recipeText for numbers 1 to
 * recipes through a QSaveFile and throws runtime_error if the file cannot be opened or committed.
 * recipeText builds each recipe from fixed tables indexed by its number, so the same arguments
 * always produce the same file.
 */
#include "MealMasterFile.h"

#include "codepage/Cp1252.h"

#include <QSaveFile>

#include <stdexcept>

namespace MealMasterFile {

namespace {

constexpr const char *units[] = {"g", "kg", "ml", "cl", "l", "c", "t", "ea", "pn", "lb"};
constexpr const char *foods[] = {"poireaux", "crème fraîche", "beurre doux", "farine de blé",
    "lardons fumés", "oignons jaunes", "gruyère râpé", "lait entier", "œufs frais", "sel et poivre",
    "muscade", "pommes de terre", "carottes", "échalotes", "persil plat"};
constexpr const char *steps[] = {
    "Éplucher les légumes, les laver soigneusement et les couper en rondelles régulières.",
    "Faire fondre le beurre dans une grande casserole, ajouter les oignons et les faire suer.",
    "Verser la crème et le lait, saler, poivrer, ajouter une pointe de muscade et mélanger.",
    "Disposer le tout dans un plat à gratin beurré, parsemer de fromage râpé.",
    "Enfourner à 180 °C pendant quarante minutes, jusqu'à ce que le dessus soit bien doré.",
    "Servir bien chaud, accompagné d'une salade verte et d'un vin blanc sec de la région."};

QByteArray recipeText(int number, int categories)
{
    QByteArray text;
    // Reserves about one recipe's size, so the appends rarely need to grow the buffer.
    text.reserve(2300);
    text += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n \r\n";
    text += "      Title: Recette numéro " + QByteArray::number(number) + "\r\n";
    // Category numbers run from 0 to categories - 1: with 500 categories, recipe 501 goes in
    // Catégorie 1 and recipe 500 in Catégorie 0. categories must not be zero.
    text += " Categories: Catégorie " + QByteArray::number(number % categories) + "\r\n";
    // Yields run from 2 to 7: recipe 4 serves 6.
    text += "      Yield: " + QByteArray::number(2 + number % 6) + " servings\r\n \r\n";
    for (int line = 0; line < 14; ++line) {
        const QByteArray amount = QByteArray::number(1 + (number + line) % 500);
        text += amount.rightJustified(7, ' ') + ' ';
        text += QByteArray(units[(number + line) % std::size(units)]).leftJustified(2, ' ') + ' ';
        text += foods[(number * 7 + line) % std::size(foods)];
        text += "\r\n";
    }
    text += " \r\n";
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        for (int step = 0; step < 4; ++step) {
            text += "  ";
            text += steps[(number + paragraph + step) % std::size(steps)];
            text += "\r\n";
        }
        text += " \r\n";
    }
    // The end marker and a blank line separate this recipe from the next one.
    text += "MMMMM\r\n\r\n";
    // Written in code page 1252, as the MealMaster files of French collections are.
    return *codepage::Cp1252::encode(QString::fromUtf8(text));
}

} // namespace

void generate(const QString &path, int recipes, int categories)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces path only when commit succeeds, so a
    // failed run leaves any earlier file in place.
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1").arg(path)));
    for (int number = 1; number <= recipes; ++number)
        file.write(recipeText(number, categories));
    // Commit also returns false if any earlier write failed, so that failure is reported here as
    // well.
    if (!file.commit())
        throw std::runtime_error(qPrintable(QStringLiteral("cannot write %1").arg(path)));
}

} // namespace MealMasterFile
