// The controller session: connect and log-in, log-off, the read helper, the keep-alive and the
// password masking.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/sessionreplies.h"
#include "controller/sessionrequests.h"
#include "features/session/zoneselection.h"
#include "ui/dialogs.h"
#include "ui/ovallamp.h"
#include "ui/pellix.h"
#include "ui/wrapper_cv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {
const QByteArray JsonContentType = QByteArrayLiteral("application/json;charset=UTF-8");
const QString SessionPath = QStringLiteral("/v7_0/session");

// A press of Connect that is still waiting for its requests; a second press then does nothing.
bool connectPressRunning = false;

// Opens every Connect press and every read with the channel's content type. The base address is
// the session's: it is built from the fields only when a log-in starts, so log-off, keep-alive and
// reads go to the controller the session was opened with, whatever the fields hold afterwards.
void setUpChannel(Pellix& window)
{
    window.CV->setRequestHeader(QByteArrayLiteral("Content-Type"), JsonContentType);
}

void restartKeepalive(Pellix& window)
{
    // A stopped timer (the AP naming batch stops it) stays stopped.
    if (window.timeKeepalive->isActive())
        window.timeKeepalive->start();
}

ChannelReply notSent(const QString& reason)
{
    ChannelReply reply;
    reply.errorCode = ChannelReply::NotSent;
    reply.errorText = reason;
    return reply;
}

// Logs in with the fields' credentials. Returns false when the press must end without its
// closing line (a reply that is not JSON, or zones that could not be read).
bool logIn(Pellix& window, QString& loginReplyText)
{
    window.CV->setPostContent(loginBody(window.txtCVUName->text(), window.txtCVPwd->text()).toUtf8(),
                              JsonContentType);
    const ChannelReply reply = sendApiRequest(*window.CV, QByteArrayLiteral("POST"), SessionPath);
    loginReplyText = QString::fromUtf8(reply.body);

    const LoginReply login = judgeLoginReply(reply);
    if (login.outcome == LoginReply::Outcome::NotJson) {
        window.logLine(QStringLiteral("Error connecting to CV: the log-in reply is not JSON"));
        window.dialogs().showMessage(QStringLiteral("Error connecting to CV"));
        return false;
    }
    AppVars::CVVer = login.version;
    window.logLine(QStringLiteral("Detected version: ") + AppVars::CVVer);

    switch (login.outcome) {
    case LoginReply::Outcome::NotJson:
    case LoginReply::Outcome::NoVersion:
        window.dialogs().showMessage(QStringLiteral("Error connecting to CV"));
        return true;
    case LoginReply::Outcome::TimedOut:
        window.dialogs().showMessage(QStringLiteral("Error: ") + QString::number(reply.errorCode));
        return true;
    case LoginReply::Outcome::NoCookie:
        window.logLine(QStringLiteral("Error connecting to CV: the log-in reply holds no session cookie"));
        window.dialogs().showMessage(QStringLiteral("Error connecting to CV"));
        return true;
    case LoginReply::Outcome::LoggedIn:
        break;
    }

    AppVars::CVCookie = login.cookie;
    window.btnConnect->setText(QStringLiteral("Disconnect"));
    window.ovlConnect->setFillColor(AppVars::Green);
    window.logLine(QStringLiteral("Connected... Retrieving Zone List"));
    return runZoneListStage(window);
}
} // namespace

void Pellix::btnConnect_Action()
{
    if (connectPressRunning)
        return;
    const QScopedValueRollback<bool> running(connectPressRunning, true);

    QCoreApplication::processEvents();
    setUpChannel(*this);

    QString loginReplyText;
    bool closingLine = true;
    if (!AppVars::CVCookie.isEmpty()) {
        CVLogoff();
    } else if (txtCVIP->text().isEmpty() || txtCVPort->text().isEmpty() || txtCVUName->text().isEmpty() ||
               txtCVPwd->text().isEmpty()) {
        dialogs().showMessage(QStringLiteral("Please enter CV details"));
    } else {
        const ControllerAddress address = controllerAddress(txtCVIP->text(), txtCVPort->text());
        if (!address.valid) {
            dialogs().showMessage(address.problem);
        } else {
            AppVars::CVURL = address.baseUrl;
            closingLine = logIn(*this, loginReplyText);
        }
    }

    if (!closingLine)
        return;
    if (CV->errorCode() == ChannelReply::TimedOut) {
        logLine(QStringLiteral("Error!"));
        logLine(QString::number(CV->lastNetworkError()));
    } else {
        logLine(loginReplyText);
    }
}

void Pellix::chkHidePw_Action()
{
    switch (chkHidePw->checkState()) {
    case Qt::Checked:
        txtCVPwd->setEchoMode(QLineEdit::Password);
        break;
    case Qt::Unchecked:
        txtCVPwd->setEchoMode(QLineEdit::Normal);
        break;
    default:
        break;
    }
}

void Pellix::timeKeepalive_Action()
{
    if (AppVars::CVCookie.isEmpty()) {
        logLine(QStringLiteral("No Keep alive"));
        return;
    }
    // A request in flight keeps the session in use already, and the channel carries one at a time.
    if (CV->isBusy())
        return;

    log(QStringLiteral("Keep alive..."));
    AppVars::CVSessionAll = CVGet(SessionPath);
    if (isSessionEndedReply(AppVars::CVSessionAll)) {
        logLine(QStringLiteral("Session ended by server, disconnecting..."));
        CVLogoff();
        return;
    }
    logLine(AppVars::CVSessionAll);
}

QString Pellix::CVGet(const ApiPath& path, const QString& body, ChannelReply* replyOut)
{
    restartKeepalive(*this);
    setUpChannel(*this);
    if (!body.isEmpty())
        logLine(QStringLiteral("Adding Body: ") + body);

    if (AppVars::CVCookie.isEmpty()) {
        dialogs().showMessage(QStringLiteral("Error during GET request - Session not initialised"));
        restartKeepalive(*this);
        if (replyOut)
            *replyOut = notSent(QStringLiteral("not connected"));
        return QString();
    }
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
    if (!body.isEmpty())
        CV->setPostContent(body.toUtf8(), JsonContentType);
    const ChannelReply reply = sendApiRequest(*CV, QByteArrayLiteral("GET"), path);
    if (replyOut)
        *replyOut = reply;
    return QString::fromUtf8(reply.body);
}

void Pellix::CVLogoff()
{
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
    CV->setPostContent(QByteArray(), JsonContentType);
    const ChannelReply reply = sendApiRequest(*CV, QByteArrayLiteral("DELETE"), SessionPath);
    if (reply.timedOut())
        return;

    AppVars::CVCookie.clear();
    // No later request may carry the ended session.
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), QByteArray());
    btnConnect->setText(QStringLiteral("Connect"));
    ovlConnect->setFillColor(AppVars::Red);
    clearZoneList(*this);
    popZone->setEnabled(false);
    btnGO->setEnabled(false);
    btnorideGO->setEnabled(false);
    btnChanLoad->setEnabled(false);
    btnCSVExport->setEnabled(false);
}
