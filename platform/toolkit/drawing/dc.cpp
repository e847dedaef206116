// The recording device context of the stand-in: CDC recording every drawing call as a
// line of text, CPaintDC and CClientDC into a window's paint record, and the record's
// colour format.
#include <algorithm>
#include <cstdio>

#include "toolkit/drawing/objects.h"
#include "toolkit/drawing/text_metrics.h"
#include "toolkit/gdi.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

using tk::CharLen;
using tk::GuiFont;
using tk::Kind;
using tk::Owned;
using tk::SystemFont;
using tk::WrapLines;

namespace {

// Turns drawing calls into lines of text instead of pixels. Each drawing method formats its
// arguments with the current colours and font and hands the line to Record, which picks the
// destination: the selected bitmap's ops, else the paint record of a living window, else the
// context's own scratch list. State setters record nothing and only shape later lines. CPaintDC
// starts a window's record afresh, while CClientDC adds to it. BitBlt carries a bitmap's lines
// over into the destination, so off-screen drawing shows up in the window's record.
std::string Rect(const RECT& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

}  // namespace

// Red comes first in the text although it is the low byte of a COLORREF: RGB(0, 120, 215) gives
// "#0078d7".
std::string StandInColor(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

CDC::CDC() : m_hDC(this), m_font(GuiFont()) {}

CDC::~CDC() = default;

// Drops the window target, so lines go to the scratch list until a bitmap is selected.
BOOL CDC::CreateCompatibleDC(CDC*) {
    m_pTarget = nullptr;
    m_hWndTarget = nullptr;
    return TRUE;
}

// Only deselects the bitmap; the bitmap and its recorded lines stay with their owner.
BOOL CDC::DeleteDC() {
    m_pBitmap = nullptr;
    return TRUE;
}

const std::vector<std::string>& CDC::StandInRecord() const {
    if (m_pBitmap) return m_pBitmap->ops;
    if (m_pTarget) return *m_pTarget;
    return m_scratch;
}

void CDC::Record(const std::string& line) {
    // A selected bitmap takes precedence over the window. m_pTarget points into the window's own
    // data, so the window must be checked as alive before the pointer is used.
    if (m_pBitmap)
        m_pBitmap->ops.push_back(line);
    else if (m_pTarget && (!m_hWndTarget || tk::Alive(m_hWndTarget)))
        m_pTarget->push_back(line);
    else
        m_scratch.push_back(line);
}

CFont* CDC::SelectObject(CFont* pFont) {
    CFont* old = CFont::FromHandle(m_font);
    // A null font, or one without a handle, leaves the current font in place. A null bitmap in the
    // overload below does deselect.
    if (pFont && pFont->GetSafeHandle()) m_font = static_cast<HFONT>(pFont->GetSafeHandle());
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    CBitmap* old = CBitmap::FromHandle(m_pBitmap);
    m_pBitmap = pBitmap ? static_cast<BitmapData*>(pBitmap->GetSafeHandle()) : nullptr;
    // A bitmap without pixels starts a new record each time it is selected here; one loaded with
    // pixels keeps its lines.
    if (m_pBitmap && m_pBitmap->pixels.empty()) m_pBitmap->ops.clear();
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    // The colour is copied, so the brush need not outlive its selection.
    if (pBrush) m_brushColor = pBrush->Color();
    return nullptr;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen) m_penColor = pPen->Color();
    return nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    // The untyped handle is classified by its entry in Owned(). Stock fonts have no entry there
    // and are compared by address. A handle that is neither changes nothing and answers null.
    auto it = Owned().find(hObject);
    if (hObject == GuiFont() || hObject == SystemFont() ||
        (it != Owned().end() && it->second == Kind::Font)) {
        HFONT old = m_font;
        m_font = static_cast<HFONT>(hObject);
        return old;
    }
    if (it != Owned().end() && it->second == Kind::Bitmap) {
        BitmapData* old = m_pBitmap;
        m_pBitmap = static_cast<BitmapData*>(hObject);
        return old;
    }
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    const COLORREF old = m_textColor;
    m_textColor = crColor;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    const COLORREF old = m_bkColor;
    m_bkColor = crColor;
    return old;
}

int CDC::SetBkMode(int nBkMode) {
    const int old = m_bkMode;
    m_bkMode = nBkMode;
    return old;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int n) {
    // A negative n reads up to the zero byte; otherwise exactly n bytes are taken, so s must hold
    // that many.
    return TextOut(x, y, n < 0 ? std::string(s ? s : "") : std::string(s, static_cast<size_t>(n)));
}

BOOL CDC::TextOut(int x, int y, const std::string& str) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "text %d,%d ", x, y);
    // The background colour is named only in OPAQUE mode, the one mode where it would affect the
    // text.
    Record(buf + StandInQuote(str) + " color " + StandInColor(m_textColor) +
           (m_bkMode == OPAQUE ? " bk " + StandInColor(m_bkColor) : std::string()) + " font " +
           (m_font ? m_font->face : std::string()) + "/" +
           std::to_string(m_font ? m_font->height : 0));
    return TRUE;
}

