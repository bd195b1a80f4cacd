#pragma once

#include "simrequest.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>

// The floor the tool is measured against: the requests the tool sent, sent again by the least a
// client can do (a QNetworkAccessManager, one request at a time, no window). It trusts exactly
// the simulator's certificate.
class ReplayClient
{
public:
    ReplayClient(const QString& baseUrl, const QSslCertificate& trusted);

    // On one kept-alive connection, kept across calls. Returns how many requests got a reply.
    int sendKeptAlive(const QList<SimRequest>& requests);
    // Each on a new TLS connection, as a script that runs a command-line client per call would.
    int sendEachOnNewConnection(const QList<SimRequest>& requests);

private:
    static void setUp(QNetworkAccessManager& manager);
    bool sendOne(QNetworkAccessManager& manager, const SimRequest& request);

    QByteArray m_baseUrl;
    QSslCertificate m_trusted;
    QSslConfiguration m_tls;
    QNetworkAccessManager m_keptAlive;
};
