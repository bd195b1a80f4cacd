#pragma once

#include <QStringList>

enum class RadioServiceChoice { Off, On, Skip };
enum class IpModeChoice { ForceDynamic, Skip };

// What one run of the override removal does to every AP. It is taken once when the run starts,
// so ticks and radio changes made while the run waits for the controller can neither skip a key
// nor give two APs of one run different work.
struct OverrideRemovalPlan
{
    QStringList keys; // override keys to delete, in order; a key may stand twice
    RadioServiceChoice radio24 = RadioServiceChoice::Skip;
    RadioServiceChoice radio50 = RadioServiceChoice::Skip;
    IpModeChoice ipMode = IpModeChoice::Skip;
};
