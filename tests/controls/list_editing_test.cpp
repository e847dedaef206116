// The editable list's current column, starting and ending edits, the notifications around
// them, and its keys inside a dialog.
#include "list_fixture.h"

namespace {

using ListEditing = ListTest;

// Drives the editable list with clicks and keys inside a dialog and checks its current column, its
// open editor and the notifications its parent logs. A click or an arrow key sets the current
// column, Enter or F2 opens the editor there, and Enter, Esc or a loss of focus ends the edit. The
// current column is a display position, while the edit column is a column number, so the two
// differ once a header has been dragged. Most checks go through Query, which reads the list's
// state by name.
TEST_F(ListEditing, LeftAndRightFollowTheDisplayOrderAfterAHeaderDrag) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // The last argument picks a point outside the label of column 0, where a click sets the
        // current column without opening an editor.
        d.ClickAt(&list, CellPoint(list, 0, 0, true));  // focuses the list and row 0
        ASSERT_EQ(Query(list, "current_column"), "0");
        d.DragListColumn(kList, 2, 0);  // display order now C, A, B
        const struct {
            UINT key;
            const char* position;
        } steps[] = {
            {VK_RIGHT, "1"}, {VK_RIGHT, "2"}, {VK_RIGHT, "2"},  // clamped at the last
            {VK_LEFT, "1"},  {VK_LEFT, "0"},  {VK_LEFT, "0"},   // clamped at the first
            {VK_RIGHT, "1"},
        };
        // The position moves one step per key and stops at 0 and 2 without wrapping round.
        for (const auto& s : steps) {
            d.PressKey(s.key);
            EXPECT_EQ(Query(list, "current_column"), s.position) << s.key;
        }
        d.PressKey(VK_RETURN);  // position 1 is column A now
        EXPECT_EQ(Query(list, "edit_column"), "0");
        d.PressKey(VK_ESCAPE);
        // Column 1 is B, which the drag left at display position 2, so the current column becomes
        // 2 while the log still names the cell 1,1.
        d.ClickListCell(kList, 1, 1);  // a click takes its column's display position
        EXPECT_EQ(Query(list, "current_column"), "2");
        d.PressKey(VK_ESCAPE);
        EXPECT_EQ(dlg.m_aLog,
                  (std::vector<std::string>{"begin 0,0 \"a0\"", "end 0,0 none cell \"a0\"",
                                            "begin 1,1 \"b1\"", "end 1,1 none cell \"b1\""}));
    });
}

TEST_F(ListEditing, MovingTheCurrentColumnScrollsItsLeftEdgeIntoView) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // Each column is 150 wide, so their left edges lie at 0, 150 and 300.
        for (int column = 0; column < 3; ++column) list.SetColumnWidth(column, 150);
        // 450 pixels of columns in 200: at most 250 to scroll.
        d.ClickAt(&list, CellPoint(list, 0, 0, true));
        const struct {
            UINT key;
            const char* position;
            int scroll;
        } steps[] = {
            {VK_LEFT, "0", 0},     // at the first: nothing
            {VK_RIGHT, "1", 150},  // partly hidden: its left edge to the client's left
            {VK_RIGHT, "2", 250},  // as far as the list scrolls
            {VK_RIGHT, "2", 250},  // at the last: nothing
            {VK_LEFT, "1", 150},  {VK_LEFT, "0", 0},
        };
        // The scroll position aims at the column's left edge, limited by the range. Position 2
        // starts at 300 but the list stops at 250; going back to position 1 finds its edge at 150
        // hidden on the left and scrolls back to it.
        for (const auto& s : steps) {
            d.PressKey(s.key);
            EXPECT_EQ(Query(list, "current_column"), s.position) << s.key;
            EXPECT_EQ(list.GetScrollPos(SB_HORZ), s.scroll) << s.key;
        }
        // At the first position Left scrolls nothing, even when the column is out of view.
        list.Scroll(CSize(100, 0));
        // The position is already 0, so the key changes nothing and the scroll stays at 100
        // instead of returning to 0.
        d.PressKey(VK_LEFT);
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), 100);
        list.Scroll(CSize(-100, 0));
        // A click on the visible part of a partly hidden column scrolls it the same way.
        d.ClickAt(&list, CPoint(175, 29));
        EXPECT_EQ(Query(list, "current_column"), "1");
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), 150);
        EXPECT_EQ(Query(list, "edit_column"), "1");
    });
}

