/*
 * Serves one accepted TCP connection as a TLS HTTP/1.1 server for the simulator. The constructor
 * wraps the descriptor in a QSslSocket and starts server encryption. readIncoming buffers
 * decrypted bytes and calls takeRequest, which parses one head and body, hands the request to
 * SimCore::process and passes the outcome to answer. answer and deliver then act on the outcome:
 * they write the reply at once, send it after a delay, drip it on a timer, stream an endless
 * block, or stall or drop the connection. m_busy is the shared gate: while a reply is outstanding
 * it stays set, so pipelined requests wait in m_input, and replyDone clears it and re-runs
 * readIncoming.
 */
#include "simconnection.h"

#include "simcore.h"

#include <QSslSocket>
#include <QTimer>

#ifdef Q_OS_WIN
#include <winsock2.h>
using NativeSocket = SOCKET;
#else
#include <sys/socket.h>
using NativeSocket = int;
#endif

namespace {

// A request head that grows past 64 KiB without its blank line is refused with 431 rather than
// buffered any further.
constexpr int MaxHeadBytes = 64 * 1024;
// Declared bodies above 16 MiB are refused with 413 before any of the body is awaited; the cap
// also keeps the later int casts of contentLength in range.
constexpr qint64 MaxBodyBytes = 16 * 1024 * 1024;

// Maps a status to the reason phrase of the status line; any status not listed gets the generic
// phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

bool mayHaveBody(int status)
{
    // 1xx, 204 and 304 replies carry no body, so head() adds no Content-Type or framing for them
    // and deliver() sends no body bytes.
    return status >= 200 && status != 204 && status != 304;
}

// Builds the status line and header block, ending with the empty line. For a status that may have
// a body it adds the framing: Transfer-Encoding when chunked, else the Content-Length of the whole
// body, so a 5-byte body gives "Content-Length: 5". Scripted headers are appended after the
// generated ones.
QByteArray head(const SimResponse& r, bool chunked)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
    if (mayHaveBody(r.status)) {
        // A scripted reply may bring its own type (an HTML error page), which must be the only one.
        bool typed = false;
        // The scan is case-insensitive, so "content-type" in a scripted header also counts.
        for (const auto& h : r.headers)
            typed = typed || h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
        // A default JSON type is added only when there is a body and no scripted type; an empty
        // 200 gets no type but still gets "Content-Length: 0".
        if (!r.body.isEmpty() && !typed)
            out += "Content-Type: application/json;charset=UTF-8\r\n";
        if (chunked)
            out += "Transfer-Encoding: chunked\r\n";
        else
            out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
    }
    // Scripted headers are copied exactly as given, including any Location or Connection header.
    for (const auto& h : r.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n";
    return out;
}

// One chunk of the chunked transfer coding; the first carries an extension, which a client skips.
QByteArray chunk(const QByteArray& data, bool first)
{
    // The size is lowercase hex without padding: a 26-byte piece starts with "1a", or with
    // "1a;sim=1" when it is the first.
    return QByteArray::number(data.size(), 16) + (first ? ";sim=1" : "") + "\r\n" + data + "\r\n";
}

// The last chunk, with a trailer field, which a client skips too.
const QByteArray LastChunk = "0\r\nX-Sim-Trailer: end\r\n\r\n";

} // namespace

// Signals are wired before the descriptor is adopted, so no readyRead or error is missed. Any
// socket error other than the peer closing aborts the connection, and a plain disconnect schedules
// deletion. If the descriptor cannot be adopted, the object deletes itself and no handshake
// starts.
SimConnection::SimConnection(qintptr socketDescriptor, int id, SimCore& core, const QSslConfiguration& tls,
                             QObject* parent)
    : QObject(parent), m_socket(new QSslSocket(this)), m_core(core), m_id(id)
{
    m_socket->setSslConfiguration(tls);
    connect(m_socket, &QSslSocket::readyRead, this, &SimConnection::readIncoming);
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        if (error != QAbstractSocket::RemoteHostClosedError)
            abort();
    });
    if (!m_socket->setSocketDescriptor(socketDescriptor)) {
        deleteLater();
        return;
    }
    // The handshake uses the configuration set above; requests arrive through readyRead once they
    // are decrypted.
    m_socket->startServerEncryption();
}

void SimConnection::abort()
{
    m_busy = true; // nothing more is read or sent
    // The TCP connection is dropped at once and unwritten output is discarded; deleteLater lets
    // callers still on the stack, such as the error lambda, return first.
    m_socket->abort();
    deleteLater();
}

void SimConnection::readIncoming()
{
    // Input is appended even while busy, so requests sent behind the current one are kept and
    // parsed after replyDone.
    m_input += m_socket->readAll();
    // takeRequest sets m_busy, so the loop normally stops after one request; a reply finished
    // synchronously clears it again and lets the loop take the next request.
    while (!m_busy && takeRequest()) {
    }
}

