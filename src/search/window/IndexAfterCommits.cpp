#include "IndexAfterCommits.h"

#include "BackgroundIndexing.h"

#include "data/DataModule.h"
#include "guard/ErrorGuard.h"
#include "search/IndexLocation.h"

#include <QFileInfo>

namespace search {

IndexAfterCommits::IndexAfterCommits(data::TDM &dm, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
{
    guard::connect(&m_dm.IBTransaction, &dataset::DatabaseTransaction::committed, this,
        &IndexAfterCommits::committed);
}

// A pass under way is stopped when its owner goes: what it committed stays, and the next
// search's own pass does the rest.
IndexAfterCommits::~IndexAfterCommits() = default;

void IndexAfterCommits::committed()
{
    if (m_pass) {
        // It may have read the book before this commit.
        m_passAgain = true;
        return;
    }
    const QString book = m_dm.IBDatabase.databaseName();
    const QString folder = IndexLocation::forBook(book);
    if (!QFileInfo::exists(folder))
        return;
    m_pass = new BackgroundIndexing(book, folder, this);
    guard::connect(m_pass, &BackgroundIndexing::finished, this, &IndexAfterCommits::passFinished);
    m_pass->start();
}

// What went wrong, if anything, is not told here: no window is open to show it, and the
// search window's own pass meets it again and says it in its status line.
void IndexAfterCommits::passFinished()
{
    m_pass->deleteLater();
    m_pass = nullptr;
    if (std::exchange(m_passAgain, false))
        committed();
}

} // namespace search
