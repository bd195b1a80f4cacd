// The third layout step: the Zone Settings page.
#include "ui/controlkinds.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace ControlKinds;

void Pellix::_CreateControls2()
{
    QWidget* zones = tabPage(4);

    btnTimeoutsGO = pushButton(zones, QStringLiteral("GO!"), false, true);
    place(btnTimeoutsGO, "btnTimeoutsGO", {}, 0, tabMain);
    connect(btnTimeoutsGO, &QPushButton::clicked, this, &Pellix::btnTimeoutsGO_Action);
    grpZoneAPReboot = groupBox(zones, QString());
    place(grpZoneAPReboot, "grpZoneAPReboot", {}, 0, tabMain);
    lblTimeoutTitle = label(grpZoneAPReboot, QStringLiteral("0-86400 seconds, 0=disable"));
    place(lblTimeoutTitle, "lblTimeoutTitle", {}, 0, tabMain);
    lblTimeoutGW = label(grpZoneAPReboot, QString());
    place(lblTimeoutGW, "lblTimeoutGW", {}, 0, tabMain);
    lblTimeoutCV = label(grpZoneAPReboot, QString());
    place(lblTimeoutCV, "lblTimeoutCV", {}, 0, tabMain);
    txtTimeoutCV = textField(grpZoneAPReboot, QStringLiteral("7200"), QString());
    place(txtTimeoutCV, "txtTimeoutCV", {}, 0, tabMain);
    txtTimeoutGW = textField(grpZoneAPReboot, QStringLiteral("1800"), QString());
    place(txtTimeoutGW, "txtTimeoutGW", {}, 0, tabMain);
    listZoneSettings = listBox(zones, {});
    place(listZoneSettings, "listZoneSettings", {}, 0, tabMain);
    listZoneSettings->onKeyDown = [this](const QString& key) {
        return listZoneSettings_KeyDown(listZoneSettings, key);
    };
    listZoneSettings->onCompareRows = [this](int a, int b, int column, int& result) {
        return listZoneSettings_CompareRows(listZoneSettings, a, b, column, result);
    };
    listZoneSettings->onHeaderPressed = [this](int column) {
        return listZoneSettings_HeaderPressed(listZoneSettings, column);
    };
    btnTimeoutsLoad = pushButton(zones, QStringLiteral("Load"), false, false);
    place(btnTimeoutsLoad, "btnTimeoutsLoad", {}, 0, tabMain);
    connect(btnTimeoutsLoad, &QPushButton::clicked, this, &Pellix::btnTimeoutsLoad_Action);
}
