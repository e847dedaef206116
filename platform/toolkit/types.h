// Basic window-system value types of the toolkit stand-in: integers, points, sizes,
// rectangles, colours and window handles.
#pragma once

#include <cstdint>
#include <string>

using BOOL = int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using BYTE = uint8_t;
using WORD = uint16_t;
using UINT = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using COLORREF = uint32_t;
using LPCTSTR = const char*;
using LPTSTR = char*;

constexpr int MAX_PATH = 260;

// A window of the stand-in window system; CWnd objects attach to one.
struct HWND__;
using HWND = HWND__*;
class CDC;
using HDC = CDC*;  // device contexts are the recording CDC objects themselves
struct FontData;
using HFONT = FontData*;
struct BitmapData;
using HBITMAP = BitmapData*;
using HINSTANCE = void*;
struct HostLibrary;  // a loaded library (see hostlibs/loader.h)
using HMODULE = HostLibrary*;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xffff); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xffff); }
// The first argument lands in the low 16 bits and the second in the high 16, so LOWORD and HIWORD
// take the pair apart again.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD(lo) | (DWORD(hi) << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// The casts to WORD keep the low 16 bits of each value, so a negative coordinate is stored as its
// 16-bit pattern: MAKELPARAM(-5, 10) gives 0x000AFFFB. Values outside -32768 to 32767 do not
// survive the round trip.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}
// The cast to int16_t restores the sign: 0xFFFB comes back as -5, where LOWORD alone would give
// 65531.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(lp)); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(lp)); }

// Red sits in the lowest byte, so RGB(255, 128, 0) is 0x000080FF. Each component is cut to 8 bits,
// not clamped: 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(r & 0xff) | (COLORREF(g & 0xff) << 8) | (COLORREF(b & 0xff) << 16);
}
constexpr int GetRValue(COLORREF c) { return c & 0xff; }
constexpr int GetGValue(COLORREF c) { return (c >> 8) & 0xff; }
constexpr int GetBValue(COLORREF c) { return (c >> 16) & 0xff; }
// RGB leaves the top byte zero, so neither of these two markers can equal a colour it builds.
// Compare with them before taking a colour apart, because the component getters ignore the top
// byte.
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;
constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(const POINT& p) : POINT(p) {}
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int w, int h) : SIZE{w, h} {}
    CSize(const SIZE& s) : SIZE(s) {}
    bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

// A rectangle whose right and bottom edges lie just outside it, which is why Width is a plain
// difference. Nothing puts the edges in order, so Width and Height can be negative.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    CRect(POINT p, SIZE s) : RECT{p.x, p.y, p.x + s.cx, p.y + s.cy} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the half: for edges 0 and 5 the centre is 2.
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // Left and top count as inside, right and bottom do not, so two rectangles that share an edge
    // never both contain a point on it.
    BOOL PtInRect(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
    void SetRectEmpty() { *this = CRect(); }
    void OffsetRect(int dx, int dy) { left += dx, right += dx, top += dy, bottom += dy; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    // Moves all four edges, so the width grows by twice dx. DeflateRect can push edges past each
    // other: 0 to 10 deflated by 6 becomes 6 to 4, which IsRectEmpty reports as empty.
    void InflateRect(int dx, int dy) { left -= dx, right += dx, top -= dy, bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    BOOL IntersectRect(const RECT& a, const RECT& b);
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// Takes the larger of the left and top edges and the smaller of the right and bottom ones:
// (0,0,10,10) with (5,5,20,8) gives (5,5,10,8). The result is built in a local first, so a or b
// may be this very rectangle.
inline BOOL CRect::IntersectRect(const RECT& a, const RECT& b) {
    CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
            a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    // Rectangles that are apart or merely touch give crossed or equal edges; these are normalised
    // to all zeros, and the call returns FALSE.
    if (r.IsRectEmpty()) r.SetRectEmpty();
    *this = r;
    return !r.IsRectEmpty();
}

// A message as the message pump carries it.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The header every WM_NOTIFY notification starts with.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
