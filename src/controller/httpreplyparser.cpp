#include "controller/httpreplyparser.h"

#include "controller/httpsyntax.h"

#include <algorithm>

namespace {

// Memory set aside up front for a body of announced length, at most: an announcement costs
// nothing to make, so the rest grows only as bytes arrive.
constexpr qint64 MaxReserve = 256 * 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isDigits(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit);
}

QByteArray withoutLeadingZeros(const QByteArray& digits)
{
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits.at(i) == '0')
        ++i;
    return digits.mid(i);
}

// The comma-separated elements of a header value, trimmed and in lower case; empty ones kept.
QList<QByteArray> listElements(const QByteArray& value)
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
        if (!appendBody(bytes.constData(), n))
            return;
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

void HttpReplyParser::connectionClosed(bool orderly)
{
    if (m_state == State::UntilClose && orderly)
        complete();
}

bool HttpReplyParser::takeLine(QByteArray& line)
{
    const bool countsAsHead =
        m_state == State::StatusLine || m_state == State::Headers || m_state == State::Trailers;
    // What this line may take, its line end included. The same bound holds however the bytes are
    // split: a line still without its end already fails once its end could no longer fit.
    const qint64 room = countsAsHead ? MaxHeadBytes - m_headBytes : MaxChunkLineBytes;
    const auto failTooLong = [this]() {
        switch (m_state) {
        case State::Trailers:
            fail(QStringLiteral("unreadable reply: trailers too large"));
            break;
        case State::ChunkSize:
            fail(QStringLiteral("unreadable reply: chunk size line too long"));
            break;
        default:
            fail(QStringLiteral("unreadable reply: head too large"));
            break;
        }
    };
    // A line drip-fed in small pieces is searched for its end once, not once per piece.
    const qsizetype end = m_input.indexOf('\n', std::max(m_pos, m_searched));
    if (end < 0) {
        m_searched = m_input.size();
        if (m_input.size() - m_pos >= room)
            failTooLong();
        return false;
    }
    m_searched = 0;
    const qint64 length = end + 1 - m_pos;
    if (length > room) {
        failTooLong();
        return false;
    }
    qsizetype stop = end;
    if (stop > m_pos && m_input.at(stop - 1) == '\r')
        --stop;
    line = m_input.mid(m_pos, stop - m_pos);
    if (countsAsHead)
        m_headBytes += length;
    m_pos = end + 1;
    return true;
}

bool HttpReplyParser::takeChunkDataEnd()
{
    // Anything but a line end is known to be wrong as soon as it arrives, however it is split.
    const qsizetype waiting = m_input.size() - m_pos;
    if (waiting == 0)
        return false;
    const char first = m_input.at(m_pos);
    if (first == '\r' && waiting == 1)
        return false;
    if (first == '\n' || (first == '\r' && m_input.at(m_pos + 1) == '\n')) {
        m_pos += first == '\n' ? 1 : 2;
        return true;
    }
    fail(QStringLiteral("unreadable reply: malformed chunk: no line end after its data"));
    return false;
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
            if (!takeChunkDataEnd())
                return;
            m_state = State::ChunkSize;
            continue;
        case State::Trailers:
            if (!takeLine(line))
                return;
            if (!HttpSyntax::isSafeValue(line)) {
                fail(QStringLiteral("unreadable reply: malformed trailer line"));
                return;
            }
            if (line.isEmpty())
                complete();
            continue; // trailer fields are not used
        case State::UntilClose:
            if (appendBody(m_input.constData() + m_pos, m_input.size() - m_pos))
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
    // "HTTP/1.x SSS reason", the reason may be empty or missing; a status below 100 does not exist.
    const bool shapeOk = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line.at(7)) &&
                         line.at(8) == ' ' && isDigits(line.mid(9, 3)) && line.at(9) != '0' &&
                         (line.size() == 12 || line.at(12) == ' ') && HttpSyntax::isSafeValue(line);
    if (!shapeOk) {
        fail(QStringLiteral("unreadable reply: malformed status line"));
        return false;
    }
    m_http10 = line.at(7) == '0';
    m_status = line.mid(9, 3).toInt();
    m_headers.clear();
    return true;
}

