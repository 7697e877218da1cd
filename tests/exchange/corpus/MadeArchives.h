#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <utility>

// Archives and gzip data made by the tests themselves with libzip and zlib, honest or shaped
// as hostile ones are.
namespace madearchives {

using Entries = QList<std::pair<QString, QByteArray>>;

/// A zip archive of the entries, deflated, named as given (even "../x": libzip writes any name).
QByteArray zipOf(const Entries &entries);

/// The archive with the expanded size of every entry, in its local header and in the central
/// directory, replaced by the one given: an archive that lies about what it holds.
QByteArray withDeclaredSize(QByteArray zip, quint32 size);

QByteArray gzipOf(QByteArrayView content);

} // namespace madearchives
