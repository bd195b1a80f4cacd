/*
 * Builds SimFault values for the named constructors. Each starts from make(), which sets method,
 * pattern and action and leaves every other field at its default, including a single match. The
 * constructors then set only the fields their action reads. redirect and endless are built on
 * reply and raw, adding a Location header or a repeat unit.
 */
#include "simfault.h"

namespace {
SimFault make(const QByteArray& method, const QString& pathPattern, SimFault::Action action)
{
    SimFault f;
    f.method = method;
    f.pathPattern = pathPattern;
    f.action = action;
    return f;
}
} // namespace

SimFault SimFault::reply(const QByteArray& method, const QString& pathPattern, int status,
                         const QByteArray& body)
{
    SimFault f = make(method, pathPattern, Action::Reply);
    f.status = status;
    f.body = body;
    return f;
}

SimFault SimFault::delay(const QByteArray& method, const QString& pathPattern, int delayMs)
{
    // status stays 0, so the model answers and applies its changes when the request is processed;
    // only the sending waits.
    SimFault f = make(method, pathPattern, Action::Reply);
    f.delayMs = delayMs;
    return f;
}

SimFault SimFault::stall(const QByteArray& method, const QString& pathPattern)
{
    return make(method, pathPattern, Action::Stall);
}

SimFault SimFault::partialThenStall(const QByteArray& method, const QString& pathPattern, int partialBytes)
{
    SimFault f = make(method, pathPattern, Action::PartialThenStall);
    f.partialBytes = partialBytes;
    return f;
}

SimFault SimFault::drop(const QByteArray& method, const QString& pathPattern)
{
    return make(method, pathPattern, Action::Drop);
}

SimFault SimFault::drip(const QByteArray& method, const QString& pathPattern, int pieceBytes,
                        int pieceDelayMs)
{
    SimFault f = make(method, pathPattern, Action::Drip);
    // A piece size below 1 is raised to 1.
    f.pieceBytes = qMax(1, pieceBytes);
    f.pieceDelayMs = pieceDelayMs;
    return f;
}

SimFault SimFault::redirect(const QByteArray& method, const QString& pathPattern, int status,
                            const QByteArray& location, const QByteArray& body)
{
    SimFault f = reply(method, pathPattern, status, body);
    f.headers.append({QByteArrayLiteral("Location"), location});
    return f;
}

SimFault SimFault::loginWithoutCookie()
{
    // The pattern is anchored at the end, so a target with a query string after /session does not
    // match.
    return make("POST", QStringLiteral("/session$"), Action::LoginWithoutCookie);
}

SimFault SimFault::raw(const QByteArray& method, const QString& pathPattern, const QByteArray& bytes,
                       Ending ending)
{
    SimFault f = make(method, pathPattern, Action::Raw);
    f.rawBytes = bytes;
    f.ending = ending;
    return f;
}

SimFault SimFault::endless(const QByteArray& method, const QString& pathPattern, const QByteArray& head,
                           const QByteArray& unit)
{
    // The head goes out as rawBytes with the default KeepOpen ending, which is never reached
    // because the repeat unit keeps the reply going.
    SimFault f = raw(method, pathPattern, head);
    f.repeatUnit = unit;
    return f;
}
