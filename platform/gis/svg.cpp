// GIS stand-in: the map as an SVG picture, drawn as a GIS shows its features.
//
// - Map y grows upward; SVG y grows downward, so every y is negated.
// - Lines and fold lines: their width in map units (a width of 0 is drawn with the thinnest
//   pen, 0.1 mm on paper at the map scale) and colour; a colour value is 0x00BBGGRR.
// - A line whose style keys are not all 0 is dashed with the period of its style extent:
//   keys (0, 1, 1) dotted, other keys dashes of half the period.
// - Texts: the anchor is the lower-left corner, on the baseline; the font height is the
//   font size, the face names lead a fallback list of CJK fonts; a font width other than
//   half the height stretches the text sideways; the angle turns it counter-clockwise.
// - The view box fits every object with a margin; the picture's size is its size on paper
//   at the map scale. Objects with a coordinate that is not finite are left out.
// - On request, the objects not yet committed follow the others in a group of their own,
//   <g id="following">, so that a viewer can move them without redrawing the rest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "gis/objects.h"
#include "text/gbk.h"

using namespace qostub;

namespace {

constexpr double kPi = 3.14159265358979323846;
// After the feature's own faces, fonts that hold the CJK characters of the chart.
constexpr const char* kCjkFallback =
    "'Noto Serif CJK SC', 'Noto Sans CJK SC', 'Source Han Serif SC', 'Source Han Sans SC', "
    "SimSun, 'WenQuanYi Micro Hei', serif";

std::string Num(double v) {
    if (v == 0.0) v = 0.0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string Colour(int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
    return buf;
}

// Text for XML character data and attribute values.
std::string Escape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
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
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters other than tab are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                    out += ' ';
                else
                    out += c;
        }
    }
    return out;
}

// A face name as a quoted font-family entry; quotes and backslashes are dropped.
std::string Family(const std::string& gbk) {
    std::string name;
    for (char c : GbkToUtf8Lossy(gbk))
        if (c != '\'' && c != '"' && c != '\\') name += c;
    std::string entry;
    if (name.empty()) return entry;
    entry += '\'';
    entry += Escape(name);
    entry += "', ";
    return entry;
}

struct Bounds {
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool Empty() const { return minX > maxX; }
};

