// The plan editor's rules over plain values, so that the editor and the host's tools that
// make plans without it (make-plan) apply the same ones: the column headers, the duration
// worked out from the advance, the work-name choices, the segment boxes of a work name and
// the parallel-work choices.
#pragma once

#include <string>
#include <vector>

#include "toolkit/types.h"

// The ten column headers of the editor's grid, in their fixed order.
constexpr int kPlanEditorColumnCount = 10;
extern const char* const kPlanEditorHeaders[kPlanEditorColumnCount];

// A data row's number as column 0 holds it ("%d").
std::string PlanRowNumberText(int nNumber);

// The duration of a row whose duration is empty, from its quantity and advance texts:
// ceiling(quantity / advance x 30), thirty days per month of advance, as "%d". FALSE, no
// text, for an advance of 0 or one that is not a number, and for a duration beyond an int.
BOOL DurationFromAdvance(const std::string& strQuantity, const std::string& strAdvance,
                         std::string* pDuration);

// Puts the name back among the choices right after the nearest roadway before it that is
// still on offer, so that the choices keep the roadway list's order; at the front when there
// is none (also for a name that is no roadway).
void InsertWorkChoice(std::vector<std::string>* pChoices, const std::vector<std::string>& aRoadways,
                      const std::string& strName);
// Takes the first choice equal to the name out, if there is one.
void RemoveWorkChoice(std::vector<std::string>* pChoices, const std::string& strName);

// A row's segment box "分段": ticked, active (an inactive box is drawn greyed) and
// read-only.
struct CSegmentBoxState {
    BOOL bTicked = FALSE;
    BOOL bActive = TRUE;
    BOOL bReadOnly = FALSE;
};

// The segment rule when a row takes a work name: its box (pRow) becomes writable and active;
// when another row already holds the name (bHeldElsewhere; pOther the box of the first such
// row from the top), that row's box is ticked, and this row's box ticked, read-only and
// inactive, so that both are segments of one work. A row without a box passes null.
void ApplyNameTakenToBoxes(CSegmentBoxState* pRow, BOOL bHeldElsewhere, CSegmentBoxState* pOther);

// What the parallel-work choices look at in a row.
struct CParallelRowKey {
    std::string strTeam;
    std::string strName;
    BOOL bSegmented = FALSE;
};

// The parallel-work choices of row nRow: "无", then the work names of the other rows of the
// same team (none when the row's team is empty) whose box is not ticked and whose name is
// not empty, in row order.
std::vector<std::string> ParallelChoices(const std::vector<CParallelRowKey>& aRows, size_t nRow);
