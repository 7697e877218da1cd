#pragma once

#include "BookWriter.h"
#include "ExportFile.h"

#include <QString>

namespace exchange {

/// A MealMaster text file in the classic "MMMMM" form that older recipe programs read: code
/// page 1252, lines ended by CR LF, the family as the category, the persons as the yield, an
/// ingredient a line in the text column, the directions wrapped at 80 characters, and the times,
/// calories and accompaniment after them in words.
class MealMasterExport : public BookWriter
{
public:
    explicit MealMasterExport(const QString &fileName);

    void add(const BookRecipe &recipe) override;
    void finish() override;

    /// The recipe's text in the format, as Unicode: each character is put in code page 1252
    /// when written.
    static QString recipeText(const BookRecipe &recipe);
    /// The text in code page 1252; a character the code page lacks becomes its base letter
    /// ("ř" gives "r"), or "?" when it has none.
    static QByteArray inCodePage(const QString &text);

private:
    ExportFile m_file;
};

} // namespace exchange
