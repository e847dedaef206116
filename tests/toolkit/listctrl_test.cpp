// The report list view: columns and header order, items, selection and focus marks,
// hit testing, rectangles, scrolling and the custom-draw stages.
#include "toolkit/fixture.h"

namespace {

// Drives a report list view inside a running modal dialog and checks its geometry, selection,
// scrolling and drawing. Run queues a script, and DoModal then plays it: the script builds the
// list as a child of the dialog, hands it to the test's body and ends with Cancel. The custom-draw
// tests script the dialog themselves, because they need CDrawingList, which logs the stages a
// paint sends it. The expected pixels rest on one layout: a header 20 high, then rows of 18, so
// row n starts at 20 + 18n while nothing is scrolled.
class ListView : public ToolkitTest {
protected:
    // A list of three columns (40, 60, 80 pixels) and five rows, 200 x 78 pixels: the header
    // and three whole rows fit.
    void Run(const std::function<void(CDialogDriver&, CListCtrl&)>& body) {
        // The lambda is only stored here; it runs once DoModal below has opened the dialog, which
        // must exist to be the list's parent.
        user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 200, 78),
                        &d.Dialog(), 700);
            list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
            list.InsertColumn(0, "A", LVCFMT_LEFT, 40);
            list.InsertColumn(1, "B", LVCFMT_CENTER, 60);
            list.InsertColumn(2, "C", LVCFMT_RIGHT, 80);
            for (int i = 0; i < 5; ++i) {
                list.InsertItem(i, (std::string("r") += std::to_string(i)).c_str());
                list.SetItemText(i, 1, (std::string("b") += std::to_string(i)).c_str());
                // Data of 100 + row differs from the row index, so a test can tell whether the
                // data stayed with its row after deletions.
                list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
            }
            body(d, list);
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        // IDCANCEL comes from the script's last click, so any other result means the script did
        // not run to its end.
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    }
    CListCtrl list;
};

TEST_F(ListView, HitTestingItemsSubItemsAndLabels) {
    // Columns span x 0-40, 40-100 and 100-180, and rows y 20-38, 38-56 and 56-74. So {50, 45}
    // falls in column 1 of row 1, and {190, 25} is level with row 0 but beyond the last column.
    struct Case {
        CPoint pt;
        int item, sub;
        UINT flags;
    } cases[] = {
        {{10, 25}, 0, 0, LVHT_ONITEMLABEL},
        {{2, 25}, 0, 0, LVHT_ONITEMSTATEICON},  // column 0 outside its label
        {{50, 45}, 1, 1, LVHT_ONITEMLABEL},
        {{150, 60}, 2, 2, LVHT_ONITEMLABEL},
        {{190, 25}, -1, -1, LVHT_NOWHERE},  // right of the last column
        {{10, 5}, -1, -1, LVHT_NOWHERE},    // in the header
    };
    Run([&](CDialogDriver&, CListCtrl& l) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.pt.x) + "," + std::to_string(c.pt.y));
            LVHITTESTINFO info;
            // The point is the only input; the call fills in iSubItem and flags, which are read
            // afterwards.
            info.pt = c.pt;
            EXPECT_EQ(l.SubItemHitTest(&info), c.item);
            EXPECT_EQ(info.iSubItem, c.sub);
            EXPECT_EQ(info.flags, c.flags);
        }
        CRect r;
        l.GetSubItemRect(1, 2, LVIR_BOUNDS, r);
        EXPECT_EQ(r, CRect(100, 38, 180, 56));
        // The label of column 0 starts 4 pixels inside its cell, which is why x 2 hits the state
        // icon area and x 10 the label.
        l.GetItemRect(1, &r, LVIR_LABEL);
        EXPECT_EQ(r, CRect(4, 38, 40, 56));
        // For a whole item the bounds join all columns: 40 + 60 + 80 = 180, not the client width
        // of 200.
        l.GetItemRect(1, &r, LVIR_BOUNDS);
        EXPECT_EQ(r, CRect(0, 38, 180, 56));
        // 78 - 20 leaves 58 pixels, which hold three rows of 18; the 4 left over do not count as a
        // row.
        EXPECT_EQ(l.GetCountPerPage(), 3);
    });
}

TEST_F(ListView, HeaderDragChangesDisplayOrderAndGeometry) {
    Run([&](CDialogDriver& d, CListCtrl& l) {
        d.DragListColumn(700, 2, 0);
        int order[3];
        l.GetColumnOrderArray(order, 3);
        // The array lists column indexes from left to right. Moving column 2 to the front gives 2,
        // 0, 1, while the indexes themselves stay as they were.
        EXPECT_EQ(std::vector<int>(order, order + 3), (std::vector<int>{2, 0, 1}));
        CRect r;
        l.GetSubItemRect(0, 1, LVIR_BOUNDS, r);
        // Column 1 is now last, after column 2 (80 wide) and column 0 (40 wide), so it starts at
        // 120.
        EXPECT_EQ(r.left, 120);
        EXPECT_EQ(l.GetHeaderCtrl()->OrderToIndex(0), 2);
        // This also clears LVS_EX_HEADERDRAGDROP, without which the driver refuses to drag a
        // header.
        l.SetExtendedStyle(0);
        EXPECT_THROW(d.DragListColumn(700, 0, 1), CUserFailure);
    });
}

