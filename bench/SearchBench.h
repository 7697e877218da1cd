#pragma once

#include <QString>

class Scoreboard;

/// Times the recipe search on the benchmark's recipe book: the index made from nothing; a
/// query of one word and of three words, the first 20 results read back from the book with their
/// extracts; each keystroke of a word typed; and the index brought in line after one recipe is
/// posted. The index is made in a temporary folder, never beside the book, and the posted
/// recipe is rolled back.
class SearchBench
{
public:
    SearchBench(const QString &databasePath, Scoreboard &scoreboard);

    void run();

private:
    QString m_databasePath;
    Scoreboard &m_scoreboard;
};
