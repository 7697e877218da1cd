#include "MealMasterLayout.h"

#include "LegacyText.h"

#include <algorithm>

namespace exchange {

namespace {

bool startsMark(QByteArrayView line)
{
    return line.startsWith("MMMMM") || line.startsWith("-----");
}

bool isAmountCharacter(QChar character)
{
    return character == u' ' || character.isDigit() || character.isNumber() || character == u'/'
        || character == u'.' || character == u',' || character == u'-';
}

bool isBlank(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) { return character == u' '; });
}

} // namespace

bool isMealMasterHeader(QByteArrayView line)
{
    // At the start of the line, as every program writes it: an indented line is a direction's.
    if (!startsMark(line))
        return false;
    // Other programs write their own name after the dashes, but they all say what they write.
    const QLatin1StringView text(line);
    for (const char *words : {"meal-master", "mealmaster", "recipe via", "recipe extracted"}) {
        if (text.contains(QLatin1StringView(words), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isMealMasterFooter(QByteArrayView line)
{
    // At the start of the line only: the directions are indented, and may hold dashes.
    while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t'))
        line.chop(1);
    return line == "MMMMM" || line == "-----";
}

std::optional<QString> mealMasterSeparatorName(QStringView line)
{
    // Asked of every line: most start with neither.
    if (line.isEmpty() || (line.front() != u'M' && line.front() != u'-'))
        return std::nullopt;
    if (!line.startsWith(u"MMMMM") && !line.startsWith(u"-----"))
        return std::nullopt;
    QStringView name = line.startsWith(u'M') ? line.sliced(5) : line;
    while (!name.isEmpty() && (name.front() == u'-' || name.front().isSpace()))
        name = name.sliced(1);
    while (!name.isEmpty() && (name.back() == u'-' || name.back().isSpace()))
        name.chop(1);
    return name.toString();
}

bool startsMealMasterNumberedStep(QStringView line)
{
    qsizetype digits = 0;
    while (digits < line.size() && digits < 3 && line[digits].isDigit())
        ++digits;
    return digits >= 1 && digits <= 2 && line.size() > digits + 1
        && (line[digits] == u'.' || line[digits] == u')') && line[digits + 1].isSpace();
}

bool MealMasterIngredient::continues() const
{
    return amount.isEmpty() && unit.isEmpty() && text.startsWith(u'-');
}

QString MealMasterIngredient::line() const
{
    QString joined;
    joined.reserve(amount.size() + unit.size() + text.size() + 2);
    for (const QStringView part : {amount, unit, text})
        appendSingleSpaced(joined, part);
    return joined;
}

std::optional<MealMasterIngredient> readMealMasterColumn(QStringView column)
{
    while (!column.isEmpty() && column.back().isSpace())
        column.chop(1);
    if (column.isEmpty())
        return std::nullopt;
    const QStringView amount = column.first(std::min<qsizetype>(column.size(), 7));
    for (const QChar character : amount) {
        if (!isAmountCharacter(character))
            return std::nullopt;
    }
    // Amounts are right-aligned: "1." at the start of a line is a step, not an amount.
    if (!isBlank(amount) && (amount.size() < 7 || amount.back() == u' '))
        return std::nullopt;
    if (column.size() > 7 && column[7] != u' ')
        return std::nullopt;
    const QStringView unit = column.mid(mealMasterUnitColumn, 2);
    for (const QChar character : unit) {
        if (character != u' ' && !character.isLetter())
            return std::nullopt;
    }
    if (column.size() > mealMasterTextColumn - 1 && column[mealMasterTextColumn - 1] != u' ')
        return std::nullopt;
    const QStringView text = column.mid(mealMasterTextColumn);
    if (isBlank(amount) && isBlank(unit) && (text.isEmpty() || text.front().isSpace()))
        return std::nullopt;
    return MealMasterIngredient{amount.trimmed(), unit.trimmed(), text.trimmed()};
}

std::optional<MealMasterIngredientLine> readMealMasterIngredientLine(QStringView line)
{
    // A second column starts at the 41st column, or the 42nd in some programs' files, with the
    // first ending in a space before it.
    for (const qsizetype at : {mealMasterRightColumn, mealMasterRightColumn + 1}) {
        if (line.size() <= at || line[at - 1] != u' ')
            continue;
        const auto right = readMealMasterColumn(line.sliced(at));
        if (!right)
            continue;
        const QStringView leftColumn = line.first(at);
        if (isBlank(leftColumn))
            return MealMasterIngredientLine{std::nullopt, right};
        if (const auto left = readMealMasterColumn(leftColumn))
            return MealMasterIngredientLine{left, right};
    }
    if (const auto whole = readMealMasterColumn(line))
        return MealMasterIngredientLine{whole, std::nullopt};
    return std::nullopt;
}

} // namespace exchange
