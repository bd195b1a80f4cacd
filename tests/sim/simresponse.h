#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// A reply the simulator sends: status, extra headers and a JSON (or empty) body.
struct SimResponse
{
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers; // besides Content-Length; a Content-Type here replaces the JSON one
    QByteArray body;
};
