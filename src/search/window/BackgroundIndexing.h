#pragma once

#include <QObject>
#include <QString>

#include <atomic>

class QThread;

namespace search {

/// Brings a book's index in line in a thread of its own, through a connection of its own, so
/// that the window that searches answers meanwhile. It reads what the book has committed; the
/// recipes this program changed and has not committed are left as the program indexed them
/// (OwnChanges). Two passes of the program take turns. Stopped, and waited for, when
/// destroyed: what it committed stays.
class BackgroundIndexing : public QObject
{
    Q_OBJECT

public:
    BackgroundIndexing(
        const QString &bookPath, const QString &indexFolder, QObject *parent = nullptr);
    ~BackgroundIndexing() override;

    void start();
    bool isRunning() const;

signals:
    /// The index was found damaged or of another format, and is being made again.
    void rebuilding(const QString &notice);
    /// A step of the work is committed: a search now finds what it indexed.
    void progressed(qsizetype done, qsizetype total);
    /// The work is over; message is empty when it went to its end, else it says why not.
    void finished(const QString &message);

private:
    void run();

    QString m_bookPath;
    QString m_indexFolder;
    std::atomic_bool m_stop = false;
    QThread *m_thread = nullptr;
};

} // namespace search
