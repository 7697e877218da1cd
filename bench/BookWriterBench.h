#pragma once

#include "exchange/Recipe.h"

class Scoreboard;

/// Times the import's writer into the book: 250,000 recipes of about 2 KB in 500 categories,
/// made as a reader makes them, written into a new empty book in a temporary folder and
/// committed, with the peak of resident memory over the whole import. Needs no recipe book.
class BookWriterBench
{
public:
    static constexpr int recipeCount = 250'000;
    static constexpr int categoryCount = 500;

    explicit BookWriterBench(Scoreboard &scoreboard);

    /// The recipe of that number, the same on every run: a dozen ingredients in two sections,
    /// six steps, a description, notes, times, a yield and a rating, about 2 KB of text in all.
    static exchange::Recipe generatedRecipe(int number);

    void run();

private:
    Scoreboard &m_scoreboard;
};
