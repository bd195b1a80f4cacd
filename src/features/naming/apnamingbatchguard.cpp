/*
 * Locks the AP Naming window for as long as a batch guard lives. The constructor disables the Go
 * button, stops the keepalive timer and wraps the AP table's key handler so that delete and
 * backspace are swallowed. The destructor undoes each of these, and s_running counts the guards
 * alive.
 */
#include "features/naming/apnamingbatchguard.h"

#include "features/session/zoneselection.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

int ApNamingBatchGuard::s_running = 0;

namespace {
bool isDeletionKey(const QString& key)
{
    return key == QString(QChar(127)) || key == QString(QChar(8));
}
} // namespace

ApNamingBatchGuard::ApNamingBatchGuard(Pellix& window)
    : m_window(&window), m_button(window.btnGO), m_progressBar(window.progBar),
      m_keepalive(window.timeKeepalive), m_table(window.listAP)
{
    ++s_running;
    m_button->setEnabled(false);
    m_keepalive->stop();
    m_keyDown = m_table->onKeyDown;
    // The earlier handler is captured by value, so other keys still reach it; with none set, they
    // report not handled.
    m_table->onKeyDown = [keyDown = m_keyDown](const QString& key) {
        if (isDeletionKey(key))
            return true; // taken, and nothing removed
        return keyDown ? keyDown(key) : false;
    };
}

ApNamingBatchGuard::~ApNamingBatchGuard()
{
    if (m_table)
        m_table->onKeyDown = m_keyDown;
    if (m_progressBar)
        m_progressBar->setVisible(false);
    // A window closed during the run keeps its timer stopped.
    if (m_keepalive && m_window && m_window->isVisible())
        m_keepalive->start();
    // The button comes back only as far as sessionButtonsEnabled allows for the window's current
    // state.
    if (m_button && m_window)
        m_button->setEnabled(sessionButtonsEnabled(*m_window));
    --s_running;
}
