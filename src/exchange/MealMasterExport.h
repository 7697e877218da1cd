#pragma once

#include "BookWriter.h"
#include "ExportFile.h"

#include <QString>

namespace exchange {

/// A MealMaster text file of the recipes, written by the MealMaster writer the import's reader
/// reads back (writeMealMaster).
class MealMasterExport : public BookWriter
{
public:
    explicit MealMasterExport(const QString &fileName);

    void add(const BookRecipe &recipe) override;
    void finish() override;

private:
    ExportFile m_file;
};

} // namespace exchange
