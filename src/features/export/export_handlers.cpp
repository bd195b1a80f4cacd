// The AP inventory export of the connection bar.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/requestchannel.h"
#include "features/export/apinventorycsv.h"
#include "features/export/apreplies.h"
#include "features/replyreading.h"
#include "features/session/zoneselection.h"
#include "features/sessioncheck.h"
#include "ui/actionrun.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

// Asks for a target file, lists the zone's APs, opens the file, then fetches each AP's summary in
// turn and writes everything only after all were read. Any failure or session end returns before
// the commit, so an earlier file at the path keeps its contents.
void Pellix::btnCSVExport_Action()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString suggested =
        QDir(desktop).filePath(suggestedExportFileName(txtCVIP->text(), popZone->currentText()));
    const QString path = dialogs().getSaveFileName(QStringLiteral("Text Output"), suggested);
    // An empty path means the dialog was cancelled, and nothing has started yet.
    if (path.isEmpty())
        return;

    ActionRun run(btnCSVExport, progBar, [this] { return sessionButtonsEnabled(*this); });
    SessionCheck session;
    // The log gets the whole text; a message box gets the shown text where one is given (a reply
    // cut to an excerpt).
    const auto fail = [this](const QString& text, const QString& shown = QString()) {
        logLine(text);
        dialogs().showMessage(shown.isEmpty() ? text : shown);
    };

    // Read once: a zone picked while the export runs must not mix into this file.
    const QString zone = AppVars::CVZoneSel;
    logLine(QStringLiteral("Loading APs from ") + zone);

    ChannelReply listReply;
    const QString listText = CVGet(
        ApiPath(QStringLiteral("/v7_0/aps?listSize=10000&zoneId=")).queryValue(zone), QString(), &listReply);
    ApListReading list = readApList(listText);
    // A request that failed says why below; only a reply that came empty reads as empty values.
    if (!ReplyReading::requestFailed(listReply) && list.outcome == ApListReading::Outcome::Empty) {
        dialogs().showMessage(QStringLiteral("Error! (CV returned empty values)"));
        return;
    }
    const QString listFailure = failedReplyReason(listReply);
    if (!listFailure.isEmpty()) {
        const QString lead = QStringLiteral("Error! The AP list could not be read: ");
        // The log gets the reason with the whole body after it, while the message box gets the
        // same reason with the body cut to an excerpt.
        fail(lead + listFailure, lead + failedReplyReason(listReply, ReplyBody::Excerpt));
        return;
    }
    // A Listed reading with no rows passes every check here and writes a file holding only the
    // header line.
    if (list.outcome == ApListReading::Outcome::NoAps) {
        dialogs().showMessage(QStringLiteral("Error! This Zone has no APs!"));
        return;
    }
    if (list.outcome == ApListReading::Outcome::Unreadable) {
        fail(QStringLiteral("Error! The AP list could not be read: ") + list.problem);
        return;
    }

    // Opened before the APs are read, so an unwritable place is known before thousands of
    // requests. Until the commit, an earlier file of that name stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("Error! Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
             file.errorString());
        return;
    }

    QVector<ApInventoryRow>& rows = list.rows;
    // One append for the whole list: thousands of separate ones would hold up the window.
    QString listed;
    for (const ApInventoryRow& row : rows)
        listed += row.mac + QLatin1Char('\n');
    log(listed + QStringLiteral("Retrieved ") + QString::number(rows.size()) +
        QStringLiteral(" APs... Loading AP Data\n"));

    QString partialNote;
    // For example, 10000 rows listed out of a totalCount of 12000 gives "only 10000 of the zone's
    // 12000 APs". It is logged now and shown in a box only after the file is written.
    if (rows.size() < list.totalCount) {
        partialNote =
            QStringLiteral("Warning! The controller listed only %1 of the zone's %2 APs; only those "
                           "listed are in the file.")
                .arg(rows.size())
                .arg(list.totalCount);
        logLine(partialNote);
    }

    startProgress(progBar, int(rows.size()));

    // notRead counts the AP about to be read and every one after it; stopping at index 3 of 10
    // reports 7 not read.
    const auto stopForSessionEnd = [&](qsizetype notRead) {
        fail(SessionCheck::stopText(QStringLiteral("export"), int(notRead), int(rows.size()),
                                    QStringLiteral("APs"), QStringLiteral("read")) +
             QStringLiteral(" Nothing was written."));
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        ApInventoryRow& row = rows[i];
        // Checked before each request as well as after it, so once the session reads as ended no
        // further summary is requested.
        if (session.ended()) {
            stopForSessionEnd(rows.size() - i);
            return;
        }
        ChannelReply summaryReply;
        const QString summaryText = CVGet(ApiPath(QStringLiteral("/v7_0/aps/"))
                                              .segment(row.mac)
                                              .text(QStringLiteral("/operational/summary")),
                                          QString(), &summaryReply);
        if (session.endedBy(summaryReply)) {
            stopForSessionEnd(rows.size() - i);
            return;
        }
        // Both forms are made up front. When the request itself succeeded, both take the same
        // readApSummary reason, so the log and the box show one text.
        QString problem = failedReplyReason(summaryReply);
        QString shownProblem = failedReplyReason(summaryReply, ReplyBody::Excerpt);
        if (problem.isEmpty())
            problem = shownProblem = readApSummary(summaryText, row);
        if (!problem.isEmpty()) {
            const QString lead = QStringLiteral("Error! AP ") + row.mac + QStringLiteral(" (") + row.name +
                                 QStringLiteral(") could not be read: ");
            const QString tail = QStringLiteral(". Nothing was written.");
            fail(lead + problem + tail, lead + shownProblem + tail);
            return;
        }
        logLine(row.mac + QStringLiteral(" - ") + row.name + QStringLiteral(" / ") + row.description +
                QStringLiteral(" (") + row.location + QLatin1Char(')'));
        // The bar's range was started at rows.size(), so i + 1 counts the APs read so far.
        progBar->setValue(int(i + 1));
    }

    logLine(QStringLiteral("Writing.."));
    const QByteArray content = apInventoryCsv(rows);
    // A short write and a failed commit both report file.errorString(). Without a commit,
    // QSaveFile discards its temporary, which is why every early return above leaves the earlier
    // file alone.
    if (file.write(content) != content.size() || !file.commit()) {
        fail(QStringLiteral("Error! Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") +
             file.errorString());
        return;
    }
    logLine(QStringLiteral("Done!"));
    progBar->setVisible(false);
    // The partial-list warning waits until after the commit, so it appears only when a file was
    // actually written.
    if (!partialNote.isEmpty())
        dialogs().showMessage(partialNote);
}
