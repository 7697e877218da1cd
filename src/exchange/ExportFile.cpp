/*
 * Wraps a QSaveFile so that each failure, whether at opening, on a short write or at commit, ends
 * in fail(), which throws foundation::Error naming the file in native separators with Qt's error
 * text.
 */
#include "ExportFile.h"

#include "foundation/Error.h"
#include "foundation/WholeFile.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace exchange {

ExportFile::ExportFile(const QString &fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void ExportFile::write(QByteArrayView bytes)
{
    // Fewer bytes stored than asked counts as a failure.
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
        fail();
}

void ExportFile::commit()
{
    if (!foundation::commitWhole(m_file))
        fail();
}

void ExportFile::fail()
{
    throw foundation::Error(u"Le fichier « %1 » n'a pas pu être écrit : %2"_s.arg(
        QDir::toNativeSeparators(m_fileName), m_file.errorString()));
}

} // namespace exchange
