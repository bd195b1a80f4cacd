/*
 * Joins the base address with an encoded path. API requests are sent only when the path is
 * requestable; otherwise a NotRequested reply is built locally with the channel's timeout.
 */
#include "controller/apiurl.h"

#include "app/appvars.h"
#include "controller/requestchannel.h"

QUrl apiUrl(const ApiPath& path)
{
    return QUrl(AppVars::CVURL + path.encoded(), QUrl::StrictMode);
}

ChannelReply sendApiRequest(RequestChannel& channel, const QByteArray& method, const ApiPath& path)
{
    if (path.isRequestable())
        return channel.sendRequest(method, apiUrl(path));
    channel.setPostContent(QByteArray(), QByteArray());
    ChannelReply reply;
    reply.errorCode = ChannelReply::NotRequested;
    reply.errorText = path.refusal();
    reply.timeoutMs = channel.timeoutMs();
    return reply;
}
