#pragma once

#include <QElapsedTimer>
#include <QTimer>

// Watches the event loop while a handler runs: a short timer ticks whenever the loop (or a loop
// nested in a handler's wait) turns, and the longest stretch between two ticks is the longest time
// the window could not have reacted to the user.
class LoopWatch
{
public:
    LoopWatch();

    void start();
    void stop();
    // The longest gap between two turns of the loop since start, in milliseconds.
    double worstGapMs() const { return m_worstNs / 1e6; }
    // When that gap began, in milliseconds since start.
    double worstGapStartMs() const { return m_worstStartNs / 1e6; }

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_worstNs = 0;
    qint64 m_worstStartNs = 0;
};
