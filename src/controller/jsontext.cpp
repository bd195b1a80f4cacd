/*
 * Builds a JSON string literal by copying each UTF-16 unit and escaping the quote, the backslash
 * and every control character below 0x20.
 */
#include "controller/jsontext.h"

QString jsonString(const QString& value)
{
    QString out;
    // Room for the unescaped text plus its two quotes; escapes only grow it.
    out.reserve(value.size() + 2);
    out.append(QLatin1Char('"'));
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"':
            out.append(QStringLiteral("\\\""));
            break;
        case '\\':
            out.append(QStringLiteral("\\\\"));
            break;
        case '\n':
            out.append(QStringLiteral("\\n"));
            break;
        case '\r':
            out.append(QStringLiteral("\\r"));
            break;
        case '\t':
            out.append(QStringLiteral("\\t"));
            break;
        case '\b':
            out.append(QStringLiteral("\\b"));
            break;
        case '\f':
            out.append(QStringLiteral("\\f"));
            break;
        default:
            if (c.unicode() < 0x20)
                out.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            else
                out.append(c);
        }
    }
    out.append(QLatin1Char('"'));
    return out;
}
