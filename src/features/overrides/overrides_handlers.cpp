// Override removal: the AP list import, the option list and the GO! batch.
#include "app/appvars.h"
#include "controller/apiurl.h"
#include "controller/sessionreplies.h"
#include "features/csvfile.h"
#include "features/overrides/aplistcsv.h"
#include "features/overrides/overrideoptions.h"
#include "features/overrides/overrideremovalplan.h"
#include "features/overrides/settingrequest.h"
#include "features/overrides/stepoutcome.h"
#include "features/session/zoneselection.h"
#include "features/sessioncheck.h"
#include "ui/actionrun.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pellix.h"
#include "ui/progressstart.h"
#include "ui/wrapper_cv.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include <exception>

namespace {

// Set while GO! works through the AP list. The batch's outcomes go to the rows it started with,
// so the import and the deletion of rows wait for its end.
bool overrideBatchRunning = false;

// This is set as the content type of every request the batch sends, including each DELETE with its
// empty body.
const QByteArray JsonContentType = QByteArrayLiteral("application/json;charset=UTF-8");

// An AP of a running batch: its address as the run found it, and its two result cells, held
// by identity so that a re-sorted list still gets every entry on its own AP.
struct BatchAp
{
    QString mac;
    QTableWidgetItem* ok = nullptr;
    QTableWidgetItem* error = nullptr;
};

// Creates an empty item where the cell has none, so every AP has a cell object whose identity
// holds through a re-sort.
QTableWidgetItem* resultCell(ListBox* list, int row, int column)
{
    if (!list->item(row, column))
        list->setCell(row, column, QString());
    return list->item(row, column);
}

QVector<BatchAp> batchAps(ListBox* list)
{
    QVector<BatchAp> aps;
    aps.reserve(list->rowCount());
    // Column 0 holds the MAC, column 1 the OK cell and column 2 the Error cell, as the import's
    // addRow lays them out.
    for (int row = 0; row < list->rowCount(); ++row)
        aps.append({list->cell(row, 0), resultCell(list, row, 1), resultCell(list, row, 2)});
    return aps;
}

// Off wins when both buttons are checked; with neither checked, that band gets no request.
RadioServiceChoice radioServiceChoice(const QRadioButton* off, const QRadioButton* on)
{
    if (off->isChecked())
        return RadioServiceChoice::Off;
    if (on->isChecked())
        return RadioServiceChoice::On;
    return RadioServiceChoice::Skip;
}

OverrideRemovalPlan currentPlan(const Pellix& window)
{
    OverrideRemovalPlan plan;
    // The keys are copied here, so later ticks change AppVars::arrorideURL but not the plan of the
    // run under way.
    plan.keys = AppVars::arrorideURL;
    plan.radio24 = radioServiceChoice(window.radoride2G(0), window.radoride2G(1));
    plan.radio50 = radioServiceChoice(window.radoride5G(0), window.radoride5G(1));
    // Only the first IP button is read; any other state sends no IP request.
    plan.ipMode = window.radorideIPAddr(0)->isChecked() ? IpModeChoice::ForceDynamic : IpModeChoice::Skip;
    return plan;
}

ChannelReply sendToAp(RequestChannel& channel, const QByteArray& method, const ApiPath& path,
                      const QByteArray& body)
{
    channel.setPostContent(body, JsonContentType);
    return sendApiRequest(channel, method, path);
}

void recordOutcome(Pellix& window, const BatchAp& ap, const StepOutcome& outcome)
{
    window.log(outcome.logPiece);
    // Successes go to the OK cell and failures to the Error cell. Entries are appended, so each
    // cell lists every step of its AP in order.
    QTableWidgetItem* cell = outcome.ok ? ap.ok : ap.error;
    if (cell)
        cell->setText(cell->text() + outcome.cellEntry);
}

} // namespace

