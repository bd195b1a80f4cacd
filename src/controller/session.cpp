// The controller session: connect and log-in, log-off, the read helper, the zone list and
// the keep-alive.
#include "controller/wrapper_cv.h"
#include "ui/pellix.h"

#include <QLineEdit>

void Pellix::btnConnect_Action() {}

void Pellix::popZone_Change() {}

void Pellix::chkHidePw_Action() {}

void Pellix::timeKeepalive_Action() {}

QString Pellix::CVGet(const QString& path, const QString& body, ChannelReply* replyOut)
{
    Q_UNUSED(path);
    Q_UNUSED(body);
    Q_UNUSED(replyOut);
    return QString();
}

void Pellix::CVLogoff() {}
