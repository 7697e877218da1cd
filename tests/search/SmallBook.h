#pragma once

#include "ScratchDatabase.h"

#include "firebird/Attachment.h"
#include "firebird/Transaction.h"

#include <QString>

/// A recipe of the small book the search is tried on; its texts are written as RTF, as the
/// recipe card stores them, the accompaniment as plain text.
struct SmallRecipe
{
    double key;
    QString family;
    QString title;
    QString ingredients;
    QString preparation;
    QString accompaniment;
};

/// A fresh book with a few recipes chosen for their words, and a connection of its own that
/// plays another program changing the book (isql, another copy of Cuisinotte): each change is
/// committed at once.
class SmallBook
{
public:
    SmallBook();

    QString path() const { return m_database.path(); }
    QString folder() const { return m_database.folder(); }

    void insert(const SmallRecipe &recipe);
    void remove(double key);
    void moveTo(double key, const QString &family);
    void setIngredients(double key, const QString &ingredients);
    double familyKey(const QString &family);

    /// The recipes every test starts with.
    static const QList<SmallRecipe> &recipes();

private:
    void execute(const QString &sql, const QList<QByteArray> &texts = {});

    ScratchDatabase m_database;
    fb::Attachment m_attachment;
};

/// A text as the recipe card writes it: RTF in code page 1252, a paragraph a line.
QByteArray rtfOf(const QString &text);