void Pellix::btnorideCSVImport_Action()
{
    // The list rows hold the cells a running batch writes to, so an import waits until the batch
    // ends.
    if (overrideBatchRunning)
        return;
    const QString path =
        m_dialogs.getOpenFileName(QString(), QStringLiteral("Text files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.exists())
        return;
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    // A failed open leaves the file closed, and a read error after a good open sets error(), so
    // both cases end up here.
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        logLine(QStringLiteral("Error accessing file ") + QFileInfo(path).fileName() + QStringLiteral(": ") +
                file.errorString());
        file.close();
        m_dialogs.showMessage(QStringLiteral("Error accessing file."));
        return;
    }
    file.close();

    const QString fileName = QFileInfo(path).fileName();
    const CsvFile csv = CsvFile::read(content);
    for (const QString& note : csv.notes(fileName))
        logLine(note);
    const QStringList macs = apListMacAddresses(csv.records);
    // The rows are cleared first, so a file with no MAC address leaves an empty list and "0 APs".
    listorideAP->setRowCount(0);
    lblorideCSVName->setText(fileName);
    // Each row starts with empty OK and Error cells; an address listed twice gets two rows and is
    // processed twice.
    for (const QString& mac : macs)
        listorideAP->addRow({mac, QString(), QString()});
    lblorideAPListCnt->setText(QString::number(macs.size()) + QStringLiteral(" APs"));
    listorideAP->setVisible(true);
    btnorideGO->setFocus();
}

void Pellix::btnorideGO_Action()
{
    // A connect while a batch waits enables GO! again; a second batch must not start inside the first.
    if (overrideBatchRunning)
        return;
    // The cookie is set before the empty-list check, so it is refreshed even when nothing is sent.
    CV->setRequestHeader(QByteArrayLiteral("Cookie"), sessionCookieHeader(AppVars::CVCookie));
    const ActionRun run(btnorideGO, nullptr, [this] { return sessionButtonsEnabled(*this); });
    if (listorideAP->rowCount() < 1) {
        log(QStringLiteral("No APs to import!  Please select a CSV file.\n--\n"));
        return;
    }
    overrideBatchRunning = true;
    // The scope guard clears the flag on every way out: the early returns in the loop, the normal
    // end, and after an exception caught below.
    const auto endOfBatch = qScopeGuard([] { overrideBatchRunning = false; });
    const ActionRun progress(nullptr, progBar);

    try {
        // The plan and the AP list are both fixed before the first request goes out.
        const OverrideRemovalPlan plan = currentPlan(*this);
        const QVector<BatchAp> aps = batchAps(listorideAP);
        startProgress(progBar, int(aps.size()));
        int done = 0;
        SessionCheck session;
        // Counts the AP of the stop among those not sent only when none of its requests went out.
        const auto stopForSessionEnd = [&](bool apStarted) {
            // For example, with 10 APs and 3 done, a stop before the fourth AP's first request
            // reports 7 not sent; if that AP had already sent one key, it reports 6.
            const int notSent = int(aps.size()) - done - (apStarted ? 1 : 0);
            const QString text =
                SessionCheck::stopText(QStringLiteral("override removal"), notSent, int(aps.size()),
                                       QStringLiteral("APs"), QStringLiteral("sent"));
            log(QLatin1Char('\n') + text + QLatin1Char('\n'));
            m_dialogs.showMessage(text);
        };
        // Each AP gets all of its key DELETEs first, then its setting PATCHes. A plan with no keys
        // and every choice on Skip sends nothing, but the progress bar still advances.
        for (const BatchAp& ap : aps) {
            bool apStarted = false;
            for (const QString& key : plan.keys) {
                // The session is checked before each request, so only the requests after the one
                // that ended the session are held back.
                if (session.ended())
                    return stopForSessionEnd(apStarted);
                log(QStringLiteral("Sending: ") + key);
                // This is set before sending, so a stop found at this AP's next step counts it as
                // started.
                apStarted = true;
                const ChannelReply reply =
                    sendToAp(*CV, "DELETE", overrideKeyPath(ap.mac, key), QByteArray());
                recordOutcome(*this, ap, keyRemovalOutcome(key, reply));
                // The outcome is recorded before the session check takes note of the reply, so the
                // reply that ends the session still reaches the log and the cells.
                session.endedBy(reply);
            }
            for (const SettingRequest& setting : settingRequests(plan, ap.mac)) {
                if (session.ended())
                    return stopForSessionEnd(apStarted);
                log(QStringLiteral("Sending: ") + setting.body);
                apStarted = true;
                const ChannelReply reply = sendToAp(*CV, "PATCH", setting.path, setting.body.toUtf8());
                recordOutcome(*this, ap, settingOutcome(setting, reply));
                session.endedBy(reply);
            }
            log(QStringLiteral("\n"));
            // done counts only APs whose steps have all been sent, and the stop count above relies
            // on that.
            progBar->setValue(++done);
        }
        log(QStringLiteral("All done!\n--\n"));
    } catch (const std::exception& e) {
        const QString text = QStringLiteral("Override removal stopped: ") + QString::fromLocal8Bit(e.what());
        log(QLatin1Char('\n') + text + QLatin1Char('\n'));
        m_dialogs.showMessage(text);
    }
}

bool Pellix::listorideOptions_KeyDown(ListBox* sender, const QString& key)
{
    Q_UNUSED(sender);
    // The list's own keys would tick a box with the space bar; only a click chooses the keys.
    return key == QLatin1String(" ");
}

void Pellix::listorideOptions_CellAction(ListBox* sender, int row, int column)
{
    // Column 1 holds the Remove box; a click anywhere else changes nothing.
    if (column != 1)
        return;
    // The key is the text in column 0 of the clicked row, and the box's state after the click
    // decides whether the key is added or removed.
    applyOptionToggle(AppVars::arrorideURL, sender->cell(row, 0), sender->cellCheck(row, 1));
    log(listArrayLine(AppVars::arrorideURL));
}

bool Pellix::listorideAP_KeyDown(ListBox* sender, const QString& key)
{
    Q_UNUSED(sender);
    // No rows are deleted during a batch, because the batch holds pointers to their result cells.
    if (key.isEmpty() || overrideBatchRunning)
        return false;
    const char16_t code = key.at(0).unicode();
    // Only Delete (127) and Backspace (8) remove rows.
    if (code != 127 && code != 8)
        return false;
    listorideAP->removeSelectedRows();
    lblorideAPListCnt->setText(QString::number(listorideAP->rowCount()) + QStringLiteral(" APs"));
    // The function returns false in every case, including after Delete or Backspace.
    return false;
}
