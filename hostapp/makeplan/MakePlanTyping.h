// The rows of a plan typed into a new plan, one after another, with the plan editor's
// rules: what the roadway file holds, the segment boxes and the work-name choices after the
// last row. Shared by make-plan's checks and its contents.
#pragma once

#include <string>
#include <vector>

#include "makeplan/MakePlan.h"
#include "dialogs/PlanEditorRules.h"

struct CPlanTyping {
    std::vector<std::string> aRoadwayNames;         // each work name once, in order of first use
    std::vector<const CPlanInputRow*> aRoadwayRows;  // the first row of each, parallel to them
    std::vector<CSegmentBoxState> aBoxes;            // per row
    std::vector<std::string> aChoices;               // the work-name choices at the end
};

CPlanTyping TypePlanRows(const CPlanInput& input);
