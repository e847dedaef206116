// The grid control kit's scrolling: a fixed column that stays put while the data columns
// scroll by whole columns (scroll bar codes, EnsureVisible), cell rectangles, hit testing,
// painting and the in-place editor following the scroll positions, and the driver scrolling
// a cell into view with the scroll bars before it clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "gridctrl/GridDriver.h"
#include "gridctrl/grid_fixture.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace {

constexpr UINT kDlg = 601, kGrid = 16004;

// 20 rows (one fixed) by 10 columns (one fixed): the fixed column 50 px wide, the others
// 100 px, in a grid of 400 x 200 px: three data columns fit wholly beside the fixed one.
class CWideGridDlg : public CDialog {
public:
    CWideGridDlg() : CDialog(kDlg) {}
    CGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, kGrid, m_grid); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.SetColumnCount(10);
        m_grid.SetRowCount(20);
        m_grid.SetFixedRowCount(1);
        m_grid.SetFixedColumnCount(1);
        m_grid.SetColumnWidth(0, 50);
        for (int c = 0; c < 10; ++c) {
            if (c > 0) m_grid.SetColumnWidth(c, 100);
            m_grid.SetItemText(0, c, (std::string("h") += std::to_string(c)).c_str());
        }
        return TRUE;
    }
};

class GridScroll : public gridtest::GridDialogTest {
protected:
    GridScroll()
        : GridDialogTest({.id = kDlg, .caption = "宽表", .cx = 220, .cy = 140, .gridId = kGrid, .gridX = 0,
                          .gridY = 0, .gridCx = 200, .gridCy = 100, .gridStyle = WS_TABSTOP, .cancelX = 100,
                          .cancelY = 120}) {}
    void Run(const std::function<void(CDialogDriver&, CGridDriver&, CGridCtrl&)>& steps) {
        CWideGridDlg dlg;
        RunCancelled(user, dlg, Gbk(u8"宽表"), [&](CDialogDriver& d, CWideGridDlg& dialog) {
            CGridDriver g(d, kGrid);
            steps(d, g, dialog.m_grid);
        });
    }
    static CRect Cell(const CGridCtrl& g, int row, int col) {
        CRect rc;
        g.GetCellRect(row, col, &rc);
        return rc;
    }
    // The left edge of every header text the grid's last painting drew, by text.
    static std::map<std::string, int> PaintedHeaders(const CGridCtrl& g) {
        std::map<std::string, int> at;
        for (const std::string& line : StandInPaintRecord(g.m_hWnd)) {
            int left = 0;
            char text[8] = {};
            if (std::sscanf(line.c_str(),
                            "drawtext %d,%*d,%*d,%*d at %*d,%*d vcenter ellipsis \"%7[^\"]\"",
                            &left, text) == 2 &&
                text[0] == 'h')
                at[text] = left;
        }
        return at;
    }
};

TEST_F(GridScroll, ScrollBarCodesMoveByColumnsAndPagesWithinTheColumns) {
    struct Step {
        UINT code;
        UINT pos;
        int left;
    } steps[] = {
        {SB_LINELEFT, 0, 0},       {SB_LINERIGHT, 0, 1},     {SB_LINERIGHT, 0, 2},
        {SB_LINELEFT, 0, 1},       {SB_PAGERIGHT, 0, 4},  // three columns were wholly in view
        {SB_PAGELEFT, 0, 1},       {SB_THUMBTRACK, 7, 7},    {SB_LINERIGHT, 0, 8},
        {SB_LINERIGHT, 0, 8},  // the last column is the last that can be first
        {SB_THUMBPOSITION, 30, 8}, {SB_THUMBPOSITION, 3, 3}, {SB_ENDSCROLL, 0, 3},
    };
    Run([&](CDialogDriver& d, CGridDriver&, CGridCtrl& g) {
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "code " << s.code << " pos " << s.pos);
            d.ScrollControl(kGrid, true, s.code, s.pos);
            EXPECT_EQ(g.GetLeftCol(), s.left);
            EXPECT_EQ(g.GetScrollPos(SB_HORZ), s.left);
        }
        EXPECT_EQ(g.GetTopRow(), 0);  // the vertical position is its own
    });
}

