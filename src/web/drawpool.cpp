#include "web/drawpool.h"

DrawPool::DrawPool(int threads, int waiting)
    : m_waiting(waiting)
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
    Job queued{&job};
    std::unique_lock lock(m_mutex);
    if (int(m_queue.size()) >= m_idle + m_waiting)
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
        ++m_idle;
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        --m_idle;
        if (m_queue.empty())
            return; // stopping
        Job *job = m_queue.front();
        m_queue.pop_front();
        lock.unlock();
        (*job->Work)();
        lock.lock();
        job->Done = true;
        m_finished.notify_all();
    }
}
