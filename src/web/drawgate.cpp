/*
 * Admits, queues or refuses callers by two counts kept under one mutex. Each Enter that returns
 * true needs one Leave, which DrawTurn ties to a scope.
 */
#include "web/drawgate.h"

DrawGate::DrawGate(int running, int waiting)
    : m_running(running)
    , m_waiting(waiting)
{}

bool DrawGate::Enter(bool mayRefuse)
{
    std::unique_lock lock(m_mutex);
    // A free turn still goes to the queue first: a woken waiter may not have run yet.
    if (m_busy < m_running && m_queued == 0) {
        ++m_busy;
        return true;
    }
    if (mayRefuse && m_queued >= m_waiting)
        return false;
    ++m_queued;
    m_turn.wait(lock, [this] { return m_busy < m_running; });
    --m_queued;
    ++m_busy;
    return true;
}

void DrawGate::Leave()
{
    {
        std::lock_guard lock(m_mutex);
        --m_busy;
    }
    m_turn.notify_one();
}

DrawTurn::DrawTurn(DrawGate &gate)
    : m_gate(gate)
    , m_admitted(gate.Enter())
{}

DrawTurn::~DrawTurn()
{
    if (m_admitted)
        m_gate.Leave();
}

void DrawTurn::Pause()
{
    if (!m_admitted)
        return;
    m_gate.Leave();
    m_gate.Enter(false);
}
