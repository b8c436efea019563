// The period-error figure of the verification report.
#pragma once

#include <string>
#include <vector>

#include "tools/verification_cases.h"

namespace verification {

// Relative period error in per cent against dt / T: the measured points,
// the method's closed-form curve and the stability limit. Needs a
// QGuiApplication. False when the PNG cannot be written.
bool WritePeriodErrorPlot(const std::vector<AccuracyPoint>& points, const std::string& pngPath);

}  // namespace verification
