#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;

// Program-wide state shared between the window's handlers.
namespace AppVars {

extern QVector<QStringList> APGroupArr; // rows of [group id, group name, ...]
extern QString APGroupSel;
extern QStringList arrorideURL;     // override keys currently chosen for removal
extern QStringList arrorideURLList; // every override key offered
extern const QColor Green;
extern const QColor Red;
extern QString CVCookie; // session cookie; empty means not connected
extern QString CVSessionAll;
extern QString CVURL; // REST API base address
extern QString CVVer;
extern QString CVZones;
extern QString CVZoneSel; // id of the zone selected in the zone popup

// Puts every variable back to its start value. The tool has one window per run, so this only
// matters where several windows are built one after another in one process.
void reset();

// Selects the first row whose displayed text equals text; without one, nothing changes.
void PopSelByText(QComboBox* popup, const QString& text);

QString NowDate();
QString NowTime();

} // namespace AppVars
