#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace exchange {

/// Where a record was read, for the import report: the file, and the line or the archive entry
/// in it when there is one ("menus.mmf:120", "export.paprikarecipes#Tarte.paprikarecipe").
struct Origin
{
    QString file;
    QString entry;
    int line = 0;

    QString text() const;
};

/// A length of time as a file gives it: minutes when it can be read as such (an ISO 8601
/// duration, "1:30", "90 min"), otherwise the words as they stand.
struct Duration
{
    std::optional<int> minutes;
    QString text;

    bool isEmpty() const { return !minutes && text.isEmpty(); }
};

/// A group of ingredients or of steps under its heading; the first group often has none.
struct Section
{
    QString name;
    QStringList lines;
};

/// The values a recipe has in the book exactly as they are stored. Only Cuisinotte's own export
/// carries them, so that a book exported and imported again comes back identical.
struct StoredRecipe
{
    QString family;
    QByteArray ingredientsRtf;
    QByteArray preparationRtf;
    QString calories;
    QString preparationTime;
    QString cookingTime;
    QString accompaniment;
    QString persons;
    int quality = 1;
    int difficulty = 1;
};

/// One recipe as any reader finds it, whatever the format: the one value every reader makes and
/// the book writer takes. Texts are plain (entities decoded, tags dropped); the picture is the
/// bytes found, in whatever format they are.
struct Recipe
{
    Origin origin;
    QString title;
    QStringList categories;
    QString yield;
    Duration preparationTime;
    Duration cookingTime;
    QString calories;
    QList<Section> ingredients;
    QList<Section> instructions;
    QString description;
    QString notes;
    QString author;
    QString source;
    QByteArray picture;
    /// Stars from 0 to 5 when the file rates the recipe.
    std::optional<int> stars;
    QDate created;
    QDate modified;
    std::optional<StoredRecipe> stored;
};

/// Receives what a reader finds, one record at a time, as it reads: a reader never holds a
/// whole file's recipes.
class RecipeSink
{
public:
    virtual ~RecipeSink() = default;
    virtual void recipe(Recipe recipe) = 0;
    /// A record or a file that could not be read; the reason is a French sentence.
    virtual void refused(const Origin &where, const QString &reason) = 0;
    /// Asked between records: false once the user has cancelled, and the reader stops.
    virtual bool goOn() const { return true; }
};

/// The files around the one being read (the folder of a saved page, the other entries of an
/// archive), where a reader finds the pictures a recipe names by a relative address.
class NearbyFiles
{
public:
    virtual ~NearbyFiles() = default;
    /// The bytes of the file at that address relative to the file being read, or nothing
    /// when there is none, it leaves the place, or it is over the picture limit.
    virtual std::optional<QByteArray> read(const QString &relativeAddress) const = 0;
    /// The names of the other files in the same folder, for the formats that keep a recipe's
    /// picture beside it under a name of their own ("full.jpg" beside "recipe.json").
    virtual QStringList siblings() const = 0;
};

} // namespace exchange
