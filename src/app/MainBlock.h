#pragma once

#include <QString>

#include <functional>

namespace data {
class TDM;
}

namespace app {

class TFrmMain;

/// The program's main block: start-up, event loop and exit, shared by main() and the start-up
/// benchmark so that both go through exactly the same steps.
namespace MainBlock {

struct Options
{
    /// Where the program looks for the portable book and the help file first; empty means the
    /// folder of the executable.
    QString applicationFolder;
    /// Reads the command line as the program's own (cuisinotte --help, --version, FILE). Off,
    /// the arguments are left to the caller, which may name the book below.
    bool readCommandLine = false;
    /// The book to open when the command line is not read; empty means the book the program
    /// chooses (see BookChoice).
    QString book;
    /// The database engine's private configuration; empty means the folder "firebird" beside
    /// the executable.
    QString engineConfigurationFolder;
    /// Sees the main window and the data module once the database is open, just before the
    /// window is shown.
    std::function<void(TFrmMain &, data::TDM &)> beforeShow;
};

/// Runs the program and returns its exit code. Must be the first thing main() does.
int run(int argc, char *argv[], const Options &options = {});

} // namespace MainBlock

} // namespace app
