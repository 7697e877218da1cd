#pragma once

#include <QString>

class Scoreboard;
namespace data {
class TDM;
}

/// Times the recipe management window on the benchmark's recipe book: opening it on the
/// 20,000-recipe family until its first screen of recipes is drawn (and, for comparison, on an
/// ordinary family), and stepping through the families with its ">" button.
class ManagementWindowBench
{
public:
    ManagementWindowBench(const QString &databasePath, Scoreboard &scoreboard);

    void run();
    /// ">" alone, on the book opened over a Firebird server: databasePath is then its address,
    /// and every step waits for the server.
    void runOverServer();

private:
    /// The median time of ">", stepping on from the 20,000-recipe family.
    static double nextFamilyMilliseconds(data::TDM &dm);

    QString m_databasePath;
    Scoreboard &m_scoreboard;
};
