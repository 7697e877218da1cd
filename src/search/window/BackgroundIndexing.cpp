/*
 * Runs one indexing pass in a low-priority thread. The pass first waits its turn on a lock shared
 * by the whole process, then opens its own attachment, transaction and index writer, and lets
 * IndexSync bring the index in line with the program's own changes handed to it. A rebuild,
 * progress and the end reach the owner as signals. The stop flag, set by the destructor, is looked
 * at while the pass waits for its turn, and IndexSync is given it too.
 */
#include "BackgroundIndexing.h"

#include "RecipeDatabase.h"
#include "firebird/Attachment.h"
#include "firebird/Transaction.h"
#include "search/BookRecipes.h"
#include "search/IndexError.h"
#include "search/IndexSync.h"
#include "search/IndexWriter.h"
#include "search/OwnChanges.h"

#include <QThread>

#include <chrono>
#include <mutex>

namespace search {

namespace {

// Two passes of this program over one index take turns: the second would otherwise find the
// index locked and take this program for another one.
std::timed_mutex passTurn;

// How often a pass waiting for its turn looks whether it is to stop.
constexpr std::chrono::milliseconds stopLookInterval(100);

} // namespace

BackgroundIndexing::BackgroundIndexing(
    const QString &bookPath, const QString &indexFolder, QObject *parent)
    : QObject(parent)
    , m_bookPath(bookPath)
    , m_indexFolder(indexFolder)
{
}

BackgroundIndexing::~BackgroundIndexing()
{
    // The flag is set before waiting, so that a pass under way is told to stop; the thread was
    // made without a parent and is deleted here.
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

void BackgroundIndexing::start()
{
    // A pass is started once for each object: later calls do nothing, even after the thread has
    // ended.
    if (m_thread)
        return;
    m_thread = QThread::create([this] { run(); });
    m_thread->start(QThread::LowPriority);
}

bool BackgroundIndexing::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

// Runs in the thread: everything it says goes to the window through queued signals.
void BackgroundIndexing::run()
{
    std::unique_lock turn(passTurn, std::defer_lock);
    // Waits in slices of stopLookInterval, so that a stop asked for while another pass holds the
    // turn is seen within about 100 ms.
    while (!turn.try_lock_for(stopLookInterval)) {
        if (m_stop) {
            emit finished({});
            return;
        }
    }
    QString message;
    try {
        fb::Attachment attachment = fb::Attachment::open(m_bookPath, RecipeDatabase::owner());
        fb::Transaction transaction = fb::Transaction::start(attachment);
        BookRecipes book(attachment, transaction);
        IndexWriter index(m_indexFolder);
        if (index.opening() == IndexWriter::Opening::RebuiltDamaged)
            emit rebuilding(
                QStringLiteral("L'index de recherche était endommagé : il est refait."));
        else if (index.opening() == IndexWriter::Opening::RebuiltOtherFormat)
            emit rebuilding(
                QStringLiteral("L'index de recherche est refait pour cette version du programme."));
        const std::unordered_set<double> taken = OwnChanges::of(m_indexFolder);
        // IndexSync is given a copy, so that settle receives both the set read at the start and
        // that set as the pass left it.
        std::unordered_set<double> stillOwn = taken;
        IndexSync sync(book, index);
        sync.setStopFlag(&m_stop);
        sync.setOwnChanges(&stillOwn);
        sync.setProgressReport([this](const IndexSync::Progress &progress) {
            emit progressed(progress.done, progress.total);
        });
        sync.bringInLine();
        OwnChanges::settle(m_indexFolder, taken, stillOwn);
        transaction.rollback();
    } catch (const IndexError &error) {
        message = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        message = QStringLiteral("L'index de recherche n'a pas pu être mis à jour : %1")
                      .arg(QString::fromUtf8(error.what()));
    } catch (...) {
        message = QStringLiteral("L'index de recherche n'a pas pu être mis à jour.");
    }
    // Reached on every path once the turn is taken, so the owner always learns the pass is over;
    // the message is empty only when nothing threw.
    emit finished(message);
}

} // namespace search
