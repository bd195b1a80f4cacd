#include "replayclient.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

ReplayClient::ReplayClient(const QString& baseUrl, const QSslCertificate& trusted)
    : m_baseUrl(baseUrl.toUtf8()), m_trusted(trusted), m_tls(QSslConfiguration::defaultConfiguration())
{
    m_tls.addCaCertificate(trusted);
    setUp(m_keptAlive);
}

void ReplayClient::setUp(QNetworkAccessManager& manager)
{
    manager.setProxy(QNetworkProxy::NoProxy);
    manager.setCookieJar(nullptr);
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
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
        QNetworkAccessManager fresh;
        setUp(fresh);
        replies += sendOne(fresh, request) ? 1 : 0;
    }
    return replies;
}

bool ReplayClient::sendOne(QNetworkAccessManager& manager, const SimRequest& request)
{
    QNetworkRequest out(QUrl::fromEncoded(m_baseUrl + request.path, QUrl::StrictMode));
    out.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    out.setSslConfiguration(m_tls);
    for (const auto& header : request.headers) {
        // The client writes these itself.
        const QByteArray name = header.first.toLower();
        if (name == "host" || name == "content-length" || name == "connection")
            continue;
        out.setRawHeader(header.first, header.second);
    }

    QNetworkReply* reply = request.body.isEmpty()
                               ? manager.sendCustomRequest(out, request.method)
                               : manager.sendCustomRequest(out, request.method, request.body);
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [this, reply](const QList<QSslError>& errors) {
        if (reply->sslConfiguration().peerCertificate() == m_trusted)
            reply->ignoreSslErrors(errors);
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    reply->readAll();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() > 0;
    delete reply;
    return answered;
}
