#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Reads one HTTP/1.x reply from the bytes of a connection as they arrive: status line, headers,
// and the body by Content-Length, by chunked transfer coding, or up to the connection's close.
// Interim 1xx replies are skipped. No network, no Qt event loop: bytes in, reply out.
class HttpReplyParser
{
public:
    // A reply to HEAD has no body whatever its headers say.
    explicit HttpReplyParser(bool headRequest = false) : m_headRequest(headRequest) {}

    // Takes more bytes of the connection. Bytes after a complete reply are kept apart (extraBytes).
    void feed(const QByteArray& bytes);
    // The connection was closed: completes a reply whose body runs to the close; any other
    // unfinished reply stays incomplete.
    void connectionClosed();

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
    bool takeLine(QByteArray& line);
    void parse();
    bool parseStatusLine(const QByteArray& line);
    bool parseHeaderLine(const QByteArray& line);
    void headDone();
    bool parseChunkSize(const QByteArray& line);
    void fail(const QString& text);
    void complete();
    void compactInput();

    bool m_headRequest;
    State m_state = State::StatusLine;
    QByteArray m_input;
    qsizetype m_pos = 0; // read position in m_input; the input is compacted now and then, not per line
    qint64 m_bytesFed = 0;
    qint64 m_headBytes = 0;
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
