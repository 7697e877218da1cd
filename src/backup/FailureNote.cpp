#include "FailureNote.h"

#include "foundation/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace backup {

namespace {

// Far beyond any reason the backup gives.
constexpr qint64 largestNote = 64 * 1024;

} // namespace

FailureNote::FailureNote(const QString &folder)
    : m_file(folder + QStringLiteral("/sauvegarde-echouee.txt"))
{
}

void FailureNote::record(const QString &reason) const
{
    // Nothing more can be done at exit when even this fails.
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    (void)foundation::writeWholeFile(m_file, reason.toUtf8());
}

std::optional<QString> FailureNote::take() const
{
    QByteArray reason;
    if (foundation::readWholeFile(m_file, largestNote, reason))
        return std::nullopt;
    QFile::remove(m_file);
    return QString::fromUtf8(reason);
}

} // namespace backup
