// The plan editor's choice cells picked from their drop-down lists with the mouse: the
// editor ends up exactly as when the same choices are taken with the keys.
#include "dialogs/dlginfoplan_fixture.h"

namespace {

using PlanEditorLists = PlanEditorTest;

TEST_F(PlanEditorLists, AChoiceClickedInTheListDoesWhatTheKeysDo) {
    // Everything the editor shows after a few picks: the cells, the totals, every combo
    // cell's choices, the modified state.
    auto snapshot = [](CDlgInfoPlan& dlg) {
        std::vector<std::string> out;
        for (int c = 0; c < dlg.m_grid.GetColumnCount(); ++c)
            for (const std::string& t : Column(dlg, c)) out.push_back(std::to_string(c) + ":" + t);
        for (const std::string& t : Totals(dlg)) out.push_back("total " + t);
        for (int r = 1; r < dlg.m_grid.GetRowCount(); ++r)
            for (int c : {kColTeam, kColName, kColParallel})
                for (const std::string& o : Choices(dlg, r, c))
                    out.push_back("choice " + std::to_string(r) + "," + std::to_string(c) + " " +
                                  o);
        out.push_back(dlg.m_grid.GetModified() ? "modified" : "unmodified");
        return out;
    };
    std::vector<std::string> seen[2];
    for (int byList = 0; byList < 2; ++byList) {
        SCOPED_TRACE(byList ? "by the list" : "by the keys");
        Editor([&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            CGridDriver g(d, IDC_PLAN_GRID);
            auto pick = [&](int row, int col, const std::string& choice) {
                if (byList)
                    g.PickFromList(row, col, choice);
                else
                    g.PickChoice(row, col, choice);
                EXPECT_EQ(dlg.m_grid.GetEditCell(), CCellID());
            };
            for (int i = 0; i < 3; ++i) AppendRow(d, dlg);
            pick(1, kColTeam, kTeam1);
            pick(1, kColName, kA);
            g.EditCell(1, kColDuration, "75");
            pick(2, kColTeam, kTeam1);
            pick(2, kColName, kB);
            g.EditCell(2, kColDuration, "30");
            pick(2, kColParallel, kA);
            pick(3, kColTeam, kTeam2);
            pick(3, kColName, kD);
            g.EditCell(3, kColDuration, "9");
            pick(3, kColTeam, kTeam1);
            pick(2, kColParallel, kNone);
            seen[byList] = snapshot(dlg);
        });
        RunEditor();
        EXPECT_EQ(Failure(), "");
    }
    EXPECT_EQ(seen[1], seen[0]);
    EXPECT_NE(std::find(seen[0].begin(), seen[0].end(), "total " + kTeam1 + "=114"), seen[0].end());
}

}  // namespace
