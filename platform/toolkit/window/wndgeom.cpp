// Window geometry, focus, capture, invalidation and scroll positions of the stand-in.
#include "toolkit/gdi.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::Alive;
using tk::Sys;

namespace tk {

// Keeps each window's rectangle, focus, capture, repaint flag and scroll positions, and tells
// windows when these change. Rectangles are stored relative to the parent, so ClientOrigin adds up
// the offsets along the parent chain: a control at (10,20) in a window at (100,50) starts at
// (110,70) on the screen. The screen conversions build on that sum, and there is no frame, so
// window and client areas coincide. Moves and resizes meet in SetRectAndNotify. Invalidation only
// sets a flag; UpdateWindow later turns it into WM_PAINT, for one window or for the whole tree
// through StandInPaintAll.
POINT ClientOrigin(HWND h) {
    POINT p{0, 0};
    for (HWND x = h; x && Alive(x); x = x->parent) {
        p.x += x->rect.left;
        p.y += x->rect.top;
    }
    return p;
}

}  // namespace tk

namespace {

void SetRectAndNotify(HWND h, const RECT& r, bool repaint) {
    // Compared before the old rectangle is overwritten. A pure move leaves both differences equal
    // and sends no WM_SIZE.
    const bool resized = r.right - r.left != h->rect.right - h->rect.left ||
                         r.bottom - r.top != h->rect.bottom - h->rect.top;
    h->rect = r;
    // The new rectangle is already stored, so a WM_SIZE handler that asks for the client area gets
    // the new size. The message carries the width in the low word and the height in the high word.
    if (resized) StandInDeliver(h, WM_SIZE, 0, MAKELPARAM(r.right - r.left, r.bottom - r.top));
    // The WM_SIZE handler may have destroyed the window, hence the second check.
    if (repaint && Alive(h)) h->invalid = true;
}

}  // namespace

void CWnd::SetWindowRect(const RECT& screen) {
    if (!Alive(m_hWnd)) {
        HWND h = tk::CreateWindowRaw("", "", WS_VISIBLE, 0, screen, nullptr, 0);
        h->pWnd = this;
        m_hWnd = h;
        return;
    }
    RECT r = screen;
    // A child's rectangle is stored relative to its parent. With the parent's origin at (100,50),
    // the screen rectangle (110,70,160,90) is kept as (10,20,60,40). Top-level windows keep the
    // screen values.
    if (m_hWnd->parent) {
        const POINT o = tk::ClientOrigin(m_hWnd->parent);
        r = CRect(screen.left - o.x, screen.top - o.y, screen.right - o.x, screen.bottom - o.y);
    }
    SetRectAndNotify(m_hWnd, r, true);
}

void CWnd::GetWindowRect(RECT* pRect) const {
    if (!pRect) return;
    if (!Alive(m_hWnd)) {
        *pRect = RECT{};
        return;
    }
    const POINT o = tk::ClientOrigin(m_hWnd);
    *pRect = CRect(o.x, o.y, o.x + m_hWnd->rect.right - m_hWnd->rect.left,
                   o.y + m_hWnd->rect.bottom - m_hWnd->rect.top);
}

void CWnd::GetClientRect(RECT* pRect) const {
    if (!pRect) return;
    if (!Alive(m_hWnd)) {
        *pRect = RECT{};
        return;
    }
    *pRect =
        CRect(0, 0, m_hWnd->rect.right - m_hWnd->rect.left, m_hWnd->rect.bottom - m_hWnd->rect.top);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (Alive(m_hWnd)) SetRectAndNotify(m_hWnd, CRect(x, y, x + nWidth, y + nHeight), bRepaint);
}

