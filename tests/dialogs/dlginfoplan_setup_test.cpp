// The plan editor as it opens: the grid's switches (also after "新建计划"), the team totals
// list's columns, and the box that says the team file is missing.
#include <filesystem>

#include "dialogs/dlginfoplan_fixture.h"

namespace {

using PlanEditorSetUp = PlanEditorTest;

// Each table row pairs a switch's getter with its setter, so the same loops can read all the
// switches and flip them all. A switch added as a row is covered by both checks without further
// code.
TEST_F(PlanEditorSetUp, TheGridsSwitchesHoldAtTheStartAndAfterANewPlan) {
    const struct {
        const char* what;
        BOOL (CGridCtrl::*get)() const;
        void (CGridCtrl::*set)(BOOL);
        // The flip below passes the negation of this value to the setter, so it has to be a plain
        // TRUE or FALSE.
        BOOL expected;
    } switches[] = {
        {"drag and drop", &CGridCtrl::GetDragAndDrop, &CGridCtrl::EnableDragAndDrop, FALSE},
        {"virtual mode", &CGridCtrl::GetVirtualMode, &CGridCtrl::SetVirtualMode, FALSE},
        {"editable", &CGridCtrl::IsEditable, &CGridCtrl::SetEditable, TRUE},
        {"sorting by a header click", &CGridCtrl::GetHeaderSort, &CGridCtrl::SetHeaderSort, TRUE},
        {"list mode", &CGridCtrl::GetListMode, &CGridCtrl::SetListMode, TRUE},
        {"title tips", &CGridCtrl::GetTitleTips, &CGridCtrl::EnableTitleTips, TRUE},
        {"focus cell tracked", &CGridCtrl::GetTrackFocusCell, &CGridCtrl::SetTrackFocusCell, TRUE},
        {"focus cell framed", &CGridCtrl::GetFrameFocusCell, &CGridCtrl::SetFrameFocusCell, TRUE},
        {"rows resized", &CGridCtrl::GetRowResize, &CGridCtrl::SetRowResize, TRUE},
        {"columns resized", &CGridCtrl::GetColumnResize, &CGridCtrl::SetColumnResize, TRUE},
        {"single-row selection", &CGridCtrl::GetSingleRowSelection,
         &CGridCtrl::SetSingleRowSelection, TRUE},
        {"single-column selection", &CGridCtrl::GetSingleColSelection,
         &CGridCtrl::SetSingleColSelection, TRUE},
        {"fixed-row selection", &CGridCtrl::GetFixedRowSelection, &CGridCtrl::SetFixedRowSelection,
         TRUE},
        {"fixed-column selection", &CGridCtrl::GetFixedColumnSelection,
         &CGridCtrl::SetFixedColumnSelection, TRUE},
        {"hidden columns unhidden", &CGridCtrl::GetHiddenColUnhide,
         &CGridCtrl::EnableHiddenColUnhide, FALSE},
        {"hidden rows unhidden", &CGridCtrl::GetHiddenRowUnhide, &CGridCtrl::EnableHiddenRowUnhide,
         FALSE},
    };
    auto check = [&](const CGridCtrl& grid, const char* when) {
        for (const auto& s : switches)
            EXPECT_EQ((grid.*s.get)(), s.expected) << when << ": " << s.what;
    };
    Editor(
        [&](CDialogDriver& d, CDlgInfoPlan& dlg) {
            // Editor is called with bLoadRoadways false, so no "新建计划" has been clicked yet. With
            // true, this check would already see the state after a new plan and say nothing about
            // the start.
            check(dlg.m_grid, "at the start");
            // Each switched the other way, so that "新建计划" has to set them all again.
            for (const auto& s : switches) (dlg.m_grid.*s.set)(!s.expected);
            // No answer to a save question is scripted: the grid holds no changed plan, so the
            // click has to go straight through.
            d.Click(IDC_PLAN_NEW);
            check(dlg.m_grid, "after 新建计划");
        },
        false);
    RunEditor();
}

TEST_F(PlanEditorSetUp, TheTotalsListHasItsTwoColumnsByTheDialogsWidth) {
    Editor(
        [&](CDialogDriver&, CDlgInfoPlan& dlg) {
            RECT rc;
            dlg.GetClientRect(&rc);
            const int width = rc.right - rc.left;
            // Guards the test itself. The widths are cut to whole numbers, so at a width of 5 both
            // sides would be 1 and a column of one third would pass for three tenths; at 300 they
            // are 90 and 100.
            ASSERT_NE(width * 3 / 10, width / 3);
            const struct {
                const char8_t* title;
                int width;
            } columns[] = {{u8"队别", width * 3 / 10}, {u8"工期总和", width * 6 / 10}};
            ASSERT_EQ(dlg.m_listTotals.GetHeaderCtrl()->GetItemCount(), 2);
            for (int i = 0; i < 2; ++i) {
                char title[64] = {};
                LVCOLUMN col;
                // The mask selects which members GetColumn fills in; the others stay uninitialised
                // and must not be read.
                col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
                col.pszText = title;
                col.cchTextMax = sizeof(title);
                ASSERT_TRUE(dlg.m_listTotals.GetColumn(i, &col));
                EXPECT_EQ(std::string(title), Gbk(columns[i].title)) << i;
                EXPECT_EQ(col.cx, columns[i].width) << i;
                EXPECT_EQ(col.fmt, LVCFMT_LEFT) << i;
            }
            EXPECT_TRUE(dlg.m_listTotals.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
        },
        false);
    RunEditor();
}

TEST_F(PlanEditorSetUp, AMissingTeamFileIsSaidInABoxWithOKAndNoIcon) {
    std::filesystem::remove(TeamFilePath());
    // Queued before Editor, unlike in most tests, because the box comes up before the editor's
    // steps run and the script is answered in order of appearance.
    user.MessageBox(Gbk(u8"未找到队组配置数据\n请先设置队组"), IDOK);
    Editor([](CDialogDriver&, CDlgInfoPlan&) {}, false);
    RunEditor();
    // Stops the test before the index below when no box was recorded.
    ASSERT_EQ(StandInMessageBoxes().size(), 1u);
    const CMessageBoxInfo& box = StandInMessageBoxes()[0];
    EXPECT_EQ(box.caption, Gbk(u8"队组错误"));
    EXPECT_EQ(box.buttons, MB_OK);
    EXPECT_EQ(box.icon, 0u);
}

}  // namespace
