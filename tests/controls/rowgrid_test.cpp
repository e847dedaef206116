// The grid additions: swapping rows (cells travel, state flags stay, bounds), moving rows
// at the edges, the read-only column, the check box cell's active flag and its redraw, and
// the edit-finished notification for every edit, changed or not.
#include "controls/fixture.h"
#include "toolkit/window/window.h"

namespace {

// The cast prints a code as a signed number, the form of the literals "-196" and "-194" in the
// expected logs. A UINT holding -196 would otherwise come out as 4294967100.
std::string Code(UINT code) { return std::to_string(static_cast<int>(code)); }

// Gives null when column 1 of that row holds another kind of cell. The tests dereference the
// result unchecked, so don't call it after SetColumnReadOnly(1) has put plain cells there.
CGridCellActiveCheck* Check(CGridCtrl& grid, int row) {
    return dynamic_cast<CGridCellActiveCheck*>(grid.GetCell(row, 1));
}

using RowGrid = ControlsTest;

// With the header at row 0 and data in rows 1 to 3, a swap needs both rows within 1 to 3, and a
// move needs its neighbour there too: row 1 up would meet row 0, row 3 down would meet row 4. A
// refused call returns FALSE and sends no notification.
TEST_F(RowGrid, SwappingOrMovingOutsideTheDataRowsChangesNothing) {
    struct Case {
        const char* what;
        std::function<BOOL(CRowGridCtrl&)> op;
    } cases[] = {
        {"swap with the header", [](CRowGridCtrl& g) { return g.SwapRows(0, 1); }},
        {"swap the header second", [](CRowGridCtrl& g) { return g.SwapRows(2, 0); }},
        {"swap past the last row", [](CRowGridCtrl& g) { return g.SwapRows(1, 4); }},
        {"swap a negative row", [](CRowGridCtrl& g) { return g.SwapRows(-1, 2); }},
        {"the first data row up", [](CRowGridCtrl& g) { return g.MoveRowUp(1); }},
        {"the last row down", [](CRowGridCtrl& g) { return g.MoveRowDown(3); }},
        {"the header up", [](CRowGridCtrl& g) { return g.MoveRowUp(0); }},
        {"the header down", [](CRowGridCtrl& g) { return g.MoveRowDown(0); }},
        {"a row past the last up", [](CRowGridCtrl& g) { return g.MoveRowUp(4); }},
        {"a negative row down", [](CRowGridCtrl& g) { return g.MoveRowDown(-1); }},
    };
    Run([&](CDialogDriver& dr, CBarDlg& d) {
        CGridDriver g(dr, kGridId);
        // Focus goes to a data cell first, so that a refused call which still moved it would show.
        g.ClickCell(2, 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            d.m_aLog.clear();
            EXPECT_FALSE(c.op(d.m_grid));
            EXPECT_EQ(Names(d.m_grid), (std::vector<std::string>{"a", "b", "c"}));
            EXPECT_EQ(d.m_grid.GetItemText(0, 2), Gbk(u8"名称"));
            EXPECT_EQ(d.m_aLog, std::vector<std::string>{});
            EXPECT_FALSE(d.m_grid.GetModified());
            EXPECT_EQ(d.m_grid.GetFocusCell(), CCellID(2, 2));
        }
    });
}

// Row 1 gets the tick, the cleared active flag, the user value, the colour and the read-only flag,
// row 3 the combo cell, so the checks after the swap can tell which row a property came from.
TEST_F(RowGrid, SwappedCellsTravelWhileTheStateFlagsStayInPlace) {
    Run([](CDialogDriver& dr, CBarDlg& d) {
        CRowGridCtrl& grid = d.m_grid;
        CGridDriver g(dr, kGridId);
        g.Tick(1, 1, true);
        Check(grid, 1)->SetActive(FALSE);
        grid.SetItemData(1, 2, 7);
        grid.SetItemFgColour(1, 2, RGB(128, 128, 128));
        // Ors the flag into the present state to keep the other flags. It belongs to the position,
        // so it is expected at 1,2 again after the swap.
        grid.SetItemState(1, 2, grid.GetItemState(1, 2) | GVIS_READONLY);
        grid.SetCellType(3, 2, RUNTIME_CLASS(CGridCellCombo));
        g.ClickCell(1, 0);  // focus and selection on row 1
        d.m_aLog.clear();
        ASSERT_TRUE(grid.SwapRows(1, 3));
        EXPECT_EQ(Names(grid), (std::vector<std::string>{"c", "b", "a"}));
        // Travelled: ticked and active states, kinds, user values, colours.
        EXPECT_FALSE(Check(grid, 1)->GetCheck());
        EXPECT_TRUE(Check(grid, 1)->GetActive());
        EXPECT_TRUE(Check(grid, 3)->GetCheck());
        EXPECT_FALSE(Check(grid, 3)->GetActive());
        EXPECT_TRUE(grid.GetCell(1, 2)->IsKindOf(RUNTIME_CLASS(CGridCellCombo)));
        EXPECT_FALSE(grid.GetCell(3, 2)->IsKindOf(RUNTIME_CLASS(CGridCellCombo)));
        EXPECT_EQ(grid.GetItemData(3, 2), 7);
        EXPECT_EQ(grid.GetItemFgColour(3, 2), RGB(128, 128, 128));
        // Stayed: focus, selection and read-only flags.
        EXPECT_EQ(grid.GetItemState(1, 0) & (GVIS_FOCUSED | GVIS_SELECTED),
                  GVIS_FOCUSED | GVIS_SELECTED);
        EXPECT_EQ(grid.GetItemState(3, 0) & (GVIS_FOCUSED | GVIS_SELECTED), 0u);
        EXPECT_TRUE(grid.GetCell(1, 2)->IsReadOnly());
        EXPECT_FALSE(grid.GetCell(3, 2)->IsReadOnly());
        EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 0));
        EXPECT_TRUE(grid.GetModified());
        // One entry for the whole swap, though the cells of several columns changed places: the
        // rows in the order passed, then the focus row, still 1.
        EXPECT_EQ(d.m_aLog, std::vector<std::string>{"-196 1,3 focus 1"});
    });
}

