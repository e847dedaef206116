// Drawing of the toolkit stand-in: a recording device context, off-screen bitmaps, fonts,
// brushes, pens, system colours and the text metric. The sources are in drawing/, one per
// concern: objects, the device context (dc.cpp), bitmap files and the text metric.
//
// Implements: CDC recording every drawing call as a line of text (into the window's paint
// record, or into the bitmap selected into a memory DC), CPaintDC and CClientDC, BitBlt
// between them (the source bitmap's record is copied, prefixed "> "), text extents,
// DrawText with DT_CALCRECT / DT_WORDBREAK / DT_SINGLELINE, CFont, CBitmap (compatible
// bitmaps, bitmaps from resources, 16-colour bitmap files), CBrush, CPen, system colours.
// Leaves out: pixels of drawing calls (only loaded bitmaps carry pixels), regions, clipping,
// mapping modes, metafiles, printing.
//
// Choices:
//  - Text metric: a font h pixels high draws every byte (h / 2, at least 1) pixels wide and
//    each line h pixels high; a GBK double-byte character is twice as wide as a Latin one.
//  - DrawText with DT_CALCRECT sets the rectangle's right edge to the left edge plus the
//    widest line and its bottom to the top plus the lines' height; with DT_WORDBREAK the
//    lines are those the given width makes.
//  - Point sizes become pixels at 96 dots per inch: 10 pt -> 13 px, 9 pt -> 12 px.
//  - The default GUI font is "宋体", 12 px.
//  - System colours: button face RGB(240,240,240), window white, window text black,
//    highlight RGB(0,120,215), highlight text white, grey text RGB(109,109,109),
//    3D shadow RGB(160,160,160), 3D highlight white, button text black.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/types.h"

class CWnd;

using HGDIOBJ = void*;

struct FontData {
    std::string face;
    int height = 12;  // pixels
    int weight = 400;
    bool italic = false;
};

struct BitmapData {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    std::vector<COLORREF> pixels;  // row by row from the top; empty for drawn bitmaps
    std::vector<std::string> ops;  // what was drawn into it
    int serial = 0;
};

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfWeight = 400;
    BYTE lfItalic = 0;
    BYTE lfCharSet = 0;
    char lfFaceName[32] = {};
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmExternalLeading = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// Stock objects.
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int SYSTEM_FONT = 13;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_BRUSH = 0;
HGDIOBJ GetStockObject(int nIndex);
BOOL DeleteObject(HGDIOBJ hObject);

// System colours.
constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_HIGHLIGHT = 13,
              COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_3DFACE = 15, COLOR_BTNSHADOW = 16,
              COLOR_3DSHADOW = 16, COLOR_GRAYTEXT = 17, COLOR_BTNTEXT = 18, COLOR_3DHILIGHT = 20,
              COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int nIndex);

// DrawText formats.
constexpr UINT DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
               DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
               DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000,
               DT_END_ELLIPSIS = 0x8000;
// DrawEdge edges and flags.
constexpr UINT BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4,
               BDR_SUNKENINNER = 0x8, EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6,
               EDGE_BUMP = 0x9, BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8,
               BF_RECT = 0xF;
// DrawFrameControl.
constexpr UINT DFC_BUTTON = 4, DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONPUSH = 0x10,
               DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_FLAT = 0x4000;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int PS_SOLID = 0, PS_DOT = 2;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();

    HGDIOBJ m_hObject = nullptr;
};

class CFont : public CGdiObject {
public:
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily,
                    LPCTSTR lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    // nPointSize in tenths of a point.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // A wrapper that does not own the font; lives as long as the process.
    static CFont* FromHandle(HFONT hFont);
};

class CBitmap : public CGdiObject {
public:
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    // From the bitmap resources in effect.
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* pBitMap) const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor);
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color = 0;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color = 0;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC) { return hDC; }

    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CBrush* SelectObject(CBrush* pBrush);
    CPen* SelectObject(CPen* pPen);
    HGDIOBJ SelectObject(HGDIOBJ hObject);  // fonts and bitmaps by handle
    CFont* GetCurrentFont() const { return CFont::FromHandle(m_font); }

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int nBkMode);

    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const std::string& str) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;

    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const std::string& str);
    // Draws (or with DT_CALCRECT measures) text in the rectangle; returns the text height.
    int DrawText(LPCTSTR lpszString, int nCount, RECT* lpRect, UINT nFormat);
    int DrawText(const std::string& str, RECT* lpRect, UINT nFormat);
    void FillSolidRect(const RECT* lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillRect(const RECT* lpRect, CBrush* pBrush);
    void FrameRect(const RECT* lpRect, CBrush* pBrush);
    BOOL Rectangle(const RECT* lpRect);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL DrawEdge(RECT* lpRect, UINT nEdge, UINT nFlags);
    void Draw3dRect(const RECT* lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    BOOL DrawFrameControl(RECT* lpRect, UINT nType, UINT nState);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    // What this device context has drawn (the window's or the selected bitmap's record).
    const std::vector<std::string>& StandInRecord() const;

protected:
    void Record(const std::string& line);
    std::vector<std::string>* m_pTarget = nullptr;  // window paint record, or null
    HWND m_hWndTarget = nullptr;

private:
    HFONT m_font;
    BitmapData* m_pBitmap = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    COLORREF m_penColor = 0;
    COLORREF m_brushColor = 0xFFFFFF;
    CPoint m_pos;
    std::vector<std::string> m_scratch;
    struct Saved {
        HFONT font;
        BitmapData* bitmap;
        COLORREF text, bk;
        int mode;
    };
    std::vector<Saved> m_saved;
};

// Painting in WM_PAINT: starts the window's paint record afresh and validates the window.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    RECT m_ps_rcPaint{};  // the whole client area

private:
    HWND m_hWnd;
};

// Drawing outside WM_PAINT: appends to the window's paint record.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
};

// Loading images: only bitmaps from files (IMAGE_BITMAP with LR_LOADFROMFILE) are
// supported; anything else answers null. The caller owns the bitmap (DeleteObject).
constexpr UINT IMAGE_BITMAP = 0, LR_DEFAULTCOLOR = 0x0, LR_LOADFROMFILE = 0x10,
               LR_CREATEDIBSECTION = 0x2000;
void* LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);

// Text extent of a GBK text in a font, by the stand-in's text metric.
CSize StandInTextExtent(HFONT hFont, const std::string& text);
// The lines DrawText with DT_WORDBREAK makes of a text in a width: broken at "\n" (a "\r"
// is dropped), then after the last space that fits, or between characters when none does.
// A width of 0 or less breaks only at "\n".
std::vector<std::string> StandInWrapText(HFONT hFont, const std::string& text, int width);
// Loads a bitmap file (1, 4, 8 or 24 bits per pixel, uncompressed); null when unreadable.
HBITMAP StandInLoadBitmapFile(const std::string& path);
HBITMAP StandInLoadBitmapBytes(const std::string& bytes);
// The colour of a pixel of a loaded bitmap (CLR_NONE outside or for drawn bitmaps).
COLORREF StandInBitmapPixel(HBITMAP hBitmap, int x, int y);
// The paint record of a window: what its last WM_PAINT and later GetDC drawing drew.
const std::vector<std::string>& StandInPaintRecord(HWND hWnd);
// "#rrggbb".
std::string StandInColor(COLORREF c);
// The live bitmap with this serial (the number blits record), or null.
HBITMAP StandInBitmapBySerial(int serial);
