#include "JsonLdExport.h"

#include "JsonLdRecipe.h"

namespace exchange {
namespace {

// Large enough that the file is written in few calls, small enough to stay in the cache; the
// buffer keeps its room from one recipe to the next.
constexpr qsizetype bufferSize = 1024 * 1024;

} // namespace

JsonLdExport::JsonLdExport(const QString &fileName)
    : m_file(fileName)
{
    m_buffer.reserve(bufferSize + bufferSize / 2);
    m_buffer.append("[\n");
}

void JsonLdExport::add(const BookRecipe &recipe)
{
    if (!m_first)
        m_buffer.append(",\n");
    m_first = false;
    JsonLdRecipe::append(m_buffer, recipe);
    if (m_buffer.size() >= bufferSize) {
        m_file.handOver(m_buffer);
        m_buffer.reserve(bufferSize + bufferSize / 2);
    }
}

void JsonLdExport::finish()
{
    m_buffer.append("\n]\n");
    m_file.handOver(m_buffer);
    m_file.commit();
}

} // namespace exchange