TEST_F(ListView, ClicksSelectAndFocusOneRowAndEmptySpaceClears) {
    Run([&](CDialogDriver& d, CListCtrl& l) {
        d.ClickListCell(700, 1, 2);
        EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 1);
        d.ClickListCell(700, 2, 0);
        EXPECT_EQ(l.GetSelectedCount(), 1u);
        POSITION pos = l.GetFirstSelectedItemPosition();
        // The call returns the row at pos and moves pos on; with one row selected, pos becomes
        // null.
        EXPECT_EQ(l.GetNextSelectedItem(pos), 2);
        EXPECT_EQ(pos, nullptr);
        d.PressKey(VK_UP);
        EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 1);
        // The higher index goes first, since deleting row 3 would turn row 4 into row 3. The three
        // rows left end at y 74, above the client bottom at 78.
        l.DeleteItem(4);
        l.DeleteItem(3);
        d.ClickListEmpty(700);
        EXPECT_EQ(l.GetSelectedCount(), 0u);
        EXPECT_EQ(l.GetNextItem(-1, LVNI_FOCUSED), 1);  // the focus mark stays
        EXPECT_EQ(l.GetItemData(2), 102u);
    });
}

TEST_F(ListView, ScrollingMovesRowsAndColumns) {
    Run([&](CDialogDriver& d, CListCtrl& l) {
        l.SetColumnWidth(2, 200);  // 300 wide in all: 100 pixels to scroll
        // 36 pixels are two rows of 18, so the top row becomes 2.
        l.Scroll(CSize(70, 36));
        EXPECT_EQ(l.GetScrollPos(SB_HORZ), 70);
        EXPECT_EQ(l.GetTopIndex(), 2);
        l.Scroll(CSize(500, 500));
        EXPECT_EQ(l.GetScrollPos(SB_HORZ), 100);
        EXPECT_EQ(l.GetTopIndex(), 2);  // five rows, three per page
        CRect r;
        l.GetSubItemRect(2, 1, LVIR_BOUNDS, r);
        // Scrolled by 100, column 1 moves from 40-100 to -60-0, and row 2, now the top one, lies
        // directly under the header.
        EXPECT_EQ(r, CRect(-60, 20, 0, 38));
        l.EnsureVisible(0, FALSE);
        EXPECT_EQ(l.GetTopIndex(), 0);
        d.ScrollControl(700, false, SB_LINEDOWN);
        EXPECT_EQ(l.GetTopIndex(), 1);
        // With row 1 on top, the page shows rows 1 to 3.
        EXPECT_THROW(d.ClickListCell(700, 4, 0), CUserFailure);  // below the visible rows
    });
}

// Answers the custom-draw stages as the module's list does and logs them.
class CDrawingList : public CListCtrl {
public:
    std::vector<std::string> stages;
    std::vector<int> cells;  // the column of every cell's pre-paint stage, in order

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) override {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        // The code sits in the header that every WM_NOTIFY structure begins with, so it can be
        // read before the rest is known to be custom-draw data. FALSE leaves other messages
        // unhandled.
        if (message != WM_NOTIFY || cd->nmcd.hdr.code != NM_CUSTOMDRAW) return FALSE;
        const DWORD stage = cd->nmcd.dwDrawStage;
        const std::string at =
            std::to_string(cd->nmcd.dwItemSpec) + "," + std::to_string(cd->iSubItem);
        // Each answer requests the next level: the paint asks for items, an item for its cells,
        // and only column 1 for a post-paint stage.
        if (stage == CDDS_PREPAINT) {
            stages.push_back("pre");
            *pResult = CDRF_NOTIFYITEMDRAW;
        } else if (stage == CDDS_ITEMPREPAINT) {
            stages.push_back("item " + at);
            // Colours set at the item stage carry over to the row's cells; the test finds them in
            // the drawn text.
            cd->clrText = RGB(0, 0, 255);
            cd->clrTextBk = RGB(255, 255, 220);
            *pResult = CDRF_NOTIFYSUBITEMDRAW;
        } else if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            cells.push_back(cd->iSubItem);
            *pResult = cd->iSubItem == 1 ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
        } else if (stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM)) {
            stages.push_back("post " + at);
            // Filling after the cell was painted covers its text as well.
            CDC::FromHandle(cd->nmcd.hdc)->FillSolidRect(&cd->nmcd.rc, RGB(255, 180, 255));
        }
        return TRUE;
    }
};

