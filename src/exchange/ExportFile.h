#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace exchange {

/// The file an export writes, through QSaveFile: it replaces an older file of that name only
/// once every byte reached the disk, so that a failure or a cancel leaves the older file as it
/// was and no new one. A failure throws foundation::Error with a French message.
class ExportFile
{
public:
    explicit ExportFile(const QString &fileName);

    void write(QByteArrayView bytes);
    /// Puts the file in place. Dropping it without this leaves nothing.
    void commit();

private:
    [[noreturn]] void fail();

    QString m_fileName;
    QSaveFile m_file;
};

} // namespace exchange
