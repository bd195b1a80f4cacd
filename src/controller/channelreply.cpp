/*
 * Finds reply headers by name without regard to letter case, and turns a failed request into one
 * line for people: the tool's own reason, a time-out, a connection failure, the controller's body,
 * or the bare status.
 */
#include "controller/channelreply.h"

QByteArray ChannelReply::header(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool ChannelReply::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ChannelReply::failureText() const
{
    // These codes carry the tool's own reason, which stands without a prefix.
    if (errorCode == NotSent || errorCode == Cancelled || errorCode == NotRequested)
        return errorText;
    if (timedOut()) {
        // Neither a body byte nor a status arrived, so the whole wait passed in silence.
        if (body.isEmpty() && status == 0)
            return QStringLiteral("no reply within %1").arg(timeoutText(timeoutMs));
        return QStringLiteral("reply cut off: nothing more arrived within %1, after %2 of the body")
            .arg(timeoutText(timeoutMs),
                 body.size() == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(body.size()));
    }
    if (errorCode != 0)
        return QStringLiteral("connection failed: %1").arg(errorText);
    if (!body.isEmpty())
        return QString::fromUtf8(body);
    return QStringLiteral("HTTP %1").arg(status);
}

QString timeoutText(int timeoutMs)
{
    // Whole seconds read as seconds, anything else stays in milliseconds: 5000 gives "5 seconds",
    // 1500 gives "1500 ms".
    if (timeoutMs % 1000 != 0)
        return QStringLiteral("%1 ms").arg(timeoutMs);
    const int seconds = timeoutMs / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}
