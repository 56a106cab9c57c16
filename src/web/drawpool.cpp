/*
 * Hands jobs from calling threads to a fixed set of workers through a queue of pointers, all under
 * one mutex.
 */
#include "web/drawpool.h"

DrawPool::DrawPool(int threads, int waiting)
    : m_waiting(waiting)
    , m_free(threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

DrawPool::~DrawPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

bool DrawPool::Run(const std::function<void()> &job)
{
    // Lives on the caller's stack; the wait below keeps it valid until the worker sets Done.
    Job queued{&job};
    std::unique_lock lock(m_mutex);
    // With 4 free threads and 2 waiting places, a seventh queued job is refused.
    if (int(m_queue.size()) >= m_free + m_waiting)
        return false;
    m_queue.push_back(&queued);
    m_queued.notify_one();
    m_finished.wait(lock, [&] { return queued.Done; });
    return true;
}

void DrawPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Jobs still queued at shutdown are run first.
        if (m_queue.empty())
            return; // stopping
        Job *job = m_queue.front();
        m_queue.pop_front();
        --m_free;
        lock.unlock();
        (*job->Work)();
        lock.lock();
        ++m_free;
        job->Done = true;
        m_finished.notify_all();
    }
}
