#pragma once

#include <QString>

// The controller's address and API port as typed, checked. Nothing goes out unless both are valid.
struct ControllerAddress
{
    bool valid = false;
    QString baseUrl; // "https://<host>:<port>/cgw/api/public", built with QUrl setters
    QString problem; // what to tell the user when not valid
};

// Blanks around either text are dropped. The address must be a host name, an IPv4 address or an
// IPv6 address in brackets, with or without a zone ("[fe80::1%eth0]"); the port a whole number
// from 1 to 65535. An address the URL or the socket would take for another host (a name read as
// a number, an IPv4 part with a leading zero read as octal) is not valid.
ControllerAddress controllerAddress(const QString& address, const QString& port);

// The log-in body: the fixed text of the controller's session request, with the user name and
// the password put in as escaped JSON strings.
QString loginBody(const QString& userName, const QString& password);
