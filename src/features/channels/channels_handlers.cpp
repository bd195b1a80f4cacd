// The channel survey of the Channels page and the list handlers shared by several lists.
#include "app/appvars.h"
#include "features/channels/channelsurveyrun.h"
#include "features/channels/textnumber.h"
#include "features/session/zoneselection.h"
#include "ui/actionrun.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"
#include "ui/pellix.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>
#include <exception>

void Pellix::btnChanLoad_Action()
{
    // Disabled for the whole run, so a second press cannot start a second survey during a wait.
    ActionRun guard(btnChanLoad, progBar, [this] { return sessionButtonsEnabled(*this); });
    try {
        ChannelSurveyRun(*this).run();
    } catch (const std::exception& e) {
        const QString text =
            QStringLiteral("Error! The channel survey stopped: ") + QString::fromLocal8Bit(e.what());
        logLine(text);
        dialogs().showMessage(text);
    }
}

void Pellix::popAPGrp_Change()
{
    // Each survey appends "-All-" and then its groups in the order of APGroupArr, so only the
    // last block stands for the rows of APGroupArr.
    const int groups = int(AppVars::APGroupArr.size());
    const int blockStart = popAPGrp->count() - groups - 1;
    const int row = popAPGrp->currentIndex() - blockStart - 1;
    if (blockStart < 0 || popAPGrp->itemText(blockStart) != QLatin1String("-All-") || row < 0 ||
        row >= groups) {
        AppVars::APGroupSel.clear();
        return;
    }
    AppVars::APGroupSel = AppVars::APGroupArr.at(row).value(1);
    logLine(AppVars::APGroupSel);
}

bool Pellix::listAP_KeyDown(ListBox* sender, const QString& key)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code != 127 && code != 8)
        return false;
    // Whole runs of selected rows go at once, from the bottom up, so the rows above keep their
    // indexes and a large selection costs no more than one pass.
    QVector<QPair<int, int>> ranges; // first row, last row
    for (const QItemSelectionRange& range : sender->selectionModel()->selection())
        ranges.append({range.top(), range.bottom()});
    std::sort(ranges.begin(), ranges.end());
    QVector<QPair<int, int>> runs;
    for (const auto& range : ranges) {
        if (!runs.isEmpty() && range.first <= runs.last().second + 1)
            runs.last().second = std::max(runs.last().second, range.second);
        else
            runs.append(range);
    }
    for (int r = int(runs.size()) - 1; r >= 0; --r)
        sender->model()->removeRows(runs.at(r).first, runs.at(r).second - runs.at(r).first + 1);
    if (sender == listAP)
        lblAPListCnt->setText(QString::number(listAP->rowCount()) + QStringLiteral(" APs"));
    return false;
}

bool Pellix::listChan2_CompareRows(ListBox* sender, int row1, int row2, int column, int& result)
{
    if (column != 0 && column != 1)
        return false;
    const double first = textToNumber(sender->cell(row1, column));
    const double second = textToNumber(sender->cell(row2, column));
    result = first < second ? -1 : (first > second ? 1 : 0);
    return true;
}

bool Pellix::listChan2_HeaderPressed(ListBox* sender, int column)
{
    sender->setColumnSortDirection(column, 0);
    sender->setSortedColumn(-1);
    sender->horizontalHeader()->setVisible(false);
    sender->horizontalHeader()->setVisible(true);
    return false;
}