int CDC::DrawText(LPCTSTR s, int n, RECT* r, UINT fmt) {
    if (!s) return 0;
    return DrawText(n < 0 ? std::string(s) : std::string(s, static_cast<size_t>(n)), r, fmt);
}

int CDC::DrawText(const std::string& str, RECT* r, UINT fmt) {
    if (!r) return 0;
    CRect rc(*r);
    const bool single = (fmt & DT_SINGLELINE) != 0;
    const bool wrap = !single && (fmt & DT_WORDBREAK) != 0;
    // A single-line text stays whole, line breaks included. Otherwise WrapLines splits at line
    // breaks, and also by width when DT_WORDBREAK is set.
    std::vector<std::string> lines =
        single ? std::vector<std::string>{str} : WrapLines(m_font, str, rc.Width(), wrap);
    int widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, static_cast<int>(StandInTextExtent(m_font, l).cx));
    // The extent of an empty text still has the font's height, which serves as the line height.
    const int lineHeight = StandInTextExtent(m_font, "").cy;
    const int height = lineHeight * static_cast<int>(lines.size());
    // Measuring returns before Record, so it leaves no trace in the record.
    if (fmt & DT_CALCRECT) {
        // The rectangle takes the widest line: narrower than given when the lines are
        // shorter, wider when a character alone does not fit.
        r->right = r->left + widest;
        r->bottom = r->top + height;
        return height;
    }
    std::string shown = str;
    if (single && (fmt & DT_END_ELLIPSIS) && widest > rc.Width()) {
        // Cut whole characters until the text and "..." fit.
        std::string cut;
        for (size_t i = 0; i < str.size();) {
            const size_t len = CharLen(str, i);
            // The dots are counted in each trial. With 6 pixels per byte and a width of 40,
            // "abcdefgh" needs 48; "abc..." takes 36 and "abcd..." would take 42, so "abc..." is
            // shown. If no character fits, only the dots remain.
            if (StandInTextExtent(m_font, cut + str.substr(i, len) + "...").cx > rc.Width()) break;
            cut += str.substr(i, len);
            i += len;
        }
        shown = cut + "...";
    }
    int y = rc.top;
    // A 12 pixel line in a 20 pixel high rectangle moves down by 4. Horizontal alignment is only
    // named in the line; the recorded x stays the left edge.
    if (single && (fmt & DT_VCENTER)) y = rc.top + (rc.Height() - lineHeight) / 2;
    char buf[128];
    std::snprintf(buf, sizeof buf, "drawtext %s at %d,%d%s%s%s ", Rect(rc).c_str(), rc.left, y,
                  (fmt & DT_CENTER) ? " center" : ((fmt & DT_RIGHT) ? " right" : ""),
                  (fmt & DT_VCENTER) ? " vcenter" : "", (fmt & DT_END_ELLIPSIS) ? " ellipsis" : "");
    Record(buf + StandInQuote(shown) + " color " + StandInColor(m_textColor) + " font " +
           (m_font ? m_font->face : std::string()) + "/" +
           std::to_string(m_font ? m_font->height : 0));
    return height;
}

