#include "BookFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace app {

namespace {

// The start of a database's first page: the page type, then in the header page the page size
// and the on-disk structure version, whose high bit marks Firebird's own structures. The engine
// writes them in the byte order of the machine it runs on, which is this one.
constexpr qsizetype headerBytes = 20;
constexpr char headerPageType = 1;
constexpr qsizetype odsVersionOffset = 18;
constexpr quint16 firebirdStructureFlag = 0x8000;

} // namespace

BookFile::BookFile(const QString &path)
    : m_path(path)
{
}

bool BookFile::looksLikeFirebirdDatabase() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray header = file.read(headerBytes);
    if (header.size() < headerBytes)
        return false;
    const quint16 odsVersion = qFromUnaligned<quint16>(header.constData() + odsVersionOffset);
    return header[0] == headerPageType && (odsVersion & firebirdStructureFlag) != 0;
}

bool BookFile::isReadOnly() const
{
    return !QFileInfo(m_path).isWritable();
}

} // namespace app
