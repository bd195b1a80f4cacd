// The AP inventory export of the connection bar.
#include "ui/pellix.h"

void Pellix::btnCSVExport_Action() {}
