#pragma once

#include "controller/requestchannel.h"

#include <QPointer>
#include <QWidget>

namespace Controls {

// The window's HTTPS client control: the request channel, knowing its window.
class _wrapper_CV : public RequestChannel
{
    Q_OBJECT
public:
    explicit _wrapper_CV(QWidget* window) : RequestChannel(window), m_ownerWindow(window) {}
    QWidget* Window() const { return m_ownerWindow; }
    qint64 Index() const { return m_index; }
    void setIndex(qint64 index) { m_index = index; }

private:
    QPointer<QWidget> m_ownerWindow;
    qint64 m_index = 0;
};

} // namespace Controls
