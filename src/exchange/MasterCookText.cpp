/*
 * Reads MasterCook text exports, whose recipes open with a starred "Exported from MasterCook" line
 * and have no closing line of their own. readTextRecipes is given that header test, a footer test
 * that never matches, and a factory for RecipeBody. The body receives each recipe's lines through
 * read and completes the Recipe in finish. It only moves forward, from Title to Fields, then Table
 * or straight to Directions, then Trailer. labelled, columnsOf, durationOf and headingOf take
 * apart the pieces of a line.
 */
#include "MasterCookText.h"

#include "LegacyText.h"

#include <QRegularExpression>

namespace exchange {

namespace {

// The table's columns: the amount in 8, two spaces, the measure in 12, two spaces, the
// ingredient with its preparation after " -- ".
constexpr qsizetype measureColumn = 10;
constexpr qsizetype measureWidth = 12;
constexpr qsizetype ingredientColumn = 24;

// The words are looked for separately after trimming and lowering, so the spacing and case of "*
// Exported from  MasterCook  *" do not matter.
bool isMasterCookHeader(QByteArrayView line)
{
    const QByteArray lower = line.trimmed().toByteArray().toLower();
    return lower.startsWith('*') && lower.contains("exported from") && lower.contains("mastercook");
}

// The footer test given to readTextRecipes: no MasterCook line is taken as the end of a recipe.
bool neverEnds(QByteArrayView)
{
    return false;
}

// "Serving Size  : 6": the label and its value, when the line starts with a label.
struct Labelled
{
    QString label;
    QString value;
};

// The colon must sit at index 1 to 40, and the simplified, lowered label may hold only letters and
// " .()/-". An indented line therefore fails, and so does "Heat to 350: stir", because of its
// digits.
std::optional<Labelled> labelled(const QString &line)
{
    if (line.isEmpty() || line.front().isSpace())
        return std::nullopt;
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0 || colon > 40)
        return std::nullopt;
    const QString label = line.first(colon).simplified().toLower();
    for (const QChar character : label) {
        if (!character.isLetter() && !QStringView(u" .()/-").contains(character))
            return std::nullopt;
    }
    return Labelled{label, line.sliced(colon + 1).trimmed()};
}

// Consulted only for the first line, to tell a recipe that starts with its fields from one that
// starts with a title.
bool isField(const QString &label)
{
    return label == u"recipe by" || label == u"serving size" || label == u"preparation time"
        || label == u"categories";
}

// "1:15" is an hour and a quarter; MasterCook writes "0:00" when it does not know.
Duration durationOf(const QString &value)
{
    static const QRegularExpression hoursMinutes(QStringLiteral("^(\\d{1,3}):(\\d{2})$"));
    const auto match = hoursMinutes.match(value);
    if (!match.hasMatch())
        return Duration{std::nullopt, value};
    // "1:15" gives 1 * 60 + 15 = 75 minutes.
    const int minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    // "0:00" gives 0, so the duration is left empty rather than set to zero minutes.
    return minutes > 0 ? Duration{minutes, QString()} : Duration();
}

QStringList columnsOf(const QString &value)
{
    // Columns are separated by two or more spaces, so "Main Dish      Beef" gives "Main Dish" and
    // "Beef".
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QStringList columns;
    for (const QString &column : value.split(gap, Qt::SkipEmptyParts))
        columns.append(column.trimmed());
    return columns;
}

// A heading among the ingredients: "----SAUCE----", "***Sauce***" or "==Sauce==".
std::optional<QString> headingOf(const QString &text)
{
    static const QRegularExpression decorated(QStringLiteral("^[-*=]{2,}\\s*(.*?)\\s*[-*=]{2,}$"));
    const auto match = decorated.match(text);
    // A bare rule such as "--------" matches with an empty middle, so it is not a heading.
    if (!match.hasMatch() || match.captured(1).isEmpty())
        return std::nullopt;
    return match.captured(1);
}

class RecipeBody : public TextRecipeBody
{
public:
    explicit RecipeBody(Recipe &recipe)
        : recipe(recipe)
    {
    }

