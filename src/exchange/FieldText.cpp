/*
 * Turns the loose text of recipe fields into values, each function on its own except the duration
 * parser. durationFromWords lowercases once and tries the ISO 8601 form, then the clock and word
 * forms, where numberIn reads each number and minutesPerUnit turns its unit into minutes. Any part
 * it cannot read makes the whole text fall back to the words as written.
 */
#include "FieldText.h"

#include <QRegularExpression>

#include <cmath>

namespace exchange {

namespace {

// A number as times are written: "2", "1.5", "1,5", "1 1/2", "1/2".
std::optional<double> numberIn(const QString &text)
{
    // A whole part, when present, is added to the fraction: "1 1/2" gives 1 + 1/2 = 1.5 and "1/2"
    // gives 0 + 0.5; a zero denominator reads as no number.
    static const QRegularExpression fraction(QStringLiteral("^(?:(\\d+)\\s+)?(\\d+)/(\\d+)$"));
    const QRegularExpressionMatch match = fraction.match(text);
    if (match.hasMatch()) {
        const double denominator = match.captured(3).toDouble();
        if (denominator == 0)
            return std::nullopt;
        return match.captured(1).toDouble() + match.captured(2).toDouble() / denominator;
    }
    bool ok = false;
    const double value = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// Matches the unit exactly, so it relies on the lowercase text durationFromWords gives; an unknown
// or empty unit gives nothing.
std::optional<double> minutesPerUnit(const QString &unit)
{
    static const QStringList hours{QStringLiteral("h"), QStringLiteral("hr"), QStringLiteral("hrs"),
        QStringLiteral("hour"), QStringLiteral("hours"), QStringLiteral("heure"),
        QStringLiteral("heures")};
    static const QStringList minutes{QStringLiteral("m"), QStringLiteral("mn"),
        QStringLiteral("min"), QStringLiteral("mins"), QStringLiteral("minute"),
        QStringLiteral("minutes")};
    static const QStringList days{QStringLiteral("d"), QStringLiteral("day"),
        QStringLiteral("days"), QStringLiteral("j"), QStringLiteral("jour"),
        QStringLiteral("jours")};
    static const QStringList seconds{QStringLiteral("s"), QStringLiteral("sec"),
        QStringLiteral("secs"), QStringLiteral("second"), QStringLiteral("seconds"),
        QStringLiteral("seconde"), QStringLiteral("secondes")};
    if (hours.contains(unit))
        return 60;
    if (minutes.contains(unit))
        return 1;
    if (days.contains(unit))
        return 24 * 60;
    if (seconds.contains(unit))
        return 1.0 / 60;
    return std::nullopt;
}

std::optional<int> isoMinutes(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral("^p(?:(\\d+)d)?(?:t(?:(\\d+)h)?(?:(\\d+)m)?(?:(\\d+(?:\\.\\d+)?)s)?)?$"));
    const QRegularExpressionMatch match = iso.match(text);
    // A bare "p" or "pt" matches with every part absent and would read as 0, so it is refused. For
    // example "pt1h30m" gives 60 + 30 = 90, and "pt90s" gives 1.5, rounded to 2.
    if (!match.hasMatch() || text == QStringLiteral("p") || text == QStringLiteral("pt"))
        return std::nullopt;
    const double minutes = match.captured(1).toDouble() * 24 * 60
        + match.captured(2).toDouble() * 60 + match.captured(3).toDouble()
        + match.captured(4).toDouble() / 60;
    return int(std::lround(minutes));
}

// A time in words: numbers each followed by its unit, the minutes after hours without one
// ("1h30"), joined by spaces, commas or "and".
std::optional<int> minutesInWords(const QString &text)
{
    static const QRegularExpression clock(
        QStringLiteral("^(\\d{1,4}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    static const QRegularExpression part(
        QStringLiteral("(\\d+(?:\\s+\\d+/\\d+|/\\d+|[.,]\\d+)?)\\s*([^\\W\\d_]*)\\.?"),
        QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression joiner(QStringLiteral("^(?:\\s|,|\\+|&|and|et)*$"));

    const QRegularExpressionMatch onClock = clock.match(text);
    // Seconds in the clock form are matched but left out: "1:30:45" gives 90.
    if (onClock.hasMatch())
        return onClock.captured(1).toInt() * 60 + onClock.captured(2).toInt();

    double total = 0;
    bool any = false;
    std::optional<double> lastFactor;
    qsizetype at = 0;
    QRegularExpressionMatchIterator parts = part.globalMatch(text);
    while (parts.hasNext()) {
        const QRegularExpressionMatch match = parts.next();
        // Only spaces, commas, "+", "&", "and" or "et" may stand between two numbers with their
        // units; any other text rejects the whole time.
        if (!joiner.match(text.mid(at, match.capturedStart() - at)).hasMatch())
            return std::nullopt;
        const std::optional<double> value = numberIn(match.captured(1));
        // A number without a unit is minutes, alone or after hours.
        const bool minutesImplied = match.captured(2).isEmpty()
            && (!lastFactor || *lastFactor == 60);
        // After days or minutes an empty unit is not implied, so minutesPerUnit gets "" and the
        // text fails. "1h30": "1h" adds 60 and sets lastFactor to 60, then "30" adds 30, giving
        // 90.
        const std::optional<double> factor = minutesImplied ? std::optional<double>(1)
                                                            : minutesPerUnit(match.captured(2));
        if (!value || !factor)
            return std::nullopt;
        total += *value * *factor;
        lastFactor = factor;
        any = true;
        at = match.capturedEnd();
    }
    // An empty text, trailing words other than joiners, or a total above a million minutes give
    // nothing, so the rounded total fits an int.
    if (!any || !joiner.match(text.mid(at)).hasMatch() || total > 1e6)
        return std::nullopt;
    return int(std::lround(total));
}

} // namespace

// Blank parts are dropped and inner spaces collapsed; the preparation follows a comma only after
// something: ("2", "", "eggs", " beaten ") gives "2 eggs, beaten".
QString ingredientLine(
    const QString &amount, const QString &unit, const QString &item, const QString &preparation)
{
    QStringList parts;
    for (const QString &part : {amount, unit, item}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.simplified());
    }
    QString line = parts.join(QLatin1Char(' '));
    if (!preparation.trimmed().isEmpty())
        line += (line.isEmpty() ? QString() : QStringLiteral(", ")) + preparation.simplified();
    return line;
}

void addIngredient(QList<Section> &sections, const QString &group, const QString &line)
{
    if (line.isEmpty())
        return;
    // Only the last section is compared, so a group name met again after another group opens a
    // second section of that name; an empty name groups like any other.
    if (sections.isEmpty() || sections.last().name != group)
        sections.append(Section{group, {}});
    sections.last().lines.append(line);
}

void appendParagraph(QString &text, const QString &paragraph)
{
    const QString trimmed = paragraph.trimmed();
    if (trimmed.isEmpty())
        return;
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += trimmed;
}

QStringList stepsFromText(const QString &text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList steps;
    for (const QString &line : unified.split(QLatin1Char('\n'))) {
        const QString step = line.trimmed();
        if (!step.isEmpty())
            steps.append(step);
    }
    return steps;
}

Duration durationFromWords(const QString &words)
{
    Duration duration;
    const QString text = words.simplified();
    // An empty text gives neither minutes nor text; words that neither form reads are kept with
    // their case as written and spaces collapsed.
    if (text.isEmpty())
        return duration;
    const QString lower = text.toLower();
    duration.minutes = isoMinutes(lower);
    if (!duration.minutes)
        duration.minutes = minutesInWords(lower);
    if (!duration.minutes)
        duration.text = text;
    return duration;
}

QString caloriesIn(const QString &nutrition)
{
    static const QRegularExpression before(QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*(?:k?cal|calor)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression after(
        QStringLiteral("calor\\w*\\s*[:=]?\\s*(\\d+(?:[.,]\\d+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    // The number before a calorie word is tried first, then one after it: "250 Calories; 10g Fat"
    // and "Calories: 250 kcal" both give "250", returned as written, so a decimal comma stays.
    QRegularExpressionMatch match = before.match(nutrition);
    if (!match.hasMatch())
        match = after.match(nutrition);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString sourceText(const QString &name, const QString &address)
{
    const QString cleanName = name.simplified();
    const QString cleanAddress = address.trimmed();
    // A name equal to the address adds nothing, so the address stands alone; ("Livre", "p. 12")
    // gives "Livre (p. 12)".
    if (cleanName.isEmpty() || cleanName == cleanAddress)
        return cleanAddress;
    if (cleanAddress.isEmpty())
        return cleanName;
    return QStringLiteral("%1 (%2)").arg(cleanName, cleanAddress);
}

std::optional<QByteArray> fromBase64Text(QByteArrayView text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            compact.append(c);
    }
    // Whitespace is stripped first so wrapped base64 decodes; text left empty, or any invalid
    // character or padding, gives nothing.
    if (compact.isEmpty())
        return std::nullopt;
    QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

} // namespace exchange
