// The SVG writer of window pictures: groups per element, shapes, texts and pixels.
#include "toolkit/pictures/picture.h"

#include <algorithm>
#include <cstdio>

#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/window/internal.h"
#include "toolkit/wnd.h"

namespace {

std::string Num(long v) { return std::to_string(v); }

std::string Id(char prefix, int n) {
    std::string s(1, prefix);
    s += std::to_string(n);
    return s;
}

std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                // Other control characters are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20) out += c;
        }
    }
    return out;
}

std::string Attr(const std::string& name, const std::string& utf8) {
    return " " + name + "=\"" + Escape(utf8) + "\"";
}

std::string RectText(const RECT& r) {
    return Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom);
}

std::string RectAttrs(long x, long y, long w, long h) {
    return " x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(std::max(0L, w)) +
           "\" height=\"" + Num(std::max(0L, h)) + "\"";
}

const char* const kFonts = "宋体, 'Noto Serif CJK SC', 'Noto Sans CJK SC', serif";

}  // namespace

CPicture::CPicture() = default;

std::string& CPicture::Out() { return m_open.empty() ? m_body : m_open.back().body; }

POINT CPicture::Origin() const { return m_drawOrigin; }

void CPicture::Grow(const RECT& r) {
    m_nWidth = std::max(m_nWidth, static_cast<int>(r.right));
    m_nHeight = std::max(m_nHeight, static_cast<int>(r.bottom));
}

POINT CPicture::ClientOffset(HWND hWnd) const {
    const POINT a = tk::ClientOrigin(hWnd);
    const POINT top = m_hTop ? tk::ClientOrigin(m_hTop) : POINT{0, 0};
    return POINT{a.x - top.x, a.y - top.y};
}

void CPicture::DrawAt(HWND hWnd) {
    const POINT o = ClientOffset(hWnd);
    m_drawOrigin = POINT{o.x + kFrameWidth, o.y + kFrameWidth + kCaptionHeight};
}

void CPicture::Begin(const Element& e) {
    Open o;
    o.rect = CRect(e.rect.left + kFrameWidth, e.rect.top + kFrameWidth + kCaptionHeight,
                   e.rect.right + kFrameWidth, e.rect.bottom + kFrameWidth + kCaptionHeight);
    o.disabled = e.disabled;
    o.focus = e.focus;
    o.clip = e.clip;
    o.head = "<g" + Attr("id", Id('w', ++m_nNextId)) + Attr("class", e.cls);
    if (!e.kind.empty()) o.head += Attr("data-kind", e.kind);
    if (e.id >= 0) o.head += Attr("data-ctrl-id", Num(e.id));
    o.head += Attr("data-rect", RectText(e.rect)) + Attr("data-text", GbkToUtf8Lossy(e.text));
    if (e.disabled) o.head += Attr("data-disabled", "1");
    if (e.focus) o.head += Attr("data-focus", "1");
    for (const auto& [name, value] : e.extra) o.head += Attr("data-" + name, value);
    m_drawOrigin = POINT{o.rect.left, o.rect.top};
    Grow(o.rect);
    m_open.push_back(std::move(o));
}

void CPicture::BeginWindow(HWND h) {
    if (!m_hTop) m_hTop = h;
    Element e;
    e.kind = h->pClass && !h->pClass->kind.empty() ? h->pClass->kind : "window";
    if (h->parent) e.id = static_cast<int>(h->id);
    const POINT o = ClientOffset(h);
    e.rect =
        CRect(o.x, o.y, o.x + h->rect.right - h->rect.left, o.y + h->rect.bottom - h->rect.top);
    e.text = h->text;
    e.disabled = (h->style & WS_DISABLED) != 0;
    e.focus = ::GetFocus() == h;
    e.clip = h != m_hTop;
    Begin(e);
}

void CPicture::AddData(const std::string& name, const std::string& value) {
    if (m_open.empty()) return;
    std::string& head = m_open.back().head;
    const std::string attr = Attr("data-" + name, value);
    // A second value replaces the first: an attribute stands once in an element.
    const std::string key = " data-" + name + "=\"";
    const size_t at = head.find(key);
    if (at == std::string::npos) {
        head += attr;
    } else {
        const size_t end = head.find('"', at + key.size());
        head.replace(at, end + 1 - at, attr);
    }
}

