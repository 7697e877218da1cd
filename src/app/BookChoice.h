#pragma once

#include "ProgramFiles.h"

#include <QString>

namespace app {

/// Which recipe book the program opens, in this order: the one named on the command line (a
/// file, or a book on a Firebird server); the book beside the executable (a portable copy, and
/// the build folder); else the user's own book in their data folder, made from the installed
/// template on the first start.
struct BookChoice
{
    /// The book's connection string: a local path, or a server's "serveur:/chemin".
    QString book;
    /// The user's book was made just now: the welcome note is shown once.
    bool newUserBook = false;

    /// userDataFolder is the user's own folder for the program ($XDG_DATA_HOME/cuisinotte).
    /// Throws foundation::Error when the user's book has to be made and cannot be, nothing
    /// left half-made.
    static BookChoice choose(
        const QString &commandLineBook, const ProgramFiles &files, const QString &userDataFolder);
};

} // namespace app
