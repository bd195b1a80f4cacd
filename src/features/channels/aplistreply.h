#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

// The reply to a zone's AP list request, read once: whether the survey can go on, the count the
// controller reports and one entry per element of its "list", in list order.
class ApListReply
{
public:
    enum Outcome {
        Accepted,   // "totalCount" of 1 or more and a readable "list"
        Empty,      // blank, or an object without members
        NoAps,      // "totalCount" below 1
        Unreadable, // not JSON, not an object, or "totalCount" or "list" missing or of the wrong kind
    };

    // One element of "list": its MAC address, or why none could be read from it.
    struct Entry
    {
        QString mac;
        QString error; // empty when the MAC was read
    };

    static ApListReply read(const QString& body);

    Outcome outcome = Unreadable;
    QString error; // why the reply is unreadable
    qint64 totalCount = 0;
    QVector<Entry> entries;
};
