#pragma once

#include "ExportJob.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace exchange {

/// "Livre de cuisine (PDF)": the recipe card of every recipe of the book or of one family, as
/// the print preview builds it, in family-name then title order, after a contents page of the
/// titles with their page numbers, with a bookmark per family and per recipe. The cards are
/// built on a data module of its own, opened on the book as the program opens it.
class CookbookPdf
{
public:
    CookbookPdf(const QString &databasePath, std::optional<double> familyKey);

    /// Writes the PDF through QSaveFile; false when cancelled, nothing then written. Throws
    /// foundation::Error (or a standard exception from the book) on a failure. The progress
    /// counts the cards built out of the recipes in all.
    bool write(const QString &fileName, int recipesInAll,
        const std::function<void(const ExportProgress &)> &progress,
        const std::atomic_bool &cancel);

private:
    QString m_databasePath;
    std::optional<double> m_familyKey;
};

} // namespace exchange
