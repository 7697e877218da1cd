#pragma once

#include <cassert>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace foundation {

/// Items made on a thread of their own a little ahead of the one who takes them, and taken in
/// the order made: the making (reading a book, parsing files) goes on beside the taking, on
/// another processor, while at most `bound` items wait to be taken, whatever the whole's size.
///
/// The producer pushes its items into the Feed it is handed; a push waits while the taker is
/// `bound` items behind. What the producer throws reaches the taker once the items made before
/// are taken, as it would have had both run on one thread. Stopping, or destroying the
/// ReadAhead, tells the producer to stop and waits for its thread, so that nothing the producer
/// uses goes away while it runs.
template <typename T> class ReadAhead
{
public:
    /// The producer's side.
    class Feed
    {
    public:
        /// Hands an item over, waiting while the taker is `bound` items behind. False once the
        /// taker has stopped: the item is dropped, and the producer should return.
        bool push(T item) const { return m_ahead.push(std::move(item)); }

        /// True once the taker has stopped, for a producer that works long between its pushes
        /// and would rather not finish what nobody will take.
        bool stopped() const
        {
            const std::lock_guard lock(m_ahead.m_mutex);
            return m_ahead.m_stopped;
        }

    private:
        friend class ReadAhead;
        explicit Feed(ReadAhead &ahead)
            : m_ahead(ahead)
        {
        }

        ReadAhead &m_ahead;
    };

    using Producer = std::function<void(const Feed &)>;

    /// Starts the producer at once on a thread of its own. A bound of nought would leave it
    /// waiting for ever.
    ReadAhead(std::size_t bound, Producer produce)
        : m_bound(bound)
        , m_thread([this, produce = std::move(produce)] { run(produce); })
    {
        assert(bound > 0);
    }

    ~ReadAhead()
    {
        stop();
        m_thread.join();
    }

    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    /// The next item, waited for. Nothing once the producer has returned and its items are
    /// taken, or once stopped. Throws what the producer threw, once the items before are taken.
    std::optional<T> next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_items.empty() || m_finished || m_stopped; });
        if (m_items.empty()) {
            // Once the taker has stopped, what the producer throws on its way out is nobody's.
            if (m_failure && !m_stopped)
                std::rethrow_exception(m_failure);
            return std::nullopt;
        }
        std::optional<T> item(std::move(m_items.front()));
        m_items.pop_front();
        lock.unlock();
        m_changed.notify_all();
        return item;
    }

    /// The taker gives up: the producer is told to stop at its next push, and what it made and
    /// nobody took is dropped at once rather than held until the ReadAhead goes.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
            m_items.clear();
        }
        m_changed.notify_all();
    }

private:
    // Runs on the producer's thread.
    void run(const Producer &produce)
    {
        std::exception_ptr failure;
        try {
            produce(Feed(*this));
        } catch (...) {
            failure = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
            m_failure = failure;
        }
        m_changed.notify_all();
    }

    bool push(T item)
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_items.size() < m_bound || m_stopped; });
            if (m_stopped)
                return false;
            m_items.push_back(std::move(item));
        }
        m_changed.notify_all();
        return true;
    }

    const std::size_t m_bound;
    // One condition for both sides: the taker waits for an item, the producer for room, and
    // each change may be the one the other waits for.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_items;
    bool m_finished = false;
    bool m_stopped = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: the producer starts once everything it uses is there
};

} // namespace foundation
