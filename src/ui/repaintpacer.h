#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

// Paces the repaints of a window: at most one per interval. A batch sends one request after
// another and waits for each in an event loop, so every change it makes (a log line, a result
// cell, the progress bar) would otherwise repaint the window once per request, at network speed,
// and painting would cost more than the requests. Changes still show within one interval; what
// is swallowed here stays marked for the next paint.
class RepaintPacer : public QObject
{
public:
    RepaintPacer(QWidget* window, int intervalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintNow();

    QWidget* m_window;
    int m_intervalMs;
    QElapsedTimer m_sincePaint;
    QTimer m_deferred;
    bool m_painting = false;
};
