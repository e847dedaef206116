// Recording device contexts, GDI objects, system colours and the text metric.
#include "toolkit/gdi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "toolkit/resources.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

namespace {

enum class Kind { Font, Bitmap };

std::map<void*, Kind>& Owned() {
    static std::map<void*, Kind> owned;
    return owned;
}

FontData* NewFont(const FontData& f) {
    auto* p = new FontData(f);
    Owned()[p] = Kind::Font;
    return p;
}

BitmapData* NewBitmap(int w, int h, int bpp) {
    static int serial = 0;
    auto* p = new BitmapData;
    p->width = w;
    p->height = h;
    p->bitsPerPixel = bpp;
    p->serial = ++serial;
    Owned()[p] = Kind::Bitmap;
    return p;
}

FontData* GuiFont() {
    static FontData f{"宋体", 12, 400, false};
    return &f;
}

FontData* SystemFont() {
    static FontData f{"System", 16, 700, false};
    return &f;
}

std::string Rect(const RECT& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

// Byte length of the GBK character starting at s[i].
size_t CharLen(const std::string& s, size_t i) {
    return (static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size()) ? 2 : 1;
}

std::vector<std::string> WrapLines(HFONT font, const std::string& text, int width, bool wrap) {
    std::vector<std::string> lines;
    std::string para;
    auto flush = [&](const std::string& p) {
        if (!wrap || width <= 0) {
            lines.push_back(p);
            return;
        }
        std::string line;
        size_t lastSpace = std::string::npos;
        for (size_t i = 0; i < p.size();) {
            const size_t n = CharLen(p, i);
            std::string next = line + p.substr(i, n);
            if (!line.empty() && StandInTextExtent(font, next).cx > width) {
                if (lastSpace != std::string::npos && p[i] != ' ') {
                    // Break after the last space of the line.
                    std::string rest = line.substr(lastSpace + 1);
                    lines.push_back(line.substr(0, lastSpace));
                    line = rest;
                } else {
                    lines.push_back(line);
                    line.clear();
                }
                lastSpace = std::string::npos;
                if (p[i] == ' ') {
                    i += n;
                    continue;
                }
                next = line + p.substr(i, n);
            }
            if (p[i] == ' ') lastSpace = line.size();
            line = next;
            i += n;
        }
        lines.push_back(line);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') continue;
        if (text[i] == '\n') {
            flush(para);
            para.clear();
            continue;
        }
        para += text[i];
    }
    flush(para);
    return lines;
}

}  // namespace

std::vector<std::string> StandInWrapText(HFONT hFont, const std::string& text, int width) {
    return WrapLines(hFont, text, width, true);
}

CSize StandInTextExtent(HFONT hFont, const std::string& text) {
    const FontData* f = hFont ? hFont : GuiFont();
    const int h = f->height < 0 ? -f->height : f->height;
    const int w = h / 2 > 0 ? h / 2 : 1;
    return CSize(w * static_cast<int>(text.size()), h);
}

std::string StandInColor(COLORREF c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

HGDIOBJ GetStockObject(int nIndex) {
    if (nIndex == DEFAULT_GUI_FONT) return GuiFont();
    if (nIndex == SYSTEM_FONT) return SystemFont();
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    auto it = Owned().find(hObject);
    if (it == Owned().end()) return FALSE;
    if (it->second == Kind::Font)
        delete static_cast<FontData*>(hObject);
    else
        delete static_cast<BitmapData*>(hObject);
    Owned().erase(it);
    return TRUE;
}

COLORREF GetSysColor(int nIndex) {
    switch (nIndex) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_3DHILIGHT:
            return RGB(255, 255, 255);
        default:
            return RGB(0, 0, 0);
    }
}

// ---- GDI objects ----

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (m_hObject || !hObject) return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CFont::CreateFont(int nHeight, int, int, int, int nWeight, BYTE bItalic, BYTE, BYTE, BYTE,
                       BYTE, BYTE, BYTE, BYTE, LPCTSTR lpszFacename) {
    if (m_hObject) return FALSE;
    FontData f;
    f.face = lpszFacename ? lpszFacename : "";
    f.height = nHeight == 0 ? 12 : (nHeight < 0 ? -nHeight : nHeight);
    f.weight = nWeight == 0 ? 400 : nWeight;
    f.italic = bItalic != 0;
    m_hObject = NewFont(f);
    return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return FALSE;
    return CreateFont(lf->lfHeight, lf->lfWidth, 0, 0, lf->lfWeight, lf->lfItalic, 0, 0,
                      lf->lfCharSet, 0, 0, 0, 0, lf->lfFaceName);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC*) {
    const int px = (nPointSize * 96 + 360) / 720;
    return CreateFont(px, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, lpszFaceName);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    const FontData* f = static_cast<const FontData*>(m_hObject);
    if (!f || !pLogFont) return 0;
    *pLogFont = LOGFONT{};
    pLogFont->lfHeight = -f->height;
    pLogFont->lfWeight = f->weight;
    pLogFont->lfItalic = f->italic;
    std::snprintf(pLogFont->lfFaceName, sizeof pLogFont->lfFaceName, "%s", f->face.c_str());
    return static_cast<int>(sizeof(LOGFONT));
}

CFont* CFont::FromHandle(HFONT hFont) {
    if (!hFont) return nullptr;
    static std::map<HFONT, std::unique_ptr<CFont>> wrappers;
    auto& w = wrappers[hFont];
    if (!w) {
        w = std::make_unique<CFont>();
        w->m_hObject = hFont;
    }
    return w.get();
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    if (m_hObject) return FALSE;
    m_hObject = NewBitmap(nWidth, nHeight, 32);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void*) {
    if (m_hObject) return FALSE;
    m_hObject = NewBitmap(nWidth, nHeight, static_cast<int>(nBitcount));
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    if (m_hObject) return FALSE;
    const CResourceSet* res = AfxGetResourceSet();
    const std::string* bytes = res ? res->FindBitmap(nIDResource) : nullptr;
    if (!bytes) return FALSE;
    m_hObject = StandInLoadBitmapBytes(*bytes);
    return m_hObject != nullptr;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    const BitmapData* b = static_cast<const BitmapData*>(m_hObject);
    if (!b || !pBitMap) return 0;
    *pBitMap = BITMAP{};
    pBitMap->bmWidth = b->width;
    pBitMap->bmHeight = b->height;
    pBitMap->bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
    pBitMap->bmWidthBytes = ((b->width * b->bitsPerPixel + 15) / 16) * 2;
    return static_cast<int>(sizeof(BITMAP));
}

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    if (!hBitmap) return nullptr;
    static std::map<HBITMAP, std::unique_ptr<CBitmap>> wrappers;
    auto& w = wrappers[hBitmap];
    if (!w) {
        w = std::make_unique<CBitmap>();
        w->m_hObject = hBitmap;
    }
    return w.get();
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    m_color = crColor;
    m_hObject = nullptr;
    return TRUE;
}

