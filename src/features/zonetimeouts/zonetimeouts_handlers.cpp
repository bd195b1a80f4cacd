// The Zone Settings page's actions: write the AP reboot time-outs, request every zone.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/sessionreplies.h"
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

#include <functional>

namespace {

const QByteArray JsonContentType = QByteArrayLiteral("application/json;charset=UTF-8");

// The loop both actions share: one request per zone of the popup as it was when the action
// started (a log-off during a wait empties the popup, and the run must still know what it has not
// done), each outcome logged, the progress bar advanced, and a stop once the session has ended.
// sendOne logs its "Sending: " line, sends, and returns the reply with the problem found in it
// (empty when the zone is done).
void overEveryZone(Pellix& window, const QString& run, const QString& verb,
                   const std::function<ChannelReply(const QString& zoneId, QString* problem)>& sendOne)
{
    QStringList zoneIds;
    for (int i = 0; i < window.popZone->count(); ++i)
        zoneIds.append(window.popZone->itemData(i).toString());
    const int total = int(zoneIds.size());
    startProgress(window.progBar, total);
    SessionCheck session;
    for (int i = 0; i < total; ++i) {
        if (session.ended()) {
            const QString text = SessionCheck::stopText(run, total - i, total, QStringLiteral("zones"), verb);
            window.logLine(text);
            window.dialogs().showMessage(text);
            return;
        }
        if (!zoneIds.at(i).isEmpty()) {
            QString problem;
            session.endedBy(sendOne(zoneIds.at(i), &problem));
            if (problem.isEmpty()) {
                window.logLine(QStringLiteral("...OK!"));
            } else {
                window.logLine(QStringLiteral(" -  ERROR"));
                window.logLine(problem);
            }
        }
        window.logLine(QString());
        window.progBar->setValue(i + 1);
    }
    window.progBar->setVisible(false);
    window.logLine(QStringLiteral("All done!"));
    window.logLine(QStringLiteral("--"));
}

} // namespace

void Pellix::btnTimeoutsGO_Action()
{
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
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
    overEveryZone(*this, QStringLiteral("reboot time-out update"), QStringLiteral("sent"),
                  [this, &body](const QString& zoneId, QString* problem) {
                      log(QStringLiteral("Sending: ") + *body);
                      CV->setPostContent(body->toUtf8(), JsonContentType);
                      const ChannelReply reply =
                          sendApiRequest(*CV, QByteArrayLiteral("PATCH"), rebootTimeoutPath(zoneId));
                      if (!reply.isSuccess())
                          *problem = reply.failureText();
                      return reply;
                  });
}

void Pellix::btnTimeoutsLoad_Action()
{
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
    ActionRun run(btnTimeoutsLoad, progBar);

    logLine(QStringLiteral("Loading Zone data ..."));
    overEveryZone(*this, QStringLiteral("zone loading"), QStringLiteral("requested"),
                  [this](const QString& zoneId, QString* problem) {
                      log(QStringLiteral("Sending: "));
                      CV->setPostContent(QByteArray(), JsonContentType);
                      const ChannelReply reply =
                          sendApiRequest(*CV, QByteArrayLiteral("GET"), zonePath(zoneId));
                      *problem = zoneReplyProblem(reply);
                      return reply;
                  });
}
