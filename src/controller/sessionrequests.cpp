#include "controller/sessionrequests.h"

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
        if (v6.setAddress(inner) && v6.protocol() == QAbstractSocket::IPv6Protocol)
            urlHost = inner;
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
    if (!url.isValid()) {
        result.problem = QStringLiteral("The controller address is not valid: enter a host name or an IP "
                                        "address (an IPv6 address in brackets).");
        return result;
    }
    result.valid = true;
    result.baseUrl = url.toString(QUrl::FullyEncoded);
    return result;
}

QString loginBody(const QString& userName, const QString& password)
{
    return QStringLiteral("{\"username\": ") + jsonString(userName) + QStringLiteral(",\"password\": ") +
           jsonString(password) + QStringLiteral(",\"timeZoneUtcOffset\": \"+08:00\"}");
}
