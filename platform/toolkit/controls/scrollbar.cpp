// Scroll bars' geometry, look and mouse handling (scrollbar.h).
#include "toolkit/controls/scrollbar.h"

#include <algorithm>

#include "toolkit/gdi.h"
#include "toolkit/messages.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/wnd.h"

namespace {

// Along the bar: its start and length; across it: its start and breadth.
int Start(const CScrollBarLook& b) { return b.bVertical ? b.rect.top : b.rect.left; }
int Length(const CScrollBarLook& b) {
    return b.bVertical ? b.rect.bottom - b.rect.top : b.rect.right - b.rect.left;
}
// On a bar shorter than two full arrows the buttons share its length: 20 pixels give two arrows of
// 10 and no track.
int Arrow(const CScrollBarLook& b) { return std::min(CScrollBarLook::kSize, Length(b) / 2); }
// A rectangle spanning the bar's breadth from `from` to `to` along it.
CRect Span(const CScrollBarLook& b, int from, int to) {
    return b.bVertical ? CRect(b.rect.left, from, b.rect.right, to)
                       : CRect(from, b.rect.top, to, b.rect.bottom);
}

}  // namespace

CRect CScrollBarLook::LineUp() const { return Span(*this, Start(*this), Start(*this) + Arrow(*this)); }

CRect CScrollBarLook::LineDown() const {
    const int end = Start(*this) + Length(*this);
    return Span(*this, end - Arrow(*this), end);
}

CRect CScrollBarLook::Track() const {
    return Span(*this, Start(*this) + Arrow(*this), Start(*this) + Length(*this) - Arrow(*this));
}

// With nMax 99 and nPage 10 the last position is 90, which shows 90 to 99. A page of 0 counts as
// 1, and a page larger than the content gives 0.
int CScrollBarLook::MaxPos() const { return std::max(0, nMax - std::max(1, nPage) + 1); }

namespace {

int TrackLength(const CScrollBarLook& b) { return Length(b) - 2 * Arrow(b); }

// The track's share of the content in view: a bar 200 long has a track of 200 - 2 * 17 = 166, and
// 10 of 100 positions give 166 * 10 / 100 = 16 pixels. The product is taken in long long because a
// large page could overflow an int. std::clamp needs a track of at least kMinThumb.
int ThumbLength(const CScrollBarLook& b) {
    const int track = TrackLength(b);
    const long long shown =
        static_cast<long long>(track) * std::max(1, b.nPage) / std::max(1, b.nMax + 1);
    return static_cast<int>(std::clamp<long long>(shown, CScrollBarLook::kMinThumb, track));
}

}  // namespace

bool CScrollBarLook::HasThumb() const {
    return MaxPos() > 0 && TrackLength(*this) >= kMinThumb;
}

CRect CScrollBarLook::Thumb() const {
    // This test must come first: it rules out a division by a zero MaxPos below and a track too
    // short for ThumbLength.
    if (!HasThumb()) return CRect();
    const int track = TrackLength(*this), thumb = ThumbLength(*this);
    const int pos = std::clamp(nPos, 0, MaxPos());
    // The thumb's start moves over track - thumb pixels while the position runs to MaxPos: with a
    // track of 166, a thumb of 16 and position 45 of 90 it lies 150 * 45 / 90 = 75 pixels into the
    // track.
    const int from = Start(*this) + Arrow(*this) +
                     static_cast<int>(static_cast<long long>(track - thumb) * pos / MaxPos());
    return Span(*this, from, from + thumb);
}

