#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The threads that draw sheets, a fixed few, and a bounded queue of drawings waiting for one.
// Connections are many and mostly wait on their clients; drawing is done here instead, so
// that only these threads keep the font caches Qt holds per thread, and a flood of requests
// makes short refusals rather than a queue that only grows. Heavy jobs (class sets) may
// take at most half the threads between them, so single sheets always find one. Safe to
// use from any thread.
class DrawPool
{
public:
    DrawPool(int threads, int waiting);
    ~DrawPool();
    DrawPool(const DrawPool &) = delete;
    DrawPool &operator=(const DrawPool &) = delete;

    // Queues the job for a drawing thread and returns at once; false, without queuing it,
    // when every thread is busy and `waiting` jobs already wait, or when a heavy job would
    // pass the heavy jobs' share. `then` runs on the same thread once the job has left the
    // pool's count, so that whoever it tells may ask again at once.
    bool post(std::function<void()> job, std::function<void()> then, bool heavy = false);
    // The same, returning only once the job has run.
    bool run(const std::function<void()> &job, bool heavy = false);

    int threads() const { return int(m_threads.size()); }
    int heavyShare() const { return m_heavyShare; }

private:
    struct Job
    {
        std::function<void()> Work;
        std::function<void()> Then;
        bool Heavy = false;
    };
    void work();

    const int m_waiting;
    const int m_heavyShare;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Job> m_queue;
    int m_free;      // threads not running a job, whether or not they wait yet
    int m_heavy = 0; // heavy jobs queued or running
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
