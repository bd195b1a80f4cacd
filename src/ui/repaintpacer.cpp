#include "ui/repaintpacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

RepaintPacer::RepaintPacer(QWidget* window, int intervalMs)
    : QObject(window), m_window(window), m_intervalMs(intervalMs)
{
    m_deferred.setSingleShot(true);
    m_deferred.setTimerType(Qt::PreciseTimer);
    connect(&m_deferred, &QTimer::timeout, this, &RepaintPacer::paintNow);
    window->installEventFilter(this);
}

bool RepaintPacer::eventFilter(QObject* watched, QEvent* event)
{
    // The window's posted request to bring its screen up to date; painting the dirty parts
    // directly (exposure, resizing) does not come this way and is never held back.
    if (watched != m_window || event->type() != QEvent::UpdateRequest || m_painting)
        return false;
    if (m_deferred.isActive())
        return true;
    if (!m_sincePaint.isValid() || m_sincePaint.elapsed() >= m_intervalMs) {
        m_sincePaint.start();
        return false;
    }
    m_deferred.start(int(m_intervalMs - m_sincePaint.elapsed()));
    return true;
}

void RepaintPacer::paintNow()
{
    m_sincePaint.start();
    m_painting = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(m_window, &request);
    m_painting = false;
}
