// Replaying a paint record (the lines of gdi.h's recording device context) into a picture,
// for windows that draw themselves: owned-drawn buttons, lists, anything with a record.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"

namespace {

// The words of a record line; a quoted text is one word, unquoted, with its escapes undone.
std::vector<std::string> Words(const std::string& line, std::string* pQuoted) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            std::string text;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    ++i;
                    text += line[i] == 'n' ? '\n' : (line[i] == 'r' ? '\r' : line[i]);
                } else {
                    text += line[i];
                }
            }
            ++i;
            if (pQuoted) *pQuoted = text;
            words.push_back("\"");
            continue;
        }
        const size_t end = line.find(' ', i);
        words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return words;
}

bool ParseRect(const std::string& w, RECT* r) {
    long a, b, c, d;
    if (std::sscanf(w.c_str(), "%ld,%ld,%ld,%ld", &a, &b, &c, &d) != 4) return false;
    *r = CRect(a, b, c, d);
    return true;
}

bool ParsePoint(const std::string& w, int* x, int* y) {
    return std::sscanf(w.c_str(), "%d,%d", x, y) == 2;
}

bool ParseColor(const std::string& w, COLORREF* c) {
    if (w.size() != 7 || w[0] != '#') return false;
    const unsigned long v = std::strtoul(w.c_str() + 1, nullptr, 16);
    *c = RGB(static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
             static_cast<int>(v & 0xff));
    return true;
}

// "FACE/HEIGHT" of a text line: the height.
int FontHeight(const std::vector<std::string>& words) {
    if (words.empty()) return 12;
    const std::string& f = words.back();
    const size_t slash = f.rfind('/');
    const int h = slash == std::string::npos ? 0 : std::atoi(f.c_str() + slash + 1);
    return h > 0 ? h : 12;
}

// The colour after the word "color".
COLORREF ColorAfter(const std::vector<std::string>& words, const char* key) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        COLORREF c;
        if (words[i] == key && ParseColor(words[i + 1], &c)) return c;
    }
    return CLR_NONE;
}

bool Has(const std::vector<std::string>& words, const char* w) {
    for (const std::string& x : words)
        if (x == w) return true;
    return false;
}

int Level(const std::string& line) {
    int n = 0;
    while (line.compare(static_cast<size_t>(n) * 2, 2, "> ") == 0) ++n;
    return n;
}

}  // namespace

void CPicture::Replay(const std::vector<std::string>& record) {
    ReplayLines(record, 0, record.size(), 0, 0, 0);
}

void CPicture::ReplayLines(const std::vector<std::string>& lines, size_t begin, size_t end,
                           int level, int dx, int dy) {
    for (size_t i = begin; i < end; ++i) {
        if (Level(lines[i]) != level) continue;  // deeper lines belong to a blit before them
        std::string quoted;
        const std::vector<std::string> w =
            Words(lines[i].substr(static_cast<size_t>(level) * 2), &quoted);
        if (w.empty()) continue;
        const std::string& op = w[0];
        RECT r{};
        COLORREF c = CLR_NONE;
        auto shift = [&](RECT x) {
            return CRect(x.left + dx, x.top + dy, x.right + dx, x.bottom + dy);
        };
        if (op == "fill" && w.size() >= 3 && ParseRect(w[1], &r) && ParseColor(w[2], &c)) {
            Fill(shift(r), c);
        } else if (op == "frame" && w.size() >= 3 && ParseRect(w[1], &r) && ParseColor(w[2], &c)) {
            Frame(shift(r), c);
        } else if (op == "frame" || op == "checkbox") {
            // DrawFrameControl: the flags, then the rectangle.
            if (!ParseRect(w.back(), &r)) continue;
            const bool checked = Has(w, "checked"), inactive = Has(w, "inactive");
            if (op == "checkbox")
                CheckBox(shift(r), checked ? 1 : 0, inactive);
            else if (Has(w, "pushed") || checked)
                Sunken(shift(r));
            else
                Raised(shift(r));
        } else if (op == "rectangle" && w.size() >= 4 && ParseRect(w[1], &r)) {
            ParseColor(w[3], &c);
            Frame(shift(r), c == CLR_NONE ? 0 : c);
        } else if (op == "line" && w.size() >= 3) {
            int x1, y1, x2, y2;
            if (std::sscanf(w[1].c_str(), "%d,%d-%d,%d", &x1, &y1, &x2, &y2) == 4 &&
                ParseColor(w[2], &c))
                Line(x1 + dx, y1 + dy, x2 + dx, y2 + dy, c);
        } else if (op == "edge" && w.size() >= 3 && ParseRect(w[1], &r)) {
            // The caption bar's button edges are the thin ones (one line each side).
            if (w[2] == "sunken")
                Edge3d(shift(r), GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
            else
                Edge3d(shift(r), GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
        } else if (op == "3drect" && w.size() >= 4 && ParseRect(w[1], &r)) {
            COLORREF a = 0, b = 0;
            ParseColor(w[2], &a);
            ParseColor(w[3], &b);
            Edge3d(shift(r), a, b);
        } else if (op == "text" && w.size() >= 3) {
            int x, y;
            if (!ParsePoint(w[1], &x, &y)) continue;
            const COLORREF bk = ColorAfter(w, "bk");
            const int h = FontHeight(w);
            // An opaque text fills its cell first (each byte half the height wide).
            if (bk != CLR_NONE)
                Fill(CRect(x + dx, y + dy,
                           x + dx + static_cast<int>(quoted.size()) * std::max(1, h / 2),
                           y + dy + h),
                     bk);
            Text(x + dx, y + dy, quoted, ColorAfter(w, "color"), h, false, 0);
        } else if (op == "drawtext" && w.size() >= 4 && ParseRect(w[1], &r)) {
            int x, y;
            if (w[2] != "at" || !ParsePoint(w[3], &x, &y)) continue;
            const int anchor = Has(w, "center") ? 1 : (Has(w, "right") ? 2 : 0);
            const int tx = anchor == 1 ? (r.left + r.right) / 2 : (anchor == 2 ? r.right : x);
            const int h = FontHeight(w);
            const COLORREF tc = ColorAfter(w, "color");
            // Lines of a text drawn without DT_SINGLELINE stand one below the other.
            size_t from = 0;
            int ty = y;
            while (from <= quoted.size()) {
                const size_t nl = quoted.find('\n', from);
                std::string one =
                    quoted.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
                if (!one.empty() && one.back() == '\r') one.pop_back();
                Text(tx + dx, ty + dy, one, tc, h, false, anchor);
                if (nl == std::string::npos) break;
                from = nl + 1;
                ty += h;
            }
        } else if (op == "blit" && w.size() >= 7 && ParseRect(w[1], &r)) {
            const int serial = std::atoi(w[4].c_str());
            int xs = 0, ys = 0;
            ParsePoint(w[6], &xs, &ys);
            size_t last = i + 1;
            while (last < end && Level(lines[last]) > level) ++last;
            if (last > i + 1) {
                // The source bitmap's own drawing, moved to where it was blitted.
                ReplayLines(lines, i + 1, last, level + 1, dx + r.left - xs, dy + r.top - ys);
            } else {
                Pixels(r.left + dx, r.top + dy, r.right - r.left, r.bottom - r.top, serial, xs, ys);
            }
            i = last - 1;
        }
    }
}