void CWnd::MoveWindow(const RECT* lpRect, BOOL bRepaint) {
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                   lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
    if (!Alive(m_hWnd)) return FALSE;
    CRect r(m_hWnd->rect);
    // Offsetting moves all four edges and keeps the size. It must come before the sizing step,
    // which measures from the new left and top: (10,10,60,30) moved to (20,10) becomes
    // (20,10,70,30), and a size of 80 by 20 then makes it (20,10,100,30).
    if (!(nFlags & SWP_NOMOVE)) r.OffsetRect(x - r.left, y - r.top);
    if (!(nFlags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    SetRectAndNotify(m_hWnd, r, !(nFlags & SWP_NOREDRAW));
    if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::ScreenToClient(POINT* pPoint) const {
    if (!pPoint || !Alive(m_hWnd)) return;
    const POINT o = tk::ClientOrigin(m_hWnd);
    pPoint->x -= o.x;
    pPoint->y -= o.y;
}

void CWnd::ScreenToClient(RECT* pRect) const {
    if (!pRect || !Alive(m_hWnd)) return;
    const POINT o = tk::ClientOrigin(m_hWnd);
    static_cast<CRect*>(pRect)->OffsetRect(-o.x, -o.y);
}

void CWnd::ClientToScreen(POINT* pPoint) const {
    if (!pPoint || !Alive(m_hWnd)) return;
    const POINT o = tk::ClientOrigin(m_hWnd);
    pPoint->x += o.x;
    pPoint->y += o.y;
}

void CWnd::ClientToScreen(RECT* pRect) const {
    if (!pRect || !Alive(m_hWnd)) return;
    const POINT o = tk::ClientOrigin(m_hWnd);
    static_cast<CRect*>(pRect)->OffsetRect(o.x, o.y);
}

void CWnd::MapDialogRect(RECT* pRect) const {
    if (!pRect) return;
    // The factor 2 agrees with the base units 8 and 16 from GetDialogBaseUnits: a horizontal
    // dialog unit is a quarter of 8 and a vertical one an eighth of 16. Change the two together.
    pRect->left *= 2;
    pRect->right *= 2;
    pRect->top *= 2;
    pRect->bottom *= 2;
}

LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(8, 16)); }

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    if (!Alive(m_hWnd)) return nullptr;
    // Takes a point in this window's client coordinates and looks at direct children only, hidden
    // ones included. The first hit in child order wins; with no hit the window itself is returned,
    // even for a point outside it.
    for (HWND c : m_hWnd->children)
        if (Alive(c) && CRect(c->rect).PtInRect(point)) return FromHandle(c);
    return const_cast<CWnd*>(this);
}

// ---- focus and capture ----

HWND GetFocus() { return Alive(Sys().focus) ? Sys().focus : nullptr; }

