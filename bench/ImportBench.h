#pragma once

#include <QString>

class Scoreboard;

/// Times the import as the import command runs it: a MealMaster file of 250,000 recipes in 500
/// categories (generated once beside the benchmark's book) into an empty book, with the most
/// memory the process took meanwhile; and the reading of one saved web page of 400 KB.
class ImportBench
{
public:
    ImportBench(const QString &dataFolder, Scoreboard &scoreboard);

    void run();

private:
    void measureMealMasterImport();
    void measureWebPage();

    QString m_dataFolder;
    Scoreboard &m_scoreboard;
};
