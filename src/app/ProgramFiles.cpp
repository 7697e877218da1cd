/*
 * Resolves the delivered files' paths from the executable's folder and the prefix one level above
 * it. The lookups that check the disk prefer what stands beside the executable, and the others
 * only build a path without checking that it exists.
 */
#include "ProgramFiles.h"

#include <QDir>
#include <QFileInfo>

namespace app {

const QString ProgramFiles::bookFileName = QStringLiteral("RECETTES.GDB");

ProgramFiles::ProgramFiles(const QString &executableFolder)
    : m_executableFolder(executableFolder)
    , m_prefix(QDir::cleanPath(executableFolder + QStringLiteral("/..")))
{
}

QString ProgramFiles::dataFolder() const
{
    return m_prefix + QStringLiteral("/share/cuisinotte");
}

QString ProgramFiles::deliveredFolder(const QString &fileName) const
{
    return QFileInfo::exists(m_executableFolder + u'/' + fileName) ? m_executableFolder
                                                                   : dataFolder();
}

QString ProgramFiles::engineConfigurationFolder() const
{
    const QString beside = m_executableFolder + QStringLiteral("/firebird");
    return QFileInfo(beside).isDir() ? beside
                                     : m_prefix + QStringLiteral("/lib/cuisinotte/firebird");
}

QString ProgramFiles::portableBook() const
{
    return m_executableFolder + u'/' + bookFileName;
}

QString ProgramFiles::bookTemplate() const
{
    return dataFolder() + u'/' + bookFileName;
}

} // namespace app
