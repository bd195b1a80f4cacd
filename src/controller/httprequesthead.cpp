#include "controller/httprequesthead.h"

#include "controller/httpsyntax.h"

namespace {

bool isFramingHeader(const QByteArray& name)
{
    for (const char* framing : {"Host", "Connection", "Content-Length", "Transfer-Encoding"}) {
        if (name.compare(framing, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The URL's host as it is written in "host:port", an IPv6 address in brackets, with or without its zone.
QByteArray bracketedHost(const QUrl& url, bool withZone)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (!host.contains(':'))
        return host;
    const qsizetype zone = host.indexOf('%');
    if (!withZone && zone >= 0)
        host.truncate(zone);
    return '[' + host + ']';
}

} // namespace

QString connectionHost(const QUrl& url)
{
    // A name in its ASCII form, as DNS is asked for it; an IPv6 address with its zone decoded, as
    // the socket reads it (in the URL the zone's "%" stands as "%25").
    const QString host = url.host(QUrl::FullyEncoded);
    return host.contains(QLatin1Char(':')) ? QUrl::fromPercentEncoding(host.toLatin1()) : host;
}

QByteArray connectionAddress(const QUrl& url)
{
    return bracketedHost(url, true) + ':' + QByteArray::number(url.port(443));
}

QByteArray httpHostHeader(const QUrl& url)
{
    // The zone names an interface of this machine; it means nothing to the controller.
    QByteArray host = bracketedHost(url, false);
    const int port = url.port(443);
    if (port != 443)
        host += ':' + QByteArray::number(port);
    return host;
}

QByteArray httpRequestHead(const QByteArray& method, const QUrl& url,
                           const QList<QPair<QByteArray, QByteArray>>& headers, bool hasBody,
                           const QByteArray& bodyType, qint64 bodySize)
{
    QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty() || target.startsWith('?'))
        target.prepend('/');

    QByteArray head;
    head.reserve(256);
    head += method + ' ' + target + " HTTP/1.1\r\nHost: " + httpHostHeader(url) + "\r\n";
    for (const auto& h : headers) {
        if (isFramingHeader(h.first))
            continue;
        if (hasBody && h.first.compare("Content-Type", Qt::CaseInsensitive) == 0)
            continue;
        head += h.first + ": " + h.second + "\r\n";
    }
    head += "Connection: keep-alive\r\n";
    if (hasBody) {
        if (!bodyType.isEmpty())
            head += "Content-Type: " + bodyType + "\r\n";
        head += "Content-Length: " + QByteArray::number(bodySize) + "\r\n";
    }
    head += "\r\n";
    return head;
}

QString unsafeHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& bodyType)
{
    const auto valueProblem = [](const QByteArray& name) {
        return QStringLiteral("the %1 header's value holds a line break or a NUL")
            .arg(QString::fromLatin1(name));
    };
    for (const auto& h : headers) {
        if (!HttpSyntax::isToken(h.first))
            return QStringLiteral("the header name \"%1\" is not a token").arg(QString::fromLatin1(h.first));
        if (!HttpSyntax::isSafeValue(h.second))
            return valueProblem(h.first);
    }
    if (!HttpSyntax::isSafeValue(bodyType))
        return valueProblem("Content-Type");
    return QString();
}
