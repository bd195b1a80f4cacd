#pragma once

#include "features/channels/aplistreply.h"
#include "features/channels/apsummary.h"
#include "features/sessioncheck.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Pellix;
struct ChannelReply;
struct ChannelTally;

// One press of Refresh on the Channels page: reads the zone's APs and their summaries, counts the
// connected ones per channel and AP group, and appends one block to each channel table. All that
// it reads lives as long as the run; the window keeps only the tables, the popup and the log.
class ChannelSurveyRun
{
public:
    explicit ChannelSurveyRun(Pellix& window);

    void run();

private:
    bool readApList();
    void addStartStamps();
    void logApList();
    bool readSummaries();
    void nameGroups(const ChannelTally& tally);
    void addChannelRows(const ChannelTally& tally);
    void stop(const QString& text);
    // One line and one message when the session ends during the run, instead of one per AP.
    void stopForSessionEnd(int notRead, int total);

    // Why a reply could not be used: the channel's failure where there was one, else the reading's.
    static QString failureReason(const ChannelReply& reply, const QString& readingError);

    Pellix& m_window;
    QString m_zone; // read once, so a zone picked during a wait cannot mix two zones in one survey
    ApListReply m_apList;
    QVector<ApSummary> m_summaries; // of the APs read; the skipped ones are not counted
    int m_skipped = 0;
    QStringList m_warnings;
    SessionCheck m_session;
};
