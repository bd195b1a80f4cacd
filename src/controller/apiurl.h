#pragma once

#include "controller/apipath.h"
#include "controller/channelreply.h"

#include <QByteArray>
#include <QUrl>

class RequestChannel;

// The full request URL: the base address CVURL followed by path.
QUrl apiUrl(const ApiPath& path);

// Sends method to path below CVURL on channel and returns its reply. A path that is not
// requestable is not sent: the reply then carries NotRequested and the path's reason, and the body
// set for the request goes with it, so that no later request carries it. Every request to the
// controller's API goes through here, so no id that would address another resource goes out.
ChannelReply sendApiRequest(RequestChannel& channel, const QByteArray& method, const ApiPath& path);
