#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace exchange {

/// One recipe of the book with every value as the book stores it. A text column that holds no
/// value is a null QString, so that an empty text and no text stay apart.
struct BookRecipe
{
    double key = 0;
    QString family;
    QString title;
    QDate created;
    QDate modified;
    QString calories;
    QString preparationTime;
    QString cookingTime;
    QString accompaniment;
    QString persons;
    QByteArray picture;
    QByteArray ingredientsRtf;
    QByteArray preparationRtf;
    std::optional<int> quality;
    std::optional<int> difficulty;
};

/// Reads the recipes of a book, or of one of its families, on an attachment and a snapshot
/// transaction of its own, so that what the program does meanwhile is neither seen nor held
/// up. The recipes come one at a time in family-name then title order: a book is never held
/// whole. Firebird errors are thrown as fb::Error.
class BookRecipes
{
public:
    BookRecipes(const QString &databasePath, std::optional<double> familyKey);
    ~BookRecipes();
    BookRecipes(const BookRecipes &) = delete;
    BookRecipes &operator=(const BookRecipes &) = delete;

    /// False when a family key was given and no family has it.
    bool familyExists();
    int count();
    /// Hands each recipe over in order until it returns false. The book is read ahead on a
    /// thread of its own; take runs on the caller's thread, and a reading error is thrown there.
    void forEach(const std::function<bool(const BookRecipe &)> &take);

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
    std::optional<double> m_familyKey;
};

} // namespace exchange
