#pragma once

#include "features/replyproblem.h"

#include <QJsonArray>
#include <QString>
#include <QtGlobal>

// The reply to a zone's AP list request ({"totalCount": n, "hasMore": …, "list": […]}), judged
// the same way for every feature that lists a zone's APs. The features read the entries of
// "list" themselves, each taking what it needs of them.
struct ZoneApListReply
{
    enum class Outcome {
        Listed,     // "totalCount" of 1 or more and a "list" array, possibly shorter or empty
        Empty,      // blank, or an object without members (a time-out gives this too)
        NoAps,      // "totalCount" of 0 or less
        Unreadable, // problem says why
    };

    static ZoneApListReply read(const QString& body);

    Outcome outcome = Outcome::Unreadable;
    ReplyProblem problem;
    qint64 totalCount = 0;
    QJsonArray list;
};
