#pragma once

#include "controller/channelreply.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <functional>

class HttpConnection;

// The one HTTPS channel to the controller. A request is synchronous for its caller: it waits in
// a local event loop, so the window stays responsive. Headers persist between requests; a body
// goes with the next request only. Every request goes out once, with the channel's headers and
// what HTTP/1.1 needs and nothing else; redirects are not followed, no proxy and no cookie store
// are used, and connections are kept alive.
class RequestChannel : public QObject
{
    Q_OBJECT
public:
    explicit RequestChannel(QObject* parent = nullptr);
    ~RequestChannel() override;

    // The empty value removes the header. Names match without regard to letter case.
    void setRequestHeader(const QByteArray& name, const QByteArray& value);
    QByteArray requestHeader(const QByteArray& name) const;
    QList<QPair<QByteArray, QByteArray>> requestHeaders() const { return m_headers; }

    // The body of the next request only; an empty body is no body.
    void setPostContent(const QByteArray& body, const QByteArray& contentType);

    // Sends and waits until the reply is complete, the connection fails, or nothing has
    // progressed for the time-out.
    ChannelReply sendRequest(const QByteArray& method, const QUrl& url);

    // The outcome of the latest request to finish: 0, -1 for a time-out, or a failure code.
    int errorCode() const { return m_lastErrorCode; }
    // The network error number of the latest request to finish.
    int lastNetworkError() const { return m_lastNetworkError; }

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Requests in flight (a request started during another's wait counts too).
    int requestsInFlight() const { return m_inFlight; }
    bool isBusy() const { return m_inFlight > 0; }

    // For closing the tool: ends every wait at once (Cancelled), closes every connection, and
    // sends nothing from then on (NotSent). Safe from inside a nested event loop.
    void shutDown();
    bool isShutDown() const { return m_shutDown; }

    // Asked when a certificate fails verification; true trusts exactly that certificate, with
    // exactly those problems, at the address asked about (host and port), for the rest of the run.
    // Without a question such a connection fails.
    using CertificateQuestion =
        std::function<bool(const QString& host, const QString& problems, const QString& sha256)>;
    void setCertificateQuestion(CertificateQuestion question) { m_certificateQuestion = std::move(question); }

private:
    struct TrustedCertificate
    {
        QSslCertificate certificate;
        QByteArray address; // "host:port" of the connection
        QList<QSslError> problems;
    };
    struct Wait;

    // A kept-alive connection to that controller that can carry a request, or a new one.
    HttpConnection* connectionFor(const QUrl& url, const QByteArray& key);
    // After its request: kept for the next one, or closed.
    void release(HttpConnection* connection);
    // A verification failure met by a waiting request, decided outside the socket's signal.
    void decideCertificate(Wait& wait, const QUrl& url, const QList<QSslError>& errors);
    // Decides a failed verification: a pinned certificate passes, otherwise the user is asked.
    bool acceptCertificate(const QUrl& url, const QList<QSslError>& errors, const QSslCertificate& peer);
    void finishWait(Wait& wait);

    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QByteArray m_bodyType;
    bool m_hasBody = false;
    int m_timeoutMs = 5000;
    int m_inFlight = 0;
    int m_lastErrorCode = 0;
    int m_lastNetworkError = 0;
    bool m_shutDown = false;
    CertificateQuestion m_certificateQuestion;
    QList<TrustedCertificate> m_trustedCertificates;
    QList<HttpConnection*> m_idle; // kept alive, oldest first
    QList<Wait*> m_waits;          // requests waiting, outermost first
};
