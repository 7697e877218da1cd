#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace exchange {

enum class ExportFormat {
    /// A .json file holding a list of schema.org Recipes, with the stored values under our own
    /// properties so that the book comes back identical.
    JsonLd,
    /// A folder: an index of the families, a page per recipe with its JSON-LD, the pictures.
    WebPages,
    MealMaster,
    /// "Livre de cuisine (PDF)": every recipe card, after a contents page, with bookmarks.
    CookbookPdf,
};

struct ExportProgress
{
    int recipesWritten = 0;
    int recipesInAll = 0;
};

/// Writes the whole book, or one family, in one format: a file through QSaveFile (a folder for
/// the web pages), complete or not at all. run() returns the French message of a failure.
class ExportJob
{
public:
    ExportJob(QString databasePath, ExportFormat format, QString output,
        std::optional<double> familyKey = std::nullopt);

    std::optional<QString> run(const std::function<void(const ExportProgress &)> &progress,
        const std::atomic_bool &cancel);

private:
    QString m_databasePath;
    ExportFormat m_format;
    QString m_output;
    std::optional<double> m_familyKey;
};

} // namespace exchange
