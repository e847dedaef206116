// The editable list's row operations: what they do to the rows, the modified flag and the
// notifications, and the selection they leave.
#include "list_fixture.h"

namespace {

using ListRows = ListTest;

// Runs the list's row operations on three known rows and compares the outcome as text. For a table
// of operations, Rows, Data and Selected turn cell texts, item data and selection into strings,
// which are checked together with the modified flag and the dialog's log. Two further tests cover
// what a table of end states cannot show: the focus mark during moves, and Init undoing changed
// styles. The table's operations work on a new dialog each, so their order does not matter.
std::string Selected(CGridListCtrl& list) {
    std::string out;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = list.GetNextItem(row, LVNI_SELECTED))
        out.append(out.empty() ? "" : " ").append(std::to_string(row));
    return out;
}

// Item data tells rows apart even when their texts are empty: the fixture's rows hold 100, 101 and
// 102, an inserted one holds 0.
std::string Data(CGridListCtrl& list) {
    std::string out;
    for (int row = 0; row < list.GetItemCount(); ++row)
        out.append(row ? " " : "").append(std::to_string(list.GetItemData(row)));
    return out;
}

TEST_F(ListRows, OperationsTheModifiedFlagAndNotifications) {
    const std::string rows = "a0 b0 c0|a1 b1 c1|a2 b2 c2";
    struct Case {
        const char* what;
        // Checks of a returned index sit inside the operation itself, since the table holds just
        // the state left behind.
        std::function<void(CGridListCtrl&)> op;
        std::string rows;
        std::string data;
        // Moves are the operations here that select: the row is selected where it arrives, so
        // moving row 2 up gives "1". Inserting, deleting and swapping leave this empty.
        std::string selected;
        // Inserting a row leaves the flag at 0, while deleting, swapping and moving set it to 1.
        // An operation refused for its index must leave both the flag and the log untouched.
        int modified;
        std::vector<std::string> log;
    } cases[] = {
        {"insert -1 appends, the flag stays",
         [](CGridListCtrl& l) { EXPECT_EQ(l.InsertRow(-1), 3); },
         rows + "|  ",
         "100 101 102 0",
         "",
         0,
         {"inserted 3"}},
        {"insert at an index",
         [](CGridListCtrl& l) { EXPECT_EQ(l.InsertRow(1), 1); },
         "a0 b0 c0|  |a1 b1 c1|a2 b2 c2",
         "100 0 101 102",
         "",
         0,
         {"inserted 1"}},
        {"insert at the row count appends",
         [](CGridListCtrl& l) { EXPECT_EQ(l.InsertRow(3), 3); },
         rows + "|  ",
         "100 101 102 0",
         "",
         0,
         {"inserted 3"}},
        {"insert beyond the rows appends",
         [](CGridListCtrl& l) { EXPECT_EQ(l.InsertRow(9), 3); },
         rows + "|  ",
         "100 101 102 0",
         "",
         0,
         {"inserted 3"}},
        {"delete",
         [](CGridListCtrl& l) { l.DeleteRow(1); },
         "a0 b0 c0|a2 b2 c2",
         "100 102",
         "",
         1,
         {"deleted 1"}},
        {"delete the last row",
         [](CGridListCtrl& l) { l.DeleteRow(2); },
         "a0 b0 c0|a1 b1 c1",
         "100 101",
         "",
         1,
         {"deleted 2"}},
        {"delete rows that do not exist",
         [](CGridListCtrl& l) {
             // With three rows, 3 is the first index past the end.
             l.DeleteRow(3);
             l.DeleteRow(-1);
         },
         rows,
         "100 101 102",
         "",
         0,
         {}},
        {"swap texts and item data",
         [](CGridListCtrl& l) { l.SwapRows(0, 2); },
         "a2 b2 c2|a1 b1 c1|a0 b0 c0",
         "102 101 100",
         "",
         1,
         {"swapped 0,2"}},
        {"swap with a row that does not exist loses nothing",
         [](CGridListCtrl& l) {
             // One index of each pair is valid, so a swap that copied before checking both would
             // show up as a changed row 0 or 1.
             l.SwapRows(0, 3);
             l.SwapRows(-1, 1);
         },
         rows,
         "100 101 102",
         "",
         0,
         {}},
        {"move up",
         [](CGridListCtrl& l) { l.MoveRowUp(2); },
         "a0 b0 c0|a2 b2 c2|a1 b1 c1",
         "100 102 101",
         "1",
         1,
         {"swapped 2,1"}},
        {"move down",
         [](CGridListCtrl& l) { l.MoveRowDown(0); },
         "a1 b1 c1|a0 b0 c0|a2 b2 c2",
         "101 100 102",
         "1",
         1,
         {"swapped 0,1"}},
        {"move the first row up, the last down: nothing",
         [](CGridListCtrl& l) {
             // The rows exist but their neighbours, -1 and 3, do not.
             l.MoveRowUp(0);
             l.MoveRowDown(2);
         },
         rows,
         "100 101 102",
         "",
         0,
         {}},
        {"move rows that do not exist: nothing",
         [](CGridListCtrl& l) {
             // The reverse case: row 3 moving up would meet the existing row 2, and row -1 moving
             // down the existing row 0, so checking the neighbour alone is not enough.
             l.MoveRowUp(3);
             l.MoveRowDown(-1);
             l.MoveRowDown(3);
         },
         rows,
         "100 101 102",
         "",
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](CDialogDriver&, CListDlg& dlg) {
            CGridListCtrl& list = dlg.m_list;
            c.op(list);
            EXPECT_EQ(Rows(list), c.rows);
            EXPECT_EQ(Data(list), c.data);
            EXPECT_EQ(Selected(list), c.selected);
            // The cases that expect 0 also show that the fixture's filling with InsertItem and
            // SetItemText does not count as a modification.
            EXPECT_EQ(list.IsModified(), c.modified);
            EXPECT_EQ(dlg.m_aLog, c.log);
            // Resetting comes after the flag has been compared. Reading it back by name confirms
            // that the query reports the same state.
            list.SetModified(0);
            EXPECT_EQ(Query(list, "modified"), "0");
        });
    }
}