BOOL CPen::CreatePen(int, int, COLORREF crColor) {
    m_color = crColor;
    return TRUE;
}

// ---- bitmap files ----

namespace {

uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

HBITMAP StandInLoadBitmapBytes(const std::string& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return nullptr;
    const uint32_t offset = U32(b, 10);
    const uint32_t headerSize = U32(b, 14);
    const int32_t width = static_cast<int32_t>(U32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(U32(b, 22));
    const int bpp = U16(b, 28);
    const uint32_t compression = U32(b, 30);
    uint32_t colours = U32(b, 46);
    if (compression != 0 || width <= 0 || rawHeight == 0 || headerSize < 40) return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) return nullptr;
    if (colours == 0 && bpp <= 8) colours = 1u << bpp;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const size_t paletteAt = 14 + headerSize;
    if (paletteAt + 4 * static_cast<size_t>(bpp <= 8 ? colours : 0) > b.size()) return nullptr;
    std::vector<COLORREF> palette;
    if (bpp <= 8)
        for (uint32_t i = 0; i < colours; ++i) {
            const size_t at = paletteAt + 4 * i;
            palette.push_back(RGB(static_cast<unsigned char>(b[at + 2]),
                                  static_cast<unsigned char>(b[at + 1]),
                                  static_cast<unsigned char>(b[at])));
        }
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    if (offset + stride * height > b.size()) return nullptr;
    BitmapData* bmp = NewBitmap(width, height, bpp);
    bmp->pixels.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const int y = rawHeight > 0 ? height - 1 - row : row;
        const size_t base = offset + stride * row;
        for (int x = 0; x < width; ++x) {
            COLORREF c = 0;
            if (bpp == 24) {
                const size_t at = base + 3 * x;
                c = RGB(static_cast<unsigned char>(b[at + 2]),
                        static_cast<unsigned char>(b[at + 1]), static_cast<unsigned char>(b[at]));
            } else {
                const size_t bit = static_cast<size_t>(x) * bpp;
                const unsigned byte = static_cast<unsigned char>(b[base + bit / 8]);
                const unsigned shift = 8 - bpp - static_cast<unsigned>(bit % 8);
                const unsigned index = (byte >> shift) & ((1u << bpp) - 1);
                c = index < palette.size() ? palette[index] : 0;
            }
            bmp->pixels[static_cast<size_t>(y) * width + x] = c;
        }
    }
    return bmp;
}

HBITMAP StandInLoadBitmapFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return StandInLoadBitmapBytes(bytes);
}

void* LoadImage(HINSTANCE, LPCTSTR name, UINT type, int, int, UINT fuLoad) {
    if (!name || type != IMAGE_BITMAP || !(fuLoad & LR_LOADFROMFILE)) return nullptr;
    return StandInLoadBitmapFile(name);
}

COLORREF StandInBitmapPixel(HBITMAP h, int x, int y) {
    if (!h || x < 0 || y < 0 || x >= h->width || y >= h->height || h->pixels.empty())
        return CLR_NONE;
    return h->pixels[static_cast<size_t>(y) * h->width + x];
}

