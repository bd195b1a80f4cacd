#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// One request as the simulator received it, for tests to read back.
struct SimRequest
{
    int connection = 0; // which TLS connection carried it, counted from 1
    QByteArray method;
    QByteArray path; // the request target as sent: path and query, still percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int status = 0; // status of the reply sent, 0 when none was (stall, drop)

    // First header of that name, without regard to letter case; empty when there is none.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return h.second;
        }
        return QByteArray();
    }
    bool hasHeader(const QByteArray& name) const
    {
        for (const auto& h : headers) {
            if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};
