// A plan saved by the plan editor (".lup") read into a plan document as the editor and the
// drawing settings dialog would fill it: the rows from the plan file, in the editor's
// column layout; the teams from the team file and the drawing settings from the settings
// file beside the host's executable (see --home); the roadway names from the plan's
// companion roadway file.
#pragma once

#include <string>

#include "plan/ChartTracerDoc.h"

// False with one message in *pError when the plan file cannot be read or does not have the
// editor's ten columns, when the team file cannot be read, or when the settings' start day
// lies beyond its month. A missing settings file gives the dialog's defaults, a missing
// companion file no roadway names. *pDoc is cleared first.
bool ReadSavedPlan(const std::string& path, CChartTracerDoc* pDoc, std::string* pError);
