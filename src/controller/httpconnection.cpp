#include "controller/httpconnection.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslSocket>

namespace {

// The numbering the log and the callers know, as the network layer of Qt gives it.
int networkErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::TemporaryError:
        return QNetworkReply::TemporaryNetworkFailureError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

HttpConnection::HttpConnection(const QString& host, quint16 port, const QByteArray& key,
                               const QSslConfiguration& tls, QObject* parent)
    : QObject(parent), m_socket(new QSslSocket(this)), m_key(key)
{
    m_socket->setProxy(QNetworkProxy::NoProxy);
    m_socket->setSslConfiguration(tls);
    m_socket->setPeerVerifyName(host);
    // The handshake waits while the user is asked about a certificate, so the question can be
    // asked outside the socket's signal and a nested event loop cannot disturb the handshake.
    m_socket->setPauseMode(QAbstractSocket::PauseOnSslErrors);

    connect(m_socket, &QSslSocket::connected, this, &HttpConnection::sendingProgressed);
    connect(m_socket, &QSslSocket::encrypted, this, [this]() {
        m_encrypted = true;
        sendingProgressed();
        writePending();
    });
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &HttpConnection::sendingProgressed);
    connect(m_socket, &QSslSocket::readyRead, this, &HttpConnection::readIncoming);
    connect(m_socket, &QSslSocket::disconnected, this, &HttpConnection::peerClosed);
    connect(m_socket, &QSslSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { socketError(int(error)); });
    connect(m_socket, &QSslSocket::sslErrors, this, &HttpConnection::certificateProblem);
    // Only the close_notify tells an orderly end from a cut one, for a body that runs to the close.
    // A TLS backend that reports no alerts never sets this: such a body then always fails, and no
    // cut one passes as whole.
    connect(m_socket, &QSslSocket::alertReceived, this,
            [this](QSsl::AlertLevel, QSsl::AlertType type, const QString&) {
                if (type == QSsl::AlertType::CloseNotify)
                    m_closeNotified = true;
            });

    m_socket->connectToHostEncrypted(host, port);
}

HttpConnection::~HttpConnection()
{
    m_socket->disconnect(this);
    m_socket->abort();
}

void HttpConnection::send(const QByteArray& request, bool headRequest)
{
    m_parser = HttpReplyParser(headRequest);
    m_closeNotified = false;
    m_requestSent = false;
    m_state = State::Busy;
    m_pending = request;
    if (m_encrypted)
        writePending();
}

bool HttpConnection::isReusable()
{
    const auto open = [this]() {
        return m_state == State::Done && m_reusable && m_parser.keepAlive() && m_encrypted &&
               m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesAvailable() == 0;
    };
    if (!open())
        return false;
    // A close that arrived while no event loop ran has not been seen yet: look without waiting.
    m_socket->waitForReadyRead(0);
    return open();
}

void HttpConnection::close()
{
    m_reusable = false;
    if (!isDone())
        m_state = State::Closed;
    m_socket->abort();
}

void HttpConnection::acceptCertificate(const QList<QSslError>& errors)
{
    m_socket->ignoreSslErrors(errors);
    m_socket->resume();
}

QSslCertificate HttpConnection::peerCertificate() const
{
    return m_socket->peerCertificate();
}

void HttpConnection::sendingProgressed()
{
    // Once the request is out, only the reply counts: the TLS layer's own writes (answers to key
    // updates or renegotiation the controller asks for) would keep a silent controller waited on.
    if (m_state != State::Busy || m_requestSent)
        return;
    m_requestSent = m_encrypted && m_pending.isEmpty() && m_socket->bytesToWrite() == 0 &&
                    m_socket->encryptedBytesToWrite() == 0;
    emit progressed();
}

void HttpConnection::writePending()
{
    if (m_state != State::Busy || m_pending.isEmpty())
        return;
    m_socket->write(m_pending);
    m_pending.clear();
}

void HttpConnection::readIncoming()
{
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    if (m_state != State::Busy) {
        // Nothing is due on an idle or failed connection: whatever comes makes it unfit to carry a
        // request, and nothing more of it is read. Closed once the socket's signal has returned.
        m_reusable = false;
        QMetaObject::invokeMethod(m_socket, &QSslSocket::abort, Qt::QueuedConnection);
        return;
    }
    m_parser.feed(bytes);
    emit progressed();
    if (m_parser.hasError()) {
        fail(QNetworkReply::ProtocolFailure, m_parser.errorText());
    } else if (m_parser.isComplete()) {
        m_state = State::Done;
        m_reusable = m_parser.keepAlive();
        emit finished();
    }
}

void HttpConnection::peerClosed()
{
    m_reusable = false;
    if (m_state != State::Busy)
        return;
    readIncoming();
    if (m_state != State::Busy)
        return;
    m_parser.connectionClosed(m_closeNotified);
    if (m_parser.isComplete()) {
        m_state = State::Done;
        emit finished();
        return;
    }
    QString reason;
    if (!m_encrypted)
        reason = QStringLiteral("the controller closed the connection during the TLS handshake");
    else if (m_parser.bytesFed() == 0)
        reason = QStringLiteral("the controller closed the connection without a reply");
    else
        reason = QStringLiteral("the controller closed the connection in the middle of its reply");
    fail(QNetworkReply::RemoteHostClosedError, reason);
}

void HttpConnection::socketError(int socketError)
{
    const auto error = QAbstractSocket::SocketError(socketError);
    // Only the look for a close raises this; the channel keeps its own time-out.
    if (error == QAbstractSocket::SocketTimeoutError)
        return;
    if (error == QAbstractSocket::RemoteHostClosedError) {
        peerClosed();
        return;
    }
    m_reusable = false;
    if (m_state == State::Busy)
        fail(networkErrorOf(error), m_socket->errorString());
}

void HttpConnection::fail(int networkError, const QString& text)
{
    m_state = State::Failed;
    m_reusable = false;
    m_networkError = networkError;
    m_errorText = text;
    emit finished();
}
