#pragma once

#include <QString>

class Scoreboard;

/// The benchmark's book opened over a Firebird server of the benchmark's own, on a loopback
/// port: the program's start-up, against the local start-up of the same run, and the management
/// window's ">". The server is started here and stopped here; no system service is involved.
class ServerBench
{
public:
    ServerBench(const QString &databaseFolder, Scoreboard &scoreboard);

    void run();

private:
    QString m_databaseFolder;
    Scoreboard &m_scoreboard;
};
