/*
 * Keeps the session cookie current at construction and compares it with AppVars::CVCookie on each
 * check. A controller 401 on a reply that arrived without transport error latches the check as
 * ended.
 */
#include "features/sessioncheck.h"

#include "app/appvars.h"
#include "controller/requestchannel.h"

namespace {
constexpr int Unauthorized = 401;
}

SessionCheck::SessionCheck() : m_cookie(AppVars::CVCookie) {}

bool SessionCheck::ended() const
{
    return m_refused || AppVars::CVCookie != m_cookie;
}

bool SessionCheck::endedBy(const ChannelReply& reply)
{
    // m_refused is never reset, so after one 401 every later ended() and endedBy() is true for the
    // rest of the run.
    if (reply.errorCode == 0 && reply.status == Unauthorized)
        m_refused = true;
    return m_refused;
}

QString SessionCheck::stopText(const QString& run, int notDone, int total, const QString& items,
                               const QString& verb)
{
    return QStringLiteral("Error! The session ended during the %1; %2 of %3 %4 were not %5.")
        .arg(run)
        .arg(notDone)
        .arg(total)
        .arg(items, verb);
}
