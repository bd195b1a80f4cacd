#include "features/naming/apnamingbatchguard.h"

#include "ui/listbox.h"

#include <QTimer>

int ApNamingBatchGuard::s_running = 0;

namespace {
bool isDeletionKey(const QString& key)
{
    return key == QString(QChar(127)) || key == QString(QChar(8));
}
} // namespace

ApNamingBatchGuard::ApNamingBatchGuard(ListBox* table, QTimer* keepalive)
    : m_table(table), m_keepalive(keepalive)
{
    ++s_running;
    if (m_keepalive)
        m_keepalive->stop();
    if (m_table) {
        m_keyDown = m_table->onKeyDown;
        m_table->onKeyDown = [keyDown = m_keyDown](const QString& key) {
            if (isDeletionKey(key))
                return true; // taken, and nothing removed
            return keyDown ? keyDown(key) : false;
        };
    }
}

ApNamingBatchGuard::~ApNamingBatchGuard()
{
    if (m_table)
        m_table->onKeyDown = m_keyDown;
    if (m_keepalive)
        m_keepalive->start();
    --s_running;
}
