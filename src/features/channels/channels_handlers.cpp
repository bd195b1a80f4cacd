// The channel survey of the Channels page and the list handlers shared by several lists.
#include "ui/listbox.h"
#include "ui/pellix.h"

void Pellix::btnChanLoad_Action() {}

void Pellix::popAPGrp_Change() {}

bool Pellix::listAP_KeyDown(ListBox* sender, const QString& key)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    return false;
}

bool Pellix::listChan2_CompareRows(ListBox* sender, int row1, int row2, int column, int& result)
{
    Q_UNUSED(sender);
    Q_UNUSED(row1);
    Q_UNUSED(row2);
    Q_UNUSED(column);
    Q_UNUSED(result);
    return false;
}

bool Pellix::listChan2_HeaderPressed(ListBox* sender, int column)
{
    Q_UNUSED(sender);
    Q_UNUSED(column);
    return false;
}
