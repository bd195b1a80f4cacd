#pragma once

#include "features/export/apinventoryrow.h"

#include <QString>
#include <QVector>

struct ChannelReply;

// The controller's list of a zone's APs, as the export reads it.
struct ApListReading
{
    enum class Outcome {
        Listed,     // rows hold the listed APs (possibly none), in list order
        Empty,      // blank reply or an object without members (a time-out gives this too)
        NoAps,      // totalCount is 0 or less
        Unreadable, // problem says why
    };
    Outcome outcome = Outcome::Unreadable;
    qint64 totalCount = 0;
    QVector<ApInventoryRow> rows; // mac and name filled in
    QString problem;
};

ApListReading readApList(const QString& replyText);

// Fills the summary values of row from one AP's operational summary reply. Returns the empty
// text on success, otherwise why the reply cannot be used (row then partly filled).
QString readApSummary(const QString& replyText, ApInventoryRow& row);

// Why a request brought no usable reply (no reply, a failed connection, a non-2xx status), or
// the empty text when it did. For a message box the controller's body is given as an excerpt, an
// HTML page as its title or its text.
enum class ReplyBody { Whole, Excerpt };
QString failedReplyReason(const ChannelReply& reply, ReplyBody body = ReplyBody::Whole);
