/*
 * Reads MealMaster text recipes between the header and footer lines that MealMasterLayout
 * recognises. Each recipe's lines reach a RecipeBody, which takes the labelled fields first, then
 * ingredient blocks and directions in any order. A separator line closes the open ingredient block
 * and step section. It holds its name in pendingSection until the next line shows whether it heads
 * ingredients or directions. Two-column ingredient lines are kept in left and right lists that
 * become one section when the block closes.
 */
#include "MealMasterReader.h"

#include "LegacyText.h"
#include "MealMasterLayout.h"

namespace exchange {

namespace {

// "Categories: Desserts, Gâteaux"
QStringList categoriesOf(const QString &value)
{
    QStringList categories;
    // "Desserts, None, Cakes" gives "Desserts" and "Cakes": empty parts are dropped too.
    for (const QString &part : value.split(u',')) {
        const QString category = part.trimmed();
        // MealMaster writes "None" when the recipe has no category.
        if (!category.isEmpty() && category.compare(u"none", Qt::CaseInsensitive) != 0)
            categories.append(category);
    }
    return categories;
}

// The body of one recipe, line by line: the header fields, then ingredient blocks and
// directions in any order, each after a separator that names its section.
class RecipeBody : public TextRecipeBody
{
public:
    explicit RecipeBody(Recipe &recipe)
        : recipe(recipe)
    {
    }

    void read(const QString &line) override
    {
        if (const auto name = mealMasterSeparatorName(line)) {
            closeIngredientBlock();
            closeStepSection();
            pendingSection = *name;
            part = Part::Body;
            return;
        }
        // A blank line ends the current step but not an ingredient block, which runs until the
        // next separator or the end.
        if (line.isEmpty()) {
            closeStep();
            return;
        }
        // A line that is not a known field falls through, to be read as an ingredient or a
        // direction.
        if (part == Part::Fields && readField(line))
            return;
        // Once directions have started, a line shaped like an ingredient stays a direction until a
        // separator comes.
        if (part != Part::Directions || pendingSection) {
            if (const auto ingredients = readMealMasterIngredientLine(line)) {
                if (pendingSection)
                    blockName = *std::exchange(pendingSection, std::nullopt);
                part = Part::Ingredients;
                addToColumn(left, ingredients->left);
                addToColumn(right, ingredients->right);
                return;
            }
        }
        if (part != Part::Directions || pendingSection)
            startDirections();
        addDirectionLine(line);
    }

    void finish() override
    {
        closeIngredientBlock();
        closeStepSection();
    }

private:
    enum class Part { Fields, Body, Ingredients, Directions };

    bool readField(const QString &line)
    {
        // The labels end by the text column ("      Title:"); a colon further right is an
        // ingredient's or a direction's.
        const qsizetype colon = line.indexOf(u':');
        // "      Title: Bread" has its colon at index 11, the last one allowed.
        if (colon <= 0 || colon > mealMasterTextColumn)
            return false;
        const QString label = line.first(colon).trimmed().toLower();
        const QString value = line.sliced(colon + 1).trimmed();
        if (label == u"title") {
            // The first Title, Yield or Servings wins; a repeated one is still consumed, so it
            // never reaches the directions.
            if (recipe.title.isEmpty())
                recipe.title = value;
        } else if (label == u"categories") {
            recipe.categories += categoriesOf(value);
        } else if (label == u"yield" || label == u"servings") {
            if (recipe.yield.isEmpty())
                recipe.yield = value;
        } else {
            return false;
        }
        return true;
    }

    static void addToColumn(QStringList &column, const std::optional<MealMasterIngredient> &found)
    {
        if (!found)
            return;
        // A continuation joins the column's last line: "1 c Sugar" then "-granulated" gives "1 c
        // Sugar granulated". With no line yet it starts an empty one, and a lone "-" is ignored.
        if (found->continues()) {
            const QStringView rest = found->text.sliced(1).trimmed();
            if (rest.isEmpty())
                return;
            if (column.isEmpty())
                column.append(QString());
            appendSingleSpaced(column.last(), rest);
            return;
        }
        column.append(found->line());
    }

    // Two columns are read column by column: all of the left one, then the right one.
    void closeIngredientBlock()
    {
        if (!left.isEmpty() || !right.isEmpty())
            recipe.ingredients.append(Section{blockName, left + right});
        blockName.clear();
        left.clear();
        right.clear();
    }

    void startDirections()
    {
        // A named separator closes the previous steps so the new name starts a section of its own.
        // blockName is still set in the other branch because the ingredient block closes only at
        // the next separator or in finish.
        if (pendingSection) {
            closeStepSection();
            steps.name = *std::exchange(pendingSection, std::nullopt);
        } else if (part == Part::Ingredients && !recipe.instructions.isEmpty()) {
            // Directions after a later ingredient block belong to that block's part of the dish.
            steps.name = blockName;
        }
        part = Part::Directions;
    }

    void addDirectionLine(const QString &line)
    {
        // A numbered line starts a new step even without a blank line before it.
        if (startsMealMasterNumberedStep(QStringView(line).trimmed()))
            closeStep();
        appendSingleSpaced(step, line);
    }

    void closeStep()
    {
        if (!step.isEmpty())
            steps.lines.append(std::exchange(step, QString()));
    }

    void closeStepSection()
    {
        closeStep();
        if (!steps.lines.isEmpty())
            recipe.instructions.append(std::move(steps));
        // Reset so that the next section starts unnamed.
        steps = Section();
    }

    Recipe &recipe;
    Part part = Part::Fields;
    // Empty means no separator is waiting; a separator of dashes alone waits with an empty name.
    std::optional<QString> pendingSection;
    QString blockName;
    QStringList left;
    QStringList right;
    Section steps;
    QString step;
};

} // namespace

bool looksLikeMealMaster(QByteArrayView head, const QString &fileName)
{
    Q_UNUSED(fileName);
    return anyLineOf(head, isMealMasterHeader);
}

void readMealMaster(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)
{
    Q_UNUSED(nearby);
    static const TextRecipeFormat mealMaster{QStringLiteral("MealMaster"), isMealMasterHeader,
        isMealMasterFooter, [](Recipe &recipe) { return std::make_unique<RecipeBody>(recipe); }};
    readTextRecipes(file, origin, sink, mealMaster);
}

} // namespace exchange
