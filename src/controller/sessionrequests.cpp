#include "controller/sessionrequests.h"

#include "controller/httprequesthead.h"
#include "controller/jsontext.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrl>

namespace {
bool isIPv4(const QString& text)
{
    static const QRegularExpression dotted(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,3}(\\.\\d{1,3}){3}")));
    QHostAddress address;
    return dotted.match(text).hasMatch() && address.setAddress(text) &&
           address.protocol() == QAbstractSocket::IPv4Protocol;
}

// The characters an IPv6 address may be written with, and a zone of characters a URL carries as
// they are; QHostAddress alone lets a final line break or a blank in a zone through.
bool looksLikeIPv6(const QString& text)
{
    static const QRegularExpression v6(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f:.]+(%[A-Za-z0-9._~-]+)?")));
    return v6.match(text).hasMatch();
}

bool isHostName(const QString& text)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral(
        "[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\.?")));
    static const QRegularExpression digitsOnly(QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    if (text.size() > 253 || !name.match(text).hasMatch())
        return false;
    // A name ending in a numeric label would be read as a (malformed) IPv4 address.
    QString last = text;
    if (last.endsWith(QLatin1Char('.')))
        last.chop(1);
    last = last.section(QLatin1Char('.'), -1);
    return !digitsOnly.match(last).hasMatch();
}

// Whether the connection goes to the host as typed. QUrl and the socket read some names as
// numbers ("0x7f000001", "0b1") and the parts of an IPv4 address with a leading zero as octal,
// where the user means decimal; a zone tells one link apart from another.
bool isTypedHost(const QString& typed, const QString& reached)
{
    QHostAddress address;
    const bool reachedAddress = address.setAddress(reached);
    if (typed.startsWith(QLatin1Char('['))) {
        const QHostAddress meant(typed.mid(1, typed.size() - 2));
        return reachedAddress && address.protocol() == QAbstractSocket::IPv6Protocol &&
               address.isEqual(meant, QHostAddress::StrictConversion) && address.scopeId() == meant.scopeId();
    }
    if (isIPv4(typed)) {
        // Each part is at most 255 read as decimal too: QHostAddress took it, and a part it reads
        // as octal has a leading zero and three digits at most.
        quint32 meant = 0;
        for (const QString& part : typed.split(QLatin1Char('.')))
            meant = meant << 8 | part.toUInt();
        return reachedAddress && address.protocol() == QAbstractSocket::IPv4Protocol &&
               address.toIPv4Address() == meant;
    }
    return !reachedAddress && reached.compare(typed, Qt::CaseInsensitive) == 0;
}
} // namespace

ControllerAddress controllerAddress(const QString& address, const QString& port)
{
    ControllerAddress result;
    const QString host = address.trimmed();
    const QString portText = port.trimmed();

    QString urlHost;
    if (host.size() > 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        const QString inner = host.mid(1, host.size() - 2);
        QHostAddress v6;
        const qsizetype zoneMark = inner.indexOf(QLatin1Char('%'));
        if (looksLikeIPv6(inner) && v6.setAddress(inner) && v6.protocol() == QAbstractSocket::IPv6Protocol) {
            // The field holds the address as written for the network ("fe80::1%eth0"); a URL
            // writes the zone's "%" as "%25".
            if (zoneMark < 0)
                urlHost = inner;
            else if (!v6.scopeId().isEmpty())
                urlHost = inner.left(zoneMark) + QStringLiteral("%25") +
                          QString::fromLatin1(QUrl::toPercentEncoding(v6.scopeId()));
        }
    } else if (isIPv4(host) || isHostName(host)) {
        urlHost = host;
    }
    if (urlHost.isEmpty()) {
        result.problem = QStringLiteral("The controller address is not valid: enter a host name or an IP "
                                        "address (an IPv6 address in brackets).");
        return result;
    }

    static const QRegularExpression number(QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,5}")));
    const int portNumber = number.match(portText).hasMatch() ? portText.toInt() : 0;
    if (portNumber < 1 || portNumber > 65535) {
        result.problem = QStringLiteral("The API port is not valid: enter a number from 1 to 65535.");
        return result;
    }

    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(urlHost, QUrl::StrictMode);
    url.setPort(portNumber);
    url.setPath(QStringLiteral("/cgw/api/public"), QUrl::StrictMode);
    // Requests read the base back from its text, so that is what must reach the typed host.
    const QString baseUrl = url.toString(QUrl::FullyEncoded);
    if (!url.isValid() || !isTypedHost(host, connectionHost(QUrl(baseUrl, QUrl::StrictMode)))) {
        result.problem = QStringLiteral("The controller address is not valid: enter a host name or an IP "
                                        "address (an IPv6 address in brackets).");
        return result;
    }
    result.valid = true;
    result.baseUrl = baseUrl;
    return result;
}

QString loginBody(const QString& userName, const QString& password)
{
    return QStringLiteral("{\"username\": ") + jsonString(userName) + QStringLiteral(",\"password\": ") +
           jsonString(password) + QStringLiteral(",\"timeZoneUtcOffset\": \"+08:00\"}");
}