TEST_F(ListRows, MovingSelectsTheMovedRowAndLeavesTheFocusMark) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // The click gives row 2 both the selection and the focus mark, the starting point for
        // seeing them part below.
        d.ClickAt(&list, CellPoint(list, 2, 0, true));
        list.MoveRowUp(2);
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
        // The selection followed the row to index 1, but the focus mark stays on index 2, which
        // now holds the old row 1.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
        list.MoveRowDown(1);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
        EXPECT_EQ(Rows(list), "a0 b0 c0|a1 b1 c1|a2 b2 c2");
        list.SelectRow(0);  // a single-selection list clears the old selection
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 0);
    });
}

// The template already asks for a report view without label editing, so the first style check
// would pass even if Init left those bits alone. Switching to LVS_LIST with LVS_EDITLABELS and
// calling Init again proves that it sets the one and clears the other, and that it can be called
// repeatedly.
TEST_F(ListRows, InitSetsTheReportViewAndExtendedStyles) {
    Run([&](CDialogDriver&, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        EXPECT_EQ(list.GetStyle() & (LVS_TYPEMASK | LVS_EDITLABELS), LVS_REPORT);
        // Compared whole, not masked, so an additional extended style fails too.
        // LVS_EX_HEADERDRAGDROP is what permits the column order to change by dragging.
        EXPECT_EQ(list.GetExtendedStyle(),
                  LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
        list.ModifyStyle(LVS_TYPEMASK, LVS_LIST | LVS_EDITLABELS);
        list.Init();
        EXPECT_EQ(list.GetStyle() & (LVS_TYPEMASK | LVS_EDITLABELS), LVS_REPORT);
    });
}

}  // namespace
