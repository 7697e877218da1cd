#include "WholeFile.h"

#include <QSaveFile>

namespace foundation {

// A file left uncommitted is dropped with the QSaveFile, and keeps the error that stopped it.
bool commitWhole(QSaveFile &file)
{
    return file.flush() && file.commit();
}

std::optional<QString> writeWholeFile(const QString &fileName, QByteArrayView content)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(content.data(), content.size()) == content.size()
        && commitWhole(file))
        return std::nullopt;
    return file.errorString();
}

} // namespace foundation
