// Scroll bars as the desktop draws them: arrows, track and a thumb sized to the part in
// view, where a press lands, and a report list scrolled by presses and a thumb drag.
#include "toolkit/controls/scrollbar.h"
#include "toolkit/fixture.h"

namespace {

// A vertical bar 17 x 200: arrows of 17, a track of 166 from y 17 to 183.
CScrollBarLook Bar(int nMax, int nPage, int nPos) {
    CScrollBarLook b;
    b.rect = CRect(0, 0, 17, 200);
    b.nMax = nMax;
    b.nPage = nPage;
    b.nPos = nPos;
    return b;
}

TEST(ScrollBarLook, TheThumbIsTheTracksShareInViewAndRunsTheWholeTrack) {
    struct Case {
        const char* what;
        int nMax, nPage, nPos;
        CRect thumb;
    } cases[] = {
        {"top: a tenth in view", 99, 10, 0, CRect(0, 17, 17, 33)},
        {"middle", 99, 10, 45, CRect(0, 17 + 150 * 45 / 90, 17, 17 + 150 * 45 / 90 + 16)},
        {"end: the last page in view", 99, 10, 90, CRect(0, 167, 17, 183)},
        {"past the end stays at the end", 99, 10, 95, CRect(0, 167, 17, 183)},
        {"2000 rows: never below the least thumb", 1999, 17, 0, CRect(0, 17, 17, 25)},
        {"2000 rows at the end", 1999, 17, 1983, CRect(0, 175, 17, 183)},
        {"half in view", 19, 10, 5, CRect(0, 17 + 83 * 5 / 10, 17, 17 + 83 * 5 / 10 + 83)},
        {"all in view: no thumb", 9, 10, 0, CRect()},
    };
    for (const Case& c : cases) {
        const CScrollBarLook b = Bar(c.nMax, c.nPage, c.nPos);
        EXPECT_EQ(b.Thumb(), c.thumb) << c.what;
        EXPECT_EQ(b.HasThumb(), !c.thumb.IsRectEmpty()) << c.what;
    }
    CScrollBarLook h = Bar(99, 10, 90);
    h.bVertical = false;
    h.rect = CRect(10, 0, 210, 17);
    EXPECT_EQ(h.LineUp(), CRect(10, 0, 27, 17));
    EXPECT_EQ(h.LineDown(), CRect(193, 0, 210, 17));
    EXPECT_EQ(h.Thumb(), CRect(177, 0, 193, 17));
}

TEST(ScrollBarLook, APressGivesItsPartsCodeAndTheThumbsPlaceGivesAPosition) {
    const CScrollBarLook b = Bar(99, 10, 45);  // thumb from 92 to 108
    struct Case {
        CPoint pt;
        int code;
    } cases[] = {
        {{8, 0}, SB_LINEUP},    {{8, 16}, SB_LINEUP},     {{8, 17}, SB_PAGEUP},
        {{8, 91}, SB_PAGEUP},   {{8, 92}, SB_THUMBTRACK}, {{8, 107}, SB_THUMBTRACK},
        {{8, 108}, SB_PAGEDOWN}, {{8, 182}, SB_PAGEDOWN},  {{8, 183}, SB_LINEDOWN},
        {{8, 199}, SB_LINEDOWN}, {{8, 200}, -1},           {{17, 50}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(b.HitTest(c.pt), c.code) << c.pt.y;
    EXPECT_EQ(Bar(9, 10, 0).HitTest(CPoint(8, 100)), -1);  // nothing to scroll
    EXPECT_EQ(b.PosFromThumbStart(-5), 0);
    EXPECT_EQ(b.PosFromThumbStart(0), 0);
    EXPECT_EQ(b.PosFromThumbStart(75), 45);
    EXPECT_EQ(b.PosFromThumbStart(150), 90);
    EXPECT_EQ(b.PosFromThumbStart(400), 90);
}

// A list of 40 items, 200 x 200 pixels with a border: ten rows a page, a vertical bar inside
// the border (x 181 to 198; its track from y 19 to 181, a thumb of 40), no horizontal one.
class ListScrollBars : public ToolkitTest {
protected:
    void Run(const std::function<void(CDialogDriver&, CListCtrl&)>& body) {
        user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 200, 200),
                        &d.Dialog(), 700);
            list.InsertColumn(0, "A", LVCFMT_LEFT, 60);
            list.InsertColumn(1, "B", LVCFMT_LEFT, 60);
            for (int i = 0; i < 40; ++i)
                list.InsertItem(i, (std::string("r") += std::to_string(i)).c_str());
            body(d, list);
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    }
    CListCtrl list;
};

TEST_F(ListScrollBars, ArrowsTrackAndAThumbDragScrollTheList) {
    Run([](CDialogDriver& d, CListCtrl& l) {
        ASSERT_EQ(l.GetCountPerPage(), 10);
        const CPoint down(189, 190), up(189, 10);
        d.ClickAt(&l, down);
        EXPECT_EQ(l.GetTopIndex(), 1);
        d.ClickAt(&l, up);
        EXPECT_EQ(l.GetTopIndex(), 0);
        d.ClickAt(&l, CPoint(189, 150));  // the track below the thumb
        EXPECT_EQ(l.GetTopIndex(), 10);
        d.ClickAt(&l, CPoint(189, 25));  // above it
        EXPECT_EQ(l.GetTopIndex(), 0);
        // The thumb dragged from its top to far below the bar: the last page.
        const CPoint grab(189, 20);
        d.MouseDown(&l, grab);
        d.Mouse(WM_MOUSEMOVE, &l, CPoint(189, 60), MK_LBUTTON);
        EXPECT_EQ(l.GetTopIndex(), 10);  // 40 of the track's free 122 pixels, of 30 positions
        d.Mouse(WM_MOUSEMOVE, &l, CPoint(189, 400), MK_LBUTTON);
        EXPECT_EQ(l.GetTopIndex(), 30);  // 40 - 10: the last row in view
        d.MouseUp(&l, CPoint(189, 400));
        EXPECT_EQ(l.GetTopIndex(), 30);
        // After the release a move scrolls nothing, and a click on a row selects it again.
        d.Mouse(WM_MOUSEMOVE, &l, CPoint(189, 20), 0);
        EXPECT_EQ(l.GetTopIndex(), 30);
        d.ClickAt(&l, CPoint(30, 25));
        EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 30);
    });
}

