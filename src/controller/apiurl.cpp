#include "controller/apiurl.h"

#include "app/appvars.h"

QString encodePathSegment(const QString& segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment, QByteArrayLiteral(":")));
}

QString encodeQueryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QUrl apiUrl(const QString& path)
{
    return QUrl(AppVars::CVURL + path, QUrl::StrictMode);
}