    void read(const QString &line) override
    {
        switch (part) {
        case Part::Title:
            // Blank lines before the title are skipped; the first other line ends the Title part
            // either way.
            if (line.isEmpty())
                return;
            part = Part::Fields;
            // Without a title the fields come first, and the recipe is refused for it.
            if (const auto field = labelled(line); field && isField(field->label))
                readField(line);
            else
                recipe.title = line.simplified();
            return;
        case Part::Fields:
            readField(line);
            return;
        case Part::Table:
            readIngredient(line);
            return;
        case Part::Directions:
        case Part::Trailer:
            readDirectionsOrTrailer(line);
            return;
        }
    }

    void finish() override
    {
        // Nothing after the final line closed the last step or notes paragraph, so both are
        // flushed before the sections are appended.
        closeStep();
        closeTrailerField();
        if (!ingredients.lines.isEmpty())
            recipe.ingredients.append(std::move(ingredients));
        if (!steps.lines.isEmpty())
            recipe.instructions.append(std::move(steps));
    }

private:
    enum class Part { Title, Fields, Table, Directions, Trailer };

    void readField(const QString &line)
    {
        if (line.isEmpty())
            return;
        const QString trimmed = line.trimmed();
        // The dashed rule under the column titles starts the table; the column title line above it
        // is skipped just below.
        if (trimmed.startsWith(u"--------")) {
            part = Part::Table;
            return;
        }
        if (trimmed.startsWith(u"Amount") && trimmed.contains(u"Measure"))
            return;
        // lastLabel is set by every label, so an indented line after any field other than
        // Categories fails labelled and starts the directions.
        if (line.front().isSpace() && lastLabel == u"categories") {
            recipe.categories += columnsOf(trimmed);
            return;
        }
        const auto field = labelled(line);
        if (!field) {
            // A recipe without ingredients goes from its fields to its directions.
            part = Part::Directions;
            readDirectionsOrTrailer(line);
            return;
        }
        lastLabel = field->label;
        QString value = field->value;
        // "Serving Size  : 6     Preparation Time :1:15" holds two fields.
        const qsizetype time = value.indexOf(u"Preparation Time", 0, Qt::CaseInsensitive);
        if (time >= 0) {
            const qsizetype colon = value.indexOf(u':', time);
            if (colon > 0)
                recipe.preparationTime = durationOf(value.sliced(colon + 1).trimmed());
            value = value.first(time).trimmed();
        }
        // A serving size of "0" is dropped. An unknown label stores nothing, but it still becomes
        // lastLabel.
        if (field->label == u"recipe by")
            recipe.author = value;
        else if (field->label == u"serving size" && value != u"0")
            recipe.yield = value;
        else if (field->label == u"preparation time")
            recipe.preparationTime = durationOf(value);
        else if (field->label == u"categories")
            recipe.categories += columnsOf(value);
    }

    void readIngredient(const QString &line)
    {
        // The blank line after the table ends it; whatever follows is read as directions.
        if (line.isEmpty()) {
            part = Part::Directions;
            return;
        }
        // "1 1/2     cups          flour -- sifted" gives "1 1/2" from the first 10 characters,
        // "cups" from the next 12 and the text from index 24. They are joined as "1 1/2 cups
        // flour, sifted"; short lines just give empty pieces.
        const QString amount =
            line.first(std::min<qsizetype>(line.size(), measureColumn)).simplified();
        const QString measure = line.mid(measureColumn, measureWidth).trimmed();
        QString text = line.mid(ingredientColumn).trimmed();
        // Only a line with no amount and no measure can be a heading. It closes the lines gathered
        // so far, and an earlier heading with no lines under it is replaced, not kept.
        if (amount.isEmpty() && measure.isEmpty()) {
            if (const auto heading = headingOf(text)) {
                if (!ingredients.lines.isEmpty())
                    recipe.ingredients.append(std::move(ingredients));
                ingredients = Section{*heading, {}};
                return;
            }
        }
        text.replace(QStringLiteral(" -- "), QStringLiteral(", "));
        QString joined = amount;
        for (const QString &part : {measure, text})
            appendTo(joined, part);
        if (!joined.isEmpty())
            ingredients.lines.append(joined);
    }

