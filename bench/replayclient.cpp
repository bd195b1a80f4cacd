/*
 * Replays recorded requests through the tool's request channel. Before each send, the channel's
 * persistent headers are made to match the request's, its body is set, and it is sent to the base
 * address plus the recorded path. The kept-alive channel is trusted once in the constructor; each
 * fresh channel is trusted the same way before use.
 */
#include "replayclient.h"

#include <QUrl>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// The channel writes these itself, from the URL and the body.
bool writtenByChannel(const QByteArray& name)
{
    for (const char* own : {"Host", "Connection", "Content-Length"}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The channel's persistent headers become exactly those the request carried, in their order, as
// the tool had set them on its own channel when it sent it.
void carryHeaders(RequestChannel& channel, const Headers& carried)
{
    Headers wanted;
    wanted.reserve(carried.size());
    for (const auto& header : carried) {
        if (!writtenByChannel(header.first))
            wanted.append(header);
    }
    const Headers current = channel.requestHeaders();
    // Equal lists leave the channel untouched, so a header set repeated from the last request
    // needs no resets.
    if (current == wanted)
        return;
    // Each current header is first set to an empty value and only then are the wanted ones set, so
    // the final headers and their order follow the request alone.
    for (const auto& header : current)
        channel.setRequestHeader(header.first, QByteArray());
    for (const auto& header : std::as_const(wanted))
        channel.setRequestHeader(header.first, header.second);
}

} // namespace

ReplayClient::ReplayClient(const QString& baseUrl, const QString& sha256)
    : m_baseUrl(baseUrl.toUtf8()), m_sha256(sha256)
{
    trustSimulator(m_keptAlive);
}

void ReplayClient::trustSimulator(RequestChannel& channel) const
{
    // The lambda captures its own copy of the fingerprint and compares it with the third argument
    // only.
    channel.setCertificateQuestion([trusted = m_sha256](const QString&, const QString&,
                                                        const QString& sha256) { return sha256 == trusted; });
}

int ReplayClient::sendKeptAlive(const QList<SimRequest>& requests)
{
    int replies = 0;
    for (const SimRequest& request : requests)
        replies += sendOne(m_keptAlive, request) ? 1 : 0;
    return replies;
}

int ReplayClient::sendEachOnNewConnection(const QList<SimRequest>& requests)
{
    int replies = 0;
    for (const SimRequest& request : requests) {
        RequestChannel fresh;
        trustSimulator(fresh);
        replies += sendOne(fresh, request) ? 1 : 0;
    }
    return replies;
}

bool ReplayClient::sendOne(RequestChannel& channel, const SimRequest& request) const
{
    carryHeaders(channel, request.headers);
    channel.setPostContent(request.body, request.header("Content-Type"));
    const ChannelReply reply =
        channel.sendRequest(request.method, QUrl::fromEncoded(m_baseUrl + request.path, QUrl::StrictMode));
    // A reply counts only when the channel reports no error and the status is positive.
    return reply.errorCode == 0 && reply.status > 0;
}
