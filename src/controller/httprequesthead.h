#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The head of one HTTP/1.1 request, exactly as it goes out: the request line with the URL's path
// and query as encoded in the QUrl, "Host" (with ":port" unless 443; an IPv6 address in brackets),
// the given headers in their order, "Connection: keep-alive", and with a body its "Content-Type"
// and "Content-Length". The body's type replaces a "Content-Type" among the headers, so it goes
// once; headers that frame the message are the channel's alone and are not taken from the list.
QByteArray httpRequestHead(const QByteArray& method, const QUrl& url,
                           const QList<QPair<QByteArray, QByteArray>>& headers, bool hasBody,
                           const QByteArray& bodyType, qint64 bodySize);

// "host" or "host:port" as the Host header names it. An IPv6 address goes without its zone.
QByteArray httpHostHeader(const QUrl& url);

// The host the connection to the URL is made to: a name in its ASCII form, an IP address as
// written by QHostAddress, with the zone of an IPv6 address.
QString connectionHost(const QUrl& url);

// "host:port" of that connection, zone included: the key of a kept-alive connection and of a
// trusted certificate, so an address on one interface is never taken for the same on another.
QByteArray connectionAddress(const QUrl& url);

// Why these headers cannot go out as they stand (a name that is not a token, a value or the body's
// type holding CR, LF or NUL), or the empty text when they can.
QString unsafeHeader(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& bodyType);
