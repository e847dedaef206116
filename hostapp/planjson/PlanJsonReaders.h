// The two readers behind ReadPlanJson. The direct reader takes a plan that reads cleanly in
// one pass of the parser, straight into the document; whatever it does not take, the checking
// reader reads again and refuses with the message that names the problem. Both take a text
// already within bounds.bytes.
#pragma once

#include <string>

#include "planjson/PlanJson.h"

// Reads a plan straight from the parser's events into *pDoc, without JSON values in between.
// True, with *pDoc filled and *pScale set when the plan gives a scale, exactly when the plan
// is valid JSON that the checking reader reads too and without a key given twice; it then
// leaves *pDoc as the checking reader would. False otherwise, with *pScale untouched and
// *pDoc unspecified.
bool ReadPlanJsonDirect(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                        const PlanJsonBounds& bounds);

// Reads a plan through its JSON values, checking each against what the document can carry:
// the contract of ReadPlanJson.
bool ReadPlanJsonChecked(const std::string& utf8, CChartTracerDoc* pDoc, double* pScale,
                         std::string* pError, const PlanJsonBounds& bounds);
