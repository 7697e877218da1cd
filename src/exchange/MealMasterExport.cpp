#include "MealMasterExport.h"

#include "BookRecipes.h"
#include "RecipeText.h"
#include "codepage/Cp1252.h"

using namespace Qt::Literals::StringLiterals;

namespace exchange {
namespace {

constexpr int lineWidth = 80;
// The quantity (7), a space, the unit (2) and a space come before an ingredient's text.
const QString textColumn(11, u' ');
const QString directionsIndent(2, u' ');
const QString lineEnd = u"\r\n"_s;

// A reader takes a line of the text column starting with "-" as the end of the ingredient
// above, and the categories as a list separated by commas.
QString asIngredient(QString text)
{
    if (text.startsWith(u'-'))
        text[0] = u'–';
    return text;
}

QString asCategory(QString family)
{
    return family.replace(u',', u';').simplified();
}

void addIngredient(QString &text, const QString &ingredient)
{
    const QStringList lines = RecipeText::wrapped(
        asIngredient(ingredient), lineWidth - textColumn.size() - 1);
    for (int index = 0; index < lines.size(); ++index)
        text += textColumn + (index > 0 ? u"-"_s : QString()) + lines[index] + lineEnd;
}

void addParagraph(QString &text, const QString &paragraph)
{
    for (const QString &line :
        RecipeText::wrapped(paragraph.simplified(), lineWidth - directionsIndent.size()))
        text += directionsIndent + line + lineEnd;
    text += lineEnd;
}

} // namespace

MealMasterExport::MealMasterExport(const QString &fileName)
    : m_file(fileName)
{
}

QString MealMasterExport::recipeText(const BookRecipe &recipe)
{
    QString text = u"MMMMM----- Recipe via Meal-Master (tm) v8.05"_s + lineEnd + lineEnd;
    text += u"      Title: "_s + recipe.title.simplified() + lineEnd;
    text += u" Categories: "_s + asCategory(recipe.family) + lineEnd;
    text += u"      Yield: "_s + recipe.persons.simplified() + lineEnd + lineEnd;
    for (const QString &ingredient : RecipeText::paragraphs(recipe.ingredientsRtf))
        addIngredient(text, ingredient.simplified());
    text += lineEnd;
    for (const QString &step : RecipeText::paragraphs(recipe.preparationRtf))
        addParagraph(text, step);
    const std::pair<QString, QString> shortTexts[] = {
        {u"Préparation"_s, recipe.preparationTime},
        {u"Cuisson"_s, recipe.cookingTime},
        {u"Calories"_s, recipe.calories},
        {u"Accompagnement"_s, recipe.accompaniment},
    };
    for (const auto &[name, value] : shortTexts) {
        if (!value.trimmed().isEmpty())
            addParagraph(text, name + u" : "_s + value);
    }
    return text + u"MMMMM"_s + lineEnd + lineEnd;
}

QByteArray MealMasterExport::inCodePage(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar character : text) {
        if (const std::optional<char> byte = codepage::Cp1252::byteFor(character)) {
            bytes.append(*byte);
            continue;
        }
        const QString decomposed = QString(character).normalized(QString::NormalizationForm_D);
        const std::optional<char> base = codepage::Cp1252::byteFor(decomposed.at(0));
        bytes.append(base && decomposed.size() > 1 ? *base : '?');
    }
    return bytes;
}

void MealMasterExport::add(const BookRecipe &recipe)
{
    m_file.write(inCodePage(recipeText(recipe)));
}

void MealMasterExport::finish()
{
    m_file.commit();
}

} // namespace exchange
