/*
 * A 2 ms precise timer calls tick on each turn of the event loop. tick keeps the longest interval
 * between ticks and when it began, and stop ticks once more so a stall that runs up to stop still
 * counts.
 */
#include "loopwatch.h"

LoopWatch::LoopWatch()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this]() { tick(); });
}

void LoopWatch::start()
{
    m_worstNs = 0;
    m_worstStartNs = 0;
    m_clock.start();
    m_lastNs = 0;
    m_timer.start();
}

void LoopWatch::stop()
{
    tick();
    m_timer.stop();
}

void LoopWatch::tick()
{
    const qint64 now = m_clock.nsecsElapsed();
    if (now - m_lastNs > m_worstNs) {
        m_worstNs = now - m_lastNs;
        m_worstStartNs = m_lastNs;
    }
    m_lastNs = now;
}
