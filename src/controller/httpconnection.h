#pragma once

#include "controller/httpreplyparser.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

class QSslSocket;
class QSslConfiguration;

// One TLS connection to the controller carrying one request at a time: it writes a request as it
// was built, reads the reply with an HttpReplyParser, and reports progress, the end of the exchange
// and certificate problems. It never sends anything on its own, so nothing is ever sent twice.
class HttpConnection : public QObject
{
    Q_OBJECT
public:
    // Connects at once; the host is also the name the certificate must carry.
    HttpConnection(const QString& host, quint16 port, const QByteArray& key, const QSslConfiguration& tls,
                   QObject* parent);
    ~HttpConnection() override;

    // Which controller it leads to ("host:port" as the Host header names it).
    QByteArray key() const { return m_key; }

    // Sends one request (head and body in one piece) once the connection is encrypted.
    void send(const QByteArray& request, bool headRequest);
    // Whether an idle connection can carry the next request: still open, encrypted, nothing unread,
    // and the last reply left it open. Looks for a close the controller made while it was idle.
    bool isReusable();
    // Ends the connection at once; its reply stays readable.
    void close();

    // After certificateProblem: go on with exactly these problems accepted, or fail.
    void acceptCertificate(const QList<QSslError>& errors);
    QSslCertificate peerCertificate() const;

    const HttpReplyParser& reply() const { return m_parser; }
    HttpReplyParser& reply() { return m_parser; }
    bool isDone() const { return m_state == State::Done || m_state == State::Failed; }
    bool failed() const { return m_state == State::Failed; }
    // For a failed exchange: the QNetworkReply::NetworkError number and the reason.
    int networkError() const { return m_networkError; }
    QString errorText() const { return m_errorText; }

signals:
    // Reply bytes arrived, or, until the request is out, the connection was made, TLS completed
    // or request bytes were written.
    void progressed();
    // The reply is complete or the exchange failed.
    void finished();
    // Verification failed; the handshake waits for acceptCertificate() or close().
    void certificateProblem(const QList<QSslError>& errors);

private:
    enum class State { Connecting, Idle, Busy, Done, Failed, Closed };

    // The connection was made, TLS completed or bytes were written, while the request was going out.
    void sendingProgressed();
    void writePending();
    void readIncoming();
    void peerClosed();
    void socketError(int socketError);
    void fail(int networkError, const QString& text);

    QSslSocket* m_socket;
    QByteArray m_key;
    State m_state = State::Connecting;
    bool m_encrypted = false;
    bool m_reusable = true;
    bool m_closeNotified = false; // the controller sent its TLS close_notify
    bool m_requestSent = false;   // the whole request has been written to the network
    QByteArray m_pending;         // the request, until the connection is encrypted
    HttpReplyParser m_parser;
    int m_networkError = 0;
    QString m_errorText;
};