TEST_F(ListEditing, AClickThatOpensNoEditorStillScrollsItsColumnIntoView) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        for (int column = 0; column < 3; ++column) list.SetColumnWidth(column, 150);
        d.DragListColumn(kList, 1, 0);  // B, A, C: column 0 partly hidden at 150 to 300
        d.ClickAt(&list, CellPoint(list, 0, 0, true));
        // No editor opens because the point is outside the label, so the scroll checked below
        // can't be a side effect of placing an editor.
        EXPECT_EQ(list.GetCellEdit(), nullptr);
        EXPECT_EQ(Query(list, "current_column"), "1");
        EXPECT_EQ(list.GetScrollPos(SB_HORZ), 150);
    });
}

TEST_F(ListEditing, AClickOpensAnEditorExceptInColumnZeroOutsideItsLabel) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // -1 stands for no current column, the state before the first click or arrow key.
        EXPECT_EQ(Query(list, "current_column"), "-1");
        d.ClickListCell(kList, 1, 2);
        ASSERT_NE(list.GetCellEdit(), nullptr);
        EXPECT_EQ(CWnd::GetFocus(), list.GetCellEdit());
        EXPECT_EQ(Query(list, "current_column"), "2");
        d.PressKey(VK_ESCAPE);
        d.ClickAt(&list, CellPoint(list, 0, 0, true));
        EXPECT_EQ(list.GetCellEdit(), nullptr);
        EXPECT_EQ(Query(list, "current_column"), "0");
        // The click outside the label still moves the row focus, although it starts no edit.
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 0);
        d.ClickListEmpty(kList);  // below the rows: nothing to edit, the column stays
        EXPECT_EQ(list.GetCellEdit(), nullptr);
        EXPECT_EQ(Query(list, "current_column"), "0");
        d.ClickListCell(kList, 0, 0);  // on column 0's label
        EXPECT_NE(list.GetCellEdit(), nullptr);
        d.PressKey(VK_ESCAPE);
        // Only the two clicks that opened an editor appear; the one outside the label and the one
        // below the rows notified nothing of an edit.
        EXPECT_EQ(dlg.m_aLog,
                  (std::vector<std::string>{"begin 1,2 \"c1\"", "end 1,2 none cell \"c1\"",
                                            "begin 0,0 \"a0\"", "end 0,0 none cell \"a0\""}));
    });
}

TEST_F(ListEditing, EndingAnEditChangesTheCellOnlyForANewText) {
    const std::string gbk = Gbk(u8"队组");
    struct Case {
        const char* what;
        std::string typed;
        std::function<void(CDialogDriver&)> end;
        std::string cell;
        std::vector<std::string> log;
    } cases[] = {
        {"Enter with a new text",
         "new",
         [](CDialogDriver& d) { d.PressKey(VK_RETURN); },
         "new",
         {"begin 1,1 \"b1\"", "end 1,1 \"new\" cell \"b1\"", "changed 1,1 \"new\""}},
        {"Esc",
         "new",
         [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); },
         "b1",
         {"begin 1,1 \"b1\"", "end 1,1 none cell \"b1\""}},
        {"Enter with the text unchanged",
         "",
         [](CDialogDriver& d) { d.PressKey(VK_RETURN); },
         "b1",
         {"begin 1,1 \"b1\"", "end 1,1 \"b1\" cell \"b1\""}},
        {"Enter with the same text typed again",
         "b1",
         [](CDialogDriver& d) { d.PressKey(VK_RETURN); },
         "b1",
         {"begin 1,1 \"b1\"", "end 1,1 \"b1\" cell \"b1\""}},
        {"a click elsewhere",
         "new",
         [](CDialogDriver& d) { d.Click(kOther); },
         "new",
         {"begin 1,1 \"b1\"", "end 1,1 \"new\" cell \"b1\"", "changed 1,1 \"new\""}},
        {"a GBK text",
         gbk,
         [](CDialogDriver& d) { d.PressKey(VK_RETURN); },
         gbk,
         {"begin 1,1 \"b1\"", "end 1,1 \"" + gbk + "\" cell \"b1\"",
          "changed 1,1 \"" + gbk + "\""}},
    };
    // An "end" line holds the editor's text, or none after Esc, and then the cell's text at that
    // moment. The cell still reads "b1" there even when "new" was entered, so it is written after
    // that notification and "changed" follows. Typing "b1" over "b1" gives an "end" with text but
    // no "changed", because the texts are compared and not the keystrokes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](CDialogDriver& d, CListDlg& dlg) {
            CGridListCtrl& list = dlg.m_list;
            d.ClickListCell(kList, 1, 1);
            EXPECT_EQ(Query(list, "edit_row"), "1");
            // An empty text types nothing and leaves the editor as it opened.
            d.TypeChars(c.typed);
            c.end(d);
            EXPECT_EQ(list.GetCellEdit(), nullptr);
            // Ending an edit resets both edit positions to -1, whichever way it ended.
            EXPECT_EQ(Query(list, "edit_row"), "-1");
            EXPECT_EQ(Query(list, "edit_column"), "-1");
            EXPECT_EQ(list.GetItemText(1, 1), c.cell);
            // The list counts as modified only when a cell's text really changed; cancelling or
            // re-entering the same text leaves it at 0.
            EXPECT_EQ(list.IsModified(), c.cell != "b1" ? 1 : 0);
            EXPECT_EQ(Query(list, "modified"), c.cell != "b1" ? "1" : "0");
            EXPECT_EQ(dlg.m_aLog, c.log);
        });
    }
}

