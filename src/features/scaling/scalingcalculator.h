#pragma once

#include "features/scaling/scalinginputs.h"
#include "features/scaling/scalingresult.h"

// The cluster's AP capacity and the switches that the capacity left after the planned APs
// supports, for one set of Scaling inputs.
ScalingResult calculateScaling(const ScalingInputs& inputs);
