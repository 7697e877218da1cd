#pragma once

#include <QString>

class QWidget;
namespace data {
class TDM;
}

namespace app {

/// The main window's "Fichier" commands that back the open book up and restore a backup.
namespace BookBackupCommands {

/// Asks for a file and writes a backup of the open book to it in the engine's gbak format,
/// through the service manager while the book stays open. Throws foundation::Error saying why
/// it failed, with no file written.
void saveBook(QWidget *parent, data::TDM &dm);

/// Asks for a backup (gbak) or an older copy of a book, then for the new book file to make from
/// it, which must not exist yet: the open book is never overwritten. Offers to open the new
/// book in another copy of the program.
void restoreBook(QWidget *parent, const QString &openBook);

/// Makes newBook from a backup or a copy of a book, and checks that it opens. Throws
/// foundation::Error saying why it could not, nothing left at newBook.
void restore(const QString &source, const QString &newBook);

} // namespace BookBackupCommands

} // namespace app