TEST_F(GridScroll, RectanglesAndHitsFollowTheScrollPositionAndTheFixedColumnStays) {
    Run([](CDialogDriver& d, CGridDriver&, CGridCtrl& g) {
        d.ScrollControl(kGrid, true, SB_THUMBPOSITION, 2);
        d.ScrollControl(kGrid, false, SB_THUMBPOSITION, 3);
        EXPECT_EQ(Cell(g, 0, 0), CRect(0, 0, 50, 22));    // fixed row and column
        EXPECT_EQ(Cell(g, 4, 0), CRect(0, 22, 50, 44));   // fixed column, first row shown
        EXPECT_EQ(Cell(g, 0, 3), CRect(50, 0, 150, 22));  // first column shown, under the fixed
        EXPECT_EQ(Cell(g, 5, 4), CRect(150, 44, 250, 66));
        EXPECT_EQ(Cell(g, 5, 2), CRect(-50, 44, 50, 66));  // scrolled out at the left
        EXPECT_TRUE(g.IsScrolledOut(5, 2));
        EXPECT_TRUE(g.IsScrolledOut(2, 4));
        EXPECT_FALSE(g.IsScrolledOut(0, 3));
        EXPECT_TRUE(g.IsScrolledOut(2, 0));  // the row, in the fixed column too
        EXPECT_FALSE(g.IsScrolledOut(4, 0));
        struct Hit {
            CPoint pt;
            CCellID cell;
        } hits[] = {
            {{10, 30}, {4, 0}}, {{49, 30}, {4, 0}},  {{50, 30}, {4, 3}}, {{149, 5}, {0, 3}},
            {{150, 5}, {0, 4}}, {{399, 50}, {5, 6}}, {{10, 5}, {0, 0}},
        };
        for (const Hit& h : hits) {
            SCOPED_TRACE(testing::Message() << h.pt.x << "," << h.pt.y);
            EXPECT_EQ(g.GetCellFromPt(h.pt), h.cell);
        }
        EXPECT_NE(d.Render().find("rows 20 cols 10 left 2"), std::string::npos) << d.Render();
    });
}

// Rectangles after each change of a size or a count, one change after the other.
TEST_F(GridScroll, RectanglesFollowSizeAndCountChanges) {
    Run([](CDialogDriver& d, CGridDriver&, CGridCtrl& g) {
        struct Step {
            const char* change;
            std::function<void()> apply;
            int row, col;
            CRect rect;
        } steps[] = {
            {"row 2 taller", [&] { g.SetRowHeight(2, 40); }, 3, 1, CRect(50, 84, 150, 106)},
            {"row 2 sized to its text", [&] { g.AutoSizeRow(2); }, 3, 1, CRect(50, 66, 150, 88)},
            {"row 2 taller again", [&] { g.SetRowHeight(2, 40); }, 3, 1, CRect(50, 84, 150, 106)},
            {"row inserted above", [&] { g.InsertRow("x", 1); }, 3, 1, CRect(50, 66, 150, 106)},
            {"row deleted above", [&] { g.DeleteRow(1); }, 3, 1, CRect(50, 84, 150, 106)},
            {"column 1 narrower", [&] { g.SetColumnWidth(1, 30); }, 3, 2, CRect(80, 84, 180, 106)},
            {"column inserted", [&] { g.InsertColumn("c", GV_DEFAULTFORMAT, 1); }, 3, 3,
             CRect(160, 84, 260, 106)},
            {"column deleted", [&] { g.DeleteColumn(1); }, 3, 2, CRect(80, 84, 180, 106)},
            {"the tall row sorted last",
             [&] {
                 g.SetItemText(2, 0, "z");
                 g.SortItems(0, TRUE);
             },
             3, 1, CRect(50, 66, 80, 88)},
            {"rows scrolled", [&] { d.ScrollControl(kGrid, false, SB_THUMBPOSITION, 2); }, 2, 2,
             CRect(80, 0, 180, 22)},
            {"rows appended", [&] { g.SetRowCount(30); }, 29, 1,
             CRect(50, 22 + 26 * 22 + 18, 80, 22 + 27 * 22 + 18)},
            {"rows dropped", [&] { g.SetRowCount(4); }, 3, 1, CRect(50, 22, 80, 44)},
        };
        for (const Step& s : steps) {
            s.apply();
            EXPECT_EQ(Cell(g, s.row, s.col), s.rect) << s.change;
        }
    });
}