void CPicture::MoveElement(const RECT& r) {
    if (m_open.empty()) return;
    Open& o = m_open.back();
    const POINT d = Origin();
    o.rect = CRect(d.x + r.left, d.y + r.top, d.x + r.right, d.y + r.bottom);
    const RECT top =
        CRect(o.rect.left - kFrameWidth, o.rect.top - kFrameWidth - kCaptionHeight,
              o.rect.right - kFrameWidth, o.rect.bottom - kFrameWidth - kCaptionHeight);
    // The rectangle given at the start is replaced.
    const size_t at = o.head.find(" data-rect=\"");
    if (at != std::string::npos) {
        const size_t end = o.head.find('"', at + 12);
        o.head.replace(at, end + 1 - at, Attr("data-rect", RectText(top)));
    }
    Grow(o.rect);
}

void CPicture::End() {
    if (m_open.empty()) return;
    Open o = std::move(m_open.back());
    m_open.pop_back();
    std::string& out = Out();
    if (o.clip) {
        const std::string id = Id('c', ++m_nNextId);
        out += "<clipPath" + Attr("id", id) + "><rect" +
               RectAttrs(o.rect.left, o.rect.top, o.rect.right - o.rect.left,
                         o.rect.bottom - o.rect.top) +
               "/></clipPath>\n";
        o.head += Attr("clip-path", "url(#" + id + ")");
    }
    out += o.head + ">\n" + o.body + "</g>\n";
    if (!m_open.empty()) m_drawOrigin = POINT{m_open.back().rect.left, m_open.back().rect.top};
}

bool CPicture::Disabled() const {
    for (const Open& o : m_open)
        if (o.disabled) return true;
    return false;
}

bool CPicture::Focused() const { return !m_open.empty() && m_open.back().focus; }

// ---- shapes ----

void CPicture::Fill(const RECT& r, COLORREF c) {
    const POINT o = Origin();
    Out() += "<rect" + RectAttrs(o.x + r.left, o.y + r.top, r.right - r.left, r.bottom - r.top) +
             Attr("fill", StandInColor(c)) + "/>\n";
}

void CPicture::Frame(const RECT& r, COLORREF c, bool bDotted) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    const POINT o = Origin();
    // A 1-pixel line drawn inside the rectangle: the stroke's middle is half a pixel in.
    char buf[160];
    std::snprintf(buf, sizeof buf, "<rect x=\"%ld.5\" y=\"%ld.5\" width=\"%ld\" height=\"%ld\"",
                  static_cast<long>(o.x + r.left), static_cast<long>(o.y + r.top),
                  static_cast<long>(r.right - r.left - 1), static_cast<long>(r.bottom - r.top - 1));
    Out() += std::string(buf) + " fill=\"none\"" + Attr("stroke", StandInColor(c)) +
             (bDotted ? " stroke-dasharray=\"1,1\"" : "") + "/>\n";
}

void CPicture::Line(int x1, int y1, int x2, int y2, COLORREF c, int width) {
    const POINT o = Origin();
    // Horizontal and vertical lines cover the pixels from the start up to the end.
    const double off = width % 2 ? 0.5 : 0.0;
    char buf[200];
    const bool horz = y1 == y2, vert = x1 == x2;
    std::snprintf(buf, sizeof buf, "<line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\"",
                  o.x + x1 + (vert ? off : 0.0), o.y + y1 + (horz ? off : 0.0),
                  o.x + x2 + (vert ? off : 0.0), o.y + y2 + (horz ? off : 0.0));
    Out() += std::string(buf) + Attr("stroke", StandInColor(c)) +
             (width != 1 ? Attr("stroke-width", Num(width)) : std::string()) + "/>\n";
}

void CPicture::Edge3d(const RECT& r, COLORREF tl, COLORREF br) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    Line(r.left, r.top, r.right - 1, r.top, tl);
    Line(r.left, r.top, r.left, r.bottom - 1, tl);
    Line(r.left, r.bottom - 1, r.right, r.bottom - 1, br);
    Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, br);
}

void CPicture::Raised(const RECT& r) {
    Edge3d(r, GetSysColor(COLOR_3DHILIGHT), RGB(105, 105, 105));
    const CRect in(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    Edge3d(in, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DSHADOW));
}

