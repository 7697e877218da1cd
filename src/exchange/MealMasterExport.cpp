#include "MealMasterExport.h"

#include "BookRecipes.h"
#include "MealMasterWriter.h"
#include "Recipe.h"
#include "RecipeText.h"

#include <QBuffer>

using namespace Qt::Literals::StringLiterals;

namespace exchange {

namespace {

// The recipe as the MealMaster writer takes it: the family as its category, the persons as its
// yield, a paragraph an ingredient or a step.
Recipe recipeOf(const BookRecipe &stored)
{
    Recipe recipe;
    recipe.title = stored.title;
    recipe.categories = {stored.family};
    recipe.yield = stored.persons;
    recipe.ingredients = {{QString(), RecipeText::paragraphs(stored.ingredientsRtf)}};
    Section steps{QString(), RecipeText::paragraphs(stored.preparationRtf)};
    // The format has no place for the times, the calories and the accompaniment: they follow
    // the steps, in words.
    const std::pair<QString, QString> shortTexts[] = {
        {u"Préparation"_s, stored.preparationTime},
        {u"Cuisson"_s, stored.cookingTime},
        {u"Calories"_s, stored.calories},
        {u"Accompagnement"_s, stored.accompaniment},
    };
    for (const auto &[name, value] : shortTexts) {
        if (!value.trimmed().isEmpty())
            steps.lines.append(name + u" : "_s + value);
    }
    recipe.instructions = {steps};
    return recipe;
}

} // namespace

MealMasterExport::MealMasterExport(const QString &fileName)
    : m_file(fileName)
{
}

void MealMasterExport::add(const BookRecipe &recipe)
{
    QBuffer text;
    text.open(QIODevice::WriteOnly);
    writeMealMaster(recipeOf(recipe), text);
    m_file.write(text.data());
}

void MealMasterExport::finish()
{
    m_file.commit();
}

} // namespace exchange
