#pragma once

#include <QByteArray>
#include <QString>

// Writes compact JSON straight into a byte buffer. Replies for thousands of APs are built per
// request, and going through QJsonDocument would cost more than the request itself.
class SimJsonWriter
{
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // A member name inside an object; the value follows with one of the value calls.
    void key(const char* name);
    void value(const QString& text);
    void value(const char* text);
    void value(qint64 number);
    void value(int number) { value(qint64(number)); }
    void value(bool flag);

    template <typename T> void member(const char* name, const T& v)
    {
        key(name);
        value(v);
    }

    const QByteArray& data() const { return m_out; }

    // The JSON string literal of text, quotes included.
    static QByteArray quoted(const QString& text);

private:
    void separate();

    QByteArray m_out;
    bool m_needComma = false;
};