// A window that closes when it loses the mouse, as a drop-down list does: the release that
// ends a thumb drag on its bar must not reach it once it is gone (ASan sees the use after
// free otherwise), and a window that stays gets the release's codes.
TEST_F(ListScrollBars, AThumbReleasedOnAWindowThatGoesWithTheMouseReachesNothingMore) {
    class CClosing : public CWnd {
    public:
        explicit CClosing(std::vector<UINT>* codes, bool bClose) : m_codes(codes), m_bClose(bClose) {}

    protected:
        void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override { m_codes->push_back(nSBCode); }
        void OnCaptureChanged(CWnd* pWnd) override {
            CWnd::OnCaptureChanged(pWnd);
            if (m_bClose && pWnd != this) DestroyWindow();
        }
        void PostNcDestroy() override { delete this; }

    private:
        std::vector<UINT>* m_codes;
        bool m_bClose;
    };
    for (bool bClose : {true, false}) {
        std::vector<UINT> codes;
        user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            auto* w = new CClosing(&codes, bClose);
            ASSERT_TRUE(w->Create("", "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 200),
                                  &d.Dialog(), 901));
            const CScrollBarLook bar = Bar(99, 10, 0);
            CScrollBarTracker tracker;
            ASSERT_TRUE(tracker.Press(*w, bar, CPoint(8, 20)));  // on the thumb
            ASSERT_TRUE(tracker.Dragging());
            EXPECT_TRUE(tracker.Release(*w, bar, CPoint(8, 120)));
            if (!bClose) w->DestroyWindow();
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
        if (bClose)
            EXPECT_TRUE(codes.empty()) << codes.size();
        else
            EXPECT_EQ(codes, (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
    }
}

}  // namespace
