// A window's own scroll bar as the desktop shows it: an arrow button at each end, the track
// between them and a thumb whose length is the track's share of the visible part of the
// content (at least kMinThumb pixels). Positions run from 0 to nMax; nPage of them are in
// view at once, so the thumb reaches the track's end at position nMax - nPage + 1. A bar
// whose content is all in view has no thumb and scrolls nothing.
//
// CScrollBarTracker turns a press, moves with the button held and the release over the
// bar into the WM_VSCROLL / WM_HSCROLL messages the window sends itself, as the desktop's
// scroll bar does: a press on an arrow gives SB_LINEUP / SB_LINEDOWN, on the track before
// or after the thumb SB_PAGEUP / SB_PAGEDOWN, each followed by SB_ENDSCROLL; a press on the
// thumb starts a drag that gives SB_THUMBTRACK with the position under the pointer at each
// move, then SB_THUMBPOSITION and SB_ENDSCROLL at the release.
#pragma once

#include "toolkit/types.h"

class CPicture;
class CWnd;

struct CScrollBarLook {
    static constexpr int kSize = 17;  // a vertical bar's width, a horizontal bar's height
    static constexpr int kMinThumb = 8;

    bool bVertical = true;
    RECT rect{};    // the whole bar, in the window's client coordinates
    int nMax = 0;   // the last position
    int nPage = 1;  // positions in view at once
    int nPos = 0;

    CRect LineUp() const;    // the arrow at the top or left
    CRect LineDown() const;  // the arrow at the bottom or right
    CRect Track() const;     // between the arrows
    // The last position the thumb stands for: nMax - nPage + 1 (0 when all is in view).
    int MaxPos() const;
    bool HasThumb() const;  // something to scroll and room for the thumb
    CRect Thumb() const;    // empty without one
    // The code a press at pt gives (the thumb: SB_THUMBTRACK), -1 outside the bar or where
    // it does nothing.
    int HitTest(CPoint pt) const;
    // The position whose thumb starts `start` pixels from the track's start.
    int PosFromThumbStart(int start) const;
    // Arrows, track and thumb, in the current element's client coordinates.
    void Draw(CPicture& pic) const;
    // The bar drawn as a group of class "scrollbar" with data-bar `name`, data-pos, data-max,
    // data-page and data-thumb (the thumb's rectangle, when it has one) in the picture's
    // coordinates; `at` is the offset of the window's client area in the picture.
    void DrawElement(CPicture& pic, POINT at, const char* name) const;
};

class CScrollBarTracker {
public:
    // A press at pt on the bar (TRUE) or elsewhere (FALSE: nothing is done).
    bool Press(CWnd& w, const CScrollBarLook& bar, CPoint pt);
    // A move with the button held during a thumb drag (TRUE: it was one).
    bool Move(CWnd& w, const CScrollBarLook& bar, CPoint pt);
    // The release ending a drag (TRUE: there was one).
    bool Release(CWnd& w, const CScrollBarLook& bar, CPoint pt);
    bool Dragging() const { return m_bDragging; }
    bool Vertical() const { return m_bVertical; }

private:
    int DragPos(const CScrollBarLook& bar, CPoint pt) const;
    bool m_bDragging = false;
    bool m_bVertical = true;
    int m_nGrab = 0;  // the pointer's offset into the thumb along the bar
    int m_nLastPos = 0;
};
