#pragma once

#include "simrequest.h"

#include "controller/requestchannel.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The floor the tool is measured against: the requests the tool sent, sent again through the
// tool's own request channel with no window around it, one request at a time. What the tool then
// takes beyond the floor is the window's cost. It trusts exactly the simulator's certificate.
class ReplayClient
{
public:
    // sha256: the fingerprint of the one certificate trusted, written as the channel's question
    // gives it.
    ReplayClient(const QString& baseUrl, const QString& sha256);

    // On one channel kept across calls, so on its kept-alive connection. Returns how many
    // requests got a whole reply.
    int sendKeptAlive(const QList<SimRequest>& requests);
    // Each through a channel of its own, so on a new TLS connection, as a script that runs a
    // command-line client per call would.
    int sendEachOnNewConnection(const QList<SimRequest>& requests);

private:
    void trustSimulator(RequestChannel& channel) const;
    bool sendOne(RequestChannel& channel, const SimRequest& request) const;

    QByteArray m_baseUrl;
    QString m_sha256;
    RequestChannel m_keptAlive;
};
