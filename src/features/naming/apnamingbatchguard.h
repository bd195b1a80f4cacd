#pragma once

#include <QPointer>

#include <functional>

class ListBox;
class Pellix;
class QProgressBar;
class QPushButton;
class QString;
class QTimer;

// One GO! run of the AP naming batch. While it lasts the keep-alive timer is stopped (no
// keep-alive request comes between the batch's requests) and row deletion in the AP table is
// ignored, so every result lands on the AP it belongs to. At its end, whatever path the handler
// leaves by, the table takes deletions again, the progress bar is hidden, the timer runs again
// and GO! takes the look of the session as it is then (a log-off during the run leaves it disabled).
class ApNamingBatchGuard
{
public:
    explicit ApNamingBatchGuard(Pellix& window);
    ~ApNamingBatchGuard();
    ApNamingBatchGuard(const ApNamingBatchGuard&) = delete;
    ApNamingBatchGuard& operator=(const ApNamingBatchGuard&) = delete;

    // A GO! run is under way; the AP table import stays out of its way meanwhile.
    static bool isRunning() { return s_running > 0; }

private:
    QPointer<Pellix> m_window;
    QPointer<QPushButton> m_button;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QTimer> m_keepalive;
    QPointer<ListBox> m_table;
    std::function<bool(const QString& key)> m_keyDown;
    static int s_running;
};
