#pragma once

#include "controller/requestchannel.h"

#include "ui/windowlink.h"

namespace Controls {

// The window's HTTPS client control: the request channel, knowing its window.
class _wrapper_CV : public RequestChannel, public WindowLink
{
    Q_OBJECT
public:
    explicit _wrapper_CV(QWidget* window) : RequestChannel(window), WindowLink(window) {}
};

} // namespace Controls