TEST_F(ListView, CustomDrawStagesWithColours) {
    CDrawingList drawing;
    std::vector<std::string> record;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        drawing.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 60), &d.Dialog(), 701);
        drawing.InsertColumn(0, "A", LVCFMT_LEFT, 40);
        drawing.InsertColumn(1, "B", LVCFMT_LEFT, 60);
        drawing.InsertItem(0, "x");
        drawing.InsertItem(1, "y");
        // Drops whatever building the list may have logged, so that the record below holds one
        // paint.
        drawing.stages.clear();
        drawing.UpdateWindow();
        record = StandInPaintRecord(drawing.m_hWnd);
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    // Cell pre-paint stages go to cells, so only the paint, each item and the post-paint of column
    // 1 appear here.
    EXPECT_EQ(drawing.stages,
              (std::vector<std::string>{"pre", "item 0,0", "post 0,1", "item 1,0", "post 1,1"}));
    const std::string cell = "drawtext 6,20,34,38 at 6,23 vcenter ellipsis \"x\" color #0000ff";
    // rfind from position 0 matches only at the start, so a record line may carry more after the
    // colour.
    EXPECT_NE(std::find_if(record.begin(), record.end(),
                           [&](const std::string& s) { return s.rfind(cell, 0) == 0; }),
              record.end());
    EXPECT_NE(std::find(record.begin(), record.end(), "fill 40,20,100,38 #ffb4ff"), record.end());
}

// A paint visits the cells of the columns that show in the client area (200 pixels wide)
// and no others; rows without any column draw nothing.
TEST_F(ListView, PaintingVisitsOnlyTheColumnsThatShow) {
    // A column that merely touches an edge does not count. Scrolled by 150, column 2 ends at x 0
    // and column 7 starts at 200, so only 3 to 6 show.
    struct Case {
        const char* what;
        int columns, width, scroll;
        std::vector<int> shown;  // per row
    } cases[] = {
        {"no columns", 0, 50, 0, {}},
        {"all show", 3, 50, 0, {0, 1, 2}},
        {"the first four of many", 1000, 50, 0, {0, 1, 2, 3}},
        // From -120: columns 2 (-20..30) to 6 (180..230) reach into the client area.
        {"scrolled into many", 1000, 50, 120, {2, 3, 4, 5, 6}},
        {"scrolled to edges", 1000, 50, 150, {3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUser u;
        CUserScope scope(&u);
        CDrawingList drawing;
        u.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            drawing.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 60), &d.Dialog(),
                           701);
            for (int i = 0; i < c.columns; ++i) drawing.InsertColumn(i, "c", LVCFMT_LEFT, c.width);
            drawing.InsertItem(0, "x");
            drawing.InsertItem(1, "y");
            drawing.Scroll(CSize(c.scroll, 0));
            drawing.stages.clear();
            drawing.cells.clear();
            // UpdateWindow paints only when an area is invalid, so the whole list is marked first.
            drawing.Invalidate();
            drawing.UpdateWindow();
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
        // Both rows fit (20 + 2 * 18 = 56 of 60 pixels), so the same columns are expected twice.
        std::vector<int> both = c.shown;
        both.insert(both.end(), c.shown.begin(), c.shown.end());
        EXPECT_EQ(drawing.cells, both);
        // The paint's own stage comes even when there are no columns.
        EXPECT_EQ(drawing.stages.front(), "pre");
    }
}

TEST_F(ListView, ColumnsAndItemsKeepTextsByColumn) {
    Run([&](CDialogDriver&, CListCtrl& l) {
        char title[16];
        LVCOLUMN col;
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        col.pszText = title;
        // GetColumn copies the title into the caller's buffer, and this size bounds the copy.
        col.cchTextMax = sizeof title;
        ASSERT_TRUE(l.GetColumn(1, &col));
        EXPECT_EQ(col.fmt, LVCFMT_CENTER);
        EXPECT_EQ(col.cx, 60);
        EXPECT_STREQ(title, "B");
        EXPECT_FALSE(l.GetColumn(3, &col));
        l.DeleteColumn(0);
        // The texts move with their columns: the former column 1 is now column 0.
        EXPECT_EQ(l.GetItemText(1, 0), "b1");
        EXPECT_EQ(l.GetHeaderCtrl()->GetItemCount(), 2);
        l.DeleteAllItems();
        EXPECT_EQ(l.GetItemCount(), 0);
        // Setting a text does not create a row, so it fails on an empty list.
        EXPECT_FALSE(l.SetItemText(0, 0, "x"));
    });
}

}  // namespace
