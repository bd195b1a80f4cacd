#include "controller/requestchannel.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QTimer>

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
    if (!body.isEmpty())
        return QString::fromUtf8(body);
    if (timedOut())
        return QStringLiteral("no reply within 5 seconds");
    if (errorCode != 0)
        return QStringLiteral("connection failed: %1").arg(errorText);
    return QStringLiteral("HTTP %1").arg(status);
}

RequestChannel::RequestChannel(QObject* parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_manager->setProxy(QNetworkProxy::NoProxy);
    m_manager->setCookieJar(nullptr);
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_headers.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("*/*")});
    m_headers.append({QByteArrayLiteral("Accept-Language"), QByteArrayLiteral("en")});
}

RequestChannel::~RequestChannel() = default;

void RequestChannel::setRequestHeader(const QByteArray& name, const QByteArray& value)
{
    for (int i = 0; i < m_headers.size(); ++i) {
        if (m_headers[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            if (value.isEmpty())
                m_headers.removeAt(i);
            else
                m_headers[i].second = value;
            return;
        }
    }
    if (!value.isEmpty())
        m_headers.append({name, value});
}

QByteArray RequestChannel::requestHeader(const QByteArray& name) const
{
    for (const auto& h : m_headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

void RequestChannel::setPostContent(const QByteArray& body, const QByteArray& contentType)
{
    m_body = body;
    m_bodyType = contentType;
    m_hasBody = !body.isEmpty();
}

ChannelReply RequestChannel::sendRequest(const QByteArray& method, const QUrl& url)
{
    // Baseline implementation; the full channel (time-out on progress, certificates) replaces it.
    ChannelReply result;
    QNetworkRequest request(url);
    for (const auto& h : m_headers)
        request.setRawHeader(h.first, h.second);
    QByteArray body;
    if (m_hasBody) {
        body = m_body;
        request.setHeader(QNetworkRequest::ContentTypeHeader, m_bodyType);
    }
    m_body.clear();
    m_hasBody = false;
    ++m_inFlight;
    QNetworkReply* reply = m_manager->sendCustomRequest(request, method, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    result.body = reply->readAll();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.headers = reply->rawHeaderPairs();
    if (result.status == 0) {
        result.errorCode = int(reply->error());
        result.errorText = reply->errorString();
    }
    reply->deleteLater();
    --m_inFlight;
    m_lastErrorCode = result.errorCode;
    return result;
}
