/*
 * Defines the shared program-wide variables and their reset to empty values, plus small helpers
 * for popups and the current local date and time.
 */
#include "app/appvars.h"

#include <QComboBox>
#include <QDateTime>
#include <QLocale>

namespace AppVars {

QVector<QStringList> APGroupArr;
QString APGroupSel;
QStringList arrorideURL;
QStringList arrorideURLList;
// The two colours are constants, so reset leaves them as they are.
const QColor Green(0x00, 0xFF, 0x00);
const QColor Red(0xFF, 0x00, 0x00);
QString CVCookie;
QString CVSessionAll;
QString CVURL;
QString CVVer;
QString CVZones;
QString CVZoneSel;

void reset()
{
    APGroupArr.clear();
    APGroupSel.clear();
    arrorideURL.clear();
    arrorideURLList.clear();
    CVCookie.clear();
    CVSessionAll.clear();
    CVURL.clear();
    CVVer.clear();
    CVZones.clear();
    CVZoneSel.clear();
}

void PopSelByText(QComboBox* popup, const QString& text)
{
    for (int row = 0; row < popup->count(); ++row) {
        if (popup->itemText(row) == text) {
            popup->setCurrentIndex(row);
            return;
        }
    }
}

QString NowDate()
{
    // Both NowDate and NowTime use the default locale's short format, so their text follows the
    // system's settings.
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString NowTime()
{
    return QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
}

} // namespace AppVars
