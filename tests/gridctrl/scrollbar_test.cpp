// The grid's own scroll bars: shown when rows or columns do not fit, and arrows, track and a
// thumb drag arriving as the grid's scroll messages, which a derived grid sees as sent.
#include <gtest/gtest.h>

#include <vector>

#include "gridctrl/GridDriver.h"
#include "gridctrl/grid_fixture.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace {

constexpr UINT kDlg = 602, kGrid = 16004;

// A grid that keeps the scroll codes it gets, as a dialog's own grid may listen to them.
class CListeningGrid : public CGridCtrl {
public:
    std::vector<std::pair<UINT, UINT>> codes;  // (code, position), vertical
    std::vector<UINT> hcodes;

protected:
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* p) override {
        codes.push_back({nSBCode, nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION ? nPos : 0});
        CGridCtrl::OnVScroll(nSBCode, nPos, p);
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* p) override {
        hcodes.push_back(nSBCode);
        CGridCtrl::OnHScroll(nSBCode, nPos, p);
    }
};

// 200 data rows of 22 pixels and a fixed one, 8 columns of 80 pixels.
class CLongGridDlg : public CDialog {
public:
    CLongGridDlg() : CDialog(kDlg) {}
    CListeningGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, kGrid, m_grid); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.SetColumnCount(8);
        m_grid.SetRowCount(201);
        m_grid.SetFixedRowCount(1);
        for (int r = 1; r <= 200; ++r) m_grid.SetItemText(r, 0, std::to_string(r).c_str());
        return TRUE;
    }
};

class GridScrollBars : public gridtest::GridDialogTest {
protected:
    GridScrollBars()
        : GridDialogTest({.id = kDlg, .caption = "长表", .cx = 320, .cy = 200, .gridId = kGrid, .gridX = 0,
                          .gridY = 0, .gridCx = 300, .gridCy = 150, .cancelX = 100, .cancelY = 170}) {}
    void Run(const std::function<void(CDialogDriver&, CListeningGrid&)>& steps) {
        CLongGridDlg dlg;
        RunCancelled(user, dlg, Gbk(u8"长表"), [&](CDialogDriver& d, CLongGridDlg& dialog) { steps(d, dialog.m_grid); });
    }
    static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
};

using Codes = std::vector<std::pair<UINT, UINT>>;

TEST_F(GridScrollBars, ArrowsAndTrackScrollByLinesAndPages) {
    Run([](CDialogDriver& d, CListeningGrid& g) {
        ASSERT_TRUE(g.StandInScrollBarShown(SB_VERT));
        const CScrollBarLook v = g.StandInScrollBar(SB_VERT);
        EXPECT_EQ(v.nMax, 199);
        EXPECT_EQ(v.nPos, 0);
        d.ClickAt(&g, Centre(v.LineDown()));
        EXPECT_EQ(g.GetTopRow(), 1);
        EXPECT_EQ(g.codes, (Codes{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
        d.ClickAt(&g, Centre(v.LineUp()));
        EXPECT_EQ(g.GetTopRow(), 0);
        const CRect thumb = g.StandInScrollBar(SB_VERT).Thumb();
        d.ClickAt(&g, CPoint(thumb.left + 5, thumb.bottom + 5));  // the track below the thumb
        EXPECT_EQ(g.GetTopRow(), 5);
        d.ClickAt(&g, CPoint(thumb.left + 5, v.LineUp().bottom + 1));  // above it
        EXPECT_EQ(g.GetTopRow(), 0);
        EXPECT_EQ(g.GetFocusCell(), CCellID());  // no cell was pressed
        // The columns are wider than the view: the horizontal bar's right arrow.
        ASSERT_TRUE(g.StandInScrollBarShown(SB_HORZ));
        d.ClickAt(&g, Centre(g.StandInScrollBar(SB_HORZ).LineDown()));
        EXPECT_EQ(g.GetLeftCol(), 1);
        EXPECT_EQ(g.hcodes, (std::vector<UINT>{SB_LINERIGHT, SB_ENDSCROLL}));
    });
}

TEST_F(GridScrollBars, TheThumbDraggedToTheEndShowsTheLastRow) {
    Run([](CDialogDriver& d, CListeningGrid& g) {
        const CScrollBarLook v = g.StandInScrollBar(SB_VERT);
        const CRect thumb = v.Thumb();
        const CPoint grab = Centre(thumb);
        d.MouseDown(&g, grab);
        EXPECT_TRUE(g.codes.empty());  // a press on the thumb alone scrolls nothing
        d.Mouse(WM_MOUSEMOVE, &g, CPoint(grab.x, grab.y + 40), MK_LBUTTON);
        const int midway = g.GetTopRow();
        EXPECT_GT(midway, 0);
        EXPECT_EQ(g.codes.back(), std::make_pair(SB_THUMBTRACK, static_cast<UINT>(midway)));
        d.Mouse(WM_MOUSEMOVE, &g, CPoint(grab.x + 30, grab.y + 2000), MK_LBUTTON);
        d.MouseUp(&g, CPoint(grab.x + 30, grab.y + 2000));
        const int end = 200 - v.nPage;
        EXPECT_EQ(g.GetTopRow(), end);
        ASSERT_GE(g.codes.size(), 4u);
        EXPECT_EQ(g.codes[g.codes.size() - 3], std::make_pair(SB_THUMBTRACK, static_cast<UINT>(end)));
        EXPECT_EQ(g.codes[g.codes.size() - 2],
                  std::make_pair(SB_THUMBPOSITION, static_cast<UINT>(end)));
        EXPECT_EQ(g.codes.back().first, SB_ENDSCROLL);
        // The last row wholly in view above the horizontal bar; the thumb at the track's end.
        CRect view, last;
        g.StandInViewRect(&view);
        g.GetCellRect(200, 0, &last);
        EXPECT_LE(last.bottom, view.bottom);
        EXPECT_GE(last.top, view.top);
        const CScrollBarLook now = g.StandInScrollBar(SB_VERT);
        EXPECT_EQ(now.Thumb().bottom, now.Track().bottom);
        // After the release, moves are the grid's again and scroll nothing.
        const size_t n = g.codes.size();
        d.Mouse(WM_MOUSEMOVE, &g, grab, 0);
        EXPECT_EQ(g.codes.size(), n);
        EXPECT_EQ(g.GetTopRow(), end);
    });
}

TEST_F(GridScrollBars, NoBarsWhenEverythingFits) {
    Run([](CDialogDriver& d, CListeningGrid& g) {
        g.SetRowCount(3);
        g.SetColumnCount(2);
        EXPECT_FALSE(g.StandInScrollBarShown(SB_VERT));
        EXPECT_FALSE(g.StandInScrollBarShown(SB_HORZ));
        CRect client, view;
        g.GetClientRect(&client);
        g.StandInViewRect(&view);
        EXPECT_EQ(view, client);
        (void)d;
    });
}

}  // namespace