    void readDirectionsOrTrailer(const QString &line)
    {
        // A blank line ends both the current step and a notes paragraph, so each paragraph of
        // directions becomes one step.
        if (line.isEmpty()) {
            closeStep();
            closeTrailerField();
            return;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u"- - -")) {
            closeStep();
            part = Part::Trailer;
            return;
        }
        // A trailer label moves to the trailer even without the "- - -" rule. startTrailerField
        // closes any open field first, so an unknown label inside the trailer ends that field and
        // its line is dropped.
        if (const auto field = labelled(line); field && startTrailerField(*field)) {
            closeStep();
            part = Part::Trailer;
            return;
        }
        // Unlabelled trailer lines continue the open field, and are dropped when none is open, as
        // after Per Serving or Yield.
        if (part == Part::Trailer) {
            if (trailerField)
                appendTo(*trailerField, trimmed);
            return;
        }
        appendSingleSpaced(step, trimmed);
    }

    static void appendTo(QString &text, const QString &more)
    {
        if (!text.isEmpty() && !more.isEmpty())
            text += u' ';
        text += more;
    }

    // The fields after the directions; false for a label MasterCook does not write there.
    bool startTrailerField(const Labelled &field)
    {
        closeTrailerField();
        static const QRegularExpression calories(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*calories"),
            QRegularExpression::CaseInsensitiveOption);
        // "Per Serving (excluding unknown items): 250 Calories; ..." gives "250"; a decimal
        // written with a point or a comma is kept whole.
        if (field.label.startsWith(u"per serving")) {
            if (const auto match = calories.match(field.value); match.hasMatch())
                recipe.calories = match.captured(1);
            return true;
        }
        if (field.label == u"notes" || field.label == u"serving ideas"
            || field.label == u"copyright")
            trailerField = &notesField;
        else if (field.label == u"source" || field.label == u"s(internet address)")
            trailerField = &recipe.source;
        else if (field.label == u"description")
            trailerField = &recipe.description;
        else if (field.label == u"yield") {
            if (recipe.yield.isEmpty())
                recipe.yield = field.value;
            return true;
        } else if (field.label == u"nutr. assoc." || field.label == u"ratings"
            || field.label == u"start to finish time")
            return true;
        else
            return false;
        // The label's value starts the field and later unlabelled lines join it with single
        // spaces, so two Source lines become one.
        appendTo(*trailerField, field.value);
        return true;
    }

    // Notes, serving ideas and copyright each make a paragraph of the notes.
    void closeTrailerField()
    {
        if (trailerField == &notesField && !notesField.isEmpty()) {
            if (!recipe.notes.isEmpty())
                recipe.notes += QStringLiteral("\n\n");
            recipe.notes += std::exchange(notesField, QString());
        }
        trailerField = nullptr;
    }

    void closeStep()
    {
        if (!step.isEmpty())
            steps.lines.append(std::exchange(step, QString()));
    }

    // Borrowed: the Recipe must outlive the body.
    Recipe &recipe;
    Part part = Part::Title;
    QString lastLabel;
    Section ingredients;
    Section steps;
    QString step;
    QString notesField;
    // Points at notesField or into recipe, or is null when no trailer field is open.
    QString *trailerField = nullptr;
};

} // namespace

bool looksLikeMasterCookText(QByteArrayView head, const QString &fileName)
{
    Q_UNUSED(fileName);
    // Recognised by content alone; the file name is not consulted.
    return anyLineOf(head, isMasterCookHeader);
}

void readMasterCookText(
    QIODevice &file, const Origin &origin, const NearbyFiles &nearby, RecipeSink &sink)
{
    Q_UNUSED(nearby);
    // Built once. The factory makes a fresh RecipeBody around each Recipe it is handed.
    static const TextRecipeFormat masterCook{QStringLiteral("MasterCook"), isMasterCookHeader,
        neverEnds, [](Recipe &recipe) { return std::make_unique<RecipeBody>(recipe); }};
    readTextRecipes(file, origin, sink, masterCook);
}

} // namespace exchange