bool SimConnection::takeRequest()
{
    // The head ends at the first blank line; everything before it is the request line and the
    // headers.
    const int headEnd = m_input.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // While no blank line has arrived, more data is awaited until 64 KiB have built up.
        if (m_input.size() > MaxHeadBytes)
            protocolError(431, "Request head too large");
        return false;
    }
    // Splitting on LF and trimming each line accepts both CRLF and bare LF line endings.
    const QList<QByteArray> lines = m_input.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // Exactly three space-separated parts are required, so a target containing a space, or a line
    // such as "GET / HTTP/2", is refused with 400.
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        protocolError(400, "Malformed request line");
        return false;
    }
    SimRequest request;
    request.connection = m_id;
    request.method = requestLine[0];
    request.path = requestLine[1];
    qint64 contentLength = 0;
    // HTTP/1.1 defaults to keep-alive and HTTP/1.0 to close; a Connection header can override
    // either one below.
    bool keepAlive = requestLine[2] == "HTTP/1.1";
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // A colon at position 0 means an empty name, which is refused like a line with no colon.
        if (colon <= 0) {
            protocolError(400, "Malformed header");
            return false;
        }
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // If Content-Length appears more than once, the last value wins.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            contentLength = value.toLongLong(&ok);
            if (!ok || contentLength < 0) {
                protocolError(400, "Bad Content-Length");
                return false;
            }
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            // Any Transfer-Encoding, chunked or not, is refused with 411: only bodies with a
            // Content-Length are read.
            protocolError(411, "Send the body with a Content-Length");
            return false;
        } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            // Matching is by substring, so "close" anywhere in the value wins over "keep-alive".
            const QByteArray v = value.toLower();
            if (v.contains("close"))
                keepAlive = false;
            else if (v.contains("keep-alive"))
                keepAlive = true;
        }
    }
    if (contentLength > MaxBodyBytes) {
        protocolError(413, "Body too large");
        return false;
    }
    // Example: headEnd 100, plus the 4-byte blank line, plus Content-Length 20 means 124 bytes
    // must be buffered before the request is taken.
    const qint64 total = headEnd + 4 + contentLength;
    if (m_input.size() < total)
        return false;
    request.body = m_input.mid(headEnd + 4, int(contentLength));
    m_input.remove(0, int(total));
    // Set only once the request is complete, so a partial request leaves the flags of the previous
    // reply untouched.
    m_closeAfter = !keepAlive;
    // Set before process() and answer() run, because answer may finish synchronously and clear it
    // in replyDone.
    m_busy = true;
    // process() locks the core, picks any fault and logs the request; answer and any timer lambda
    // keep their own copy of the outcome.
    answer(m_core.process(std::move(request)));
    return true;
}

void SimConnection::answer(const SimOutcome& outcome)
{
    if (outcome.action == SimFault::Action::Stall)
        return; // stays busy for good: nothing more is answered on this connection
    // The delay is the core's latency plus the fault's delay; at zero or below the reply is
    // delivered synchronously, inside takeRequest.
    if (outcome.delayMs > 0)
        QTimer::singleShot(outcome.delayMs, this, [this, outcome] { deliver(outcome); });
    else
        deliver(outcome);
}

void SimConnection::deliver(const SimOutcome& outcome)
{
    const SimResponse& r = outcome.response;
    // Recorded here for replyDone, which may run much later, once a drip has finished.
    m_closeAfterMs = outcome.closeAfterMs;
    switch (outcome.action) {
    case SimFault::Action::Drop:
        abort();
        return;
    case SimFault::Action::Raw:
        m_socket->write(outcome.rawBytes);
        // The unit is first repeated to at least 16 KiB of whole units, so a 3-byte unit gives
        // 16386 bytes. Each time encrypted bytes go out, the output is topped up again.
        if (!outcome.repeatUnit.isEmpty()) {
            while (m_endlessBlock.size() < 16 * 1024)
                m_endlessBlock += outcome.repeatUnit;
            connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &SimConnection::topUpEndless);
            topUpEndless();
            return; // stays busy for good
        }
        // With the KeepOpen ending, a Raw reply goes on through replyDone like a normal reply.
        endRaw(outcome.ending);
        return;
    case SimFault::Action::PartialThenStall:
        // Content-Length announces the full body but only partialBytes of it are sent, and m_busy
        // stays set.
        m_socket->write(head(r, false) + r.body.left(outcome.partialBytes));
        return; // stays busy for good
    case SimFault::Action::Drip:
        // Chunking applies only where a body may be sent; a 204 drip gets a plain head and no body
        // bytes.
        m_chunked = outcome.chunked && mayHaveBody(r.status);
        m_socket->write(head(r, m_chunked));
        m_dripBody = mayHaveBody(r.status) ? r.body : QByteArray();
        m_dripSent = 0;
        // Pieces are at least one byte, so each dripNext call moves forward.
        m_pieceBytes = qMax(1, outcome.pieceBytes);
        m_pieceDelayMs = outcome.pieceDelayMs;
        // The first piece also waits pieceDelayMs after the head.
        QTimer::singleShot(m_pieceDelayMs, this, &SimConnection::dripNext);
        return;
    default:
        // Reply lands here, including a LoginWithoutCookie fault, which the core turns into Reply.
        if (outcome.chunked && mayHaveBody(r.status)) {
            // Two chunks, so a client must join them.
            const int half = int(r.body.size() / 2);
            QByteArray out = head(r, true);
            if (half > 0)
                out += chunk(r.body.left(half), true);
            if (r.body.size() > half)
                out += chunk(r.body.mid(half), half == 0);
            m_socket->write(out + LastChunk);
        } else {
            m_socket->write(head(r, false) + (mayHaveBody(r.status) ? r.body : QByteArray()));
        }
        replyDone();
    }
}

