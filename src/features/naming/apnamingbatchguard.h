#pragma once

#include <QPointer>

#include <functional>

class ListBox;
class QTimer;
class QString;

// Holds the AP table still for one GO! run: the keep-alive timer is stopped (no keep-alive
// request comes between the batch's requests) and row deletion in the table is ignored, so
// every result lands on the AP it belongs to. At its end, whatever path the handler leaves by,
// the table takes deletions again and the timer runs again.
class ApNamingBatchGuard
{
public:
    ApNamingBatchGuard(ListBox* table, QTimer* keepalive);
    ~ApNamingBatchGuard();
    ApNamingBatchGuard(const ApNamingBatchGuard&) = delete;
    ApNamingBatchGuard& operator=(const ApNamingBatchGuard&) = delete;

    // A GO! run is under way; the AP table import stays out of its way meanwhile.
    static bool isRunning() { return s_running > 0; }

private:
    QPointer<ListBox> m_table;
    QPointer<QTimer> m_keepalive;
    std::function<bool(const QString& key)> m_keyDown;
    static int s_running;
};