TEST_F(GridScroll, EnsureVisibleBringsAColumnIntoViewFromEitherSide) {
    struct Case {
        int startLeft;
        int row, col;
        int width5;  // width of column 5
        int left;
    } cases[] = {
        {0, 1, 3, 100, 0},  // wholly in view: nothing moves
        {0, 1, 4, 100, 1},  // partly in view at the right: its right edge comes in
        {0, 1, 9, 100, 6},  // far right: as few columns as needed
        {0, 0, 9, 100, 6},  // a header cell scrolls the same
        {5, 1, 2, 100, 1},  // before the view: becomes the first column shown
        {0, 1, 5, 500, 4},  // wider than the view: becomes the first column shown
        {3, 1, 0, 100, 3},  // the fixed column: no horizontal move
    };
    Run([&](CDialogDriver& d, CGridDriver&, CGridCtrl& g) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "cell " << c.row << "," << c.col << " from " << c.startLeft);
            g.SetColumnWidth(5, c.width5);
            d.ScrollControl(kGrid, true, SB_THUMBPOSITION, static_cast<UINT>(c.startLeft));
            g.EnsureVisible(c.row, c.col);
            EXPECT_EQ(g.GetLeftCol(), c.left);
        }
    });
}

TEST_F(GridScroll, PaintingLeavesOutTheColumnsScrolledOut) {
    Run([](CDialogDriver& d, CGridDriver& gd, CGridCtrl& g) {
        gd.ClickCell(2, 1);
        EXPECT_EQ(PaintedHeaders(g),
                  (std::map<std::string, int>{
                      {"h0", 3}, {"h1", 53}, {"h2", 153}, {"h3", 253}, {"h4", 353}}));
        auto framed = [&] {
            for (const std::string& line : StandInPaintRecord(g.m_hWnd))
                if (line.rfind("frame ", 0) == 0) return line;
            return std::string();
        };
        EXPECT_EQ(framed(), "frame 50,44,150,66 #000000");
        d.ScrollControl(kGrid, true, SB_THUMBPOSITION, 2);
        EXPECT_EQ(PaintedHeaders(g),
                  (std::map<std::string, int>{
                      {"h0", 3}, {"h3", 53}, {"h4", 153}, {"h5", 253}, {"h6", 353}}));
        EXPECT_EQ(framed(), "");  // the focus cell is scrolled out
    });
}

TEST_F(GridScroll, TheDriverScrollsACellIntoViewWithTheScrollBars) {
    Run([](CDialogDriver& d, CGridDriver& gd, CGridCtrl& g) {
        gd.ClickCell(19, 9);
        EXPECT_EQ(g.GetFocusCell(), CCellID(19, 9));
        EXPECT_EQ(g.GetLeftCol(), 6);  // the last column's right edge in view
        EXPECT_EQ(g.GetTopRow(), 12);  // the last row's bottom above the horizontal scroll bar
        EXPECT_EQ(g.GetScrollPos(SB_HORZ), 6);
        gd.ClickCell(1, 1);
        EXPECT_EQ(g.GetFocusCell(), CCellID(1, 1));
        EXPECT_EQ(g.GetLeftCol(), 0);
        EXPECT_EQ(g.GetTopRow(), 0);
        // Wider than the view: its centre is out of view once it is the first column shown.
        g.SetColumnWidth(9, 900);
        EXPECT_THROW(gd.ClickCell(1, 9), CUserFailure);
        EXPECT_EQ(g.GetLeftCol(), 8);
        (void)d;
    });
}

TEST_F(GridScroll, TheEditorOpensOverTheScrolledCellAndScrollingEndsTheEdit) {
    Run([](CDialogDriver& d, CGridDriver& gd, CGridCtrl& g) {
        gd.ClickCell(3, 8);
        gd.ClickCell(3, 8);  // the focus cell: opens its editor
        CWnd* editor = g.GetEditWnd();
        ASSERT_NE(editor, nullptr);
        CRect rc;
        editor->GetWindowRect(&rc);
        g.ScreenToClient(&rc);
        EXPECT_EQ(rc, Cell(g, 3, 8));
        EXPECT_EQ(rc.left, 50 + 200);  // columns 1 to 5 scrolled out
        d.TypeChars("abc");
        d.ScrollControl(kGrid, true, SB_LINELEFT);
        EXPECT_EQ(g.GetEditWnd(), nullptr);
        EXPECT_EQ(g.GetItemText(3, 8), "abc");  // ended with its text
        EXPECT_EQ(g.GetLeftCol(), 4);
    });
}

}  // namespace
