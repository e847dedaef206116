// make-plan against the plan editor itself: the rows of a plan CSV typed into a new plan by
// the scripted user, after loading the roadway file of the plan's works, and saved with
// "保存为..."; the plan file and its companion must be make-plan's, byte for byte.
#include <fstream>

#include "makeplan/MakePlan.h"
#include "makeplan/MakePlanFiles.h"
#include "dialogs/dlginfoplan_fixture.h"
#include "plan/ListContentFile.h"

namespace {

struct EditorCase {
    const char* what;
    const char8_t* csv;
};

class MakePlanAgainstEditor : public PlanEditorTest,
                              public testing::WithParamInterface<EditorCase> {
protected:
    // Types the rows of the CSV into the editor and saves them to typed.lup; make-plan makes
    // made.lup from the same CSV.
    void TypeAndMake(const std::string& csvUtf8) {
        const std::string bytes = csvUtf8;
        CPlanInput input;
        std::string error;
        ASSERT_TRUE(ReadPlanInput(bytes, &input, &error)) << error;
        const CMakePlanOutcome made = MakePlanFiles(bytes, TeamFilePath(), Path("made.lup"), false);
        ASSERT_EQ(made.nStatus, 0) << made.strError;

        // The roadway file the planner loads: each work once, as make-plan's companion holds.
        CPlanFileContent plan;
        CListContent roadways;
        MakePlanContents(input, 2, &plan, &roadways);
        roadwayPath = Path("works.lui");
        ASSERT_TRUE(WriteListContentFile(roadwayPath, roadways));

        const std::vector<CPlanInputRow>& rows = input.aRows;
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            CGridDriver g(d, IDC_PLAN_GRID);
            for (size_t i = 0; i < rows.size(); ++i) {
                const CPlanInputRow& row = rows[i];
                const int r = AppendRow(d, dlg);
                if (!row.aText[kPlanTeam].empty()) g.PickChoice(r, kColTeam, row.aText[kPlanTeam]);
                g.PickChoice(r, kColName, row.aText[kPlanName]);
                const std::string& quantity = row.aText[kPlanQuantity];
                if (!quantity.empty() && quantity != dlg.m_grid.GetItemText(r, kColQuantity))
                    g.EditCell(r, kColQuantity, quantity);
                // A work in segments has its first box ticked by hand; the rule ticks the rest.
                bool later = false;
                for (size_t k = i + 1; k < rows.size(); ++k)
                    later = later || rows[k].aText[kPlanName] == row.aText[kPlanName];
                if ((row.bSegment || later) && !Ticked(dlg, r)) g.Tick(r, kColSegment, true);
                if (!row.aText[kPlanDuration].empty())
                    g.EditCell(r, kColDuration, row.aText[kPlanDuration]);
                if (!row.aText[kPlanAdvance].empty())
                    g.EditCell(r, kColAdvance, row.aText[kPlanAdvance]);
            }
            // The parallel works last, when every row they may name is there.
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string& parallel = rows[i].aText[kPlanParallel];
                if (!parallel.empty() && parallel != kNone)
                    g.PickChoice(static_cast<int>(i) + 1, kColParallel, parallel);
            }
            d.Click(IDC_PLAN_SAVE_AS);
        }).SaveFile(Path("typed.lup"));
        RunEditor();
    }

    void ExpectSameFiles() {
        const std::string typed = ReadFile(Path("typed.lup"));
        ASSERT_FALSE(typed.empty());
        EXPECT_EQ(Hex(ReadFile(Path("made.lup"))), Hex(typed));
        EXPECT_EQ(Hex(ReadFile(Path("made.lub"))), Hex(ReadFile(Path("typed.lub"))));
    }
};

const EditorCase kEditorCases[] = {
    {"no rows", u8"组别,工程名称,进度\n"},
    {"durations from the advance, typed, and left empty; a parallel work",
     u8"组别,工程名称,工程量,岩性,坡度,进度,工期,分段,平行工程\n"
     u8"综掘一队,运输巷,250,煤,3,100,,,\n"
     u8"综掘一队,回风巷,205,岩,-2,100,,,运输巷\n"
     u8"综掘二队,联络巷,60,岩,5,0,,,\n"
     u8"综掘二队,切眼,120,半煤岩,0,,45,,无\n"
     u8"综掘二队,水仓,,,,,,,\n"},
    {"a work in three rows of two teams, a work of one row in segments, a row without team",
     u8"name,team,quantity,lithology,slope,advance,duration,segment,parallel\n"
     u8"运输巷,综掘一队,250,煤,3,100,,,\n"
     u8"切眼,综掘二队,120,半煤岩,0,60,,false,\n"
     u8"运输巷,综掘二队,999,岩,9,50,,0,\n"
     u8"回风巷,综掘一队,205,岩,-2,,30,是,\n"
     u8"运输巷,综掘一队,,,,25,,1,\n"
     u8"联络巷,,60,岩,5,30,,,\n"
     u8"水仓,综掘二队,80,煤,1,40,,,切眼\n"},
    {"a parallel work that names a later row, and a row naming a work of its team beside it",
     u8"工 程 名 称,组别,进度,平行工程,工程量\n"
     u8"运输巷,综掘一队,100,回风巷,300\n"
     u8"切眼,综掘二队,100,,30\n"
     u8"回风巷,综掘一队,100,运输巷,150.5\n"},
};

TEST_P(MakePlanAgainstEditor, TypedRowsSaveTheSameBytes) {
    SCOPED_TRACE(GetParam().what);
    TypeAndMake(reinterpret_cast<const char*>(GetParam().csv));
    if (HasFatalFailure()) return;
    ExpectSameFiles();
}

INSTANTIATE_TEST_SUITE_P(Plans, MakePlanAgainstEditor, testing::ValuesIn(kEditorCases));

}  // namespace
