#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// A scripted misbehaviour of the simulator for requests that match a method and a path pattern.
// Build one with the named constructors, narrow it with times() or always(), and hand it to
// ControllerSim::addFault. Faults are tried in the order added; the first that matches and has
// matches left takes the request.
//
//   sim.addFault(SimFault::reply("PATCH", "/aps/", 500, R"({"message":"busy"})").times(2));
//   sim.addFault(SimFault::stall("GET", "/operational/summary$"));
//   sim.addFault(SimFault::delay("", "/orvzones\\?", 300).always());
struct SimFault
{
    enum class Action {
        Reply,            // send the fault's reply (status, headers, body), or the model's when status is 0
        Stall,            // read the request, never answer, keep the connection open
        PartialThenStall, // send the head and the first partialBytes of the body, then nothing more
        Drop, // close the connection right after the whole request (body included) is read, no reply
        Drip, // send the head, then the body in pieces of pieceBytes, pieceDelayMs apart
        LoginWithoutCookie, // a log-in reply with the version but no Set-Cookie, and no session
        Raw, // send rawBytes exactly as they stand (then repeatUnit without end, if set), then end the
             // connection as `ending` says; the model is not touched
    };
    // How a Raw reply leaves its connection.
    enum class Ending {
        KeepOpen,    // the connection stays open and goes on to the next request
        CloseNotify, // TLS close_notify, then the close: an orderly end
        Cut,         // the TCP connection is closed without close_notify
        Reset,       // the TCP connection is reset
    };
    static constexpr int Always = -1;

    QByteArray method;   // empty: any method
    QString pathPattern; // regular expression searched in the request target (path and query)
    int remaining = 1;   // matches still to take, or Always
    Action action = Action::Reply;
    int delayMs = 0; // waited before anything is sent (or the connection dropped)
    int status = 0;  // 0: the model handles the request and its reply is used
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int partialBytes = 0;
    int pieceBytes = 1;
    int pieceDelayMs = 0;
    bool chunked = false; // the body goes in chunked transfer coding (Reply and Drip)
    int closeAfterMs =
        -1; // 0 or more: the connection is closed that long after the reply, which does not say so
    QByteArray rawBytes;   // Raw: the reply's bytes, head and framing included
    QByteArray repeatUnit; // Raw: when set, sent again and again after rawBytes, as fast as it is read
    Ending ending = Ending::KeepOpen;

    // A reply of the given status and body in place of the model's; the model is not touched.
    static SimFault reply(const QByteArray& method, const QString& pathPattern, int status,
                          const QByteArray& body);
    // The model's own reply, sent after a pause (writes are applied at once).
    static SimFault delay(const QByteArray& method, const QString& pathPattern, int delayMs);
    static SimFault stall(const QByteArray& method, const QString& pathPattern);
    // The model's reply cut after partialBytes of its body; the rest never comes.
    static SimFault partialThenStall(const QByteArray& method, const QString& pathPattern, int partialBytes);
    // The connection is closed once the request has been read whole, and no reply is sent. One
    // match by default: a client that re-sends would show up as a further request in the log.
    static SimFault drop(const QByteArray& method, const QString& pathPattern);
    // The model's reply with its body fed in pieces; chunked() sends each piece as one chunk.
    static SimFault drip(const QByteArray& method, const QString& pathPattern, int pieceBytes,
                         int pieceDelayMs);
    // A redirect to location (status 301, 302, 307 or 308), with an optional body.
    static SimFault redirect(const QByteArray& method, const QString& pathPattern, int status,
                             const QByteArray& location, const QByteArray& body = QByteArray());
    // The next log-in (POST of the session) answers with the version but sets no cookie.
    static SimFault loginWithoutCookie();
    // Bytes sent as they stand, for replies no model would make (broken framing, hostile heads);
    // then the connection ends as `ending` says.
    static SimFault raw(const QByteArray& method, const QString& pathPattern, const QByteArray& bytes,
                        Ending ending = Ending::KeepOpen);
    // A reply that never ends: head, then unit after unit for as long as the client reads.
    static SimFault endless(const QByteArray& method, const QString& pathPattern, const QByteArray& head,
                            const QByteArray& unit);

    SimFault& times(int n)
    {
        remaining = n;
        return *this;
    }
    SimFault& always()
    {
        remaining = Always;
        return *this;
    }
    // The body in chunked transfer coding, with a chunk extension and a trailer field, and
    // no Content-Length.
    SimFault& inChunks()
    {
        chunked = true;
        return *this;
    }
    // The simulator closes the connection ms after the reply is sent, as a controller ending an
    // idle connection would; the reply itself announces nothing.
    SimFault& thenClose(int ms = 0)
    {
        closeAfterMs = ms;
        return *this;
    }
    SimFault& after(int ms)
    {
        delayMs = ms;
        return *this;
    }
};
