// The classic look of the controls in pictures: push buttons, check boxes, radio marks, a
// combo's drop button and the window frame with its caption bar and close box.
#include <algorithm>
#include <cstdio>
#include <string>

#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"

namespace {

constexpr COLORREF kDarkShadow = RGB(105, 105, 105);

}  // namespace

void CPicture::PushButton(const RECT& rect, const std::string& text, HFONT hFont, bool bDefault,
                          bool bPressed) {
    CRect r(rect);
    Fill(r, GetSysColor(COLOR_BTNFACE));
    if (bDefault) {
        // The default button's heavier frame: a black line around the usual edges.
        Frame(r, 0);
        r.DeflateRect(1, 1);
    }
    if (bPressed) {
        Frame(r, GetSysColor(COLOR_3DSHADOW));
    } else {
        Raised(r);
    }
    CRect tr = r;
    if (bPressed) tr.OffsetRect(1, 1);
    if (Disabled()) {
        // Greyed: the text engraved, a white copy one pixel down and right under the grey.
        CRect under = tr;
        under.OffsetRect(1, 1);
        const int lineHeight = static_cast<int>(StandInTextExtent(hFont, "").cy);
        Text((under.left + under.right) / 2, under.top + (under.Height() - lineHeight) / 2, text,
             GetSysColor(COLOR_3DHILIGHT), hFont, 1);
    }
    DrawText(text, tr, GetSysColor(COLOR_BTNTEXT), hFont, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (Focused()) {
        CRect f = r;
        f.DeflateRect(3, 3);
        Frame(f, 0, true);
    }
}

void CPicture::CheckBox(const RECT& box, int state, bool bInactive) {
    const CRect r(box);
    Sunken(r);
    CRect in = r;
    in.DeflateRect(2, 2);
    const bool grey = bInactive || Disabled();
    Fill(in, grey || state == 2 ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
    const COLORREF mark = grey || state == 2 ? GetSysColor(COLOR_3DSHADOW) : 0;
    if (state == 0) return;
    // The tick: three short strokes down to the bottom and up to the right.
    const int x = in.left + (in.Width() - 7) / 2, y = in.top + (in.Height() - 7) / 2 + 2;
    for (int k = 0; k < 3; ++k) {
        Line(x, y + k, x + 2, y + 2 + k, mark);
        Line(x + 2, y + 2 + k, x + 7, y - 3 + k, mark);
    }
}

void CPicture::RadioMark(const RECT& box, bool bChecked, bool bInactive) {
    const CRect r(box);
    const POINT o = m_drawOrigin;
    const double cx = o.x + (r.left + r.right) / 2.0, cy = o.y + (r.top + r.bottom) / 2.0;
    const double radius = std::min(r.Width(), r.Height()) / 2.0 - 0.5;
    const bool grey = bInactive || Disabled();
    char buf[200];
    std::snprintf(buf, sizeof buf, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\"", cx, cy, radius);
    Out() += std::string(buf) + " fill=\"" +
             StandInColor(grey ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW)) +
             "\" stroke=\"" + StandInColor(GetSysColor(COLOR_3DSHADOW)) + "\"/>\n";
    if (!bChecked) return;
    std::snprintf(buf, sizeof buf, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\"", cx, cy, radius / 2.5);
    Out() += std::string(buf) + " fill=\"" + StandInColor(grey ? GetSysColor(COLOR_3DSHADOW) : 0) +
             "\"/>\n";
}

void CPicture::DropArrow(const RECT& rect, bool bInactive) {
    const CRect r(rect);
    Fill(r, GetSysColor(COLOR_BTNFACE));
    Raised(r);
    const COLORREF c = bInactive || Disabled() ? GetSysColor(COLOR_3DSHADOW) : 0;
    // A triangle of 7, 5, 3 and 1 pixels, pointing down.
    const int x = r.left + (r.Width() - 7) / 2, y = r.top + (r.Height() - 4) / 2;
    for (int k = 0; k < 4; ++k) Line(x + k, y + k, x + 7 - k, y + k, c);
}

void CPicture::WindowFrame(const std::string& title, int w, int h) {
    constexpr int F = kFrameWidth, C = kCaptionHeight;
    const CRect outer(-F, -F - C, w + F, h + F);
    Fill(outer, GetSysColor(COLOR_BTNFACE));
    Raised(outer);
    // The caption bar fills the frame's width less its edges, just above the client area.
    const CRect bar(-F + 2, -C - 1, w + F - 2, -1);
    const POINT o = m_drawOrigin;
    Grow(CRect(o.x + outer.left, o.y + outer.top, o.x + outer.right, o.y + outer.bottom));
    Out() += "<g class=\"caption\">\n<rect x=\"" + std::to_string(o.x + bar.left) + "\" y=\"" +
             std::to_string(o.y + bar.top) + "\" width=\"" + std::to_string(bar.Width()) +
             "\" height=\"" + std::to_string(bar.Height()) + "\" fill=\"url(#caption)\"/>\n";
    Text(bar.left + 4, bar.top + (bar.Height() - 12) / 2, title, GetSysColor(COLOR_HIGHLIGHTTEXT),
         12, true, 0);
    // The close box: a small raised button with a cross.
    const CRect close(bar.right - 2 - 16, bar.top + (bar.Height() - 14) / 2, bar.right - 2,
                      bar.top + (bar.Height() - 14) / 2 + 14);
    Out() += "<g class=\"close-box\">\n";
    Fill(close, GetSysColor(COLOR_BTNFACE));
    Edge3d(close, GetSysColor(COLOR_3DHILIGHT), kDarkShadow);
    const int cx = close.left + 4, cy = close.top + 3;
    Line(cx, cy, cx + 8, cy + 8, 0, 2);
    Line(cx + 8, cy, cx, cy + 8, 0, 2);
    Out() += "</g>\n</g>\n";
}
