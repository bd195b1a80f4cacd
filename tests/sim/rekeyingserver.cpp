/*
 * Runs a bare OpenSSL TLS server on loopback that takes one connection at a time and waits for a
 * complete request head. It then never answers; instead it keeps asking the client to renew keys,
 * with a TLS 1.3 KeyUpdate or a TLS 1.2 renegotiation as the Nudge says. A worker thread runs
 * `serve`, which polls the listening socket in 50 ms steps so `m_stop` is noticed.
 * `holdConnection` drives one non-blocking SSL session, and a message callback counts the client's
 * handshake messages while a request is held. `start` must succeed before anything is served; the
 * destructor stops and joins the thread.
 */
#include "rekeyingserver.h"

#include <QCryptographicHash>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point t)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    // A deadline already past gives 0, so poll returns at once instead of being handed a negative
    // timeout.
    return left < 0 ? 0 : int(left);
}

// Waits until the socket can be read or `ms` have passed; true when it can be read.
bool waitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and an error (-1) both count as not readable.
    return poll(&p, 1, ms) > 0;
}

} // namespace

RekeyingServer::RekeyingServer(Nudge nudge, int periodMs, int holdMs)
    : m_nudge(nudge), m_periodMs(periodMs), m_holdMs(holdMs), m_certificate(SimCertificate::generate())
{
}

RekeyingServer::~RekeyingServer()
{
    // `m_stop` is set first, so the accept loop and the hold loops leave within about 50 ms and
    // the join returns.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    // SSL_CTX_free does nothing when given null, which covers a server whose start never ran.
    SSL_CTX_free(m_context);
}

QString RekeyingServer::sha256() const
{
    return QString::fromLatin1(
        m_certificate.certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

bool RekeyingServer::start(quint16 port)
{
    // The certificate is made in the constructor; if that failed, start fails too.
    if (m_certificate.isNull())
        return false;
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    // The context is stored at once, so the destructor frees it even when a later step of start
    // fails.
    m_context = ctx;
    // Both bounds are pinned to one version, since KeyUpdate exists only in TLS 1.3 and
    // renegotiation only before it.
    const int version = m_nudge == Nudge::KeyUpdate ? TLS1_3_VERSION : TLS1_2_VERSION;
    SSL_CTX_set_min_proto_version(ctx, version);
    SSL_CTX_set_max_proto_version(ctx, version);
    const QByteArray certPem = m_certificate.certificate.toPem();
    const QByteArray keyPem = m_certificate.key.toPem();
    // Qt's certificate and key reach OpenSSL as PEM text through memory BIOs.
    BIO* certBio = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    BIO* keyBio = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    const bool loaded =
        cert && key && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1;
    // SSL_CTX_use_certificate and SSL_CTX_use_PrivateKey take references of their own, so the
    // local copies are freed whether loading worked or not.
    X509_free(cert);
    EVP_PKEY_free(key);
    BIO_free(certBio);
    BIO_free(keyBio);
    if (!loaded)
        return false;
    // Counts what the client sends at the TLS layer once its request is held.
    SSL_CTX_set_msg_callback(ctx,
                             [](int writing, int, int contentType, const void*, size_t, SSL*, void* arg) {
                                 auto* self = static_cast<RekeyingServer*>(arg);
                                 // Only incoming records (`writing` is 0) of the handshake content
                                 // type count, and only while a request is held, so the first
                                 // handshake is left out. The count is per handshake message, not
                                 // per nudge.
                                 if (!writing && contentType == SSL3_RT_HANDSHAKE && self->m_holding)
                                     ++self->m_answers;
                             });
    // `this` is the callback's argument, so the server must outlive the context; the destructor
    // frees the context.
    SSL_CTX_set_msg_callback_arg(ctx, this);

    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listenFd < 0)
        return false;
    const int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // With port 0 the system picks a free port, and getsockname reads it back. On failure the
    // socket stays open until the destructor closes it.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, 4) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    // The worker starts only after the context and socket are ready.
    m_thread = std::thread([this]() { serve(); });
    return true;
}

void RekeyingServer::serve()
{
    while (!m_stop) {
        if (!waitReadable(m_listenFd, 50))
            continue;
        const int fd = ::accept(m_listenFd, nullptr, nullptr);
        if (fd < 0)
            continue;
        // Connections are served one after another; a second client waits in the backlog until the
        // first is finished.
        holdConnection(fd);
        ::close(fd);
    }
}

void RekeyingServer::holdConnection(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    SSL* ssl = SSL_new(m_context);
    SSL_set_fd(ssl, fd);
    // The session takes the server role, and the handshake runs inside the first SSL_read.
    SSL_set_accept_state(ssl);

    // Reads what comes (the request, then the client's answers); false once the connection is over.
    QByteArray request;
    const auto readSome = [&]() {
        char buffer[16 * 1024];
        for (;;) {
            // The loop drains everything readable now. WANT_READ or WANT_WRITE means the
            // connection is still open with nothing more to read; any other result, such as the
            // peer's close_notify or an error, means it is over. Data read after the head is
            // appended to `request` as well.
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            if (n > 0) {
                request.append(buffer, n);
                continue;
            }
            const int error = SSL_get_error(ssl, n);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
        }
    };

    // The same `m_holdMs` budget limits the wait for the head and, separately, the hold that
    // follows.
    const auto giveUp = Clock::now() + std::chrono::milliseconds(m_holdMs);
    bool open = true;
    // The wait ends at the blank line that closes the request head; a body is not waited for.
    while (open && !m_stop && !request.contains("\r\n\r\n") && Clock::now() < giveUp) {
        waitReadable(fd, 50);
        open = readSome();
    }
    // A connection that closes or times out before sending a full head is not counted and gets no
    // nudges.
    if (open && request.contains("\r\n\r\n")) {
        ++m_requests;
        m_holding = true;
        const auto holdUntil = Clock::now() + std::chrono::milliseconds(m_holdMs);
        auto nextNudge = Clock::now() + std::chrono::milliseconds(m_periodMs);
        while (open && !m_stop && Clock::now() < holdUntil) {
            // The wait ends at whichever comes first: the next nudge, the end of the hold, or 50
            // ms so that `m_stop` is seen. With a period of 200 and a hold of 1000, nudges go out
            // at about 200, 400, 600 and 800 ms.
            waitReadable(fd, std::min({millisecondsUntil(nextNudge), millisecondsUntil(holdUntil), 50}));
            open = readSome();
            if (open && Clock::now() >= nextNudge) {
                if (m_nudge == Nudge::KeyUpdate)
                    SSL_key_update(ssl, SSL_KEY_UPDATE_REQUESTED);
                else
                    SSL_renegotiate(ssl);
                SSL_do_handshake(ssl);
                // SSL_do_handshake on a non-blocking socket usually stops short; clearing the
                // error queue keeps those errors out of the next SSL_get_error.
                ERR_clear_error();
                // The next nudge is timed from this one, not from the first.
                nextNudge = Clock::now() + std::chrono::milliseconds(m_periodMs);
            }
        }
        // The request is never answered; after the hold the connection is shut down here and then
        // closed by serve.
        m_holding = false;
    }
    // SSL_shutdown sends close_notify without waiting for the peer's own.
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ERR_clear_error();
}
