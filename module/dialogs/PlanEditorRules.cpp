// The plan editor's rules over plain values.
#include "dialogs/PlanEditorRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Works on plain texts, lists and flags, and keeps no state between calls. The caller passes in
// the rows, choices or boxes, and results come back as return values or through the pointers. The
// functions that change work choices expect a valid list pointer, while the segment boxes may be
// null.
const char* const kPlanEditorHeaders[kPlanEditorColumnCount] = {
    "序号", "分段", "组别", "工 程 名 称", "工程量", "岩性", "坡度", "进度", "工期", "平行工程"};

std::string PlanRowNumberText(int nNumber) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", nNumber);
    return text;
}

BOOL DurationFromAdvance(const std::string& strQuantity, const std::string& strAdvance,
                         std::string* pDuration) {
    char* end = nullptr;
    const long advance = std::strtol(strAdvance.c_str(), &end, 10);
    // No leading digits, or zero, is refused before the division; "80.5" counts as 80.
    if (end == strAdvance.c_str() || advance == 0) return FALSE;
    const double quantity = std::strtod(strQuantity.c_str(), nullptr);
    // Rounds up to whole days: quantity 100 at advance 80 gives 37.5, so 38.
    const double days = std::ceil(quantity / static_cast<double>(advance) * 30.0);
    // Must precede the cast, which is undefined for a double outside int's range.
    if (!std::isfinite(days) || days > INT_MAX || days < INT_MIN) return FALSE;
    *pDuration = PlanRowNumberText(static_cast<int>(days));
    return TRUE;
}

void InsertWorkChoice(std::vector<std::string>* pChoices, const std::vector<std::string>& aRoadways,
                      const std::string& strName) {
    std::vector<std::string>& choices = *pChoices;
    auto at = choices.begin();
    const auto found = std::find(aRoadways.begin(), aRoadways.end(), strName);
    // Walks back from the name: with roadways A, B, C, D and choices A, D, C skips B and lands
    // after A.
    for (auto it = found; found != aRoadways.end() && it != aRoadways.begin();) {
        --it;
        const auto choice = std::find(choices.begin(), choices.end(), *it);
        if (choice != choices.end()) {
            at = choice + 1;
            break;
        }
    }
    choices.insert(at, strName);
}

void RemoveWorkChoice(std::vector<std::string>* pChoices, const std::string& strName) {
    const auto it = std::find(pChoices->begin(), pChoices->end(), strName);
    if (it != pChoices->end()) pChoices->erase(it);
}

void ApplyNameTakenToBoxes(CSegmentBoxState* pRow, BOOL bHeldElsewhere, CSegmentBoxState* pOther) {
    // Unlocks first, so a lock from an earlier name goes; the tick stays as it was.
    if (pRow) {
        pRow->bReadOnly = FALSE;
        pRow->bActive = TRUE;
    }
    if (!bHeldElsewhere) return;
    if (pOther) pOther->bTicked = TRUE;
    if (pRow) {
        pRow->bTicked = TRUE;
        pRow->bReadOnly = TRUE;
        pRow->bActive = FALSE;
    }
}

std::vector<std::string> ParallelChoices(const std::vector<CParallelRowKey>& aRows, size_t nRow) {
    std::vector<std::string> choices(1, "无");
    // nRow must be a valid index, as it is not checked.
    const std::string& team = aRows[nRow].strTeam;
    for (size_t r = 0; r < aRows.size() && !team.empty(); ++r) {
        if (r == nRow || aRows[r].strTeam != team || aRows[r].bSegmented) continue;
        if (!aRows[r].strName.empty()) choices.push_back(aRows[r].strName);
    }
    return choices;
}
