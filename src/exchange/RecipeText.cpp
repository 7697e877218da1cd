#include "RecipeText.h"

#include "richtext/PlainTextCodec.h"
#include "richtext/RtfReader.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

namespace exchange::RecipeText {

QStringList paragraphs(QByteArrayView rtf)
{
    QStringList found;
    const auto keep = [&found](const QString &paragraph) {
        const QString trimmed = paragraph.trimmed();
        if (!trimmed.isEmpty())
            found.append(trimmed);
    };
    if (rtf.isEmpty())
        return found;
    QTextDocument document;
    if (richtext::readRtf(rtf, document)) {
        for (const QString &line : richtext::decodePlainText(rtf).split(u'\n'))
            keep(line);
        return found;
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A line break inside a paragraph (Maj+Entrée) is a line of its own for the reader.
        for (const QString &line : block.text().split(QChar::LineSeparator))
            keep(line);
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
