#pragma once

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <unordered_set>

namespace search {

class BookRecipes;
class IndexWriter;

/// Brings an index in line with its book: recipes the index lacks or holds in another version
/// are indexed, those the book no longer has are dropped. Work is committed in steps, so that
/// a search meanwhile finds what is indexed so far and a stop loses nothing already done.
class IndexSync
{
public:
    struct Progress
    {
        qsizetype done = 0;
        qsizetype total = 0;
    };
    /// Told after each committed step.
    using ProgressReport = std::function<void(const Progress &)>;

    IndexSync(BookRecipes &book, IndexWriter &index);

    void setProgressReport(ProgressReport report) { m_report = std::move(report); }
    /// Once the flag is up, the work stops after the recipe in hand, committed.
    void setStopFlag(const std::atomic_bool *stop) { m_stop = stop; }
    /// Recipes that this program changed and has not committed yet, indexed as it sees them:
    /// a book read through another connection still has them as they were, so they are left
    /// as they are until the book has them as the index does. Those that are in line by then
    /// are taken out of the set.
    void setOwnChanges(std::unordered_set<double> *ownChanges) { m_ownChanges = ownChanges; }

    /// Returns how many recipes were indexed again or dropped. Throws IndexError when the index
    /// cannot be written, fb::Error when the book cannot be read.
    qsizetype bringInLine();

    /// The one recipe as the book has it now, indexed or dropped, and committed: for a recipe
    /// posted, moved or deleted by this program, found at once.
    void bringRecipeInLine(double key);

private:
    bool stopRequested() const { return m_stop && m_stop->load(); }
    bool leftAlone(double key, bool inLine);

    BookRecipes &m_book;
    IndexWriter &m_index;
    ProgressReport m_report;
    const std::atomic_bool *m_stop = nullptr;
    std::unordered_set<double> *m_ownChanges = nullptr;
};

} // namespace search
