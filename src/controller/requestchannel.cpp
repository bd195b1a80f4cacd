#include "controller/requestchannel.h"

#include "controller/httpconnection.h"
#include "controller/httprequesthead.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

// Idle connections kept for later requests; more only come from requests made during a wait.
constexpr int MaxIdleConnections = 4;

// The number the network layer of Qt gives a reply with an error status; the reply itself is
// still an ordinary one (error code 0).
int networkErrorOfStatus(int status)
{
    switch (status) {
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        if (status >= 400 && status < 500)
            return QNetworkReply::UnknownContentError;
        if (status >= 500 && status < 600)
            return QNetworkReply::UnknownServerError;
        return QNetworkReply::NoError;
    }
}

} // namespace

// One request's wait. It lives on the stack of sendRequest; shutDown reaches it through m_waits.
struct RequestChannel::Wait
{
    QEventLoop loop;
    QTimer stallTimer;
    QElapsedTimer sinceProgress;
    HttpConnection* connection = nullptr;
    int timeoutMs = 0;
    bool over = false;
    bool timedOut = false;
    bool cancelled = false;
    bool untrusted = false;
};

RequestChannel::RequestChannel(QObject* parent) : QObject(parent)
{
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
    result.timeoutMs = m_timeoutMs;

    // The body belongs to this request alone: take it before the wait, so a request started
    // during the wait can neither use nor lose it.
    const bool hasBody = m_hasBody;
    const QByteArray body = m_body;
    const QByteArray bodyType = m_bodyType;
    m_body.clear();
    m_bodyType.clear();
    m_hasBody = false;

    const auto done = [this](ChannelReply& reply) {
        m_lastErrorCode = reply.errorCode;
        m_lastNetworkError = reply.networkError;
        return reply;
    };
    if (m_shutDown) {
        result.errorCode = ChannelReply::NotSent;
        result.errorText = QStringLiteral("the tool is closing");
        return done(result);
    }
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        result.errorCode = result.networkError = QNetworkReply::ProtocolUnknownError;
        result.errorText = QStringLiteral("not an HTTPS address: %1").arg(url.toDisplayString());
        return done(result);
    }

    // A line break in a header value would end the header there and let the rest pass as
    // headers of its own; such a request is not sent at all.
    const QString unsafe = unsafeHeader(m_headers, hasBody ? bodyType : QByteArray());
    if (!unsafe.isEmpty()) {
        result.errorCode = ChannelReply::NotSent;
        result.errorText = QStringLiteral("not sent: ") + unsafe;
        return done(result);
    }

    const QByteArray key = connectionAddress(url);
    QByteArray request = httpRequestHead(method, url, m_headers, hasBody, bodyType, body.size());
    if (hasBody)
        request += body;

    Wait wait;
    wait.timeoutMs = m_timeoutMs;
    wait.connection = connectionFor(url, key);
    HttpConnection* connection = wait.connection;
    ++m_inFlight;
    m_waits.append(&wait);

    // Progress only notes the time; when the timer fires, it waits on for what is left of the
    // period. Restarting the timer on every piece of progress cost more than this check.
    wait.stallTimer.setSingleShot(true);
    wait.sinceProgress.start();
    connect(connection, &HttpConnection::progressed, &wait.loop, [&wait]() { wait.sinceProgress.start(); });
    connect(connection, &HttpConnection::finished, &wait.loop, [this, &wait]() { finishWait(wait); });
    connect(connection, &HttpConnection::certificateProblem, &wait.loop,
            [this, &wait, url](const QList<QSslError>& errors) {
                // The user may take as long as needed to answer: that is no stall of the controller.
                wait.stallTimer.stop();
                // Asked from the event loop, not inside the socket's signal: the question's own
                // event loop may then run anything, even shutDown, without the socket under it.
                QMetaObject::invokeMethod(
                    &wait.loop, [this, &wait, url, errors]() { decideCertificate(wait, url, errors); },
                    Qt::QueuedConnection);
            });
    connect(&wait.stallTimer, &QTimer::timeout, &wait.loop, [this, &wait]() {
        if (wait.over)
            return;
        const qint64 quietMs = wait.sinceProgress.elapsed();
        if (quietMs < wait.timeoutMs) {
            wait.stallTimer.start(int(wait.timeoutMs - quietMs));
            return;
        }
        wait.timedOut = true;
        wait.connection->close();
        finishWait(wait);
    });

    connection->send(request, method == "HEAD");
    wait.stallTimer.start(wait.timeoutMs);
    if (!wait.over)
        wait.loop.exec();
    if (!wait.over) {
        // The application quit, which ends every event loop, this wait's included.
        wait.cancelled = true;
        connection->close();
        finishWait(wait);
    }
    wait.stallTimer.stop();
    m_waits.removeOne(&wait);
    --m_inFlight;
    connection->disconnect(&wait.loop);

    // Whatever arrived goes back with every outcome, a time-out's included.
    HttpReplyParser& reply = connection->reply();
    result.status = reply.status();
    result.headers = reply.headers();
    result.body = reply.takeBody();
    if (wait.cancelled) {
        result.errorCode = ChannelReply::Cancelled;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = QStringLiteral("cancelled: the tool is closing");
    } else if (wait.timedOut) {
        result.errorCode = ChannelReply::TimedOut;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = result.failureText();
    } else if (wait.untrusted) {
        result.errorCode = result.networkError = QNetworkReply::SslHandshakeFailedError;
        result.errorText = QStringLiteral("the controller's certificate is not trusted");
    } else if (connection->failed()) {
        result.errorCode = result.networkError = connection->networkError();
        result.errorText = connection->errorText();
    } else {
        // An HTTP error status is an ordinary reply; only a missing reply is a failure.
        result.networkError = networkErrorOfStatus(result.status);
    }
    release(connection);
    return done(result);
}

