// The Zone Settings page's actions: write the AP reboot time-outs, request every zone.
#include "ui/pellix.h"

void Pellix::btnTimeoutsGO_Action() {}

void Pellix::btnTimeoutsLoad_Action() {}
