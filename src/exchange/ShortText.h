#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace exchange {

/// A text made to fit a short column of the book, which holds code page 1252 and a fixed number
/// of characters, with what had to change for it so that the import report can say so.
struct ShortText
{
    QString text;
    /// The text in code page 1252, ready for the column.
    QByteArray bytes;
    /// The text was longer than the column and was cut at a word, ending in "…".
    bool cut = false;
    struct Replacement
    {
        QString original;
        QString standIn;
    };
    /// Each character the code page cannot hold, with what stands in its place.
    QList<Replacement> replacements;

    bool changed() const { return cut || !replacements.isEmpty(); }
    /// What changed, in French, naming the field: "titre coupé à 100 caractères ; « ř »
    /// remplacé par « r »". Empty when nothing changed.
    QString reason(const QString &fieldName, int columnLength) const;
};

/// The text as the column can hold it: every character code page 1252 lacks replaced by its
/// base letter ("ř" → "r", "ǆ" → "dž"), or "?" when it has none, then, when still too long,
/// cut at the last word that fits with "…" after it.
ShortText fitShortText(QStringView text, int columnLength);

} // namespace exchange
