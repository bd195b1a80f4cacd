// The Zone Settings page's actions: write the AP reboot time-outs, request every zone.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/wrapper_cv.h"
#include "features/zonetimeouts/zonetimeouts.h"
#include "ui/actionrun.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QByteArray JsonContentType = QByteArrayLiteral("application/json;charset=UTF-8");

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
    startProgress(progBar, popZone->count());
    // The row count is read afresh each pass: rows may go while a request waits.
    for (int i = 0; i < popZone->count(); ++i) {
        const QString zoneId = popZone->itemData(i).toString();
        if (!zoneId.isEmpty()) {
            log(QStringLiteral("Sending: ") + *body);
            CV->setPostContent(body->toUtf8(), JsonContentType);
            const ChannelReply reply =
                CV->sendRequest(QByteArrayLiteral("PATCH"), apiUrl(rebootTimeoutPath(zoneId)));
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
    startProgress(progBar, popZone->count());
    for (int i = 0; i < popZone->count(); ++i) {
        const QString zoneId = popZone->itemData(i).toString();
        if (!zoneId.isEmpty()) {
            log(QStringLiteral("Sending: "));
            CV->setPostContent(QByteArray(), JsonContentType);
            const ChannelReply reply = CV->sendRequest(QByteArrayLiteral("GET"), apiUrl(zonePath(zoneId)));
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
