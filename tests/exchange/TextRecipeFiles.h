#pragma once

// What the tests of the text formats' readers share: a sink that keeps what a reader finds,
// and a recipe told as lines that a table row can spell out.
#include "exchange/Recipe.h"

#include <QBuffer>
#include <QList>
#include <QStringList>

#include <functional>

namespace texttesting {

class NoNearbyFiles : public exchange::NearbyFiles
{
public:
    std::optional<QByteArray> read(const QString &) const override { return std::nullopt; }
    QStringList siblings() const override { return {}; }
};

class CollectingSink : public exchange::RecipeSink
{
public:
    void recipe(exchange::Recipe recipe) override { recipes.append(std::move(recipe)); }
    void refused(const exchange::Origin &where, const QString &reason) override
    {
        refusals.append(where.text() + QStringLiteral(" ") + reason);
        refusedLines.append(where.line);
    }
    bool goOn() const override { return recipes.size() + refusals.size() < stopAfter; }

    QList<exchange::Recipe> recipes;
    QStringList refusals;
    QList<int> refusedLines;
    qsizetype stopAfter = std::numeric_limits<qsizetype>::max();
};

using Reader = std::function<void(
    QIODevice &, const exchange::Origin &, const exchange::NearbyFiles &, exchange::RecipeSink &)>;

inline void readBytes(const Reader &reader, const QByteArray &bytes, CollectingSink &sink)
{
    QByteArray content = bytes;
    QBuffer buffer(&content);
    buffer.open(QIODevice::ReadOnly);
    reader(buffer, exchange::Origin{QStringLiteral("recettes.txt"), QString(), 0}, NoNearbyFiles(),
        sink);
}

/// "T=title", "C=first|second", "Y=yield", then "I[section]" and "i line" for the ingredients,
/// "S[section]" and "s step" for the directions.
inline QStringList summary(const exchange::Recipe &recipe)
{
    QStringList lines{QStringLiteral("T=") + recipe.title,
        QStringLiteral("C=") + recipe.categories.join(u'|'), QStringLiteral("Y=") + recipe.yield};
    for (const exchange::Section &section : recipe.ingredients) {
        lines.append(QStringLiteral("I[%1]").arg(section.name));
        for (const QString &line : section.lines)
            lines.append(QStringLiteral("i ") + line);
    }
    for (const exchange::Section &section : recipe.instructions) {
        lines.append(QStringLiteral("S[%1]").arg(section.name));
        for (const QString &line : section.lines)
            lines.append(QStringLiteral("s ") + line);
    }
    return lines;
}

} // namespace texttesting