TEST_F(ListEditing, TheParentReopensTheEditorBySendingBeginEditToTheList) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // As a parent refusing a duplicate does: reopen the editor on the cell, empty.
        dlg.onNotify = [](CListDlg& self, const NMLVDISPINFO& info) {
            // The parent reacts only to the notice sent after a cell has changed. Acting on other
            // notifications would reopen the editor at the wrong moment.
            if (info.hdr.code != LVN_SETDISPINFO || info.item.mask != GLN_CELLCHANGED) return;
            // The comparison is with row 0 of column 1, which holds "b0", the text typed below.
            if (std::string(info.item.pszText) != self.m_list.GetItemText(0, 1)) return;
            NMLVDISPINFO again;
            again.hdr.hwndFrom = self.m_list.m_hWnd;
            again.hdr.idFrom = kList;
            again.hdr.code = LVN_BEGINLABELEDIT;
            again.item.mask = LVIF_TEXT;
            again.item.iItem = info.item.iItem;
            again.item.iSubItem = info.item.iSubItem;
            again.item.pszText = const_cast<LPTSTR>("");
            // SendMessage returns only when the list has handled the message, so the new editor
            // opens while the list is still inside the notification for the old edit.
            self.m_list.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&again));
        };
        d.ClickListCell(kList, 1, 1);
        d.TypeChars("b0");
        d.PressKey(VK_RETURN);
        // The editor opened from within the notification has to survive the rest of the old edit's
        // ending.
        ASSERT_NE(list.GetCellEdit(), nullptr);
        EXPECT_EQ(CWnd::GetFocus(), list.GetCellEdit());
        EXPECT_EQ(list.GetCellEdit()->GetWindowTextString(), "");
        EXPECT_EQ(Query(list, "edit_row"), "1");
        EXPECT_EQ(Query(list, "edit_column"), "1");
        d.PressKey(VK_ESCAPE);  // the duplicate stays
        // The cell was written before the parent was told, so Esc goes back to "b0" and not to
        // "b1".
        EXPECT_EQ(list.GetItemText(1, 1), "b0");
        // The reopened editor logs an "end" but no "begin": the request came from the parent, so
        // the list doesn't announce it back.
        EXPECT_EQ(dlg.m_aLog,
                  (std::vector<std::string>{"begin 1,1 \"b1\"", "end 1,1 \"b0\" cell \"b1\"",
                                            "changed 1,1 \"b0\"", "end 1,1 none cell \"b0\""}));
    });
}

