// The text metric of the stand-in: text extents, the lines DrawText wraps a text into and
// a device context's extents and metrics.
#include "toolkit/drawing/text_metrics.h"

#include "toolkit/drawing/objects.h"
#include "toolkit/gdi.h"

namespace tk {

// Byte length of the GBK character starting at s[i].
size_t CharLen(const std::string& s, size_t i) {
    // A lead byte at the very end counts as one byte, so stepping by this length cannot pass the
    // end of the text.
    return (static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size()) ? 2 : 1;
}

std::vector<std::string> WrapLines(HFONT font, const std::string& text, int width, bool wrap) {
    std::vector<std::string> lines;
    std::string para;
    auto flush = [&](const std::string& p) {
        // Without wrapping, or without a usable width, each paragraph is one line.
        if (!wrap || width <= 0) {
            lines.push_back(p);
            return;
        }
        std::string line;
        // An index into the current line, not into the paragraph, so it is reset whenever the line
        // is broken.
        size_t lastSpace = std::string::npos;
        for (size_t i = 0; i < p.size();) {
            const size_t n = CharLen(p, i);
            std::string next = line + p.substr(i, n);
            // An empty line accepts its first character however narrow the width; otherwise the
            // loop would never advance.
            if (!line.empty() && StandInTextExtent(font, next).cx > width) {
                if (lastSpace != std::string::npos && p[i] != ' ') {
                    // Break after the last space of the line.
                    std::string rest = line.substr(lastSpace + 1);
                    // With 6 pixels per byte and a width of 36, "ab cdef" overflows at "f": "ab"
                    // is stored and "cde" starts the next line.
                    lines.push_back(line.substr(0, lastSpace));
                    line = rest;
                } else {
                    lines.push_back(line);
                    line.clear();
                }
                lastSpace = std::string::npos;
                // A space that causes the break is dropped rather than starting the next line.
                if (p[i] == ' ') {
                    i += n;
                    continue;
                }
                // Built again because the break has changed the line.
                next = line + p.substr(i, n);
            }
            if (p[i] == ' ') lastSpace = line.size();
            line = next;
            i += n;
        }
        lines.push_back(line);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        // Carriage returns are dropped, so both line-ending styles split alike.
        if (text[i] == '\r') continue;
        if (text[i] == '\n') {
            flush(para);
            para.clear();
            continue;
        }
        para += text[i];
    }
    // The last paragraph has no line feed after it. An empty text therefore still gives one empty
    // line.
    flush(para);
    return lines;
}

}  // namespace tk

using tk::GuiFont;
using tk::WrapLines;

std::vector<std::string> StandInWrapText(HFONT hFont, const std::string& text, int width) {
    return WrapLines(hFont, text, width, true);
}

CSize StandInTextExtent(HFONT hFont, const std::string& text) {
    const FontData* f = hFont ? hFont : GuiFont();
    const int h = f->height < 0 ? -f->height : f->height;
    // Each byte is half the font height wide, at least 1, so a two-byte GBK character is as wide
    // as it is high: 12 pixels in a 12 pixel font.
    const int w = h / 2 > 0 ? h / 2 : 1;
    return CSize(w * static_cast<int>(text.size()), h);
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
    // The remainder, so both parts add up to the height: 12 splits into 9 and 3.
    tm->tmDescent = one.cy - tm->tmAscent;
    tm->tmAveCharWidth = one.cx;
    // Twice the average, the width of a two-byte character.
    tm->tmMaxCharWidth = one.cx * 2;
    return TRUE;
}
