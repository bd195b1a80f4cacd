// The Zone Settings page's actions: write the AP reboot time-outs, request every zone.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "features/sessioncheck.h"
#include "features/zonetimeouts/zonetimeouts.h"
#include "ui/actionrun.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"
#include "ui/wrapper_cv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QByteArray JsonContentType = QByteArrayLiteral("application/json;charset=UTF-8");

// The zones of the popup when the action starts: a log-off during a wait empties the popup, and the
// run must still know what it has not done.
QStringList zoneIdsOf(const QComboBox* popup)
{
    QStringList ids;
    for (int i = 0; i < popup->count(); ++i)
        ids.append(popup->itemData(i).toString());
    return ids;
}

void stopForSessionEnd(Pellix& window, const QString& run, int notDone, int total, const QString& verb)
{
    const QString text = SessionCheck::stopText(run, notDone, total, QStringLiteral("zones"), verb);
    window.logLine(text);
    window.dialogs().showMessage(text);
}

} // namespace

void Pellix::btnTimeoutsGO_Action()
{
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), AppVars::CVCookie.toUtf8());
    ActionRun run(btnTimeoutsGO);

    const std::optional<QString> body = rebootTimeoutBody(txtTimeoutGW->text(), txtTimeoutCV->text());
    if (!body) {
        const QString problem =
            QStringLiteral("The AP reboot time-outs must be whole numbers from 0 to 86400 seconds.");
        logLine(problem);
        dialogs().showMessage(problem);
        return;
    }
    if (!dialogs().askYesNo(
            QStringLiteral("This will modify settings on ALL zones on this CV.  Are you sure?")))
        return;

    ActionRun progress(nullptr, progBar);
    const QStringList zoneIds = zoneIdsOf(popZone);
    startProgress(progBar, int(zoneIds.size()));
    SessionCheck session;
    for (int i = 0; i < zoneIds.size(); ++i) {
        if (session.ended()) {
            stopForSessionEnd(*this, QStringLiteral("reboot time-out update"), int(zoneIds.size()) - i,
                              int(zoneIds.size()), QStringLiteral("sent"));
            return;
        }
        if (!zoneIds.at(i).isEmpty()) {
            log(QStringLiteral("Sending: ") + *body);
            CV->setPostContent(body->toUtf8(), JsonContentType);
            const ChannelReply reply =
                CV->sendRequest(QByteArrayLiteral("PATCH"), apiUrl(rebootTimeoutPath(zoneIds.at(i))));
            session.endedBy(reply);
            if (reply.isSuccess()) {
                logLine(QStringLiteral("...OK!"));
            } else {
                logLine(QStringLiteral(" -  ERROR"));
                logLine(reply.failureText());
            }
        }
        logLine(QString());
        progBar->setValue(i + 1);
    }
    progBar->setVisible(false);
    logLine(QStringLiteral("All done!"));
    logLine(QStringLiteral("--"));
}

void Pellix::btnTimeoutsLoad_Action()
{
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), AppVars::CVCookie.toUtf8());
    ActionRun run(btnTimeoutsLoad, progBar);

    logLine(QStringLiteral("Loading Zone data ..."));
    const QStringList zoneIds = zoneIdsOf(popZone);
    startProgress(progBar, int(zoneIds.size()));
    SessionCheck session;
    for (int i = 0; i < zoneIds.size(); ++i) {
        if (session.ended()) {
            stopForSessionEnd(*this, QStringLiteral("zone loading"), int(zoneIds.size()) - i,
                              int(zoneIds.size()), QStringLiteral("requested"));
            return;
        }
        if (!zoneIds.at(i).isEmpty()) {
            log(QStringLiteral("Sending: "));
            CV->setPostContent(QByteArray(), JsonContentType);
            const ChannelReply reply =
                CV->sendRequest(QByteArrayLiteral("GET"), apiUrl(zonePath(zoneIds.at(i))));
            session.endedBy(reply);
            const QString problem = zoneReplyProblem(reply);
            if (problem.isEmpty()) {
                logLine(QStringLiteral("...OK!"));
            } else {
                logLine(QStringLiteral(" -  ERROR"));
                logLine(problem);
            }
        }
        logLine(QString());
        progBar->setValue(i + 1);
    }
    progBar->setVisible(false);
    logLine(QStringLiteral("All done!"));
    logLine(QStringLiteral("--"));
}
