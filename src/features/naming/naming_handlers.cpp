// AP naming and static channels: the AP table import and the GO! batch.
#include "ui/pellix.h"

void Pellix::btnGO_Action() {}

void Pellix::btnCSVImport_Action() {}

void Pellix::listAP_Open() {}