void RequestChannel::shutDown()
{
    m_shutDown = true;
    // Each wait returns as soon as the event loops above it have ended; its connection is
    // deleted by its own request then, never here under a wait that still refers to it.
    for (Wait* wait : std::as_const(m_waits)) {
        if (wait->over)
            continue;
        wait->cancelled = true;
        wait->connection->close();
        finishWait(*wait);
    }
    for (HttpConnection* idle : std::as_const(m_idle)) {
        idle->close();
        idle->deleteLater();
    }
    m_idle.clear();
}

HttpConnection* RequestChannel::connectionFor(const QUrl& url, const QByteArray& key)
{
    for (int i = m_idle.size() - 1; i >= 0; --i) {
        if (m_idle.at(i)->key() != key)
            continue;
        HttpConnection* idle = m_idle.takeAt(i);
        // One the controller closed meanwhile is dropped before use: nothing was sent on it.
        if (idle->isReusable())
            return idle;
        delete idle;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::SecureProtocols);
    return new HttpConnection(connectionHost(url), quint16(url.port(443)), key, tls, this);
}

void RequestChannel::release(HttpConnection* connection)
{
    // Deleted now, not later: its wait is over, so none of its signals is being emitted, and a
    // batch runs inside one handler, whose deferred deletions would only come at its end.
    if (m_shutDown || !connection->isReusable()) {
        delete connection;
        return;
    }
    m_idle.append(connection);
    if (m_idle.size() > MaxIdleConnections)
        delete m_idle.takeFirst();
}

void RequestChannel::decideCertificate(Wait& wait, const QUrl& url, const QList<QSslError>& errors)
{
    if (wait.over)
        return;
    QSslCertificate peer = wait.connection->peerCertificate();
    if (peer.isNull()) {
        for (const QSslError& e : errors) {
            if (!e.certificate().isNull()) {
                peer = e.certificate();
                break;
            }
        }
    }
    const bool trusted = acceptCertificate(url, errors, peer);
    // The question may have run an event loop in which the wait ended (the controller closed
    // the connection, or the tool is closing).
    if (wait.over)
        return;
    if (!trusted) {
        wait.untrusted = true;
        wait.connection->close();
        finishWait(wait);
        return;
    }
    wait.connection->acceptCertificate(errors);
    wait.sinceProgress.start();
    wait.stallTimer.start(wait.timeoutMs);
}

void RequestChannel::finishWait(Wait& wait)
{
    wait.over = true;
    wait.stallTimer.stop();
    wait.loop.quit();
}

bool RequestChannel::acceptCertificate(const QUrl& url, const QList<QSslError>& errors,
                                       const QSslCertificate& peer)
{
    if (peer.isNull() || errors.isEmpty())
        return false;
    // Trust is given to the address the question named, as a browser keeps its exceptions: the
    // same certificate met at another address is asked about again.
    const QByteArray address = connectionAddress(url);
    for (const TrustedCertificate& trusted : std::as_const(m_trustedCertificates)) {
        if (trusted.certificate != peer || trusted.address != address)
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
        if (trusted.certificate == peer && trusted.address == address) {
            for (const QSslError& e : errors) {
                if (!trusted.problems.contains(e))
                    trusted.problems.append(e);
            }
            return true;
        }
    }
    m_trustedCertificates.append({peer, address, errors});
    return true;
}