TEST_F(ListEditing, BeginEditOverAnOpenEditorEndsThatEditFirst) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        d.ClickListCell(kList, 1, 1);
        d.TypeChars("new");
        NMLVDISPINFO info;
        info.hdr.hwndFrom = list.m_hWnd;
        info.hdr.idFrom = kList;
        info.hdr.code = LVN_BEGINLABELEDIT;
        info.item.mask = LVIF_TEXT;
        info.item.iItem = 0;
        info.item.iSubItem = 2;
        info.item.pszText = const_cast<LPTSTR>("c0");
        // Asks for an editor on cell 0,2 while the one on 1,1 still holds "new".
        list.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&info));
        // The open edit ends as if confirmed: its text is stored, not dropped, before the editor
        // moves.
        EXPECT_EQ(list.GetItemText(1, 1), "new");
        ASSERT_NE(list.GetCellEdit(), nullptr);
        EXPECT_EQ(CWnd::GetFocus(), list.GetCellEdit());
        EXPECT_EQ(Query(list, "edit_row"), "0");
        EXPECT_EQ(Query(list, "edit_column"), "2");
        d.PressKey(VK_ESCAPE);
        // The order matters: "end" and "changed" for 1,1 come before anything about 0,2, so the
        // parent doesn't see two edits mixed.
        EXPECT_EQ(dlg.m_aLog,
                  (std::vector<std::string>{"begin 1,1 \"b1\"", "end 1,1 \"new\" cell \"b1\"",
                                            "changed 1,1 \"new\"", "end 0,2 none cell \"c0\""}));
        // A cell that does not exist gets no editor.
        list.BeginEdit(7, 0, "x");
        // The columns are 0 to 2, so 3 is the first number past the end.
        list.BeginEdit(0, 3, "x");
        EXPECT_EQ(list.GetCellEdit(), nullptr);
    });
}

TEST_F(ListEditing, InADialogTheEditorKeepsItsKeysFromTheNavigation) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        d.ClickListCell(kList, 1, 1);
        const struct {
            UINT key;
            bool ctrl;
            bool offered;  // to the dialog's keyboard navigation
        } keys[] = {
            {VK_DELETE, false, false}, {'A', true, false},     {'A', false, true},
            {VK_LEFT, false, true},    {VK_HOME, false, true},
        };
        // Being offered to the navigation doesn't mean being lost to the editor: the plain A is
        // offered and still typed. Delete and Ctrl+A are not offered at all. The log of keys is
        // emptied each time, so the expected count is 1 or 0 per key.
        for (const auto& k : keys) {
            SCOPED_TRACE(k.key);
            dlg.m_aNavigationKeys.clear();
            d.PressKey(k.key, k.ctrl);
            EXPECT_EQ(dlg.m_aNavigationKeys.size(), k.offered ? 1u : 0u);
        }
        // Arrows move the editor's caret, not the list's current column.
        EXPECT_EQ(Query(list, "current_column"), "1");
        ASSERT_NE(list.GetCellEdit(), nullptr);
        // The plain A is the only key that types a character; Ctrl+A before it added none, and
        // Delete and the replacement removed "b1".
        EXPECT_EQ(list.GetCellEdit()->GetWindowTextString(), "a");
        // From here to the end of the test the record must stay empty, which shows that neither
        // Enter nor Esc reached the navigation.
        dlg.m_aNavigationKeys.clear();
        d.PressKey(VK_RETURN);  // ends the edit; the default button is not pressed
        // If Enter had reached the dialog, its default button would have ended it.
        EXPECT_FALSE(d.Dialog().StandInHasEnded());
        EXPECT_EQ(list.GetItemText(1, 1), "a");
        d.ClickListCell(kList, 1, 1);
        d.TypeChars("zz");
        d.PressKey(VK_ESCAPE);  // cancels the edit; neither the dialog nor the list closes
        EXPECT_FALSE(d.Dialog().StandInHasEnded());
        EXPECT_TRUE(::IsWindow(list.m_hWnd));
        // The cancelled "zz" leaves the text stored by the earlier Enter.
        EXPECT_EQ(list.GetItemText(1, 1), "a");
        EXPECT_TRUE(dlg.m_aNavigationKeys.empty());
    });
}

