// Override removal: the AP list import, the option list and the GO! batch.
#include "ui/listbox.h"
#include "ui/pellix.h"

void Pellix::btnorideCSVImport_Action() {}

void Pellix::btnorideGO_Action() {}

bool Pellix::listorideOptions_KeyDown(ListBox* sender, const QString& key)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    return false;
}

void Pellix::listorideOptions_CellAction(ListBox* sender, int row, int column)
{
    Q_UNUSED(sender);
    Q_UNUSED(row);
    Q_UNUSED(column);
}

bool Pellix::listorideAP_KeyDown(ListBox* sender, const QString& key)
{
    Q_UNUSED(sender);
    Q_UNUSED(key);
    return false;
}
