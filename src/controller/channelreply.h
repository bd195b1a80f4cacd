#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// What one request brought back. Every request returns its own, so a request started while
// another waits can never be mistaken for it.
struct ChannelReply
{
    static constexpr int TimedOut = -1;
    // The tool itself declined to send (not connected, the controller address is not valid, or
    // the tool is closing).
    static constexpr int NotSent = -2;
    // The wait was ended because the tool is closing.
    static constexpr int Cancelled = -3;
    // The tool declined this one request: an id in its path cannot stand there as exactly itself.
    // It fails that item alone; the run goes on with the next.
    static constexpr int NotRequested = -4;

    QByteArray body;      // the reply body as it arrived, also for error statuses
    int status = 0;       // HTTP status; 0 when no reply head arrived
    int errorCode = 0;    // 0 when a reply arrived; -1 for a time-out; else a connection or TLS failure
    int networkError = 0; // the network error number (QNetworkReply::NetworkError)
    QString errorText;    // short reason for a failure without a reply
    QList<QPair<QByteArray, QByteArray>> headers;
    int timeoutMs = 5000; // the channel's time-out that applied to this request

    bool timedOut() const { return errorCode == TimedOut; }
    // A write succeeds only on a 2xx reply.
    bool isSuccess() const { return errorCode == 0 && status >= 200 && status < 300; }
    // First header of that name, without regard to letter case; empty when there is none.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // For a failed write: the controller's body, or where there is none a short reason ("no reply
    // within 5 seconds", "reply cut off: ...", "connection failed: <reason>", "HTTP <status>").
    // A reply cut short is never passed off as the controller's answer.
    QString failureText() const;
};

// A time-out for people: "5 seconds", "1 second", "300 ms".
QString timeoutText(int timeoutMs);
