// GDI objects of the stand-in: fonts, bitmaps, brushes and pens, the stock fonts and the
// system colours.
#include <map>
#include <memory>

#include "toolkit/drawing/objects.h"
#include "toolkit/gdi.h"

namespace tk {

// Makes and frees the drawing objects behind the handles. Fonts and bitmaps are allocated by
// NewFont and NewBitmap and entered in the Owned map, which tells DeleteObject the type to delete
// and SelectObject what a handle is. Stock fonts are static and never entered, so deleting them is
// refused. A CGdiObject frees its handle when destroyed unless Detach took it away. Brushes and
// pens carry only a colour and have no entry in the map.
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
    // Serials start at 1 and are not reused after deletion, so a recorded number keeps naming one
    // bitmap. Pixels stay empty until a loader fills them.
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

}  // namespace tk

using tk::GuiFont;
using tk::Kind;
using tk::NewBitmap;
using tk::NewFont;
using tk::Owned;
using tk::SystemFont;

HGDIOBJ GetStockObject(int nIndex) {
    if (nIndex == DEFAULT_GUI_FONT) return GuiFont();
    if (nIndex == SYSTEM_FONT) return SystemFont();
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ hObject) {
    // Stock fonts and handles already deleted are not in the map, so they answer FALSE without
    // being touched.
    auto it = Owned().find(hObject);
    if (it == Owned().end()) return FALSE;
    // The handle is untyped, so the recorded kind must choose the type for delete to run the right
    // destructor.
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
        // An index without a case of its own is answered with black.
        default:
            return RGB(0, 0, 0);
    }
}

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    ::DeleteObject(m_hObject);
    // Clearing the handle makes a second call, or the destructor after an explicit delete, do
    // nothing.
    m_hObject = nullptr;
    return TRUE;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // Refused while a handle is held, since overwriting it would lose the only reference to that
    // object.
    if (m_hObject || !hObject) return FALSE;
    m_hObject = hObject;
    return TRUE;
}

// Ownership passes to the caller; the destructor then has nothing to free.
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
    // The sign of the height is dropped, so -16 and 16 give the same font, and 0 becomes 12.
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
    // The size is in tenths of a point, at 96 pixels per inch. Adding 360, half the divisor,
    // rounds to the nearest: 100 gives 9960 / 720, which is 13.
    const int px = (nPointSize * 96 + 360) / 720;
    return CreateFont(px, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, lpszFaceName);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    const FontData* f = static_cast<const FontData*>(m_hObject);
    if (!f || !pLogFont) return 0;
    *pLogFont = LOGFONT{};
    // Given as a negative height; CreateFont drops the sign, so a font made from this LOGFONT has
    // the same height.
    pLogFont->lfHeight = -f->height;
    pLogFont->lfWeight = f->weight;
    pLogFont->lfItalic = f->italic;
    // A face name too long for the field is cut, and still zero-terminated.
    std::snprintf(pLogFont->lfFaceName, sizeof pLogFont->lfFaceName, "%s", f->face.c_str());
    return static_cast<int>(sizeof(LOGFONT));
}

CFont* CFont::FromHandle(HFONT hFont) {
    if (!hFont) return nullptr;
    static std::map<HFONT, std::unique_ptr<CFont>> wrappers;
    // One wrapper per handle is made on first use and kept in the map, so the pointer outlives the
    // call. It belongs to the map and must not be deleted by the caller.
    auto& w = wrappers[hFont];
    if (!w) {
        w = std::make_unique<CFont>();
        w->m_hObject = hFont;
    }
    return w.get();
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight) {
    if (m_hObject) return FALSE;
    // No pixels are allocated: what is drawn into this bitmap is kept as recorded lines.
    m_hObject = NewBitmap(nWidth, nHeight, 32);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT, UINT nBitcount, const void*) {
    if (m_hObject) return FALSE;
    m_hObject = NewBitmap(nWidth, nHeight, static_cast<int>(nBitcount));
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    const BitmapData* b = static_cast<const BitmapData*>(m_hObject);
    if (!b || !pBitMap) return 0;
    *pBitMap = BITMAP{};
    pBitMap->bmWidth = b->width;
    pBitMap->bmHeight = b->height;
    pBitMap->bmBitsPixel = static_cast<WORD>(b->bitsPerPixel);
    // Rows here are padded to two bytes, not four as in a bitmap file: 3 pixels of 24 bits give 10
    // bytes.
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
    // The colour is the whole brush; with a null handle there is nothing to delete.
    m_hObject = nullptr;
    return TRUE;
}

BOOL CPen::CreatePen(int, int, COLORREF crColor) {
    m_color = crColor;
    return TRUE;
}

HBITMAP StandInBitmapBySerial(int serial) {
    // Searches the bitmaps still alive, so the serial of a deleted one answers null.
    for (const auto& [p, kind] : Owned())
        if (kind == Kind::Bitmap && static_cast<BitmapData*>(p)->serial == serial)
            return static_cast<BitmapData*>(p);
    return nullptr;
}