bool Finite(const QoPoint3D& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool Drawable(const QoFeatureData& f) {
    if (f.cls == QoFeatureClass::Annotation)
        return Finite(f.position) && std::isfinite(f.font.height) && std::isfinite(f.font.width) &&
               std::isfinite(f.font.angle);
    if (!std::isfinite(f.lineWidth) || f.points.empty()) return false;
    return std::all_of(f.points.begin(), f.points.end(), Finite);
}

// The corners of a text's box: its drawn length (the map's text metric) by its height,
// turned about the anchor.
void AddTextBox(const QoFeatureData& f, Bounds* b) {
    const double length = f.font.width * static_cast<double>(f.text.size());
    const double a = f.font.angle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double xs[2] = {0.0, length}, ys[2] = {0.0, f.font.height};
    for (double x : xs)
        for (double y : ys) b->Add(f.position.x + x * c - y * s, f.position.y + x * s + y * c);
}

// stroke-dasharray of a styled line, or "" for a solid one.
std::string DashArray(const QoFeatureData& f, double scale) {
    const QoLineStyleData& st = f.lineStyle;
    if (st.key1 == 0 && st.key2 == 0 && st.key3 == 0) return "";
    double period = st.extentX;
    if (!(period > 0.0) || !std::isfinite(period)) {
        double rect[4];
        LineStyleExtent(st.key1, st.key2, st.key3, rect);
        period = scale > 0.0 ? std::fabs(rect[2] - rect[0]) / scale : 0.0;
    }
    if (!(period > 0.0) || !std::isfinite(period)) return "";
    const double dash = st.key1 == 0 && st.key2 == 1 && st.key3 == 1 ? period / 4 : period / 2;
    return Num(dash) + " " + Num(period - dash);
}

std::string Stroke(const QoFeatureData& f, double scale, double hairline) {
    std::string s = " stroke=\"" + Colour(f.color) + "\"";
    s += " stroke-width=\"" + Num(f.lineWidth > 0.0 ? f.lineWidth : hairline) + "\"";
    const std::string dashes = DashArray(f, scale);
    if (!dashes.empty()) s += " stroke-dasharray=\"" + dashes + "\"";
    return s;
}

std::string Line(const QoFeatureData& f, double scale, double hairline) {
    std::string s;
    if (f.cls == QoFeatureClass::Line && f.points.size() == 2) {
        s = "<line x1=\"" + Num(f.points[0].x) + "\" y1=\"" + Num(-f.points[0].y) + "\" x2=\"" +
            Num(f.points[1].x) + "\" y2=\"" + Num(-f.points[1].y) + "\"";
    } else {
        s = "<polyline fill=\"none\" points=\"";
        for (size_t i = 0; i < f.points.size(); ++i) {
            if (i) s += ' ';
            s += Num(f.points[i].x);
            s += ',';
            s += Num(-f.points[i].y);
        }
        s += "\"";
    }
    return s + Stroke(f, scale, hairline) + "/>\n";
}

std::string Text(const QoFeatureData& f) {
    const double x = f.position.x, y = -f.position.y;
    std::string s = "<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" +
                    Num(f.font.height) + "\" font-family=\"" + Family(f.font.latinFaceName) +
                    Family(f.font.faceName) + kCjkFallback + "\" fill=\"" + Colour(f.color) +
                    "\" xml:space=\"preserve\"";
    std::string transform;
    if (f.font.angle != 0.0)
        transform = "rotate(" + Num(-f.font.angle) + " " + Num(x) + " " + Num(y) + ")";
    if (f.font.height != 0.0 && f.font.width * 2 != f.font.height) {
        const double stretch = f.font.width * 2 / f.font.height;
        transform += (transform.empty() ? "" : " ") + std::string("translate(") + Num(x) + " " +
                     Num(y) + ") scale(" + Num(stretch) + " 1) translate(" + Num(-x) + " " +
                     Num(-y) + ")";
    }
    if (!transform.empty()) s += " transform=\"" + transform + "\"";
    return s + ">" + Escape(GbkToUtf8Lossy(f.text)) + "</text>\n";
}

}  // namespace

std::string CQuokkaMapControl::RenderSvg() const { return RenderSvg(false); }

std::string CQuokkaMapControl::RenderSvg(bool bGroupUncommitted) const {
    const QoMapState& state = *m_pState;
    // A line of width 0 is drawn with the thinnest pen, 0.1 mm on paper.
    const bool paper = state.scale > 0.0 && std::isfinite(state.scale);
    const double hairline = paper ? 0.0001 / state.scale : 0.1;
    Bounds b;
    std::string body, following;
    for (const CQoFeature* p : state.features) {
        if (!p || !Drawable(p->data)) continue;
        const QoFeatureData& f = p->data;
        std::string& out = bGroupUncommitted && !f.committed ? following : body;
        if (f.cls == QoFeatureClass::Annotation) {
            AddTextBox(f, &b);
            out += Text(f);
        } else {
            for (const QoPoint3D& pt : f.points) b.Add(pt.x, pt.y);
            out += Line(f, state.scale, hairline);
        }
    }
    if (b.Empty()) b = Bounds{0, 0, 1, 1};
    const double extent = std::max(b.maxX - b.minX, b.maxY - b.minY);
    const double margin = extent > 0.0 ? extent * 0.02 : 1.0;
    const double vx = b.minX - margin, vy = -b.maxY - margin;
    const double vw = b.maxX - b.minX + 2 * margin, vh = b.maxY - b.minY + 2 * margin;
    // Size on paper: map units times the scale are metres.
    const std::string unit = paper ? "mm" : "";
    const double k = paper ? state.scale * 1000.0 : 1.0;

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(vw * k) +
           unit + "\" height=\"" + Num(vh * k) + unit + "\" viewBox=\"" + Num(vx) + " " + Num(vy) +
           " " + Num(vw) + " " + Num(vh) + "\">\n";
    svg += "<rect x=\"" + Num(vx) + "\" y=\"" + Num(vy) + "\" width=\"" + Num(vw) + "\" height=\"" +
           Num(vh) + "\" fill=\"#ffffff\"/>\n";
    svg += body;
    if (bGroupUncommitted) svg += "<g id=\"following\">\n" + following + "</g>\n";
    svg += "</svg>\n";
    return svg;
}
