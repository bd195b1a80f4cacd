// The third layout step: the Zone Settings page. Its buttons and zone table stay disabled; only
// the two time-out fields take input.
#include "ui/controlkinds.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ControlKinds;

namespace {
const Anchors::Lock L = Anchors::Left, T = Anchors::Top, R = Anchors::Right, B = Anchors::Bottom;
}

void Pellix::_CreateControls2()
{
    QWidget* zones = tabPage(4);

    btnTimeoutsGO = pushButton(zones, QStringLiteral("GO!"), false, true);
    place(btnTimeoutsGO, "btnTimeoutsGO", {480, 448, 130, 22}, R | B, tabMain);
    connect(btnTimeoutsGO, &QPushButton::clicked, this, &Pellix::btnTimeoutsGO_Action);

    // The group's members keep their locks against the tab panel, as the page's other controls
    // do: the "CV" caption moves with the right edge while its box stays.
    grpZoneAPReboot = groupBox(zones, QStringLiteral("AP Reboot Timeouts"));
    place(grpZoneAPReboot, "grpZoneAPReboot", {440, 120, 177, 128}, L | T, tabMain);

    lblTimeoutTitle = label(grpZoneAPReboot, QStringLiteral("0-86400 seconds, 0=disable"));
    place(lblTimeoutTitle, "lblTimeoutTitle", {453, 143, 151, 21}, L | T, tabMain);

    lblTimeoutGW = label(grpZoneAPReboot, QStringLiteral("Gateway"));
    place(lblTimeoutGW, "lblTimeoutGW", {460, 170, 47, 20}, L | T, tabMain);

    lblTimeoutCV = label(grpZoneAPReboot, QStringLiteral("CV"));
    place(lblTimeoutCV, "lblTimeoutCV", {460, 204, 47, 20}, T | R, tabMain);

    txtTimeoutCV = textField(grpZoneAPReboot, QStringLiteral("7200"), QString());
    place(txtTimeoutCV, "txtTimeoutCV", {541, 203, 63, 22}, L | T, tabMain);

    txtTimeoutGW = textField(grpZoneAPReboot, QStringLiteral("1800"), QString());
    place(txtTimeoutGW, "txtTimeoutGW", {541, 169, 63, 22}, L | T, tabMain);

    listZoneSettings = listBox(zones, {QStringLiteral("Zone Name"), QStringLiteral("Timeouts")});
    listZoneSettings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    listZoneSettings->setEnabled(false);
    place(listZoneSettings, "listZoneSettings", {40, 120, 388, 316}, L | T | R | B, tabMain);
    listZoneSettings->onKeyDown = [this](const QString& key) {
        return listZoneSettings_KeyDown(listZoneSettings, key);
    };
    listZoneSettings->onCompareRows = [this](int a, int b, int column, int& result) {
        return listZoneSettings_CompareRows(listZoneSettings, a, b, column, result);
    };
    listZoneSettings->onHeaderPressed = [this](int column) {
        return listZoneSettings_HeaderPressed(listZoneSettings, column);
    };

    btnTimeoutsLoad = pushButton(zones, QStringLiteral("Get data from CV"), false, true);
    place(btnTimeoutsLoad, "btnTimeoutsLoad", {39, 448, 130, 22}, L | B, tabMain);
    connect(btnTimeoutsLoad, &QPushButton::clicked, this, &Pellix::btnTimeoutsLoad_Action);

    // Once the window is wider than its design, the zone table reaches under the group; the
    // group stays in front, so the two time-out fields remain in reach.
    grpZoneAPReboot->setAutoFillBackground(true);
    grpZoneAPReboot->raise();
}
