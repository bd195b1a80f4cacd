#pragma once

#include <QPointer>
#include <QWidget>

namespace Controls {

// What a non-visual control of the window adds to its base: a weak link to the window that holds
// it (never keeping it alive) and an index within a control set.
class WindowLink
{
public:
    explicit WindowLink(QWidget* window) : m_ownerWindow(window) {}
    QWidget* Window() const { return m_ownerWindow; }
    qint64 Index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }

private:
    QPointer<QWidget> m_ownerWindow;
    qint64 m_index = 0;
};

} // namespace Controls