void CPicture::Sunken(const RECT& r) {
    Edge3d(r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
    const CRect in(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    Edge3d(in, RGB(105, 105, 105), GetSysColor(COLOR_BTNFACE));
}

// ---- texts ----

void CPicture::Text(int x, int y, const std::string& gbk, COLORREF c, int height, bool bBold,
                    int anchor) {
    if (gbk.empty()) return;
    const POINT o = Origin();
    // The baseline stands at the ascent, 5/6 of the height (the metric's ascent is 4/5).
    const int baseline = y + height - height / 6;
    std::string s = "<text x=\"" + Num(o.x + x) + "\" y=\"" + Num(o.y + baseline) +
                    "\" font-size=\"" + Num(height) + "\"" + Attr("fill", StandInColor(c));
    if (bBold) s += " font-weight=\"bold\"";
    if (anchor == 1) s += " text-anchor=\"middle\"";
    if (anchor == 2) s += " text-anchor=\"end\"";
    Out() += s + ">" + Escape(GbkToUtf8Lossy(gbk)) + "</text>\n";
}

void CPicture::Text(int x, int y, const std::string& gbk, COLORREF c, HFONT hFont, int anchor) {
    const int height = static_cast<int>(StandInTextExtent(hFont, "").cy);
    Text(x, y, gbk, c, height, hFont && hFont->weight >= 700, anchor);
}

void CPicture::DrawText(const std::string& gbk, const RECT& r, COLORREF c, HFONT hFont, UINT fmt) {
    const COLORREF shown = Disabled() ? GetSysColor(COLOR_GRAYTEXT) : c;
    const int lineHeight = static_cast<int>(StandInTextExtent(hFont, "").cy);
    const int width = r.right - r.left;
    std::vector<std::string> lines;
    if (fmt & DT_SINGLELINE)
        lines.push_back(gbk);
    else
        lines = StandInWrapText(hFont, gbk, (fmt & DT_WORDBREAK) ? width : 0);
    if ((fmt & DT_SINGLELINE) && (fmt & DT_END_ELLIPSIS) &&
        StandInTextExtent(hFont, gbk).cx > width) {
        std::string cut;
        for (size_t i = 0; i < gbk.size();) {
            const size_t len =
                static_cast<unsigned char>(gbk[i]) >= 0x81 && i + 1 < gbk.size() ? 2 : 1;
            if (StandInTextExtent(hFont, cut + gbk.substr(i, len) + "...").cx > width) break;
            cut += gbk.substr(i, len);
            i += len;
        }
        lines[0] = cut + "...";
    }
    int y = r.top;
    if ((fmt & DT_SINGLELINE) && (fmt & DT_VCENTER))
        y = r.top + (r.bottom - r.top - lineHeight) / 2;
    const int anchor = (fmt & DT_CENTER) ? 1 : ((fmt & DT_RIGHT) ? 2 : 0);
    const int x = anchor == 1 ? (r.left + r.right) / 2 : (anchor == 2 ? r.right : r.left);
    for (const std::string& line : lines) {
        Text(x, y, line, shown, hFont, anchor);
        y += lineHeight;
    }
}

// ---- pixels ----

void CPicture::Pixels(int x, int y, int w, int h, int serial, int xs, int ys) {
    HBITMAP bitmap = StandInBitmapBySerial(serial);
    if (!bitmap) return;
    const POINT o = Origin();
    std::string s = "<g class=\"pixels\" data-bitmap=\"" + Num(serial) + "\" data-rect=\"" +
                    RectText(CRect(x, y, x + w, y + h)) + "\" shape-rendering=\"crispEdges\">\n";
    for (int row = 0; row < h; ++row) {
        int col = 0;
        while (col < w) {
            const COLORREF c = StandInBitmapPixel(bitmap, xs + col, ys + row);
            int run = 1;
            while (col + run < w && StandInBitmapPixel(bitmap, xs + col + run, ys + row) == c)
                ++run;
            if (c != CLR_NONE)
                s += "<rect" + RectAttrs(o.x + x + col, o.y + y + row, run, 1) +
                     Attr("fill", StandInColor(c)) + "/>\n";
            col += run;
        }
    }
    Out() += s + "</g>\n";
}

// ---- the document ----

std::string CPicture::Svg() const {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(m_nWidth) +
         "\" height=\"" + Num(m_nHeight) + "\" viewBox=\"0 0 " + Num(m_nWidth) + " " +
         Num(m_nHeight) + "\"" + Attr("font-family", GbkToUtf8Lossy(kFonts)) +
         " xml:space=\"preserve\">\n";
    s += "<defs><linearGradient id=\"caption\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
         "<stop offset=\"0\" stop-color=\"#0a246a\"/><stop offset=\"1\" stop-color=\"#a6caf0\"/>"
         "</linearGradient></defs>\n";
    s += m_body;
    s += "</svg>\n";
    return s;
}
