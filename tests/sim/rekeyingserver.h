#pragma once

#include "simcertificate.h"

#include <QString>

#include <atomic>
#include <thread>

struct ssl_ctx_st;

// A TLS server on 127.0.0.1 that reads requests and answers none. While it holds one, it keeps the
// connection busy at the TLS layer alone, once every period: it asks for new keys with one asked
// back (TLS 1.3 KeyUpdate), or renegotiates (TLS 1.2). Not one byte of reply is sent. After a
// request has been held for `holdMs`, the server closes that connection and takes the next.
class RekeyingServer
{
public:
    enum class Nudge { KeyUpdate, Renegotiation };

    RekeyingServer(Nudge nudge, int periodMs, int holdMs);
    ~RekeyingServer();
    RekeyingServer(const RekeyingServer&) = delete;
    RekeyingServer& operator=(const RekeyingServer&) = delete;

    // Listens on 127.0.0.1 (0 picks a free port) and serves in a thread of its own.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // The certificate's SHA-256 fingerprint, as the tool's certificate question shows it.
    QString sha256() const;

    // Requests read so far.
    int requestsHeld() const { return m_requests; }
    // Handshake messages the client sent after its request: its answers to the nudges.
    int answers() const { return m_answers; }

private:
    void serve();
    void holdConnection(int fd);

    Nudge m_nudge;
    int m_periodMs;
    int m_holdMs;
    SimCertificate m_certificate;
    ssl_ctx_st* m_context = nullptr;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_answers{0};
    std::atomic<bool> m_holding{false};
    std::thread m_thread;
};
