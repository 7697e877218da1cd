#pragma once

#include <QObject>

namespace data {
class TDM;
}

namespace search {

class BackgroundIndexing;

/// Brings the book's index in line in the background after each commit of the program's
/// transaction, so that what the commit made the book's and was not indexed at once (recipes
/// imported, changes another program made that this one now sees) is found by the next search
/// without waiting for the search window's own pass. A book without an index is left without
/// one: it is made the first time the cook searches. A commit that comes while a pass runs is
/// followed by one more pass. The interface never waits for it.
class IndexAfterCommits : public QObject
{
    Q_OBJECT

public:
    explicit IndexAfterCommits(data::TDM &dm, QObject *parent = nullptr);
    ~IndexAfterCommits() override;

    /// Whether a pass runs, or waits to follow the one that runs.
    bool isWorking() const { return m_pass != nullptr; }

private:
    void committed();
    void passFinished();

    data::TDM &m_dm;
    BackgroundIndexing *m_pass = nullptr;
    bool m_passAgain = false;
};

} // namespace search
