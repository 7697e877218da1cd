#pragma once

#include "BookWriter.h"
#include "ExportFile.h"

namespace exchange {

/// A .json file holding the list of the recipes as schema.org Recipes, written as the recipes
/// come: one recipe's JSON at a time is ever in memory.
class JsonLdExport : public BookWriter
{
public:
    explicit JsonLdExport(const QString &fileName);

    void add(const BookRecipe &recipe) override;
    void finish() override;

private:
    ExportFile m_file;
    bool m_first = true;
};

} // namespace exchange
