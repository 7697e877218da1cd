#pragma once

#include <QString>
#include <QStringList>

namespace app {

/// What the command line asks for: `cuisinotte [FICHIER]`, `--help`, `--version`.
struct CommandLine
{
    enum class Action {
        Run,
        /// Print text on the standard output and end with exit code 0.
        Print,
        /// Print text on the standard error and end with exit code 2.
        Refuse,
    };

    Action action = Action::Run;
    /// The book named, empty when none was.
    QString book;
    QString text;

    /// arguments as main() has them, the program's name first.
    static CommandLine parse(const QStringList &arguments);
};

} // namespace app
