#include "controller/apipath.h"

#include <QUrl>

namespace {

// Text that is not valid Unicode (a lone surrogate) has no UTF-8 form of its own: encoding puts
// another character in its place, and the controller would be asked for another id.
const QString NotUnicode = QStringLiteral("not requested: the id is not valid Unicode text");

// Why value cannot stand as exactly itself in one path segment, or the empty text when it can.
QString segmentRefusal(const QString& value)
{
    // "." and ".." are dot segments: they stay what they are through any encoding ("%2E" is read
    // back as "."), and the URL's own rules resolve them to this level or the one above. An empty
    // segment addresses the collection or a path of another shape.
    if (value == QLatin1String(".") || value == QLatin1String(".."))
        return QStringLiteral("not requested: the id \"%1\" would name another resource in the request path")
            .arg(value);
    if (value.isEmpty())
        return QStringLiteral("not requested: the id is empty");
    if (!value.isValidUtf16())
        return NotUnicode;
    return QString();
}

} // namespace

ApiPath::ApiPath(const QString& fixedText) : m_encoded(fixedText) {}

ApiPath& ApiPath::text(const QString& fixedText)
{
    if (isRequestable())
        m_encoded += fixedText;
    return *this;
}

ApiPath& ApiPath::segment(const QString& value)
{
    const QString reason = segmentRefusal(value);
    if (!reason.isEmpty())
        refuse(reason);
    else if (isRequestable())
        m_encoded += QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral(":")));
    return *this;
}

ApiPath& ApiPath::queryValue(const QString& value)
{
    if (!value.isValidUtf16())
        refuse(NotUnicode);
    else if (isRequestable())
        m_encoded += QString::fromLatin1(QUrl::toPercentEncoding(value));
    return *this;
}

void ApiPath::refuse(const QString& reason)
{
    // The first reason stands: it names the value that spoiled the path.
    if (isRequestable())
        m_refusal = reason;
    m_encoded.clear();
}
