// make-plan's plan: the rows typed into a new plan as a planner types them, with the plan
// editor's rules, and the plan file and companion roadway list the editor then saves.
#include "makeplan/MakePlan.h"

#include <unordered_map>
#include <unordered_set>

#include "makeplan/MakePlanTyping.h"
#include "csv/MakeRoadways.h"
#include "dialogs/PlanEditorRules.h"
#include "plan/EditorColumns.h"

CPlanTyping TypePlanRows(const CPlanInput& input) {
    CPlanTyping t;
    // The roadway file: each work name once, with the fields of the first row naming it.
    std::unordered_map<std::string, size_t> uses;
    for (const CPlanInputRow& row : input.aRows) {
        const std::string& name = row.aText[kPlanName];
        if (uses[name]++ == 0) {
            t.aRoadwayNames.push_back(name);
            t.aRoadwayRows.push_back(&row);
        }
    }
    // "载入巷道" offers every roadway; then each row in turn takes its name, and a planner
    // ticks the box of a work in segments where the rule has not ticked it.
    t.aChoices = t.aRoadwayNames;
    t.aBoxes.resize(input.aRows.size());
    std::unordered_map<std::string, size_t> firstRow;
    for (size_t i = 0; i < input.aRows.size(); ++i) {
        const CPlanInputRow& row = input.aRows[i];
        const std::string& name = row.aText[kPlanName];
        const auto [first, fresh] = firstRow.emplace(name, i);
        CSegmentBoxState& box = t.aBoxes[i];
        ApplyNameTakenToBoxes(&box, !fresh, fresh ? nullptr : &t.aBoxes[first->second]);
        if (!box.bTicked) RemoveWorkChoice(&t.aChoices, name);
        if (!box.bTicked && (row.bSegment || uses[name] > 1)) {
            box.bTicked = TRUE;
            InsertWorkChoice(&t.aChoices, t.aRoadwayNames, name);
        }
    }
    return t;
}

std::vector<std::string> MissingTeams(const CPlanInput& input,
                                      const std::vector<std::string>& aTeamNames) {
    const std::unordered_set<std::string> known(aTeamNames.begin(), aTeamNames.end());
    std::unordered_set<std::string> named;
    for (const CPlanInputRow& row : input.aRows) {
        const std::string& team = row.aText[kPlanTeam];
        if (!team.empty()) named.insert(team);
    }
    std::vector<std::string> missing;
    std::unordered_set<std::string> listed;
    for (const std::string& team : input.aTeams)
        if (named.count(team) && !known.count(team) && listed.insert(team).second)
            missing.push_back(team);
    return missing;
}

void MakePlanContents(const CPlanInput& input, int nTeamCount, CPlanFileContent* pPlan,
                      CListContent* pRoadways) {
    const CPlanTyping t = TypePlanRows(input);

    CListContent roadways;
    roadways.aColumns = RoadwayFileColumns();
    for (size_t i = 0; i < t.aRoadwayRows.size(); ++i) {
        const CPlanInputRow& row = *t.aRoadwayRows[i];
        roadways.aRows.push_back({{std::to_string(i + 1), row.aText[kPlanName],
                                   row.aText[kPlanQuantity], row.aText[kPlanLithology],
                                   row.aText[kPlanSlope]},
                                  0});
    }
    std::unordered_map<std::string, const CPlanInputRow*> roadwayOf;
    for (const CPlanInputRow* row : t.aRoadwayRows) roadwayOf.emplace(row->aText[kPlanName], row);

    CPlanFileContent plan;
    plan.nTeamCount = nTeamCount;
    plan.aChoices = t.aChoices;
    plan.nFixedColumns = 0;
    plan.nFixedRows = 1;
    plan.nColumnCount = kPlanEditorColumnCount;
    for (int c = 0; c < kPlanEditorColumnCount; ++c)
        plan.aHeader.push_back({1, 0, c, kPlanEditorHeaders[c]});
    plan.nCheckColumn = input.aRows.empty() ? -1 : kColSegment;
    for (size_t i = 0; i < input.aRows.size(); ++i) {
        const CPlanInputRow& row = input.aRows[i];
        const CPlanInputRow& roadway = *roadwayOf.at(row.aText[kPlanName]);
        CPlanFileContent::Row out;
        out.aCells.resize(kPlanEditorColumnCount);
        auto text = [&](int column) -> std::string& { return out.aCells[column].strText; };
        text(kColSeq) = PlanRowNumberText(static_cast<int>(i + 1));
        out.aCells[kColSegment].bTicked = t.aBoxes[i].bTicked;
        out.aCells[kColSegment].bActive = t.aBoxes[i].bActive;
        text(kColTeam) = row.aText[kPlanTeam];
        text(kColName) = row.aText[kPlanName];
        // Picking the name brings the roadway's quantity; a row of its own quantity (a later
        // segment's, say) has it typed over that.
        text(kColQuantity) = row.aText[kPlanQuantity].empty() ? roadway.aText[kPlanQuantity]
                                                               : row.aText[kPlanQuantity];
        text(kColLithology) = roadway.aText[kPlanLithology];
        text(kColSlope) = roadway.aText[kPlanSlope];
        text(kColAdvance) = row.aText[kPlanAdvance];
        text(kColDuration) = row.aText[kPlanDuration];
        // An advance typed into a row without a duration fills it, when it gives one.
        if (text(kColDuration).empty() && !text(kColAdvance).empty())
            DurationFromAdvance(text(kColQuantity), text(kColAdvance), &text(kColDuration));
        text(kColParallel) = row.aText[kPlanParallel].empty() ? "无" : row.aText[kPlanParallel];
        plan.aRows.push_back(std::move(out));
    }
    *pPlan = std::move(plan);
    *pRoadways = std::move(roadways);
}
