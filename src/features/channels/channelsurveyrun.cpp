/*
 * Carries out one survey in a fixed order: the AP list, start stamps, logging and the progress
 * bar, each AP's summary, the tally, group names, then channel rows and end stamps. A failure
 * reading the list or the summaries ends the run through stop. Warnings about uncounted APs gather
 * in m_warnings and are shown together only when the run completes. m_session is checked around
 * the requests so that a session end is reported once.
 */
#include "features/channels/channelsurveyrun.h"

#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/requestchannel.h"
#include "features/channels/apgroupreply.h"
#include "features/channels/channeltablerows.h"
#include "features/channels/channeltally.h"
#include "features/replyreading.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"

#include <QComboBox>
#include <QProgressBar>
#include <QSignalBlocker>

namespace {
// The first popup row of every survey block; popAPGrp_Change looks for it to find the latest
// block.
const QString AllGroups = QStringLiteral("-All-");
}

ChannelSurveyRun::ChannelSurveyRun(Pellix& window) : m_window(window) {}

void ChannelSurveyRun::run()
{
    m_zone = AppVars::CVZoneSel;
    m_window.logLine(QStringLiteral("Loading APs from ") + m_zone);
    // The list is read before any stamp is added, so a refused list leaves both tables unchanged.
    if (!readApList())
        return;
    addStartStamps();
    logApList();
    if (!readSummaries())
        return;
    const ChannelTally tally = ChannelTally::count(m_summaries);
    nameGroups(tally);
    addChannelRows(tally);
    // A stopped run never reaches this line, so its warnings are dropped and only its stop message
    // is shown.
    if (!m_warnings.isEmpty())
        m_window.dialogs().showMessage(m_warnings.join(QLatin1Char('\n')));
}

bool ChannelSurveyRun::readApList()
{
    ChannelReply reply;
    const QString body = m_window.CVGet(
        ApiPath(QStringLiteral("/v7_0/aps?listSize=10000&zoneId=")).queryValue(m_zone), QString(), &reply);
    if (ReplyReading::requestFailed(reply)) {
        stop(QStringLiteral("Error! The zone's AP list could not be read: ") +
             ReplyReading::noReplyReason(reply));
        return false;
    }
    m_apList = ApListReply::read(body);
    switch (m_apList.outcome) {
    case ApListReply::Accepted:
        return true;
    case ApListReply::Empty:
        stop(QStringLiteral("Error! (CV returned empty values)"));
        return false;
    case ApListReply::NoAps:
        stop(QStringLiteral("Error! This Zone has no APs!"));
        return false;
    case ApListReply::Unreadable:
        break;
    }
    // Reached only for Unreadable; failureReason prefers a missing reply or an HTTP error status
    // over the parse reason.
    stop(QStringLiteral("Error! The zone's AP list could not be read: ") +
         failureReason(reply, m_apList.error));
    return false;
}

void ChannelSurveyRun::addStartStamps()
{
    m_window.listChan2->addRow({ChannelTableRows::startStamp24(AppVars::NowDate(), AppVars::NowTime())});
    m_window.listChan5->addRow({ChannelTableRows::startStamp5(AppVars::NowDate(), AppVars::NowTime())});
}

void ChannelSurveyRun::logApList()
{
    const QVector<ApListReply::Entry>& entries = m_apList.entries;
    QString lines;
    for (int j = 0; j < entries.size(); ++j) {
        if (entries.at(j).error.isEmpty())
            lines += entries.at(j).mac + QLatin1Char('\n');
        else
            lines += QStringLiteral("AP list entry %1 skipped: %2\n")
                         .arg(QString::number(j + 1), entries.at(j).error);
    }
    lines += QStringLiteral("Retrieved %1 APs... Loading AP Data\n").arg(entries.size());
    // For example, 10000 entries with a totalCount of 12000 warn that only 10000 of the 12000 were
    // listed; the other 2000 are never requested.
    if (entries.size() < m_apList.totalCount) {
        const QString warning = QStringLiteral("Warning: the controller listed only %1 of the %2 APs of this "
                                               "zone; the others are not counted.")
                                    .arg(entries.size())
                                    .arg(m_apList.totalCount);
        lines += warning + QLatin1Char('\n');
        m_warnings.append(warning);
    }
    m_window.log(lines);

    // Given every entry, skipped ones included, to match readSummaries, which sets the bar to i +
    // 1 after each entry.
    startProgress(m_window.progBar, int(entries.size()));
}

