#include "JsonLdExport.h"

#include "JsonLdRecipe.h"

namespace exchange {

JsonLdExport::JsonLdExport(const QString &fileName)
    : m_file(fileName)
{
    m_file.write("[\n");
}

void JsonLdExport::add(const BookRecipe &recipe)
{
    if (!m_first)
        m_file.write(",\n");
    m_first = false;
    m_file.write(JsonLdRecipe::compact(JsonLdRecipe::make(recipe)));
}

void JsonLdExport::finish()
{
    m_file.write("\n]\n");
    m_file.commit();
}

} // namespace exchange
