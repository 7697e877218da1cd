#include "RecipeText.h"

#include "richtext/RtfPlainText.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace exchange::RecipeText {

QStringList paragraphs(QByteArrayView rtf)
{
    // The words alone: building each text's document would take most of the time an export of
    // a large book needs. A line break inside a paragraph (Maj+Entrée) is a line of its own for
    // the reader.
    const QString text = richtext::storedTextAsPlain(rtf);
    QStringList found;
    qsizetype start = 0;
    for (qsizetype index = 0; index <= text.size(); ++index) {
        if (index < text.size() && text[index] != u'\n' && text[index] != QChar::LineSeparator)
            continue;
        const QStringView line = QStringView(text).sliced(start, index - start).trimmed();
        if (!line.isEmpty())
            found.append(line.toString());
        start = index + 1;
    }
    return found;
}

std::optional<QString> isoDuration(const QString &time)
{
    static const QRegularExpression written(
        u"^\\s*(?:(\\d{1,3})\\s*h)?\\s*(?:(\\d{1,4})\\s*min)?\\s*$"_s);
    const QRegularExpressionMatch match = written.match(time);
    if (!match.hasMatch() || (!match.hasCaptured(1) && !match.hasCaptured(2)))
        return std::nullopt;
    QString duration = u"PT"_s;
    if (match.hasCaptured(1))
        duration += QString::number(match.captured(1).toInt()) + u'H';
    if (match.hasCaptured(2))
        duration += QString::number(match.captured(2).toInt()) + u'M';
    return duration;
}

} // namespace exchange::RecipeText
