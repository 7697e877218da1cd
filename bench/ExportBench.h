#pragma once

#include <QString>

class Scoreboard;

/// Times the exports as "Exporter des recettes..." runs them: the whole benchmark book to a
/// JSON-LD file, and the cookbook PDF of a family of 500 recipes with their pictures, kept in a
/// book of its own beside the benchmark's (generated once, like it).
class ExportBench
{
public:
    ExportBench(const QString &databaseFolder, Scoreboard &scoreboard);

    void run();

private:
    void measureJsonLd();
    void measureCookbook();
    QString cookbookPath();

    QString m_folder;
    Scoreboard &m_scoreboard;
};