TEST_F(ListEditing, EnterAndF2OnTheListEditTheCurrentCell) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        list.SetFocus();
        d.PressKey(VK_RETURN);  // no focused row, no current column: nothing, and no OK
        d.PressKey(VK_F2);
        EXPECT_EQ(list.GetCellEdit(), nullptr);
        EXPECT_FALSE(d.Dialog().StandInHasEnded());
        // Gives the list a focused row 2 and current column 0 without opening an editor; Right
        // then makes column 1 current, so both parts of the target cell are set.
        d.ClickAt(&list, CellPoint(list, 2, 0, true));
        d.PressKey(VK_RIGHT);
        for (UINT key : {VK_RETURN, VK_F2}) {
            d.PressKey(key);
            ASSERT_NE(list.GetCellEdit(), nullptr) << key;
            EXPECT_EQ(Query(list, "edit_row"), "2");
            EXPECT_EQ(Query(list, "edit_column"), "1");
            // Closes the editor so that the next key goes to the list and has to open a new one.
            d.PressKey(VK_ESCAPE);
        }
        EXPECT_FALSE(d.Dialog().StandInHasEnded());
        EXPECT_EQ(dlg.m_aLog,
                  (std::vector<std::string>{"begin 2,1 \"b2\"", "end 2,1 none cell \"b2\"",
                                            "begin 2,1 \"b2\"", "end 2,1 none cell \"b2\""}));
    });
}

TEST_F(ListEditing, ScrollingTakesTheFocusToTheListAndEndsTheEdit) {
    for (bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal);
        Run(
            [&](CDialogDriver& d, CListDlg& dlg) {
                CGridListCtrl& list = dlg.m_list;
                // At 200 pixels column 2 alone fills the list's width, so together with the others
                // it leaves room to scroll sideways.
                list.SetColumnWidth(2, 200);
                d.ClickListCell(kList, 0, 1);
                d.TypeChars("x");
                // SB_LINEDOWN has the same value as SB_LINERIGHT, so one code serves both
                // directions.
                d.ScrollControl(kList, horizontal, SB_LINEDOWN);
                EXPECT_EQ(list.GetCellEdit(), nullptr);
                EXPECT_EQ(CWnd::GetFocus(), &list);
                // Ending the edit by scrolling keeps the typed text, as a click elsewhere does;
                // only Esc drops it.
                EXPECT_EQ(list.GetItemText(0, 1), "x");
                // One step is 10 pixels sideways but one row downwards, because the vertical
                // position counts rows.
                EXPECT_EQ(list.GetScrollPos(horizontal ? SB_HORZ : SB_VERT), horizontal ? 10 : 1);
            },
            6);
    }
}

TEST_F(ListEditing, AnEditorOpenWhenTheListGoesIsDestroyedWithIt) {
    // Taken before any dialog window exists, so the equal count at the end proves that no list or
    // editor window was left behind.
    const size_t before = StandInWindowCount();
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        // A list of its own, deleted while its editor is open.
        auto extra = std::make_unique<CGridListCtrl>();
        extra->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 120, 200, 200), &d.Dialog(),
                      310);
        extra->InsertColumn(0, "X", LVCFMT_LEFT, 50);
        extra->InsertItem(0, "x");
        extra->BeginEdit(0, 0, "x");
        EXPECT_NE(extra->GetCellEdit(), nullptr);
        // Deletes the list object with its editor still open; the editor must go with its parent
        // and not touch the deleted list.
        extra.reset();
        EXPECT_EQ(d.Dialog().GetDlgItem(310), nullptr);
        // The dialog's own list: the dialog ends with the editor still open.
        d.ClickListCell(kList, 0, 1);
        d.TypeChars("kept");
        // Ends the dialog from inside the steps, so no key or click closes the editor first.
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(StandInWindowCount(), before);
    // The editor's loss of the focus still ended its edit with the text.
    EXPECT_EQ(dlg->m_aLog.back(), "changed 0,1 \"kept\"");
}

TEST_F(ListEditing, ObserversReadTheListsStateByName) {
    Run([&](CDialogDriver& d, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        // The click opens an editor, so the edit row and column are set along with the current
        // column.
        d.ClickListCell(kList, 2, 1);
        EXPECT_EQ(Query(list, "current_column"), "1");
        EXPECT_EQ(Query(list, "edit_row"), "2");
        EXPECT_EQ(Query(list, "edit_column"), "1");
        // An edit that is open but not ended doesn't count as a modification.
        EXPECT_EQ(Query(list, "modified"), "0");
        std::string value = "untouched";
        // An unknown name is reported by the return value alone; the caller's string keeps its old
        // content.
        EXPECT_FALSE(list.StandInQuery("no_such_name", &value));
        EXPECT_EQ(value, "untouched");
    });
}

}  // namespace