TEST_F(RowGrid, AReadOnlyColumnHasPlainReadOnlyDataCellsKeepingTheirTexts) {
    Run([](CDialogDriver& dr, CBarDlg& d) {
        CRowGridCtrl& grid = d.m_grid;
        grid.SetItemText(2, 1, "x");
        Check(grid, 3)->SetCheck(TRUE);
        ASSERT_TRUE(grid.SetColumnReadOnly(1));
        for (int r = 1; r < 4; ++r) {
            SCOPED_TRACE(r);
            // Compares the exact class, because IsKindOf would also accept a class derived from
            // CGridCell, and a check box left in the column could pass.
            EXPECT_EQ(grid.GetCell(r, 1)->GetRuntimeClass(), RUNTIME_CLASS(CGridCell));
            EXPECT_TRUE(grid.GetCell(r, 1)->IsReadOnly());
        }
        EXPECT_EQ(grid.GetItemText(2, 1), "x");
        EXPECT_EQ(grid.GetItemText(0, 1), Gbk(u8"分段"));
        EXPECT_FALSE(grid.GetCell(0, 1)->IsReadOnly());
        EXPECT_FALSE(grid.GetCell(1, 2)->IsReadOnly());
        EXPECT_NE(dr.Render().find(" | 2 | x (ro) | b |"), std::string::npos)
            << GbkToUtf8Lossy(dr.Render());
        // Fixed columns and columns that do not exist are left alone.
        EXPECT_FALSE(grid.SetColumnReadOnly(3));
        EXPECT_FALSE(grid.SetColumnReadOnly(-1));
        // Column 0 becomes fixed here and is then refused, while column 2 is still accepted: the
        // index counts from the grid's left edge, fixed columns included.
        grid.SetFixedColumnCount(1);
        EXPECT_FALSE(grid.SetColumnReadOnly(0));
        EXPECT_FALSE(grid.GetCell(1, 0)->IsReadOnly());
        EXPECT_TRUE(grid.SetColumnReadOnly(2));
        EXPECT_TRUE(grid.GetCell(1, 2)->IsReadOnly());
    });
}

