// The zone list after a log-in, and the zone popup's selection.
#include "features/session/zoneselection.h"

#include "app/appvars.h"
#include "controller/requestchannel.h"
#include "controller/sessionreplies.h"
#include "features/replyreading.h"
#include "ui/dialogs.h"
#include "ui/pellix.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

// True only while a session cookie is held and the zone popup is enabled; the popup is enabled
// only at the end of a zone list stage that succeeded.
bool sessionButtonsEnabled(const Pellix& window)
{
    return !AppVars::CVCookie.isEmpty() && window.popZone->isEnabled();
}

void clearZoneList(Pellix& window)
{
    {
        // The clear emits no change signal, so popZone_Change does not run here and the selection
        // is cleared directly below.
        const QSignalBlocker quiet(window.popZone);
        window.popZone->clear();
    }
    // No feature may go on working on a zone of the list that is gone.
    AppVars::CVZoneSel.clear();
}

bool runZoneListStage(Pellix& window)
{
    // Done first, so a failed read leaves no zones or selection from an earlier list.
    clearZoneList(window);

    ChannelReply reply;
    AppVars::CVZones = window.CVGet(QStringLiteral("/v7_0/orvzones?listSize=1000"), QString(), &reply);
    ZoneList zones = parseZoneList(AppVars::CVZones);
    if (zones.parsed)
        window.logLine(QStringLiteral("JSON: ") + zones.compactJson);
    if (!zones.ok) {
        // When the request itself failed, its reason is shown rather than the parse error of its
        // empty or partial body.
        const QString reason = ReplyReading::requestFailed(reply) ? reply.failureText() : zones.error;
        const QString text = QStringLiteral("Error reading the zone list: ") + reason;
        window.logLine(text);
        window.dialogs().showMessage(text);
        // False tells the log-in to end the Connect press without its closing line.
        return false;
    }

    for (const Zone& zone : std::as_const(zones.zones))
        window.logLine(zone.id + QStringLiteral(" = ") + zone.name);

    {
        // Only the preselection below may count as a choice of zone, not the filling.
        const QSignalBlocker quiet(window.popZone);
        window.popZone->clear();
        for (const Zone& zone : sortedByName(zones.zones)) {
            window.popZone->addItem(zone.name);
            // The zone id is kept as item data, so popZone_Change reads the id rather than the
            // displayed name.
            window.popZone->setItemData(window.popZone->count() - 1, zone.id);
        }
        window.popZone->setCurrentIndex(-1);
    }
    AppVars::PopSelByText(window.popZone, QStringLiteral("Default Zone"));
    AppVars::PopSelByText(window.popZone, QStringLiteral("Staging Zone"));

    if (zones.incomplete) {
        // For example, totalCount 1500 with 1000 zones listed gives the first text; a total not
        // above the listed count gives the second.
        const QString text =
            zones.totalCount > zones.zones.size()
                ? QStringLiteral("The controller holds %1 zones; only the first %2 are listed.")
                      .arg(zones.totalCount)
                      .arg(zones.zones.size())
                : QStringLiteral("The controller holds more zones than it listed; only the first %1 are "
                                 "listed.")
                      .arg(zones.zones.size());
        window.logLine(text);
        window.dialogs().showMessage(text);
    }

    window.popZone->setEnabled(true);
    window.btnGO->setEnabled(true);
    window.btnorideGO->setEnabled(true);
    window.btnChanLoad->setEnabled(true);
    window.btnCSVExport->setEnabled(true);
    return true;
}

void Pellix::popZone_Change()
{
    const int row = popZone->currentIndex();
    // A row of -1 means no item is current, so no zone counts as chosen.
    if (row < 0) {
        AppVars::CVZoneSel.clear();
        return;
    }
    AppVars::CVZoneSel = popZone->itemData(row).toString();
    logLine(AppVars::CVZoneSel);
}
