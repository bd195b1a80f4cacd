#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// What one request brought back. Every request returns its own, so a request started while
// another waits can never be mistaken for it.
struct ChannelReply
{
    static constexpr int TimedOut = -1;
    // The tool itself declined to send (not connected, or the controller address is not valid).
    static constexpr int NotSent = -2;

    QByteArray body;      // the reply body as it arrived, also for error statuses
    int status = 0;       // HTTP status; 0 when no reply arrived
    int errorCode = 0;    // 0 when a reply arrived; -1 for a time-out; else a connection or TLS failure
    int networkError = 0; // the network layer's own error number (QNetworkReply::NetworkError)
    QString errorText;    // short reason for a failure without a reply
    QList<QPair<QByteArray, QByteArray>> headers;

    bool timedOut() const { return errorCode == TimedOut; }
    // A write succeeds only on a 2xx reply.
    bool isSuccess() const { return errorCode == 0 && status >= 200 && status < 300; }
    // First header of that name, without regard to letter case; empty when there is none.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // For a failed write: the controller's body, or where there is none a short reason
    // ("no reply within 5 seconds", "connection failed: <reason>", "HTTP <status>").
    QString failureText() const;
};

// The one HTTPS channel to the controller. A request is synchronous for its caller: it waits in
// a local event loop, so the window stays responsive. Headers persist between requests; a body
// goes with the next request only. Redirects are not followed, no proxy and no cookie jar are used,
// and connections are kept alive.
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
    // The network layer's error number of the latest request to finish.
    int lastNetworkError() const { return m_lastNetworkError; }

    int timeoutMs() const { return m_timeoutMs; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Requests in flight (a request started during another's wait counts too).
    int requestsInFlight() const { return m_inFlight; }
    bool isBusy() const { return m_inFlight > 0; }

    // Asked when a certificate fails verification; true trusts exactly that certificate, with
    // exactly those problems, for the rest of the run. Without a question such a connection fails.
    using CertificateQuestion =
        std::function<bool(const QString& host, const QString& problems, const QString& sha256)>;
    void setCertificateQuestion(CertificateQuestion question) { m_certificateQuestion = std::move(question); }

private:
    struct TrustedCertificate
    {
        QSslCertificate certificate;
        QList<QSslError> problems;
    };

    // Decides a failed verification: a pinned certificate passes, otherwise the user is asked.
    bool acceptCertificate(const QUrl& url, const QList<QSslError>& errors, const QSslCertificate& peer);

    QNetworkAccessManager* m_manager;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    QByteArray m_bodyType;
    bool m_hasBody = false;
    int m_timeoutMs = 5000;
    int m_inFlight = 0;
    int m_lastErrorCode = 0;
    int m_lastNetworkError = 0;
    CertificateQuestion m_certificateQuestion;
    QList<TrustedCertificate> m_trustedCertificates;
};
