#pragma once

#include <QString>
#include <QtGlobal>

// The texts a survey writes into the two channel tables and the log.
namespace ChannelTableRows {

// Channels up to 15 belong to the 2.4 GHz table, all others to the 5 GHz table.
inline bool is24GhzChannel(qint64 channel)
{
    return channel <= 15;
}

QString startStamp24(const QString& date, const QString& time);
// The 5 GHz start stamp has two blanks after "Started:".
QString startStamp5(const QString& date, const QString& time);
QString endStamp(const QString& date, const QString& time);

// One log line per channel: the channel, a blank and its count.
QString channelLogLine(qint64 channel, qint64 count);

} // namespace ChannelTableRows