HWND SetFocus(HWND hWnd) {
    tk::WindowSystem& s = Sys();
    HWND old = GetFocus();
    if (hWnd && !Alive(hWnd)) return old;
    if (old == hWnd) return old;
    // Stored before any message goes out, so a WM_KILLFOCUS handler that calls GetFocus already
    // sees the new window.
    s.focus = hWnd;
    if (old) StandInDeliver(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus again or destroyed a window. If the focus
    // is no longer hWnd, WM_SETFOCUS is not sent, and a dead old window is passed as null.
    if (hWnd && s.focus == hWnd)
        StandInDeliver(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(Alive(old) ? old : nullptr), 0);
    return old;
}

CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

HWND GetCapture() { return Alive(Sys().capture) ? Sys().capture : nullptr; }

BOOL ReleaseCapture() {
    HWND old = GetCapture();
    // Cleared before the notification, so the handler finds no capture and can set a new one that
    // will not be overwritten.
    Sys().capture = nullptr;
    if (old) StandInDeliver(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

CWnd* CWnd::SetCapture() {
    HWND old = ::GetCapture();
    Sys().capture = m_hWnd;
    // Taking the capture again with the same window sends nothing. Otherwise the loser learns the
    // new holder from lParam.
    if (old && old != m_hWnd)
        StandInDeliver(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_hWnd));
    return FromHandle(old);
}

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

// ---- painting ----

void CWnd::Invalidate(BOOL) {
    if (Alive(m_hWnd)) m_hWnd->invalid = true;
}

// The rectangle is ignored, since one flag covers the whole window.
void CWnd::InvalidateRect(const RECT*, BOOL) { Invalidate(); }

void CWnd::ValidateRect(const RECT*) {
    if (Alive(m_hWnd)) m_hWnd->invalid = false;
}

void CWnd::UpdateWindow() {
    // A hidden window keeps its flag, so the paint still happens at the first update after it
    // becomes visible.
    if (!Alive(m_hWnd) || !m_hWnd->invalid || !IsWindowVisible()) return;
    HWND h = m_hWnd;
    StandInDeliver(h, WM_PAINT, 0, 0);
    // The handle was copied because the WM_PAINT handler may destroy the window or detach this
    // object. The flag is cleared afterwards, so an Invalidate made while painting does not cause
    // another paint.
    if (Alive(h)) h->invalid = false;
}

BOOL CWnd::RedrawWindow(const RECT*, void*, UINT flags) {
    if (!Alive(m_hWnd)) return FALSE;
    if (flags & RDW_INVALIDATE) Invalidate();
    // Reaches direct children only, not their descendants.
    if (flags & RDW_ALLCHILDREN)
        for (CWnd* c : GetChildren()) c->Invalidate();
    if (flags & RDW_UPDATENOW) {
        UpdateWindow();
        if (flags & RDW_ALLCHILDREN)
            for (CWnd* c : GetChildren()) c->UpdateWindow();
    }
    return TRUE;
}

namespace {

void PaintTree(HWND h) {
    if (!Alive(h) || !(h->style & WS_VISIBLE)) return;
    CWnd::FromHandle(h)->UpdateWindow();
    if (!Alive(h)) return;
    // Parents paint before their children. The list is copied because a child's paint handler may
    // add or remove siblings, and each handle is checked again on entry.
    std::vector<HWND> children = h->children;
    for (HWND c : children) PaintTree(c);
}

}  // namespace

void StandInPaintAll() {
    for (HWND h : StandInTopLevelWindows()) PaintTree(h);
}

// The caller owns the new device context and must hand it to ReleaseDC, which deletes it.
CDC* CWnd::GetDC() { return static_cast<CDC*>(new CClientDC(this)); }

int CWnd::ReleaseDC(CDC* pDC) {
    delete pDC;
    return 1;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    if (Alive(m_hWnd))
        StandInDeliver(m_hWnd, WM_SETFONT,
                       reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    if (!Alive(m_hWnd)) return nullptr;
    return CFont::FromHandle(reinterpret_cast<HFONT>(StandInDeliver(m_hWnd, WM_GETFONT, 0, 0)));
}

HFONT StandInFontOf(HWND hWnd) {
    // A window without a font of its own, or one no longer alive, gets the stock GUI font.
    if (Alive(hWnd) && hWnd->font) return hWnd->font;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// ---- scroll bars ----

int CWnd::GetScrollPos(int nBar) const {
    // nBar indexes the two-element scrollPos array directly, so other values must be turned away
    // here.
    if (!Alive(m_hWnd) || nBar < 0 || nBar > 1) return 0;
    return m_hWnd->scrollPos[nBar];
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    if (!Alive(m_hWnd) || nBar < 0 || nBar > 1) return 0;
    const int old = m_hWnd->scrollPos[nBar];
    // The position is stored as given, with no range applied.
    m_hWnd->scrollPos[nBar] = nPos;
    if (bRedraw) Invalidate();
    return old;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    const DWORD bit = nBar == static_cast<UINT>(SB_HORZ) ? WS_HSCROLL : WS_VSCROLL;
    // Only the style bit changes: the stored position is kept and no repaint is requested.
    if (Alive(m_hWnd)) m_hWnd->style = bShow ? (m_hWnd->style | bit) : (m_hWnd->style & ~bit);
}