void SimConnection::dripNext()
{
    // Sends one piece per timer tick; only the chunk at offset 0 carries the extension.
    if (m_dripSent < m_dripBody.size()) {
        const QByteArray piece = m_dripBody.mid(m_dripSent, m_pieceBytes);
        m_socket->write(m_chunked ? chunk(piece, m_dripSent == 0) : piece);
        m_dripSent += int(piece.size());
    }
    // For an empty body no piece is sent and the reply ends on the first tick.
    if (m_dripSent < m_dripBody.size()) {
        QTimer::singleShot(m_pieceDelayMs, this, &SimConnection::dripNext);
        return;
    }
    if (m_chunked)
        m_socket->write(LastChunk);
    replyDone();
}

void SimConnection::replyDone()
{
    // A close the client asked for wins over a scripted delayed close; disconnectFromHost flushes
    // pending output before closing.
    if (m_closeAfter) {
        m_socket->disconnectFromHost();
        return;
    }
    // m_busy stays set on this path, so requests arriving during the delay are buffered but never
    // answered.
    if (m_closeAfterMs >= 0) {
        // Nothing more is read: the connection is as good as closed.
        QTimer::singleShot(m_closeAfterMs, this, [this]() { m_socket->disconnectFromHost(); });
        return;
    }
    // Clearing m_busy opens the connection for the next request.
    m_busy = false;
    // A request that arrived while this one was answered is waiting in the input.
    if (!m_input.isEmpty())
        QTimer::singleShot(0, this, &SimConnection::readIncoming);
}

void SimConnection::topUpEndless()
{
    // Whole blocks are written while less than 256 KiB of plain and encrypted output is queued, so
    // memory stays bounded however slowly the client reads. The refill stops once the socket
    // leaves ConnectedState.
    while (m_socket->state() == QAbstractSocket::ConnectedState &&
           m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite() < 256 * 1024)
        m_socket->write(m_endlessBlock);
}

void SimConnection::endRaw(SimFault::Ending ending)
{
    // KeepOpen and CloseNotify finish at once; Cut and Reset first wait for the output to drain.
    switch (ending) {
    case SimFault::Ending::KeepOpen:
        replyDone();
        return;
    case SimFault::Ending::CloseNotify:
        m_socket->disconnectFromHost();
        return;
    case SimFault::Ending::Cut:
    case SimFault::Ending::Reset:
        break;
    }
    // Once every byte is on its way, and a moment later so the client has read it all, the TCP
    // connection goes without a TLS close_notify: abort() sends none.
    const auto close = [this, ending]() {
        // Runs now and after each encrypted write, returning early until both the plain and the
        // encrypted buffers are empty.
        if (m_socket->bytesToWrite() > 0 || m_socket->encryptedBytesToWrite() > 0)
            return;
        // Disconnects this object's slots from encryptedBytesWritten, so the timer below starts
        // only once.
        disconnect(m_socket, &QSslSocket::encryptedBytesWritten, this, nullptr);
        // The 50 ms pause gives the client time to read the last bytes before the connection goes.
        QTimer::singleShot(50, this, [this, ending]() {
            if (ending == SimFault::Ending::Reset) {
                // SO_LINGER on with a zero timeout makes the close in abort() send a TCP reset
                // instead of the usual FIN.
                const linger resetOnClose{1, 0};
                ::setsockopt(NativeSocket(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER,
                             reinterpret_cast<const char*>(&resetOnClose), sizeof resetOnClose);
            }
            abort();
        });
    };
    // Connected first, then run once, so output that is already flushed closes without waiting for
    // a write signal.
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, close);
    close();
}

void SimConnection::protocolError(int status, const QByteArray& message)
{
    // Parsing stops for good; the error reply is the last thing sent on this connection.
    m_busy = true;
    SimResponse r =
        SimApi::error(status, 100, QStringLiteral("Bad HTTP request"), QString::fromUtf8(message));
    // The reply says Connection: close, matching the disconnect that follows.
    r.headers.append({QByteArrayLiteral("Connection"), QByteArrayLiteral("close")});
    // Framed with Content-Length whatever the request's framing was; disconnectFromHost closes
    // once this is flushed.
    m_socket->write(head(r, false) + r.body);
    m_socket->disconnectFromHost();
}
