// A synthetic plan of the generator as plan JSON text, as jxtp-host chart reads it: the
// drawing settings, the team starts and every row's ten fields as texts.
#pragma once

#include <string>

#include "PlanGenerator.h"

namespace bench {

// The plan document as plan JSON text, its scale `scale` (one line and a newline).
std::string PlanJsonText(const CChartTracerDoc& doc, double scale = 0.0005);

// The generator's plan of `rows` rows and `teams` teams as plan JSON text.
inline std::string MakePlanJson(int rows, int teams) {
    return PlanJsonText(*MakePlan(rows, teams));
}

}  // namespace bench
