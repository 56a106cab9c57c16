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
// makes short refusals rather than a queue that only grows. Safe to use from any thread.
class DrawPool
{
public:
    DrawPool(int threads, int waiting);
    ~DrawPool();
    DrawPool(const DrawPool &) = delete;
    DrawPool &operator=(const DrawPool &) = delete;

    // Runs the job on a drawing thread and returns when it is done; false, at once and
    // without running it, when every thread is busy and `waiting` jobs already wait.
    bool Run(const std::function<void()> &job);

private:
    struct Job
    {
        const std::function<void()> *Work;
        bool Done = false;
    };
    void work();

    const int m_waiting;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<Job *> m_queue;
    int m_free; // threads not running a job, whether or not they wait yet
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
