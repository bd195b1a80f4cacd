/*
 * Builds the survey's stamp and log texts. Each stamp is framed by two dashes on each side, and a
 * channel line is the channel, a blank, its count and a line feed, for example "36 4" for four
 * radios on channel 36.
 */
#include "features/channels/channeltablerows.h"

namespace ChannelTableRows {

QString startStamp24(const QString& date, const QString& time)
{
    return QStringLiteral("--Started: ") + date + QLatin1Char(' ') + time + QStringLiteral("--");
}

QString startStamp5(const QString& date, const QString& time)
{
    return QStringLiteral("--Started:  ") + date + QLatin1Char(' ') + time + QStringLiteral("--");
}

QString endStamp(const QString& date, const QString& time)
{
    return QStringLiteral("--Ended: ") + date + QLatin1Char(' ') + time + QStringLiteral("--");
}

QString channelLogLine(qint64 channel, qint64 count)
{
    return QString::number(channel) + QLatin1Char(' ') + QString::number(count) + QLatin1Char('\n');
}

} // namespace ChannelTableRows
