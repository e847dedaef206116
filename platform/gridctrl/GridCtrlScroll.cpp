// The grid's own scroll bars: which are shown, their geometry in rows and columns, their
// picture, and the mouse on them turned into the grid's WM_VSCROLL / WM_HSCROLL.
#include <algorithm>

#include "gridctrl/GridCtrl.h"
#include "toolkit/messages.h"
#include "toolkit/pictures/picture.h"

namespace {

// Works out which scroll bars the grid needs and turns the mouse on them into scrolling.
// ScrollLayout computes everything anew from the current sizes and position, and both the drawing
// and the mouse handling build on it, so a bar is pressed where it is drawn. WindowProc offers
// presses to the bars before the cells, and m_scrollTracker carries a drag from one message to the
// next. Positions count rows or columns after the fixed ones, not pixels.
constexpr int kBar = CScrollBarLook::kSize;

// How many of the sizes, taken from the end, fit in `room` (at least one when any).
int FitFromEnd(const std::vector<int>& sizes, size_t first, int room) {
    int count = 0, used = 0;
    for (size_t i = sizes.size(); i > first; --i) {
        used += sizes[i - 1];
        // With sizes 20, 30, 40, 50, first 1 and room 95, 50 and 40 fit and 30 would make 120, so
        // the count is 2. A last entry larger than the room still counts as one.
        if (used > room && count > 0) break;
        ++count;
    }
    return count;
}

}  // namespace

CGridCtrl::CScrollLayout CGridCtrl::ScrollLayout() const {
    CScrollLayout l;
    CRect client;
    GetClientRect(&client);
    const int border = (GetStyle() & WS_BORDER) ? 1 : 0;
    l.inner = CRect(client.left + border, client.top + border, client.right - border,
                    client.bottom - border);
    const int fixedH = RowTop(m_nFixedRows), fixedW = ColLeft(m_nFixedCols);
    // The fixed part is subtracted because it does not scroll: a total height of 320 with 20 fixed
    // leaves 300.
    const int dataH = RowTop(GetRowCount()) - fixedH, dataW = ColLeft(GetColumnCount()) - fixedW;
    const bool rows = GetRowCount() > m_nFixedRows, cols = GetColumnCount() > m_nFixedCols;
    const int roomH = l.inner.Height() - fixedH, roomW = l.inner.Width() - fixedW;
    // Each bar takes room from the other direction: a second look once one is shown.
    l.bVert = rows && (dataH > roomH || m_nTopRow > 0);
    // A grid already scrolled right keeps its bar even when the columns would now fit, so the user
    // can get back.
    l.bHorz = cols && (dataW > roomW - (l.bVert ? kBar : 0) || m_nLeftCol > 0);
    // With a bar size of 16, data 95 high in a room of 100 needs no bar at first; once the
    // horizontal bar leaves 84, it does.
    if (!l.bVert) l.bVert = rows && dataH > roomH - (l.bHorz ? kBar : 0);
    if (l.bVert && !l.bHorz) l.bHorz = cols && dataW > roomW - kBar;
    // Fixed rows taller than the window would give a negative height, hence the floor at zero.
    l.viewH = std::max(0, roomH - (l.bHorz ? kBar : 0));
    l.viewW = std::max(0, roomW - (l.bVert ? kBar : 0));
    return l;
}

BOOL CGridCtrl::StandInScrollBarShown(int nBar) const {
    const CScrollLayout l = ScrollLayout();
    return nBar == SB_VERT ? l.bVert : l.bHorz;
}

void CGridCtrl::StandInViewRect(RECT* pRect) const {
    GetClientRect(pRect);
    const CScrollLayout l = ScrollLayout();
    // Measured from inside the border: a client 200 wide with a border and a bar of 16 ends at
    // 183. Without a bar the side keeps the full client edge.
    if (l.bVert) pRect->right = l.inner.right - kBar;
    if (l.bHorz) pRect->bottom = l.inner.bottom - kBar;
}

CScrollBarLook CGridCtrl::StandInScrollBar(int nBar) const {
    const CScrollLayout l = ScrollLayout();
    CScrollBarLook b;
    b.bVertical = nBar == SB_VERT;
    const CRect& in = l.inner;
    if (b.bVertical) {
        b.rect = CRect(in.right - kBar, in.top, in.right, in.bottom - (l.bHorz ? kBar : 0));
        // This is the highest index, not a count: ten rows with one fixed give 0 to 8.
        b.nMax = std::max(0, GetRowCount() - m_nFixedRows - 1);
        b.nPage = FitFromEnd(m_rowHeights, static_cast<size_t>(m_nFixedRows), l.viewH);
        b.nPos = m_nTopRow;
    } else {
        b.rect = CRect(in.left, in.bottom - kBar, in.right - (l.bVert ? kBar : 0), in.bottom);
        b.nMax = std::max(0, GetColumnCount() - m_nFixedCols - 1);
        b.nPage = FitFromEnd(m_colWidths, static_cast<size_t>(m_nFixedCols), l.viewW);
        b.nPos = m_nLeftCol;
    }
    return b;
}

void CGridCtrl::DrawScrollBars(CPicture& pic) const {
    const CScrollLayout l = ScrollLayout();
    const POINT at = pic.ClientOffset(m_hWnd);
    if (l.bVert) StandInScrollBar(SB_VERT).DrawElement(pic, at, "vert");
    if (l.bHorz) StandInScrollBar(SB_HORZ).DrawElement(pic, at, "horz");
    // The corner between two bars.
    if (l.bVert && l.bHorz)
        pic.Fill(CRect(l.inner.right - kBar, l.inner.bottom - kBar, l.inner.right, l.inner.bottom),
                 GetSysColor(COLOR_BTNFACE));
}

LRESULT CGridCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Read for every message but meaningful only in the mouse cases. The macros keep the sign,
    // which a captured drag needs when the pointer goes left of or above the grid.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (m_scrollTracker.Dragging()) return 0;
            const CScrollLayout l = ScrollLayout();
            for (int bar : {SB_VERT, SB_HORZ})
                if ((bar == SB_VERT ? l.bVert : l.bHorz) &&
                    m_scrollTracker.Press(*this, StandInScrollBar(bar), pt))
                    return 0;
            break;
        }
        case WM_MOUSEMOVE:
            if (m_scrollTracker.Dragging()) {
                // The bar is rebuilt for each move, so it reflects any scrolling the previous move
                // caused.
                m_scrollTracker.Move(*this,
                                     StandInScrollBar(m_scrollTracker.Vertical() ? SB_VERT : SB_HORZ),
                                     pt);
                return 0;
            }
            break;
        case WM_LBUTTONUP:
            if (m_scrollTracker.Dragging()) {
                m_scrollTracker.Release(
                    *this, StandInScrollBar(m_scrollTracker.Vertical() ? SB_VERT : SB_HORZ), pt);
                return 0;
            }
            break;
        default:
            break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
