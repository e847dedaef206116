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
#include <charconv>
#include <cmath>
#include <string>

#include "gis/objects.h"
#include "gis/textout.h"
#include "gis/writers.h"
#include "text/gbk.h"

using namespace qostub;

namespace {

constexpr double kPi = 3.14159265358979323846;
// After the feature's own faces, fonts that hold the CJK characters of the chart.
constexpr const char* kCjkFallback =
    "'Noto Serif CJK SC', 'Noto Sans CJK SC', 'Source Han Serif SC', 'Source Han Sans SC', "
    "SimSun, 'WenQuanYi Micro Hei', serif";

// Writes the picture's texts: numbers as printf's "%.10g" writes them (without "-0"),
// colours, escaped character data.
class CSvgOut {
public:
    explicit CSvgOut(CTextOut& out, size_t maxTexts = CUtf8Cache::kMaxTexts)
        : m_out(out), m_texts(maxTexts) {}

    CSvgOut& operator<<(std::string_view s) {
        m_out.Put(s);
        return *this;
    }
    CSvgOut& operator<<(double v) {
        if (v == 0.0) {  // no "-0"
            m_out.Put('0');
            return *this;
        }
        char* p = m_out.Room(32);
        if (char* end = WriteSixteenths(p, v)) {
            m_out.Commit(end);
            return *this;
        }
        // Any other value; a chart has few of them, each many times (line widths), so the
        // last one's text is kept.
        if (!QoSameDouble(v, m_lastNumber)) {
            m_lastNumber = v;
            m_lastText.assign(p, std::to_chars(p, p + 32, v, std::chars_format::general, 10).ptr);
        }
        m_out.Put(m_lastText);
        return *this;
    }
    // A colour value 0x00BBGGRR as "#rrggbb".
    void Colour(int32_t value) {
        static const char kHex[] = "0123456789abcdef";
        const auto v = static_cast<uint32_t>(value);
        const char text[7] = {'#',
                              kHex[(v >> 4) & 0xF],
                              kHex[v & 0xF],
                              kHex[(v >> 12) & 0xF],
                              kHex[(v >> 8) & 0xF],
                              kHex[(v >> 20) & 0xF],
                              kHex[(v >> 16) & 0xF]};
        m_out.Put(std::string_view(text, 7));
    }
    // Text for XML character data and attribute values.
    void Escaped(std::string_view utf8) { EscapeTo(m_out, utf8); }
    // The same into `out`, anything with Put(std::string_view).
    template <typename Out>
    static void EscapeTo(Out& out, std::string_view utf8) {
        size_t run = 0;  // start of the bytes not yet written
        for (size_t i = 0; i < utf8.size(); ++i) {
            const char c = utf8[i];
            const char* with = nullptr;
            switch (c) {
                case '&':
                    with = "&amp;";
                    break;
                case '<':
                    with = "&lt;";
                    break;
                case '>':
                    with = "&gt;";
                    break;
                case '"':
                    with = "&quot;";
                    break;
                case '\'':
                    with = "&apos;";
                    break;
                default:
                    // Control characters other than tab are not allowed in XML 1.0.
                    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') with = " ";
            }
            if (!with) continue;
            out.Put(utf8.substr(run, i - run));
            out.Put(with);
            run = i + 1;
        }
        out.Put(utf8.substr(run));
    }
    // A face name as a quoted font-family entry; quotes and backslashes are dropped. The
    // entries of the last two names are kept: every text of a chart has the same faces.
    void Family(const std::string& gbk) {
        CFamily& f = m_families[m_nextFamily];
        if (!f.valid || f.gbk != gbk) {
            CFamily& other = m_families[1 - m_nextFamily];
            if (other.valid && other.gbk == gbk) {
                m_out.Put(other.entry);
                return;
            }
            f.gbk = gbk;
            f.entry = FamilyEntry(gbk);
            f.valid = true;
        }
        m_nextFamily = 1 - m_nextFamily;
        m_out.Put(f.entry);
    }
    // A text of the map as escaped UTF-8, kept escaped.
    void Text(const std::string& gbk) { m_out.Put(m_texts.Of(gbk, EscapedText)); }

private:
    struct CFamily {
        bool valid = false;
        std::string gbk, entry;
    };

    static std::string FamilyEntry(const std::string& gbk) {
        std::string name;
        for (char c : GbkToUtf8Lossy(gbk))
            if (c != '\'' && c != '"' && c != '\\') name += c;
        std::string entry;
        if (name.empty()) return entry;
        const QoTextSink sink = [&entry](std::string_view piece) {
            entry.append(piece);
            return true;
        };
        CTextOut out(sink);
        CSvgOut o(out);
        o << "'";
        o.Escaped(name);
        o << "', ";
        out.Finish();
        return entry;
    }

