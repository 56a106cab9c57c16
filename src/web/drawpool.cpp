/*
 * Runs jobs on threads started once and fed through a queue under m_mutex. post() admits or
 * refuses a job, work() takes jobs in order on each thread, and run() is post() plus a wait on a
 * promise. The counts m_free and m_heavy decide admission, so they change under the lock.
 */
#include "web/drawpool.h"

#include <algorithm>
#include <future>

DrawPool::DrawPool(int threads, int waiting)
    : m_waiting(waiting)
    , m_heavyShare(std::max(1, threads / 2))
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

bool DrawPool::post(std::function<void()> job, std::function<void()> then, bool heavy)
{
    {
        std::lock_guard lock(m_mutex);
        // With 4 idle threads and 8 waiting places, 12 jobs may be queued; once all 4 are running,
        // 8.
        if (int(m_queue.size()) >= m_free + m_waiting || (heavy && m_heavy >= m_heavyShare))
            return false;
        m_heavy += heavy;
        m_queue.push_back({std::move(job), std::move(then), heavy});
    }
    m_queued.notify_one();
    return true;
}

bool DrawPool::run(const std::function<void()> &job, bool heavy)
{
    std::promise<void> done;
    if (!post(
                job, [&] { done.set_value(); }, heavy))
        return false;
    done.get_future().wait();
    return true;
}

void DrawPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Jobs still queued at a stop are run first, since only an empty queue ends the thread.
        if (m_queue.empty())
            return; // stopping
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        --m_free;
        lock.unlock();
        job.Work();
        lock.lock();
        ++m_free;
        m_heavy -= job.Heavy;
        lock.unlock();
        if (job.Then)
            job.Then();
        job = {}; // what it captured goes before the next job is taken
        lock.lock();
    }
}
