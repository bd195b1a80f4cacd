#include "controller/requestchannel.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QSslConfiguration>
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
    ChannelReply result;

    QNetworkRequest request(url);
    // One plain HTTP/1.1 exchange per request; kept-alive connections are still reused.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    for (const auto& h : std::as_const(m_headers))
        request.setRawHeader(h.first, h.second);

    // The body belongs to this request alone: take it before the wait, so a request started
    // during the wait can neither use nor lose it.
    const bool hasBody = m_hasBody;
    const QByteArray body = m_body;
    if (hasBody)
        request.setRawHeader(QByteArrayLiteral("Content-Type"), m_bodyType);
    m_body.clear();
    m_bodyType.clear();
    m_hasBody = false;

    ++m_inFlight;
    QBuffer* upload = nullptr;
    if (hasBody) {
        upload = new QBuffer;
        upload->setData(body);
        upload->open(QIODevice::ReadOnly);
    }
    // Without a body no device is passed, so no length header goes out either.
    QNetworkReply* reply = m_manager->sendCustomRequest(request, method, upload);
    if (upload)
        upload->setParent(reply);

    QEventLoop loop;
    QTimer stallTimer;
    stallTimer.setSingleShot(true);
    stallTimer.setInterval(m_timeoutMs);
    bool finished = false;
    bool timedOut = false;
    QByteArray received;

    // Progress only notes the time; when the timer fires, it waits on for what is left of the
    // period. Restarting the timer on every piece of progress cost more than this check.
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    const auto progress = [&sinceProgress]() { sinceProgress.start(); };
    connect(reply, &QNetworkReply::socketStartedConnecting, &loop, progress);
    connect(reply, &QNetworkReply::encrypted, &loop, progress);
    connect(reply, &QNetworkReply::requestSent, &loop, progress);
    connect(reply, &QNetworkReply::metaDataChanged, &loop, progress);
    connect(reply, &QNetworkReply::uploadProgress, &loop, progress);
    connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    connect(reply, &QNetworkReply::readyRead, &loop, [&]() {
        received += reply->readAll();
        progress();
    });
    connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError>& errors) {
        // The user may take as long as needed to answer: that is no stall of the controller.
        stallTimer.stop();
        QSslCertificate peer = reply->sslConfiguration().peerCertificate();
        if (peer.isNull()) {
            for (const QSslError& e : errors) {
                if (!e.certificate().isNull()) {
                    peer = e.certificate();
                    break;
                }
            }
        }
        if (acceptCertificate(url, errors, peer))
            reply->ignoreSslErrors(errors);
        if (!finished) {
            progress();
            stallTimer.start(m_timeoutMs);
        }
    });
    connect(reply, &QNetworkReply::finished, &loop, [&]() {
        finished = true;
        stallTimer.stop();
        loop.quit();
    });
    connect(&stallTimer, &QTimer::timeout, &loop, [&]() {
        if (finished)
            return;
        const qint64 quietMs = sinceProgress.elapsed();
        if (quietMs < m_timeoutMs) {
            stallTimer.start(int(m_timeoutMs - quietMs));
            return;
        }
        timedOut = true;
        // What arrived before the stall is handed back with the time-out.
        received += reply->readAll();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.headers = reply->rawHeaderPairs();
        reply->abort();
    });

    stallTimer.start();
    if (!reply->isFinished())
        loop.exec();
    finished = true;
    stallTimer.stop();

    if (timedOut) {
        result.errorCode = ChannelReply::TimedOut;
        result.networkError = int(QNetworkReply::OperationCanceledError);
        result.errorText = QStringLiteral("no reply within %1 ms").arg(m_timeoutMs);
    } else {
        received += reply->readAll();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.headers = reply->rawHeaderPairs();
        result.networkError = int(reply->error());
        // An HTTP error status is an ordinary reply; only a missing reply is a failure.
        if (result.status == 0 && reply->error() != QNetworkReply::NoError) {
            result.errorCode = int(reply->error());
            result.errorText = reply->errorString();
        }
    }
    result.body = received;

    reply->disconnect(&loop);
    // Deleted now, not later: the wait above is over, so no signal of the reply is being emitted,
    // and a batch runs inside one handler, whose deferred deletions would only come at its end.
    // Until then every turn of the event loop would walk them all, and each would hold its buffers.
    delete reply;
    --m_inFlight;
    m_lastErrorCode = result.errorCode;
    m_lastNetworkError = result.networkError;
    return result;
}

bool RequestChannel::acceptCertificate(const QUrl& url, const QList<QSslError>& errors,
                                       const QSslCertificate& peer)
{
    if (peer.isNull() || errors.isEmpty())
        return false;
    for (const TrustedCertificate& trusted : std::as_const(m_trustedCertificates)) {
        if (trusted.certificate != peer)
            continue;
        bool allKnown = true;
        for (const QSslError& e : errors)
            allKnown = allKnown && trusted.problems.contains(e);
        if (allKnown)
            return true;
    }
    if (!m_certificateQuestion)
        return false;

    QStringList problems;
    for (const QSslError& e : errors)
        problems.append(e.errorString());
    const QString sha256 = QString::fromLatin1(peer.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
    if (!m_certificateQuestion(url.authority(), problems.join(QLatin1Char('\n')), sha256))
        return false;

    for (TrustedCertificate& trusted : m_trustedCertificates) {
        if (trusted.certificate == peer) {
            for (const QSslError& e : errors) {
                if (!trusted.problems.contains(e))
                    trusted.problems.append(e);
            }
            return true;
        }
    }
    m_trustedCertificates.append({peer, errors});
    return true;
}
