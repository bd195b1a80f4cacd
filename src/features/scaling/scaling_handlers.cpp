// The Scaling page's offline capacity calculator.
#include "ui/pellix.h"

void Pellix::sldScalAPSwitch_ValueChanged()
{
    ScalCalc();
}

void Pellix::radScalDash_Action()
{
    ScalCalc();
}

void Pellix::ScalCalc() {}
