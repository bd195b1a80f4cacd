#include "features/scaling/scalingcalculator.h"

#include <QtGlobal>

namespace {

constexpr int PreFiveRow = 0;
constexpr int FiveZeroRow = 1;
constexpr int FiveOneRow = 2;

// How much AP capacity one switch takes up; 0 where the version counts no switches.
long long apEquivalentsPerSwitch(int versionRow, bool altura)
{
    switch (versionRow) {
    case PreFiveRow:
        return 0;
    case FiveZeroRow:
        return 20;
    case FiveOneRow:
        return altura ? 8 : 5;
    default:
        return 5;
    }
}

} // namespace

ScalingResult calculateScaling(const ScalingInputs& inputs)
{
    ScalingResult result;
    result.switchesSupported = inputs.versionRow != PreFiveRow;

    // One node's capacity is held back for redundancy; four nodes always keep one spare.
    switch (qBound(1, inputs.nodes, 4)) {
    case 1:
        result.redundantEnabled = false;
        result.redundantChecked = false;
        result.effectiveNodes = 1;
        break;
    case 2:
        result.redundantEnabled = true;
        result.redundantChecked = inputs.redundant;
        result.effectiveNodes = inputs.redundant ? 1 : 2;
        break;
    case 3:
        result.redundantEnabled = true;
        result.redundantChecked = inputs.redundant;
        result.effectiveNodes = inputs.redundant ? 2 : 3;
        break;
    default:
        result.redundantEnabled = false;
        result.redundantChecked = true;
        result.effectiveNodes = 3;
        break;
    }

    // Altura wins should both members ever be on; with neither, there is no capacity.
    long long apsPerNode = 0;
    long long perSwitch = 0;
    if (inputs.brisa) {
        apsPerNode = 1024;
        perSwitch = apEquivalentsPerSwitch(inputs.versionRow, false);
    }
    if (inputs.altura) {
        apsPerNode = 10000;
        perSwitch = apEquivalentsPerSwitch(inputs.versionRow, true);
    }
    result.capacity = result.effectiveNodes * apsPerNode;

    if (result.switchesSupported) {
        result.apsPlanned = qBound(0LL, inputs.apsPlanned, result.capacity);
        // Whole switches in what is left; the same as flooring the difference of the two quotients.
        result.switches = perSwitch > 0 ? (result.capacity - result.apsPlanned) / perSwitch : 0;
        result.switchText = QString::number(result.switches);
    } else {
        result.apsPlanned = result.capacity;
        result.switches = 0;
        result.switchText = QStringLiteral("N/A");
    }
    result.apText = QString::number(result.apsPlanned);
    return result;
}
