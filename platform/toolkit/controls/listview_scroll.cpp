// A report list's own scroll bars: geometry, picture and the mouse on them.
#include <algorithm>

#include "toolkit/controls/listview.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

namespace tk {

namespace {
// Works out the list's two scroll bars afresh from its items, columns and scroll position whenever
// they are drawn or the mouse touches them. ScrollBar decides whether a bar shows and fills in its
// look, DrawScrollBars paints that look, and ScrollBarMouse hands it to scrollTracker, which sends
// the scroll messages to the list's window. Between mouse messages only the tracker's drag state
// lasts, so moves and releases count only after a press on a thumb.
constexpr int kBar = CScrollBarLook::kSize;
}  // namespace

bool ListImpl::ScrollBar(HWND h, int nBar, CScrollBarLook* pBar) const {
    CRect in = Client(h);
    if ((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE)) in.DeflateRect(2, 2);
    const int count = static_cast<int>(items.size());
    const int roomW = in.Width();
    // A list that is scrolled down keeps the bar even if its items would now fit, so that the user
    // can scroll back.
    const bool vert = count > PerPage(h) || h->scrollPos[SB_VERT] > 0;
    // The horizontal bar would take a row's room that PerPage still counts: it is shown
    // only where the rows leave that room free below them.
    const int rowsBottom = HeaderHeight(h) + (count - h->scrollPos[SB_VERT]) * RowHeight();
    // A vertical bar takes room from the columns: with 200 pixels inside the border and columns
    // 190 wide, this bar is wanted only beside a vertical one, as 190 exceeds 200 - 17.
    const bool horz = (TotalWidth() > roomW - (vert ? kBar : 0) || h->scrollPos[SB_HORZ] > 0) &&
                      rowsBottom <= in.bottom - kBar;
    if (!(nBar == SB_VERT ? vert : horz)) return false;
    CScrollBarLook b;
    b.bVertical = nBar == SB_VERT;
    if (b.bVertical) {
        b.rect = CRect(in.right - kBar, in.top, in.right, in.bottom - (horz ? kBar : 0));
        b.nMax = std::max(0, count - 1);
        b.nPage = std::max(1, PerPage(h));
        b.nPos = h->scrollPos[SB_VERT];
    } else {
        b.rect = CRect(in.left, in.bottom - kBar, in.right - (vert ? kBar : 0), in.bottom);
        b.nMax = std::max(0, TotalWidth() - 1);
        b.nPage = std::max(1, Client(h).Width());
        b.nPos = h->scrollPos[SB_HORZ];
    }
    *pBar = b;
    return true;
}

void ListImpl::DrawScrollBars(HWND h, CPicture& pic) const {
    const POINT at = pic.ClientOffset(h);
    CScrollBarLook shown[2];
    bool any[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        const int nBar = k == 0 ? SB_VERT : SB_HORZ;
        if (!ScrollBar(h, nBar, &shown[k])) continue;
        any[k] = true;
        shown[k].DrawElement(pic, at, k == 0 ? "vert" : "horz");
    }
    // Where both show, each bar stops short of the other, and the square left in the corner
    // belongs to neither.
    if (any[0] && any[1])
        pic.Fill(CRect(shown[0].rect.left, shown[1].rect.top, shown[0].rect.right,
                       shown[1].rect.bottom),
                 GetSysColor(COLOR_BTNFACE));
}

bool ListImpl::ScrollBarMouse(HWND h, UINT m, CPoint pt) {
    CWnd* w = CWnd::FromHandle(h);
    if (!w) return false;
    CScrollBarLook b;
    if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) {
        if (scrollTracker.Dragging()) return true;
        for (int nBar : {SB_VERT, SB_HORZ})
            if (ScrollBar(h, nBar, &b) && scrollTracker.Press(*w, b, pt)) return true;
        return false;
    }
    if ((m != WM_MOUSEMOVE && m != WM_LBUTTONUP) || !scrollTracker.Dragging()) return false;
    // The tracker's direction picks the bar, not the pointer, so a drag goes on when the pointer
    // leaves it.
    if (!ScrollBar(h, scrollTracker.Vertical() ? SB_VERT : SB_HORZ, &b)) {
        // The bar went away under the drag: the drag ends where it is.
        if (m == WM_LBUTTONUP) scrollTracker.Release(*w, b, pt);
        return true;
    }
    if (m == WM_MOUSEMOVE)
        scrollTracker.Move(*w, b, pt);
    else
        scrollTracker.Release(*w, b, pt);
    return true;
}

}  // namespace tk