    // `utf8` as Escaped writes it.
    static std::string EscapedText(const std::string& utf8) {
        struct CAppend {
            std::string text;
            void Put(std::string_view s) { text.append(s); }
        } out;
        EscapeTo(out, utf8);
        return std::move(out.text);
    }

    CTextOut& m_out;
    // The last number written in the general form, and its text; at first a value that is
    // never written there.
    double m_lastNumber = std::nan("");
    std::string m_lastText;
    CFamily m_families[2];
    int m_nextFamily = 0;
    CUtf8Cache m_texts;
};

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
        return Finite(f.position) && std::isfinite(f.font->height) &&
               std::isfinite(f.font->width) && std::isfinite(f.font->angle);
    if (!std::isfinite(f.lineWidth) || f.points.empty()) return false;
    return std::all_of(f.points.begin(), f.points.end(), Finite);
}

// The corners of a text's box: its drawn length (the map's text metric) by its height,
// turned about the anchor.
void AddTextBox(const QoFeatureData& f, Bounds* b) {
    const double length = f.font->width * static_cast<double>(f.text.size());
    const double a = f.font->angle * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double xs[2] = {0.0, length}, ys[2] = {0.0, f.font->height};
    for (double x : xs)
        for (double y : ys) b->Add(f.position.x + x * c - y * s, f.position.y + x * s + y * c);
}

// stroke-dasharray of a styled line: false for a solid one.
bool DashArray(const QoFeatureData& f, double scale, double* pDash, double* pGap) {
    const QoLineStyleData& st = f.lineStyle;
    if (st.key1 == 0 && st.key2 == 0 && st.key3 == 0) return false;
    double period = st.extentX;
    if (!(period > 0.0) || !std::isfinite(period)) {
        double rect[4];
        LineStyleExtent(st.key1, st.key2, st.key3, rect);
        period = scale > 0.0 ? std::fabs(rect[2] - rect[0]) / scale : 0.0;
    }
    if (!(period > 0.0) || !std::isfinite(period)) return false;
    const double dash = st.key1 == 0 && st.key2 == 1 && st.key3 == 1 ? period / 4 : period / 2;
    *pDash = dash;
    *pGap = period - dash;
    return true;
}

void Stroke(CSvgOut& o, const QoFeatureData& f, double scale, double hairline) {
    o << " stroke=\"";
    o.Colour(f.color);
    o << "\" stroke-width=\"" << (f.lineWidth > 0.0 ? f.lineWidth : hairline) << "\"";
    double dash = 0.0, gap = 0.0;
    if (DashArray(f, scale, &dash, &gap)) o << " stroke-dasharray=\"" << dash << " " << gap << "\"";
}

void Line(CSvgOut& o, const QoFeatureData& f, double scale, double hairline) {
    if (f.cls == QoFeatureClass::Line && f.points.size() == 2) {
        o << "<line x1=\"" << f.points[0].x << "\" y1=\"" << -f.points[0].y << "\" x2=\""
          << f.points[1].x << "\" y2=\"" << -f.points[1].y << "\"";
    } else {
        o << "<polyline fill=\"none\" points=\"";
        for (size_t i = 0; i < f.points.size(); ++i) {
            if (i) o << " ";
            o << f.points[i].x << "," << -f.points[i].y;
        }
        o << "\"";
    }
    Stroke(o, f, scale, hairline);
    o << "/>\n";
}

void Text(CSvgOut& o, const QoFeatureData& f) {
    const double x = f.position.x, y = -f.position.y;
    o << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"" << f.font->height
      << "\" font-family=\"";
    o.Family(f.font->latinFaceName);
    o.Family(f.font->faceName);
    o << kCjkFallback << "\" fill=\"";
    o.Colour(f.color);
    o << "\" xml:space=\"preserve\"";
    const bool turned = f.font->angle != 0.0;
    const bool stretched = f.font->height != 0.0 && f.font->width * 2 != f.font->height;
    if (turned || stretched) {
        o << " transform=\"";
        if (turned) o << "rotate(" << -f.font->angle << " " << x << " " << y << ")";
        if (stretched) {
            const double stretch = f.font->width * 2 / f.font->height;
            if (turned) o << " ";
            o << "translate(" << x << " " << y << ") scale(" << stretch << " 1) translate(" << -x
              << " " << -y << ")";
        }
        o << "\"";
    }
    o << ">";
    o.Text(f.text);
    o << "</text>\n";
}