// The arrows are tested before the track, so what remains after them lies before, on or after the
// thumb. The up codes also serve horizontal bars, where SB_LINELEFT and SB_PAGELEFT have the same
// values.
int CScrollBarLook::HitTest(CPoint pt) const {
    if (!CRect(rect).PtInRect(pt)) return -1;
    if (LineUp().PtInRect(pt)) return SB_LINEUP;
    if (LineDown().PtInRect(pt)) return SB_LINEDOWN;
    if (!HasThumb()) return -1;
    const CRect thumb = Thumb();
    const int at = bVertical ? pt.y : pt.x;
    const int from = bVertical ? thumb.top : thumb.left, to = bVertical ? thumb.bottom : thumb.right;
    if (at < from) return SB_PAGEUP;
    if (at >= to) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

// The inverse of Thumb: with 150 pixels of room and MaxPos 90, start 75 gives (75 * 90 + 75) / 150
// = 45. Starts beyond either end are held to the track.
int CScrollBarLook::PosFromThumbStart(int start) const {
    const int room = TrackLength(*this) - ThumbLength(*this);
    if (!HasThumb() || room <= 0) return 0;
    const int s = std::clamp(start, 0, room);
    // The nearest position, so that a thumb dragged to the track's end reaches MaxPos.
    return static_cast<int>((static_cast<long long>(s) * MaxPos() + room / 2) / room);
}

void CScrollBarLook::Draw(CPicture& pic) const {
    const CRect r(rect);
    // The track: the desktop's dotted grey, drawn as its mean colour.
    pic.Fill(r, RGB(224, 224, 224));
    const bool active = HasThumb();
    const COLORREF ink = active ? RGB(0, 0, 0) : GetSysColor(COLOR_3DSHADOW);
    for (int k = 0; k < 2; ++k) {
        const CRect a = k == 0 ? LineUp() : LineDown();
        if (a.IsRectEmpty()) continue;
        pic.Fill(a, GetSysColor(COLOR_BTNFACE));
        pic.Raised(a);
        // A triangle of 1, 3, 5 and 7 pixels pointing away from the track.
        const int cx = a.left + (a.Width() - 7) / 2, cy = a.top + (a.Height() - 7) / 2;
        for (int i = 0; i < 4; ++i) {
            // The inset runs 3, 2, 1, 0 for the first arrow, so its tip comes first, and 0 to 3
            // for the second, so its base does. Each line is 7 - 2 * inset long.
            const int inset = k == 0 ? 3 - i : i;  // the line's inset from the base's ends
            if (bVertical) {
                const int y = a.top + (a.Height() - 4) / 2 + i;
                pic.Line(cx + inset, y, cx + 7 - inset, y, ink);
            } else {
                const int x = a.left + (a.Width() - 4) / 2 + i;
                pic.Line(x, cy + inset, x, cy + 7 - inset, ink);
            }
        }
    }
    if (active) {
        const CRect t = Thumb();
        pic.Fill(t, GetSysColor(COLOR_BTNFACE));
        pic.Raised(t);
    }
}

void CScrollBarLook::DrawElement(CPicture& pic, POINT at, const char* name) const {
    const CRect r(rect);
    CPicture::Element e;
    e.cls = "scrollbar";
    e.rect = CRect(at.x + r.left, at.y + r.top, at.x + r.right, at.y + r.bottom);
    e.extra.push_back({"bar", name});
    e.extra.push_back({"pos", std::to_string(nPos)});
    e.extra.push_back({"max", std::to_string(nMax)});
    e.extra.push_back({"page", std::to_string(nPage)});
    if (HasThumb()) {
        const CRect t = Thumb();
        e.extra.push_back(
            {"thumb", std::to_string(at.x + t.left) + "," + std::to_string(at.y + t.top) + "," +
                          std::to_string(at.x + t.right) + "," + std::to_string(at.y + t.bottom)});
    }
    pic.Begin(e);
    // Draw works in the current element's coordinates, and the element just begun already sits at
    // the bar's place, so a copy moved to the origin is drawn.
    CScrollBarLook own = *this;
    own.rect = CRect(0, 0, r.Width(), r.Height());
    own.Draw(pic);
    pic.End();
}

namespace {

// The position travels in the high word of wParam, so only 16 bits of it arrive; a negative one is
// sent as 0.
void Send(CWnd& w, bool bVertical, UINT code, int pos = 0) {
    w.SendMessage(bVertical ? WM_VSCROLL : WM_HSCROLL,
                  MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(std::max(0, pos))), 0);
}

}  // namespace

bool CScrollBarTracker::Press(CWnd& w, const CScrollBarLook& bar, CPoint pt) {
    const int code = bar.HitTest(pt);
    // HitTest gives -1 both outside the bar and on a dead part of it; this test tells them apart,
    // so that a press on a dead part is still taken.
    if (!CRect(bar.rect).PtInRect(pt)) return false;
    if (code < 0) return true;  // on a bar that scrolls nothing
    if (code == static_cast<int>(SB_THUMBTRACK)) {
        const CRect thumb = bar.Thumb();
        m_bDragging = true;
        m_bVertical = bar.bVertical;
        // Remembers where on the thumb it was grabbed, so that it does not jump to put its start
        // under the pointer.
        m_nGrab = bar.bVertical ? pt.y - thumb.top : pt.x - thumb.left;
        m_nLastPos = bar.nPos;
        // With the capture the window goes on getting the moves and the release when the pointer
        // is outside it.
        w.SetCapture();
        return true;
    }
    // The handle is copied first because the window's handler may destroy it during the first
    // message; SB_ENDSCROLL goes out only if it still exists.
    HWND h = w.m_hWnd;
    Send(w, bar.bVertical, static_cast<UINT>(code));
    if (IsWindow(h)) Send(w, bar.bVertical, SB_ENDSCROLL);
    return true;
}

// Takes the grab offset off the pointer's distance from the track's start: a track starting at 17,
// a pointer at 97 and a grab of 5 give a thumb start of 75.
int CScrollBarTracker::DragPos(const CScrollBarLook& bar, CPoint pt) const {
    const CRect track = bar.Track();
    const int at = bar.bVertical ? pt.y - track.top : pt.x - track.left;
    return bar.PosFromThumbStart(at - m_nGrab);
}

bool CScrollBarTracker::Move(CWnd& w, const CScrollBarLook& bar, CPoint pt) {
    if (!m_bDragging) return false;
    const int pos = DragPos(bar, pt);
    // Several pixels can stand for one position, so a message goes out only when the position
    // changes.
    if (pos != m_nLastPos) {
        m_nLastPos = pos;
        Send(w, m_bVertical, SB_THUMBTRACK, pos);
    }
    return true;
}

bool CScrollBarTracker::Release(CWnd& w, const CScrollBarLook& bar, CPoint pt) {
    if (!m_bDragging) return false;
    // Cleared before the capture is released, since that sends WM_CAPTURECHANGED and the window's
    // handler must find the drag over.
    m_bDragging = false;
    HWND h = w.m_hWnd;
    // The position first: a window that closes when it loses the mouse is gone after that.
    const int pos = DragPos(bar, pt);
    if (::GetCapture() == h) ReleaseCapture();
    if (!IsWindow(h)) return true;
    // Sent even if the position has not changed since the last move, so the window gets a final
    // position for each drag that ends with it alive.
    Send(w, m_bVertical, SB_THUMBPOSITION, pos);
    if (IsWindow(h)) Send(w, m_bVertical, SB_ENDSCROLL);
    return true;
}
