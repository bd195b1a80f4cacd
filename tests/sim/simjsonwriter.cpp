/*
 * Emits JSON tokens in call order into m_out, with m_needComma as the only state. Each value or
 * opening bracket first calls separate(), which writes a comma when a sibling came before. Opening
 * a container or writing a key clears the flag, so the first element or the key's value gets no
 * comma; closing a container sets it. Calls must pair up, since nesting is not tracked.
 */
#include "simjsonwriter.h"

void SimJsonWriter::separate()
{
    if (m_needComma)
        m_out += ',';
    m_needComma = true;
}

void SimJsonWriter::beginObject()
{
    separate();
    m_out += '{';
    m_needComma = false;
}

void SimJsonWriter::endObject()
{
    m_out += '}';
    m_needComma = true;
}

void SimJsonWriter::beginArray()
{
    separate();
    m_out += '[';
    m_needComma = false;
}

void SimJsonWriter::endArray()
{
    m_out += ']';
    m_needComma = true;
}

// Names are written as they stand, without escaping, so they must contain no quote or backslash.
void SimJsonWriter::key(const char* name)
{
    separate();
    m_out += '"';
    m_out += name;
    m_out += "\":";
    m_needComma = false;
}

void SimJsonWriter::value(const QString& text)
{
    separate();
    m_out += quoted(text);
}

void SimJsonWriter::value(const char* text)
{
    value(QString::fromUtf8(text));
}

void SimJsonWriter::value(qint64 number)
{
    separate();
    m_out += QByteArray::number(number);
}

void SimJsonWriter::value(bool flag)
{
    separate();
    m_out += flag ? "true" : "false";
}

QByteArray SimJsonWriter::quoted(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() + 2);
    out += '"';
    // Works on UTF-8 bytes: bytes of multi-byte characters are 0x80 or above and pass through
    // unchanged.
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                qsnprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}
