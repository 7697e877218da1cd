#pragma once

#include <QString>

namespace app {

/// Where the program finds what it is delivered with. Built, everything stands beside the
/// executable (build/bin/); installed, the executable is in <prefix>/bin and the rest in
/// <prefix>/share/cuisinotte and <prefix>/lib/cuisinotte, as Linux programs are laid out. A file
/// beside the executable always wins, so a folder holding the program and its book stays a
/// portable copy.
class ProgramFiles
{
public:
    explicit ProgramFiles(const QString &executableFolder);

    QString executableFolder() const { return m_executableFolder; }
    /// <prefix>/share/cuisinotte.
    QString dataFolder() const;
    /// Where a delivered file (note.rtf, Cuisinotte.hlp) is: beside the executable when it is
    /// there, else in the data folder.
    QString deliveredFolder(const QString &fileName) const;
    /// The engine's private configuration: "firebird" beside the executable, else
    /// <prefix>/lib/cuisinotte/firebird.
    QString engineConfigurationFolder() const;
    /// The book beside the executable, which makes a portable copy of the program.
    QString portableBook() const;
    /// The installed demo book that every new user's book starts as a copy of.
    QString bookTemplate() const;

    static const QString bookFileName;

private:
    QString m_executableFolder;
    QString m_prefix;
};

} // namespace app
