#pragma once

#include <condition_variable>
#include <mutex>

// Lets a bounded number of drawings run at once and a bounded number wait for their turn;
// past that, work is refused at once, so that a flood of requests makes short refusals
// rather than a queue that only grows. Safe to use from any thread.
class DrawGate
{
public:
    DrawGate(int running, int waiting);

    // Waits for a turn; false, at once, when too many already wait. Work that had a turn
    // and gave it back for a while waits whatever the queue (mayRefuse false).
    bool Enter(bool mayRefuse = true);
    void Leave();

    int Running() const { return m_running; }

private:
    const int m_running;
    const int m_waiting;
    std::mutex m_mutex;
    std::condition_variable m_turn;
    int m_busy = 0;
    int m_queued = 0;
};

// One turn at the gate, left when it goes out of scope; a long drawing gives its turn back
// between pieces with Pause() so that others waiting get theirs.
class DrawTurn
{
public:
    explicit DrawTurn(DrawGate &gate);
    ~DrawTurn();
    DrawTurn(const DrawTurn &) = delete;
    DrawTurn &operator=(const DrawTurn &) = delete;

    bool Admitted() const { return m_admitted; }

    // Leaves and waits for a turn again, behind those already waiting.
    void Pause();

private:
    DrawGate &m_gate;
    bool m_admitted;
};
