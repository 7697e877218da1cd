#include "MealMasterWriter.h"

#include "MealMasterLayout.h"

#include "codepage/Cp1252.h"

#include <QRegularExpression>

namespace exchange {

namespace {

constexpr qsizetype lineWidth = 80;
constexpr qsizetype stepIndent = 2;

qsizetype lengthOf(const QStringList &words)
{
    qsizetype length = words.isEmpty() ? 0 : words.size() - 1;
    for (const QString &word : words)
        length += word.size();
    return length;
}

bool looksLikeStepNumber(const QString &word)
{
    return startsMealMasterNumberedStep(QString(word + u' '));
}

// Greedy word wrap; a word longer than the width stays whole on its own line. In directions, a
// line must not start with "2." taken from the middle of a step, or the reader would start a
// step there: the word before goes down with it.
QStringList wrapped(const QString &text, qsizetype width, bool directions = false)
{
    QStringList lines;
    QStringList words;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && lengthOf(words) + 1 + word.size() > width) {
            QStringList next{word};
            while (directions && words.size() > 1 && looksLikeStepNumber(next.front()))
                next.prepend(words.takeLast());
            lines.append(words.join(u' '));
            words = next;
        } else {
            words.append(word);
        }
    }
    if (!words.isEmpty())
        lines.append(words.join(u' '));
    return lines;
}

class MealMasterText
{
public:
    void line(const QString &text = QString())
    {
        // "ř" is written "r": older programs read nothing but their code page.
        bytes.append(codepage::Cp1252::encodeWithBaseLetters(text));
        bytes.append("\r\n");
    }

    void separator(QString name)
    {
        // A section named like a header ("Recipe via...") would start a recipe when read: a
        // no-break space keeps its words apart from the header's.
        static const QRegularExpression headerWords(
            QStringLiteral("(recipe) (via|extracted)|(meal)-?(master)"),
            QRegularExpression::CaseInsensitiveOption);
        name.replace(headerWords, QStringLiteral("\\1\\3\u00A0\\2\\4"));
        QString text = QStringLiteral("MMMMM");
        const qsizetype dashes = std::max<qsizetype>(10, lineWidth - 5 - name.size());
        text += QString(dashes / 2, u'-') + name + QString(dashes - dashes / 2, u'-');
        line(text);
    }

    void ingredient(QString text)
    {
        // A leading dash would join the line to the one above it.
        if (text.startsWith(u'-'))
            text[0] = QChar(u'\u2013');
        const QString indent(mealMasterTextColumn, u' ');
        bool first = true;
        for (const QString &part : wrapped(text, mealMasterTextWidth)) {
            line(indent + (first ? QString() : QStringLiteral("-")) + part);
            first = false;
        }
    }

    // The first line of directions must not look like an ingredient line, or the reader would
    // take it for one: a deeper indent moves its words out of the fixed columns.
    void step(const QString &text, bool firstOfSection)
    {
        const QStringList parts = wrapped(text, lineWidth - stepIndent, true);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QString indented = QString(stepIndent, u' ') + parts[i];
            while (i == 0 && firstOfSection && readMealMasterIngredientLine(indented)
                && indented.size() < lineWidth + mealMasterTextColumn)
                indented.prepend(u' ');
            line(indented);
        }
        line();
    }

    QByteArray bytes;
};

QString oneLine(const QString &text)
{
    return text.simplified();
}

} // namespace

void writeMealMaster(const Recipe &recipe, QIODevice &out)
{
    MealMasterText text;
    // Older programs look for Meal-Master's own header before they read anything.
    text.line(QStringLiteral("MMMMM----- Recipe via Meal-Master (tm) v8.05"));
    text.line();
    text.line(QStringLiteral("      Title: ") + oneLine(recipe.title));
    QStringList categories;
    for (const QString &category : recipe.categories) {
        // The comma separates the categories: one inside a name would split it.
        const QString name = oneLine(QString(category).replace(u',', u' ')).simplified();
        if (!name.isEmpty())
            categories.append(name);
    }
    text.line(QStringLiteral(" Categories: ") + categories.join(QStringLiteral(", ")));
    if (!recipe.yield.trimmed().isEmpty())
        text.line(QStringLiteral("      Yield: ") + oneLine(recipe.yield));
    text.line();

    bool firstSection = true;
    for (const Section &section : recipe.ingredients) {
        if (section.lines.isEmpty())
            continue;
        if (!firstSection || !section.name.isEmpty())
            text.separator(oneLine(section.name));
        firstSection = false;
        for (const QString &ingredient : section.lines) {
            if (!oneLine(ingredient).isEmpty())
                text.ingredient(oneLine(ingredient));
        }
    }
    text.line();

    firstSection = true;
    for (const Section &section : recipe.instructions) {
        if (section.lines.isEmpty())
            continue;
        if (!firstSection || !section.name.isEmpty())
            text.separator(oneLine(section.name));
        firstSection = false;
        bool firstStep = true;
        for (const QString &step : section.lines) {
            if (oneLine(step).isEmpty())
                continue;
            text.step(oneLine(step), firstStep);
            firstStep = false;
        }
    }
    text.line(QStringLiteral("MMMMM"));
    text.line();
    out.write(text.bytes);
}

} // namespace exchange