void CDC::FillSolidRect(const RECT* r, COLORREF clr) {
    if (!r) return;
    // The fill colour remains as the background colour, so opaque text drawn afterwards names it.
    m_bkColor = clr;
    Record("fill " + Rect(*r) + " " + StandInColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::FillRect(const RECT* r, CBrush* pBrush) {
    // Without a brush argument, the colour of the last selected brush is used.
    if (r) Record("fill " + Rect(*r) + " " + StandInColor(pBrush ? pBrush->Color() : m_brushColor));
}

void CDC::FrameRect(const RECT* r, CBrush* pBrush) {
    if (r)
        Record("frame " + Rect(*r) + " " + StandInColor(pBrush ? pBrush->Color() : m_brushColor));
}

BOOL CDC::Rectangle(const RECT* r) {
    if (r) Record("rectangle " + Rect(*r) + " pen " + StandInColor(m_penColor));
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint old = m_pos;
    m_pos = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "line %d,%d-%d,%d ", m_pos.x, m_pos.y, x, y);
    Record(buf + StandInColor(m_penColor));
    // The end point becomes the new position, so successive LineTo calls form a connected path.
    m_pos = CPoint(x, y);
    return TRUE;
}

BOOL CDC::DrawEdge(RECT* r, UINT nEdge, UINT) {
    if (!r) return FALSE;
    const char* kind = (nEdge & (BDR_SUNKENOUTER | BDR_SUNKENINNER)) ? "sunken" : "raised";
    Record("edge " + Rect(*r) + " " + kind);
    return TRUE;
}

void CDC::Draw3dRect(const RECT* r, COLORREF a, COLORREF b) {
    if (r) Record("3drect " + Rect(*r) + " " + StandInColor(a) + " " + StandInColor(b));
}

BOOL CDC::DrawFrameControl(RECT* r, UINT nType, UINT nState) {
    if (!r) return FALSE;
    // A button control without the push style counts as a check box, so DFC_BUTTON with
    // DFCS_CHECKED gives "checkbox checked". Everything else is a "frame".
    std::string what = nType == DFC_BUTTON && !(nState & DFCS_BUTTONPUSH) ? "checkbox" : "frame";
    if (nState & DFCS_CHECKED) what += " checked";
    if (nState & DFCS_INACTIVE) what += " inactive";
    if (nState & DFCS_PUSHED) what += " pushed";
    Record(what + " " + Rect(*r));
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrc, int xs, int ys, DWORD) {
    char buf[128];
    const BitmapData* src = pSrc ? pSrc->m_pBitmap : nullptr;
    // Width and height become corners: 10,20 sized 30 by 40 is written 10,20,40,60. Serial 0
    // stands for no source bitmap, as real serials start at 1.
    std::snprintf(buf, sizeof buf, "blit %d,%d,%d,%d from bitmap %d at %d,%d", x, y, x + w, y + h,
                  src ? src->serial : 0, xs, ys);
    Record(buf);
    // Copying a bitmap onto itself must not replay its lines: Record would append to the very
    // vector being iterated. Replayed lines keep the source's coordinates, and nested copies
    // gather one "> " per level.
    if (src && src != m_pBitmap)
        for (const std::string& op : src->ops) Record("> " + op);
    return TRUE;
}

int CDC::SaveDC() {
    m_saved.push_back({m_font, m_pBitmap, m_textColor, m_bkColor, m_bkMode});
    // The returned level counts from 1 and is what RestoreDC accepts.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int n) {
    if (m_saved.empty()) return FALSE;
    // A negative n takes the newest state. With three saved, n 1 restores the first and discards
    // all three; n 0 wraps to a huge index and fails the next check.
    size_t at = n < 0 ? m_saved.size() - 1 : static_cast<size_t>(n - 1);
    if (at >= m_saved.size()) return FALSE;
    // Copied before the resize, which destroys the saved entry.
    const Saved s = m_saved[at];
    m_saved.resize(at);
    m_font = s.font;
    m_pBitmap = s.bitmap;
    m_textColor = s.text;
    m_bkColor = s.bk;
    m_bkMode = s.mode;
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    if (tk::Alive(m_hWnd)) {
        // Cleared first, so the record holds just this paint and what client contexts add later.
        m_hWnd->paint.clear();
        m_pTarget = &m_hWnd->paint;
        m_hWndTarget = m_hWnd;
        SelectObject(CFont::FromHandle(StandInFontOf(m_hWnd)));
        pWnd->GetClientRect(&m_ps_rcPaint);
    }
}

CPaintDC::~CPaintDC() {
    // Painting ends here by marking the window valid. It is checked again because it may have been
    // destroyed while being painted.
    if (tk::Alive(m_hWnd)) m_hWnd->invalid = false;
}

CClientDC::CClientDC(CWnd* pWnd) {
    HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    if (tk::Alive(h)) {
        // Adds to the existing record and leaves the window's invalid flag alone.
        m_pTarget = &h->paint;
        m_hWndTarget = h;
        SelectObject(CFont::FromHandle(StandInFontOf(h)));
    }
}

const std::vector<std::string>& StandInPaintRecord(HWND hWnd) {
    // Static, so the returned reference stays valid when there is no living window.
    static const std::vector<std::string> none;
    return tk::Alive(hWnd) ? hWnd->paint : none;
}