// Objects per block of the body: about 100 KiB of text.
constexpr size_t kBlockObjects = 512;
// Below this many objects the body is written on the calling thread alone: starting
// threads costs more than they save.
constexpr size_t kParallelFrom = 4096;

// The drawn objects, from one thread, with that thread's caches: all of them, or with the
// grouping the committed ones (pass 0) or the others (pass 1).
class CFeaturesFormatter : public CBlockFormatter {
public:
    CFeaturesFormatter(CTextOut& out, unsigned share, const QoMapState& state, double hairline,
                       bool bGroup, int pass)
        : m_out(out),
          m_o(out, CUtf8Cache::MaxTexts(share)),
          m_state(state),
          m_hairline(hairline),
          m_bGroup(bGroup),
          m_pass(pass) {}

    void Format(size_t begin, size_t end) override {
        for (size_t i = begin; i < end; ++i) {
            const CQoFeature* p = m_state.features[i];
            if (!p || !Drawable(p->data)) continue;
            if (!m_out.Ok()) break;
            const QoFeatureData& f = p->data;
            if (m_bGroup && f.committed == (m_pass == 1)) continue;
            if (f.cls == QoFeatureClass::Annotation)
                Text(m_o, f);
            else
                Line(m_o, f, m_state.scale, m_hairline);
        }
    }

private:
    CTextOut& m_out;
    CSvgOut m_o;
    const QoMapState& m_state;
    const double m_hairline;
    const bool m_bGroup;
    const int m_pass;
};

}  // namespace

// The picture, with the uncommitted objects in their group when asked.
bool qostub::QoWriteSvg(const QoMapState& state, const QoTextSink& sink, bool bGroupUncommitted,
                        const QoWriterThreads& how) {
    // A line of width 0 is drawn with the thinnest pen, 0.1 mm on paper.
    const bool paper = state.scale > 0.0 && std::isfinite(state.scale);
    const double hairline = paper ? 0.0001 / state.scale : 0.1;
    // The view box comes first in the picture: one pass for the bounds, one for the body.
    Bounds b;
    for (const CQoFeature* p : state.features) {
        if (!p || !Drawable(p->data)) continue;
        const QoFeatureData& f = p->data;
        if (f.cls == QoFeatureClass::Annotation)
            AddTextBox(f, &b);
        else
            for (const QoPoint3D& pt : f.points) b.Add(pt.x, pt.y);
    }
    if (b.Empty()) b = Bounds{0, 0, 1, 1};
    const double extent = std::max(b.maxX - b.minX, b.maxY - b.minY);
    const double margin = extent > 0.0 ? extent * 0.02 : 1.0;
    const double vx = b.minX - margin, vy = -b.maxY - margin;
    const double vw = b.maxX - b.minX + 2 * margin, vh = b.maxY - b.minY + 2 * margin;
    // Size on paper: map units times the scale are metres.
    const std::string_view unit = paper ? "mm" : "";
    const double k = paper ? state.scale * 1000.0 : 1.0;

    CTextOut out(sink);
    CSvgOut o(out);
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << vw * k << unit
      << "\" height=\"" << vh * k << unit << "\" viewBox=\"" << vx << " " << vy << " " << vw << " "
      << vh << "\">\n";
    o << "<rect x=\"" << vx << "\" y=\"" << vy << "\" width=\"" << vw << "\" height=\"" << vh
      << "\" fill=\"#ffffff\"/>\n";
    // With the grouping, a first pass draws the committed objects and a second the others.
    for (int pass = 0; pass < (bGroupUncommitted ? 2 : 1); ++pass) {
        if (pass == 1) o << "<g id=\"following\">\n";
        WriteInBlocks(out, {state.features.size(), kBlockObjects, kParallelFrom}, how,
                      [&](CTextOut& to, unsigned share) -> std::unique_ptr<CBlockFormatter> {
                          return std::make_unique<CFeaturesFormatter>(to, share, state, hairline,
                                                                      bGroupUncommitted, pass);
                      });
        if (pass == 1) o << "</g>\n";
    }
    o << "</svg>\n";
    return out.Finish();
}

bool CQuokkaMapControl::RenderSvgTo(const QoTextSink& sink) const {
    return QoWriteSvg(*m_pState, sink, false, QoWriterThreads{});
}

std::string CQuokkaMapControl::RenderSvg() const { return RenderSvg(false); }

std::string CQuokkaMapControl::RenderSvg(bool bGroupUncommitted) const {
    // On the calling thread alone, as DumpJson.
    return WholeText([&](const QoTextSink& sink) {
        return QoWriteSvg(*m_pState, sink, bGroupUncommitted, QoWriterThreads{1, 0});
    });
}
