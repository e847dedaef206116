// Where the editable list places its cell editor, and how the editor grows with its text.
#include "list_fixture.h"

namespace {

using ListEditor = ListTest;

TEST_F(ListEditor, PlacedOverTheCellByDisplayOrderScrolledAndCut) {
    struct Case {
        const char* what;
        int widths[3];
        bool dragCToFront;
        int scrollBefore;
        int rows;
        int row, column;
        CRect rect;  // in the list's client area (200 x 96, rows 18 high below a 20 header)
        int scrollAfter;
    } cases[] = {
        {"left at the widths of the columns shown before it",
         {40, 60, 80},
         false,
         0,
         3,
         1,
         1,
         CRect(40, 38, 100, 56),
         0},
        {"after a header drag", {40, 60, 80}, true, 0, 3, 1, 0, CRect(80, 38, 120, 56), 0},
        {"scrolled towards its left edge, cut at the right edge",
         {40, 60, 150},
         false,
         0,
         3,
         0,
         2,
         CRect(50, 20, 200, 38),
         50},
        {"a column left of the view scrolled back",
         {40, 60, 150},
         false,
         50,
         3,
         0,
         0,
         CRect(0, 20, 40, 38),
         0},
        {"a column wider than the view",
         {40, 300, 80},
         false,
         0,
         3,
         0,
         1,
         CRect(0, 20, 200, 38),
         40},
        {"its row scrolled into view", {40, 60, 80}, false, 0, 6, 5, 1, CRect(40, 74, 100, 92), 0},
        {"a column of 4 pixels stays where the editor was made",
         {40, 4, 80},
         false,
         0,
         3,
         0,
         1,
         CRect(0, 0, 100, 100),
         0},
        {"a column of 5 pixels gets its place",
         {40, 5, 80},
         false,
         0,
         3,
         0,
         1,
         CRect(40, 20, 45, 38),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(
            [&](CDialogDriver& d, CListDlg& dlg) {
                CGridListCtrl& list = dlg.m_list;
                for (int column = 0; column < 3; ++column)
                    list.SetColumnWidth(column, c.widths[column]);
                if (c.dragCToFront) d.DragListColumn(kList, 2, 0);
                list.Scroll(CSize(c.scrollBefore, 0));
                list.BeginEdit(c.row, c.column, "text");
                ASSERT_NE(list.GetCellEdit(), nullptr);
                EXPECT_EQ(EditorRect(list), c.rect);
                EXPECT_EQ(list.GetScrollPos(SB_HORZ), c.scrollAfter);
                EXPECT_EQ(Query(list, "edit_row"), std::to_string(c.row));
                EXPECT_EQ(Query(list, "edit_column"), std::to_string(c.column));
                CListCellEdit& edit = *list.GetCellEdit();
                EXPECT_EQ(edit.GetDlgCtrlID(), static_cast<int>(IDC_LIST_CELL_EDIT));
                EXPECT_EQ(edit.GetStyle() & (WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL),
                          WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL);
                EXPECT_EQ(edit.GetWindowTextString(), "text");
                int from = -1, to = -1;
                edit.GetSel(from, to);
                EXPECT_EQ(from, 0);
                EXPECT_EQ(to, 4);
                EXPECT_EQ(edit.GetFont()->GetSafeHandle(), list.GetFont()->GetSafeHandle());
                d.PressKey(VK_ESCAPE);
            },
            c.rows);
    }
}

TEST_F(ListEditor, GrowsRightThenDownNeverShrinksAndScrollsAtTheBottom) {
    // The editor over row 0, column B starts at (40, 20, 100, 38). Characters are 6 pixels
    // wide, lines 13 high; the editor may reach (198, 94), 2 pixels inside the list.
    const struct {
        const char* what;
        int count;  // characters typed in all
        // Ten characters take 60 pixels and give a width of 65, so 5 are added to the text. At 26
        // characters 40 + 156 + 5 passes 198 and is cut there; the 27th starts line two and adds
        // 13 to the bottom. 105 is 4 * 26 + 1, five lines, 38 + 4 * 13 = 90; a sixth would need
        // 103, past 94.
        CRect rect;
        bool scrollBar;
    } steps[] = {
        {"fits", 8, CRect(40, 20, 100, 38), false},
        {"wider than the cell: grows right", 10, CRect(40, 20, 105, 38), false},
        {"right edge at its limit", 26, CRect(40, 20, 198, 38), false},
        {"a second line: grows down", 27, CRect(40, 20, 198, 51), false},
        {"five lines", 105, CRect(40, 20, 198, 90), false},
        {"six lines: bottom at its limit, with the scroll bar", 131, CRect(40, 20, 198, 94), true},
    };
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        d.ClickListCell(kList, 0, 1);
        ASSERT_EQ(EditorRect(list), CRect(40, 20, 100, 38));
        int typed = 0;
        for (const auto& s : steps) {
            SCOPED_TRACE(s.what);
            // Types just the difference to the previous step, so the counts must not fall: a
            // negative difference would become a huge size_t.
            d.TypeChars(std::string(static_cast<size_t>(s.count - typed), 'a'));
            typed = s.count;
            EXPECT_EQ(EditorRect(list), s.rect);
            EXPECT_EQ((list.GetCellEdit()->GetStyle() & WS_VSCROLL) != 0, s.scrollBar);
        }
        // As many backspaces as characters typed leave nothing, which also shows that the cell's
        // old "b0" was replaced by the typing.
        for (int i = 0; i < typed; ++i) d.TypeChars("\b");
        EXPECT_EQ(list.GetCellEdit()->GetWindowTextString(), "");
        EXPECT_EQ(EditorRect(list), CRect(40, 20, 198, 94));  // never shrinks
    });
}

// An edge placed beyond its limit is neither pulled back nor moved on, while the other edge still
// grows. Thirty characters need 180 pixels: in column C the right edge stays at 200 and a second
// line moves the bottom to 51. Row 4 starts at 92 and ends at 110, so its editor widens to 198 but
// cannot get taller, and the second line brings the scroll bar.
TEST_F(ListEditor, AnEditorBeyondItsLimitsKeepsItsSize) {
    struct Case {
        const char* what;
        int widths[3];
        int rows;
        int row, column;
        CRect placed;
        CRect grown;
        bool scrollBar;
    } cases[] = {
        {"cut at the list's right edge, 2 pixels beyond the limit",
         {40, 60, 150},
         3,
         0,
         2,
         CRect(50, 20, 200, 38),
         CRect(50, 20, 200, 51),
         false},
        {"on the partly shown last row, below the limit",
         {40, 60, 80},
         5,
         4,
         1,
         CRect(40, 92, 100, 110),
         CRect(40, 92, 198, 110),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(
            [&](CDialogDriver& d, CListDlg& dlg) {
                CGridListCtrl& list = dlg.m_list;
                for (int column = 0; column < 3; ++column)
                    list.SetColumnWidth(column, c.widths[column]);
                list.BeginEdit(c.row, c.column, "");
                ASSERT_EQ(EditorRect(list), c.placed);
                d.TypeChars(std::string(30, 'a'));
                EXPECT_EQ(EditorRect(list), c.grown);
                EXPECT_EQ((list.GetCellEdit()->GetStyle() & WS_VSCROLL) != 0, c.scrollBar);
            },
            c.rows);
    }
}

}  // namespace
