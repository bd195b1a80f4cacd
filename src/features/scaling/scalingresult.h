#pragma once

#include <QString>

// What the calculator writes back to the Scaling page. Every field is final: the slider value
// already lies within the new maximum, and the two texts agree with it.
struct ScalingResult
{
    bool switchesSupported = false; // enables the switch field, its label and the AP slider
    bool redundantEnabled = false;
    bool redundantChecked = false;
    int effectiveNodes = 1;
    long long capacity = 0;   // the AP slider's maximum
    long long apsPlanned = 0; // the AP slider's value
    long long switches = 0;   // meaningful only when switches are supported
    QString apText;
    QString switchText; // the switch count, or "N/A"
};
