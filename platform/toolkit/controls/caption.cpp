// Caption bar drags and the close box of top-level dialogs.
#include "toolkit/controls/caption.h"

#include <algorithm>

#include "toolkit/messages.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::Alive;

namespace {

// Lets the mouse move top-level dialogs by their caption and close them by their close box. One
// shared CaptionState carries a gesture between calls of StandInCaptionMouse: a press stores the
// window in moving or closing, and later messages act on it. The bar and box rectangles are worked
// out from the window's current rectangle at each call, so they follow a move. A stored window can
// be destroyed in the middle of a gesture, so it is checked with Alive before it is used.
struct CaptionState {
    SIZE screen{1024, 768};
    HWND moving = nullptr;   // the window being moved
    POINT grab{};            // the pointer's offset from the window's top-left
    HWND closing = nullptr;  // the window whose close box is pressed
};

CaptionState& State() {
    static CaptionState s;
    return s;
}

// Climbs to the outermost parent, and gives null if that is not a dialog, so other top-level
// windows get no caption handling.
HWND TopDialog(HWND h) {
    while (Alive(h) && h->parent) h = h->parent;
    return Alive(h) && h->className == "#32770" ? h : nullptr;
}

// The last valid pixel is one less than the size: on a screen 1024 wide, x = 1100 becomes 1023.
POINT HeldToScreen(POINT p) {
    const SIZE s = State().screen;
    return POINT{std::clamp<LONG>(p.x, 0, std::max<LONG>(0, s.cx - 1)),
                 std::clamp<LONG>(p.y, 0, std::max<LONG>(0, s.cy - 1))};
}

}  // namespace

void StandInSetScreenSize(int cx, int cy) {
    // A size that is not positive is ignored and the old one stays.
    if (cx > 0 && cy > 0) State().screen = SIZE{cx, cy};
}

SIZE StandInScreenSize() { return State().screen; }

RECT StandInCaptionRect(HWND hWnd) {
    if (!Alive(hWnd) || hWnd->parent || hWnd->className != "#32770") return RECT{};
    // As CPicture::WindowFrame draws it: the frame's width less its edges, just above the
    // client area.
    constexpr int F = CPicture::kFrameWidth, C = CPicture::kCaptionHeight;
    const RECT& r = hWnd->rect;
    return CRect(r.left - F + 2, r.top - C - 1, r.right + F - 2, r.top - 1);
}

RECT StandInCloseBoxRect(HWND hWnd) {
    const CRect bar(StandInCaptionRect(hWnd));
    if (bar.IsRectEmpty()) return RECT{};
    const int top = bar.top + (bar.Height() - 14) / 2;
    // The box is 16 by 14, 2 pixels in from the right end: a bar ending at 300 has it from 282 to
    // 298.
    return CRect(bar.right - 2 - 16, top, bar.right - 2, top + 14);
}

// The order matters: the close box lies inside the bar and the bar inside the outer frame, so the
// smaller area has to be asked first.
int StandInHitTest(HWND hWnd, POINT screen) {
    if (!Alive(hWnd)) return HTNOWHERE;
    if (CRect(hWnd->rect).PtInRect(screen)) return HTCLIENT;
    if (CRect(StandInCloseBoxRect(hWnd)).PtInRect(screen)) return HTCLOSE;
    if (CRect(StandInCaptionRect(hWnd)).PtInRect(screen)) return HTCAPTION;
    constexpr int F = CPicture::kFrameWidth, C = CPicture::kCaptionHeight;
    const RECT& r = hWnd->rect;
    if (CRect(r.left - F, r.top - F - C, r.right + F, r.bottom + F).PtInRect(screen))
        return HTBORDER;
    return HTNOWHERE;
}

bool StandInCaptionMoving() { return Alive(State().moving); }

bool StandInCaptionMouse(HWND hWnd, UINT message, POINT screen, UINT keys) {
    CaptionState& s = State();
    if (s.moving && !Alive(s.moving)) s.moving = nullptr;
    if (s.closing && !Alive(s.closing)) s.closing = nullptr;
    if (s.moving) {
        if (message == WM_MOUSEMOVE && (keys & MK_LBUTTON)) {
            const POINT p = HeldToScreen(screen);
            // The new corner is the pointer less the grab offset. The bar lies above the
            // rectangle, so grab.y is negative: with a grab of (30, -10), a pointer at (200, 50)
            // puts the window at (170, 60).
            CWnd::FromHandle(s.moving)->SetWindowPos(nullptr, p.x - s.grab.x, p.y - s.grab.y, 0, 0,
                                                     SWP_NOSIZE | SWP_NOZORDER);
            return true;
        }
        s.moving = nullptr;
        // The release that ends the move is the move's; anything else goes on as usual.
        if (message == WM_LBUTTONUP) return true;
    }
    HWND top = TopDialog(hWnd);
    if (!top) return false;
    const int hit = StandInHitTest(top, screen);
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // A new press drops a close that was never finished.
        s.closing = nullptr;
        if (hit == HTCAPTION) {
            s.moving = top;
            s.grab = POINT{screen.x - top->rect.left, screen.y - top->rect.top};
            return true;
        }
        if (hit == HTCLOSE) {
            s.closing = top;
            return true;
        }
        return false;
    }
    if (message == WM_LBUTTONUP && s.closing) {
        // The release must be over the box of the same dialog. Elsewhere it cancels the close, but
        // the message still counts as taken.
        const bool close = s.closing == top && hit == HTCLOSE;
        s.closing = nullptr;
        // Posted rather than sent, so the dialog does not close while this mouse message is still
        // being handled.
        if (close) ::PostMessage(top, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}