TEST_F(RowGrid, AnInactiveBoxIsDrawnInactiveAndRedrawnOnceItHasBeenDrawn) {
    Run([](CDialogDriver& dr, CBarDlg& d) {
        CRowGridCtrl& grid = d.m_grid;
        CGridCellActiveCheck* box = Check(grid, 2);
        EXPECT_TRUE(box->GetActive());
        EXPECT_FALSE(box->IsDrawnInactive());
        // Drawn already: clearing the flag redraws.
        grid.ValidateRect(nullptr);
        // SetActive hands back the flag's former value: TRUE here, FALSE further down when the
        // cleared box is set again. The ValidateRect before it makes sure that the invalid state
        // seen next comes from this call.
        EXPECT_TRUE(box->SetActive(FALSE));
        EXPECT_TRUE(grid.m_hWnd->invalid);
        EXPECT_TRUE(box->IsDrawnInactive());
        CDialogDriver::Settle();
        int inactive = 0;
        // SetActive merely marked the window invalid, so the record is read after Settle. One
        // match means that the boxes of rows 1 and 3 are still drawn active.
        for (const std::string& line : StandInPaintRecord(grid.m_hWnd))
            if (line.rfind("checkbox inactive", 0) == 0) ++inactive;
        EXPECT_EQ(inactive, 1);
        EXPECT_NE(dr.Render().find(" | 2 | [ ](inactive) | b |"), std::string::npos)
            << GbkToUtf8Lossy(dr.Render());
        // Never drawn: no redraw.
        grid.SetCellType(1, 2, RUNTIME_CLASS(CGridCellActiveCheck));
        grid.ValidateRect(nullptr);
        EXPECT_TRUE(static_cast<CGridCellActiveCheck*>(grid.GetCell(1, 2))->SetActive(FALSE));
        EXPECT_FALSE(grid.m_hWnd->invalid);
        EXPECT_FALSE(box->SetActive(TRUE));
        EXPECT_TRUE(grid.m_hWnd->invalid);
        EXPECT_FALSE(box->IsDrawnInactive());
    });
}

TEST_F(RowGrid, EveryEditEndsWithEditDoneChangedOrNot) {
    const std::string begin = Code(GVN_BEGINLABELEDIT) + " 1,2",
                      end = Code(GVN_ENDLABELEDIT) + " 1,2";
    // The end notification is sent when the text changed, the -194 one after every edit and last.
    // Typing "a" over "a" or cancelling "q" gives begin and -194; typing "z" gives begin, end and
    // -194.
    struct Case {
        const char* what;
        std::function<void(CGridDriver&)> edit;
        std::vector<std::string> log;
        std::string text;
    } cases[] = {
        {"the same text", [](CGridDriver& g) { g.EditCell(1, 2, "a"); }, {begin, "-194 1,2"}, "a"},
        {"a new text",
         [](CGridDriver& g) { g.EditCell(1, 2, "z"); },
         {begin, end, "-194 1,2"},
         "z"},
        {"cancelled",
         [](CGridDriver& g) { g.EditCellAndCancel(1, 2, "q"); },
         {begin, "-194 1,2"},
         "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog per case, because after the edit to "z" the cancelled case would find
        // neither the text "a" nor an empty log.
        CBarDlg fresh;
        Run(fresh, [&](CDialogDriver& dr, CBarDlg& d) {
            CGridDriver g(dr, kGridId);
            c.edit(g);
            EXPECT_EQ(d.m_aLog, c.log);
            EXPECT_EQ(d.m_grid.GetItemText(1, 2), c.text);
        });
    }
}

}  // namespace