bool ChannelSurveyRun::readSummaries()
{
    const QVector<ApListReply::Entry>& entries = m_apList.entries;
    m_summaries.reserve(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        const ApListReply::Entry& entry = entries.at(i);
        if (!entry.error.isEmpty()) {
            ++m_skipped; // already logged with the AP list
        } else {
            // Checked before each request. This AP counts as not read, so with 50 entries a stop
            // at i = 20 reports 30 of 50.
            if (m_session.ended()) {
                stopForSessionEnd(int(entries.size()) - i, int(entries.size()));
                return false;
            }
            ChannelReply reply;
            const QString body = m_window.CVGet(ApiPath(QStringLiteral("/v7_0/aps/"))
                                                    .segment(entry.mac)
                                                    .text(QStringLiteral("/operational/summary")),
                                                QString(), &reply);
            // A reply showing that the session ended stops the whole run instead of skipping just
            // this AP.
            if (m_session.endedBy(reply)) {
                stopForSessionEnd(int(entries.size()) - i, int(entries.size()));
                return false;
            }
            // Only a request that was never sent stops the run; any other failed reply is judged
            // by whether its body reads as a summary.
            if (reply.errorCode == ChannelReply::NotSent) {
                stop(QStringLiteral("Error! The channel survey was stopped: ") + reply.errorText);
                return false;
            }
            ApSummary summary;
            QString error;
            if (ApSummary::read(body, &summary, &error)) {
                m_window.logLine(entry.mac + QStringLiteral(" - ") + summary.wifi24Channel +
                                 QStringLiteral(" / ") + summary.wifi50Channel + QStringLiteral(" (") +
                                 summary.connectionState + QLatin1Char(')'));
                // Summaries of APs not in state "Connect" are kept too; ChannelTally leaves them
                // out of the counts.
                m_summaries.append(summary);
            } else {
                m_window.logLine(entry.mac + QStringLiteral(" - skipped: ") + failureReason(reply, error));
                ++m_skipped;
            }
        }
        m_window.progBar->setValue(i + 1);
    }
    QString closing = QStringLiteral("Done!\n");
    // m_skipped holds both entries without a MAC and summaries that failed, so 2 bad entries and 1
    // bad summary out of 40 warn of 3 of 40.
    if (m_skipped > 0) {
        const QString warning = QStringLiteral("Warning: %1 of %2 APs could not be read and are not counted.")
                                    .arg(m_skipped)
                                    .arg(entries.size());
        closing += warning + QLatin1Char('\n');
        m_warnings.append(warning);
    }
    m_window.log(closing + QStringLiteral("Counting Totals...\n"));
    return true;
}

void ChannelSurveyRun::nameGroups(const ChannelTally& tally)
{
    QVector<QStringList> groups;
    groups.reserve(tally.groups.size());
    // popupRows mirrors groups after one leading "-All-", the layout popAPGrp_Change relies on to
    // map a popup index to a row of APGroupArr.
    QStringList popupRows{AllGroups};
    QString notSent; // once a request could not be sent, the others are not tried either
    for (const auto& group : tally.groups) {
        const QString& id = group.first;
        QString name;
        QString error;
        if (!notSent.isEmpty()) {
            error = notSent;
        } else if (m_session.ended()) {
            error = notSent = QStringLiteral("the session ended");
        } else {
            ChannelReply reply;
            const QString body = m_window.CVGet(ApiPath(QStringLiteral("/v7_0/orvzones/"))
                                                    .segment(m_zone)
                                                    .text(QStringLiteral("/apgroups/"))
                                                    .segment(id),
                                                QString(), &reply);
            // A failed name request never stops the survey. A session end or an unsent request
            // marks this group and every later one; any other failure marks only this one.
            if (m_session.endedBy(reply))
                error = notSent = QStringLiteral("the session ended");
            else if (reply.errorCode == ChannelReply::NotSent)
                error = notSent = reply.errorText;
            else if (!ApGroupReply::readName(body, &name, &error))
                error = failureReason(reply, error);
        }
        if (!error.isEmpty()) {
            m_window.logLine(
                QStringLiteral("AP group %1: name could not be read (%2); shown by its id.").arg(id, error));
            name = id;
        }
        // Each row is the id, the name and an empty third field; popAPGrp_Change reads field 1,
        // the name, into APGroupSel.
        groups.append({id, name, QString()});
        popupRows.append(name);
    }
    // The array is replaced on each survey, while the popup keeps earlier blocks, since addItems
    // only appends.
    AppVars::APGroupArr = groups;
    // Rows added by code are no choice of the user's.
    const QSignalBlocker blocker(m_window.popAPGrp);
    m_window.popAPGrp->addItems(popupRows);
}

void ChannelSurveyRun::addChannelRows(const ChannelTally& tally)
{
    QString lines;
    // QMap iterates in ascending channel order, so each table gets its rows sorted; channels up to
    // 15 go to listChan2 and the rest to listChan5.
    for (auto it = tally.channels.constBegin(); it != tally.channels.constEnd(); ++it) {
        lines += ChannelTableRows::channelLogLine(it.key(), it.value());
        ListBox* table = ChannelTableRows::is24GhzChannel(it.key()) ? m_window.listChan2 : m_window.listChan5;
        table->addRow({QString::number(it.key()), QString::number(it.value())});
    }
    if (!lines.isEmpty())
        m_window.log(lines);
    m_window.listChan2->setEnabled(true);
    m_window.listChan5->setEnabled(true);
    m_window.listChan2->addRow({ChannelTableRows::endStamp(AppVars::NowDate(), AppVars::NowTime())});
    m_window.listChan5->addRow({ChannelTableRows::endStamp(AppVars::NowDate(), AppVars::NowTime())});
}

void ChannelSurveyRun::stopForSessionEnd(int notRead, int total)
{
    stop(SessionCheck::stopText(QStringLiteral("channel survey"), notRead, total, QStringLiteral("APs"),
                                QStringLiteral("read")));
}

void ChannelSurveyRun::stop(const QString& text)
{
    m_window.logLine(text);
    m_window.dialogs().showMessage(text);
}

QString ChannelSurveyRun::failureReason(const ChannelReply& reply, const QString& readingError)
{
    // A reason the reply never arrived wins. Otherwise the reading error is tagged with the status
    // when that status counts as an error, as in "no \"name\" (HTTP 404)".
    const QString noReply = ReplyReading::noReplyReason(reply);
    if (!noReply.isEmpty())
        return noReply;
    if (ReplyReading::hasErrorStatus(reply))
        return readingError + QStringLiteral(" (HTTP %1)").arg(reply.status);
    return readingError;
}
