#include "controller/httpreplyparser.h"

#include <algorithm>

namespace {

// A head larger than this is no controller's reply; it also bounds the search for a line end.
constexpr qint64 MaxHeadBytes = 1024 * 1024;
// Memory set aside up front for a body of announced length, at most.
constexpr qint64 MaxReserve = 16 * 1024 * 1024;

bool isDigits(const QByteArray& text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The comma-separated tokens of a header value, trimmed and in lower case.
QList<QByteArray> tokens(const QByteArray& value)
{
    QList<QByteArray> out;
    for (const QByteArray& t : value.split(','))
        out.append(t.trimmed().toLower());
    return out;
}

} // namespace

void HttpReplyParser::feed(const QByteArray& bytes)
{
    m_bytesFed += bytes.size();
    if (m_state == State::Complete) {
        m_extra += bytes.size();
        return;
    }
    if (m_state == State::Error)
        return;
    // The common case of a body arriving after its head: straight into the body, no copy of the input.
    if (m_pos >= m_input.size() && (m_state == State::UntilClose || m_state == State::Body)) {
        const qint64 n = m_state == State::Body ? std::min<qint64>(bytes.size(), m_remaining) : bytes.size();
        m_body.append(bytes.constData(), n);
        if (m_state == State::Body) {
            m_remaining -= n;
            if (m_remaining == 0)
                complete();
            m_extra += bytes.size() - n;
        }
        return;
    }
    m_input.append(bytes);
    parse();
    compactInput();
}

void HttpReplyParser::connectionClosed()
{
    if (m_state == State::UntilClose)
        complete();
}

bool HttpReplyParser::takeLine(QByteArray& line)
{
    const qsizetype end = m_input.indexOf('\n', m_pos);
    if (end < 0) {
        if (m_input.size() - m_pos > MaxHeadBytes)
            fail(QStringLiteral("reply head too large"));
        return false;
    }
    qsizetype stop = end;
    if (stop > m_pos && m_input.at(stop - 1) == '\r')
        --stop;
    line = m_input.mid(m_pos, stop - m_pos);
    m_headBytes += end + 1 - m_pos;
    m_pos = end + 1;
    if (m_headBytes > MaxHeadBytes && (m_state == State::StatusLine || m_state == State::Headers)) {
        fail(QStringLiteral("reply head too large"));
        return false;
    }
    return true;
}

void HttpReplyParser::parse()
{
    QByteArray line;
    for (;;) {
        switch (m_state) {
        case State::StatusLine:
            if (!takeLine(line))
                return;
            if (line.isEmpty())
                continue; // a stray line end before the status line
            if (!parseStatusLine(line))
                return;
            m_state = State::Headers;
            continue;
        case State::Headers:
            if (!takeLine(line))
                return;
            if (line.isEmpty()) {
                headDone();
                continue;
            }
            if (!parseHeaderLine(line))
                return;
            continue;
        case State::Body:
        case State::ChunkData: {
            const qint64 n = std::min<qint64>(m_input.size() - m_pos, m_remaining);
            m_body.append(m_input.constData() + m_pos, n);
            m_pos += n;
            m_remaining -= n;
            if (m_remaining > 0)
                return;
            if (m_state == State::Body)
                complete();
            else
                m_state = State::ChunkDataEnd;
            continue;
        }
        case State::ChunkSize:
            if (!takeLine(line))
                return;
            if (!parseChunkSize(line))
                return;
            continue;
        case State::ChunkDataEnd:
            if (!takeLine(line))
                return;
            if (!line.isEmpty()) {
                fail(QStringLiteral("malformed chunk: no line end after its data"));
                return;
            }
            m_state = State::ChunkSize;
            continue;
        case State::Trailers:
            if (!takeLine(line))
                return;
            if (line.isEmpty())
                complete();
            continue; // trailer fields are not used
        case State::UntilClose:
            m_body.append(m_input.constData() + m_pos, m_input.size() - m_pos);
            m_pos = m_input.size();
            return;
        case State::Complete:
            m_extra += m_input.size() - m_pos;
            m_pos = m_input.size();
            return;
        case State::Error:
            return;
        }
    }
}

bool HttpReplyParser::parseStatusLine(const QByteArray& line)
{
    // "HTTP/1.x SSS reason", the reason may be empty or missing.
    const bool shapeOk = line.size() >= 12 && line.startsWith("HTTP/1.") && line.at(7) >= '0' &&
                         line.at(7) <= '9' && line.at(8) == ' ' && isDigits(line.mid(9, 3)) &&
                         (line.size() == 12 || line.at(12) == ' ');
    if (!shapeOk) {
        fail(QStringLiteral("malformed status line"));
        return false;
    }
    m_http10 = line.at(7) == '0';
    m_status = line.mid(9, 3).toInt();
    m_headers.clear();
    return true;
}

bool HttpReplyParser::parseHeaderLine(const QByteArray& line)
{
    if ((line.at(0) == ' ' || line.at(0) == '\t') && !m_headers.isEmpty()) {
        // An old-style continuation line belongs to the header before it.
        m_headers.last().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
    if (name.isEmpty() || name.contains(' ') || name.contains('\t')) {
        fail(QStringLiteral("malformed header line"));
        return false;
    }
    m_headers.append({name, line.mid(colon + 1).trimmed()});
    return true;
}

void HttpReplyParser::headDone()
{
    if (m_status < 200) {
        // An interim reply: the final one follows on the same connection.
        m_headers.clear();
        m_state = State::StatusLine;
        return;
    }
    m_headComplete = true;

    m_keepAlive = !m_http10;
    QByteArray transferCoding;
    QByteArray length;
    bool hasLength = false;
    for (const auto& h : std::as_const(m_headers)) {
        if (h.first.compare("Connection", Qt::CaseInsensitive) == 0) {
            const QList<QByteArray> t = tokens(h.second);
            if (t.contains("close"))
                m_keepAlive = false;
            else if (t.contains("keep-alive"))
                m_keepAlive = m_keepAlive || m_http10;
        } else if (h.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            transferCoding = tokens(h.second).last();
        } else if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // Repeated lengths must agree.
            for (const QByteArray& value : tokens(h.second)) {
                if (!isDigits(value) || (hasLength && value != length)) {
                    fail(QStringLiteral("invalid Content-Length"));
                    return;
                }
                length = value;
                hasLength = true;
            }
        }
    }

    if (m_headRequest || m_status == 204 || m_status == 304) {
        complete();
    } else if (!transferCoding.isEmpty()) {
        // A transfer coding overrides any length; without chunked last, the body runs to the close.
        if (transferCoding == "chunked") {
            m_state = State::ChunkSize;
        } else {
            m_state = State::UntilClose;
            m_keepAlive = false;
        }
    } else if (hasLength) {
        bool ok = false;
        m_remaining = length.toLongLong(&ok);
        if (!ok) {
            fail(QStringLiteral("invalid Content-Length"));
            return;
        }
        m_body.reserve(std::min(m_remaining, MaxReserve));
        if (m_remaining == 0)
            complete();
        else
            m_state = State::Body;
    } else {
        m_state = State::UntilClose;
        m_keepAlive = false;
    }
}

bool HttpReplyParser::parseChunkSize(const QByteArray& line)
{
    qsizetype end = 0;
    while (end < line.size() && line.at(end) != ';' && line.at(end) != ' ' && line.at(end) != '\t')
        ++end;
    const QByteArray hex = line.left(end);
    bool ok = !hex.isEmpty() && hex.size() <= 15;
    const qint64 size = ok ? hex.toLongLong(&ok, 16) : 0;
    if (!ok || size < 0 || hex.startsWith('+') || hex.startsWith('-')) {
        fail(QStringLiteral("malformed chunk size"));
        return false;
    }
    if (size == 0) {
        m_state = State::Trailers;
    } else {
        m_remaining = size;
        m_state = State::ChunkData;
    }
    return true;
}

void HttpReplyParser::fail(const QString& text)
{
    m_state = State::Error;
    m_error = text;
    m_keepAlive = false;
}

void HttpReplyParser::complete()
{
    m_state = State::Complete;
}

void HttpReplyParser::compactInput()
{
    // Dropping read bytes only once they are the larger part keeps each byte's moves to a few.
    if (m_pos > 0 && m_pos * 2 >= m_input.size()) {
        m_input.remove(0, m_pos);
        m_pos = 0;
    }
}