// ---- CDC ----

CDC::CDC() : m_hDC(this), m_font(GuiFont()) {}

CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC*) {
    m_pTarget = nullptr;
    m_hWndTarget = nullptr;
    return TRUE;
}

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
    if (m_pBitmap)
        m_pBitmap->ops.push_back(line);
    else if (m_pTarget && (!m_hWndTarget || tk::Alive(m_hWndTarget)))
        m_pTarget->push_back(line);
    else
        m_scratch.push_back(line);
}

CFont* CDC::SelectObject(CFont* pFont) {
    CFont* old = CFont::FromHandle(m_font);
    if (pFont && pFont->GetSafeHandle()) m_font = static_cast<HFONT>(pFont->GetSafeHandle());
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    CBitmap* old = CBitmap::FromHandle(m_pBitmap);
    m_pBitmap = pBitmap ? static_cast<BitmapData*>(pBitmap->GetSafeHandle()) : nullptr;
    if (m_pBitmap && m_pBitmap->pixels.empty()) m_pBitmap->ops.clear();
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (pBrush) m_brushColor = pBrush->Color();
    return nullptr;
}

CPen* CDC::SelectObject(CPen* pPen) {
    if (pPen) m_penColor = pPen->Color();
    return nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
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

CSize CDC::GetTextExtent(LPCTSTR s, int n) const {
    if (!s) return CSize();
    return StandInTextExtent(m_font,
                             n < 0 ? std::string(s) : std::string(s, static_cast<size_t>(n)));
}

CSize CDC::GetTextExtent(const std::string& str) const { return StandInTextExtent(m_font, str); }

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    const CSize one = StandInTextExtent(m_font, "x");
    *tm = TEXTMETRIC{};
    tm->tmHeight = one.cy;
    tm->tmAscent = one.cy * 4 / 5;
    tm->tmDescent = one.cy - tm->tmAscent;
    tm->tmAveCharWidth = one.cx;
    tm->tmMaxCharWidth = one.cx * 2;
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR s, int n) {
    return TextOut(x, y, n < 0 ? std::string(s ? s : "") : std::string(s, static_cast<size_t>(n)));
}

BOOL CDC::TextOut(int x, int y, const std::string& str) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "text %d,%d ", x, y);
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
    std::vector<std::string> lines =
        single ? std::vector<std::string>{str} : WrapLines(m_font, str, rc.Width(), wrap);
    int widest = 0;
    for (const std::string& l : lines)
        widest = std::max(widest, static_cast<int>(StandInTextExtent(m_font, l).cx));
    const int lineHeight = StandInTextExtent(m_font, "").cy;
    const int height = lineHeight * static_cast<int>(lines.size());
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
            if (StandInTextExtent(m_font, cut + str.substr(i, len) + "...").cx > rc.Width()) break;
            cut += str.substr(i, len);
            i += len;
        }
        shown = cut + "...";
    }
    int y = rc.top;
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
    m_bkColor = clr;
    Record("fill " + Rect(*r) + " " + StandInColor(clr));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    const CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, clr);
}

void CDC::FillRect(const RECT* r, CBrush* pBrush) {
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
    std::snprintf(buf, sizeof buf, "blit %d,%d,%d,%d from bitmap %d at %d,%d", x, y, x + w, y + h,
                  src ? src->serial : 0, xs, ys);
    Record(buf);
    if (src && src != m_pBitmap)
        for (const std::string& op : src->ops) Record("> " + op);
    return TRUE;
}

int CDC::SaveDC() {
    m_saved.push_back({m_font, m_pBitmap, m_textColor, m_bkColor, m_bkMode});
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int n) {
    if (m_saved.empty()) return FALSE;
    size_t at = n < 0 ? m_saved.size() - 1 : static_cast<size_t>(n - 1);
    if (at >= m_saved.size()) return FALSE;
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
        m_hWnd->paint.clear();
        m_pTarget = &m_hWnd->paint;
        m_hWndTarget = m_hWnd;
        SelectObject(CFont::FromHandle(StandInFontOf(m_hWnd)));
        pWnd->GetClientRect(&m_ps_rcPaint);
    }
}

CPaintDC::~CPaintDC() {
    if (tk::Alive(m_hWnd)) m_hWnd->invalid = false;
}

CClientDC::CClientDC(CWnd* pWnd) {
    HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    if (tk::Alive(h)) {
        m_pTarget = &h->paint;
        m_hWndTarget = h;
        SelectObject(CFont::FromHandle(StandInFontOf(h)));
    }
}

const std::vector<std::string>& StandInPaintRecord(HWND hWnd) {
    static const std::vector<std::string> none;
    return tk::Alive(hWnd) ? hWnd->paint : none;
}

HBITMAP StandInBitmapBySerial(int serial) {
    for (const auto& [p, kind] : Owned())
        if (kind == Kind::Bitmap && static_cast<BitmapData*>(p)->serial == serial)
            return static_cast<BitmapData*>(p);
    return nullptr;
}
