#pragma once

#include "BookWriter.h"
#include "ExportFileWriter.h"

#include <QByteArray>

namespace exchange {

/// A .json file holding the list of the recipes as schema.org Recipes, written as the recipes
/// come: a recipe's JSON goes straight into a buffer of about a megabyte, handed to the file's
/// writing thread whenever it fills, so that a book is never held whole.
class JsonLdExport : public BookWriter
{
public:
    explicit JsonLdExport(const QString &fileName);

    void add(const BookRecipe &recipe) override;
    void finish() override;

private:
    ExportFileWriter m_file;
    QByteArray m_buffer;
    bool m_first = true;
};

} // namespace exchange
