#pragma once

// What the Scaling page's controls hold when the calculator runs.
struct ScalingInputs
{
    int versionRow = 2;       // row of the version popup: 0 "pre 5.0", 1 "5.0", 2 "5.1", 3 "5.1.1 onwards"
    int nodes = 1;            // node slider, 1 to 4
    bool redundant = false;   // "Node Redundancy" box as it stands
    bool brisa = true;        // edition radio member 0
    bool altura = false;      // edition radio member 1
    long long apsPlanned = 0; // AP slider value before the run
};