bool HttpReplyParser::parseHeaderLine(const QByteArray& line)
{
    if (!HttpSyntax::isSafeValue(line)) {
        fail(QStringLiteral("unreadable reply: malformed header line"));
        return false;
    }
    if ((line.at(0) == ' ' || line.at(0) == '\t') && !m_headers.isEmpty()) {
        // An old-style continuation line belongs to the header before it.
        m_headers.last().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
    if (!HttpSyntax::isToken(name)) {
        fail(QStringLiteral("unreadable reply: malformed header line"));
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
    QList<QByteArray> codings;
    bool hasCoding = false;
    QByteArray length;
    bool hasLength = false;
    for (const auto& h : std::as_const(m_headers)) {
        if (h.first.compare("Connection", Qt::CaseInsensitive) == 0) {
            const QList<QByteArray> t = listElements(h.second);
            if (t.contains("close"))
                m_keepAlive = false;
            else if (t.contains("keep-alive"))
                m_keepAlive = m_keepAlive || m_http10;
        } else if (h.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            codings += listElements(h.second);
            hasCoding = true;
        } else if (h.first.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            // Repeated lengths must agree, by value: "02" and "2" do.
            for (const QByteArray& value : listElements(h.second)) {
                const QByteArray digits = withoutLeadingZeros(value);
                if (!isDigits(value) || (hasLength && digits != length)) {
                    fail(QStringLiteral("unreadable reply: invalid Content-Length"));
                    return;
                }
                length = digits;
                hasLength = true;
            }
        }
    }

    if (m_headRequest || m_status == 204 || m_status == 304) {
        complete();
    } else if (hasCoding) {
        // Only the chunked coding tells where the body ends; any other coding, or a list with
        // an empty element, leaves it in doubt.
        if (codings != QList<QByteArray>{"chunked"}) {
            fail(QStringLiteral("unreadable reply: unsupported Transfer-Encoding"));
            return;
        }
        // A length beside the coding, or a coding in an HTTP/1.0 reply, is framing that parties
        // may read differently: read by the coding, and never trust the connection after it.
        if (hasLength || m_http10)
            m_keepAlive = false;
        m_state = State::ChunkSize;
    } else if (hasLength) {
        // More than 18 digits is past any bound, and past what a 64-bit number holds.
        bool ok = length.size() <= 18;
        m_remaining = ok ? length.toLongLong(&ok) : 0;
        if (!ok || m_remaining > MaxBodyBytes) {
            failTooLarge();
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
    // Hex digits, optional blanks, then the end or a chunk extension after ';'.
    qsizetype end = 0;
    while (end < line.size() && isHexDigit(line.at(end)))
        ++end;
    qsizetype rest = end;
    while (rest < line.size() && (line.at(rest) == ' ' || line.at(rest) == '\t'))
        ++rest;
    const QByteArray hex = withoutLeadingZeros(line.left(end));
    if (end == 0 || (rest < line.size() && line.at(rest) != ';') || !HttpSyntax::isSafeValue(line)) {
        fail(QStringLiteral("unreadable reply: malformed chunk size"));
        return false;
    }
    // More than 15 hex digits is past any bound, and close to what a 64-bit number holds.
    const qint64 size = hex.size() <= 15 ? hex.toLongLong(nullptr, 16) : MaxBodyBytes + 1;
    if (size > MaxBodyBytes - m_body.size()) {
        failTooLarge();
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

bool HttpReplyParser::appendBody(const char* data, qint64 size)
{
    if (size > MaxBodyBytes - m_body.size()) {
        failTooLarge();
        return false;
    }
    m_body.append(data, size);
    return true;
}

void HttpReplyParser::failTooLarge()
{
    // What came of such a reply is no use to anyone, and too large to hand on or log.
    m_body = QByteArray();
    fail(QStringLiteral("reply larger than %1 MiB").arg(MaxBodyBytes / (1024 * 1024)));
}

void HttpReplyParser::fail(const QString& text)
{
    m_state = State::Error;
    m_error = text;
    m_keepAlive = false;
    // Nothing more is read, so nothing more is held.
    dropInput();
}

void HttpReplyParser::complete()
{
    m_state = State::Complete;
    // What follows the reply is only counted; the input read so far is let go at once, not kept
    // as large as the largest piece fed.
    m_extra += m_input.size() - m_pos;
    dropInput();
}

void HttpReplyParser::dropInput()
{
    m_input = QByteArray();
    m_pos = 0;
    m_searched = 0;
}

void HttpReplyParser::compactInput()
{
    // Dropping read bytes only once they are the larger part keeps each byte's moves to a few.
    if (m_pos > 0 && m_pos * 2 >= m_input.size()) {
        m_input.remove(0, m_pos);
        m_searched = std::max<qsizetype>(0, m_searched - m_pos);
        m_pos = 0;
    }
}
