#pragma once

#include <QString>

/// The benchmark run: finds or makes the recipe book, runs every measurement on it and
/// prints the score. The result is the process's exit code.
class BenchProgram
{
public:
    /// argv is kept to start this program again after a generation.
    explicit BenchProgram(char **argv);

    int run();

private:
    /// Every measurement, or the data layer and the reports, the viewer, the exports, the
    /// search or the book over a server alone.
    enum class Scope { Everything, Reports, Viewer, Exports, Search, Server };
    int measure(const QString &databaseFolder, Scope scope);
    int measureRichTextAlone();
    int measurePicturesAlone();
    int measureImportAlone();
    [[noreturn]] void restartAfterGeneration();

    char **m_argv;
};
