#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.x reply from the bytes of a connection as they arrive: status line, headers,
// and the body by Content-Length, by chunked transfer coding, or up to the connection's close.
// Interim 1xx replies are skipped. No network, no Qt event loop: bytes in, reply out.
// Hostile input meets fixed bounds and strict framing: a reply past a bound, or framed in a way
// that leaves its end in doubt, is an error, never a short or padded body passed off as whole.
class HttpReplyParser
{
public:
    // No controller reply comes near this; a body past it is refused, not held in memory.
    static constexpr qint64 MaxBodyBytes = 64 * 1024 * 1024;
    // The head (interim replies included) and the trailers share this bound.
    static constexpr qint64 MaxHeadBytes = 1024 * 1024;
    // One chunk size line, its extensions and line end included.
    static constexpr qint64 MaxChunkLineBytes = 1024 * 1024;

    // A reply to HEAD has no body whatever its headers say.
    explicit HttpReplyParser(bool headRequest = false) : m_headRequest(headRequest) {}

    // Takes more bytes of the connection. Bytes after a complete reply are kept apart (extraBytes).
    void feed(const QByteArray& bytes);
    // The connection was closed. A body that runs to the close is complete only when the close
    // was orderly (the TLS close_notify came first); otherwise it may have been cut and stays
    // incomplete, as does any other unfinished reply.
    void connectionClosed(bool orderly);

    bool isComplete() const { return m_state == State::Complete; }
    bool hasError() const { return m_state == State::Error; }
    QString errorText() const { return m_error; }
    // The status line and the whole header block of the final reply have arrived.
    bool headComplete() const { return m_headComplete; }

    // Valid once the head is complete; 0 and empty before.
    int status() const { return m_headComplete ? m_status : 0; }
    QList<QPair<QByteArray, QByteArray>> headers() const
    {
        return m_headComplete ? m_headers : QList<QPair<QByteArray, QByteArray>>();
    }
    // The body bytes so far, decoded from the chunked coding.
    const QByteArray& body() const { return m_body; }
    QByteArray takeBody() { return std::move(m_body); }
    // Every byte taken by feed() so far, head and framing included.
    qint64 bytesFed() const { return m_bytesFed; }
    // After a complete reply: whether the connection may carry another request.
    bool keepAlive() const { return m_keepAlive && m_extra == 0; }
    // Bytes that came after the complete reply.
    qint64 extraBytes() const { return m_extra; }
    // Memory held for input not yet parsed: none once the reply is complete or has failed.
    qint64 inputBytesHeld() const { return m_input.capacity(); }

private:
    enum class State {
        StatusLine,
        Headers,
        Body,
        ChunkSize,
        ChunkData,
        ChunkDataEnd,
        Trailers,
        UntilClose,
        Complete,
        Error
    };

    // One line from the unread input, without its line end; false while the line is incomplete.
    // Lines of the head and the trailers count against MaxHeadBytes, a chunk size line against
    // MaxChunkLineBytes, each line with its line end, whether its end has arrived yet or not.
    bool takeLine(QByteArray& line);
    // The line end that must follow a chunk's data; false while it has not arrived.
    bool takeChunkDataEnd();
    void parse();
    bool parseStatusLine(const QByteArray& line);
    bool parseHeaderLine(const QByteArray& line);
    void headDone();
    bool parseChunkSize(const QByteArray& line);
    // Takes body bytes, within MaxBodyBytes.
    bool appendBody(const char* data, qint64 size);
    void failTooLarge();
    void fail(const QString& text);
    void complete();
    void compactInput();
    void dropInput();

    bool m_headRequest;
    State m_state = State::StatusLine;
    QByteArray m_input;
    qsizetype m_pos = 0;      // read position in m_input; the input is compacted now and then, not per line
    qsizetype m_searched = 0; // m_input holds no line end before this, from m_pos on
    qint64 m_bytesFed = 0;
    qint64 m_headBytes = 0; // head and trailer bytes so far
    int m_status = 0;
    bool m_http10 = false;
    bool m_headComplete = false;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QByteArray m_body;
    qint64 m_remaining = 0; // body bytes still due (Content-Length) or of the current chunk
    bool m_keepAlive = false;
    qint64 m_extra = 0;
    QString m_error;
};
