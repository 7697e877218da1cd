/*
 * Collects the benchmark's figures. report prints one aligned line per figure, keeps its value by
 * name for later figure() lookups, and counts the targets given and met for printSummary and
 * allTargetsMet. The free functions time work with QElapsedTimer and reduce repeated timings to
 * their median.
 */
#include "Scoreboard.h"

#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

Target Target::below(double limit, const QString &unit)
{
    // For example below(60, "s") gives the description "< 60 s" and a strict limit: exactly 60
    // misses.
    return {limit, false, QStringLiteral("< %1 %2").arg(limit).arg(unit)};
}

Target Target::atMost(double limit, const QString &description)
{
    return {limit, true, description};
}

void Scoreboard::report(
    const QString &name, double value, const QString &unit, const std::optional<Target> &target)
{
    // Reporting a name again replaces its earlier value, but each report with a target still
    // counts as another target.
    m_figures.insert(name, value);
    QString verdict;
    if (target) {
        ++m_targets;
        const bool met = target->isMetBy(value);
        m_met += met ? 1 : 0;
        verdict = met ? QStringLiteral("ok") : QStringLiteral("MISSED");
    }
    // The value gets 9 characters with 2 decimals, and the unit is left-aligned in 3 (the negative
    // width). With no target the verdict is empty, and trimmed() drops the padding left at the
    // end.
    const QString line = name.leftJustified(52)
        + QStringLiteral("%1 %2").arg(value, 9, 'f', 2).arg(unit, -3) + QStringLiteral("   ")
        + (target ? target->description : QStringLiteral("(no target)")).leftJustified(34)
        + verdict;
    std::printf("%s\n", qPrintable(line.trimmed()));
    // Flushed at once, so each line shows up while the later measurements still run, even when
    // stdout is a pipe.
    std::fflush(stdout);
}

void check(bool condition, const char *what)
{
    if (!condition)
        throw std::runtime_error(std::string("the benchmark's own check failed: ") + what);
}

std::optional<double> Scoreboard::figure(const QString &name) const
{
    const auto found = m_figures.constFind(name);
    if (found == m_figures.cend())
        return std::nullopt;
    return *found;
}

void Scoreboard::note(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

void Scoreboard::printSummary() const
{
    std::printf("bench: %d of %d targets met\n", m_met, m_targets);
    std::fflush(stdout);
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Nanoseconds divided by 1e6, so fractions of a millisecond are kept.
    return double(clock.nsecsElapsed()) / 1e6;
}

double medianMilliseconds(
    int repetitions, const std::function<void()> &work, const std::function<void()> &setUp)
{
    QList<double> figures;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // Runs before the clock starts, so its cost is not in the figure.
        setUp();
        figures.append(millisecondsOf(work));
    }
    return median(figures);
}

double median(QList<double> figures)
{
    if (figures.isEmpty())
        throw std::logic_error("median of no figures");
    // Sorts a copy, since the list is taken by value. Odd count: {3, 1, 2} sorts to 1, 2, 3 and
    // gives 2. Even count: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    std::sort(figures.begin(), figures.end());
    const qsizetype middle = figures.size() / 2;
    return figures.size() % 2 ? figures[middle] : (figures[middle - 1] + figures[middle]) / 2;
}
