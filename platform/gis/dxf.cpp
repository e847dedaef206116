// GIS stand-in: the map as a DXF drawing for CAD programs, AutoCAD 2000 format (AC1015),
// written with dxflib.
//
// - $DWGCODEPAGE ANSI_936: texts and layer names are the map's GBK bytes as they are;
//   control characters become spaces. Map units are metres ($INSUNITS 6); y grows upward
//   as in the map, so coordinates are the map's own.
// - Layer "0", then every map layer by its name (an unnamed one "LAYERi", i its index;
//   characters DXF refuses in names become '_'; a repeated name is one layer), with its
//   colour as the nearest ACI colour (black and white as 7, the pen colour), its line
//   width (metres on paper) as the nearest standard lineweight, its style as a linetype.
// - Objects in map order, committed or not, on their layers: lines of 2 points as LINE,
//   other lines and fold lines as LWPOLYLINE (closed, with the repeated point left out,
//   when the last of 3 or more points repeats the first), annotations as TEXT at their
//   anchor (lower-left on the baseline), in a text style named after the font's face (宋体
//   when it has none) that names a CJK-capable font file, with their angle. CAD programs
//   take a TEXT's height as the capital height of its font, the map as the font size: the
//   TEXT's height is the map's times the capital height of the style's font per unit of
//   font size (StyleFontOf), and the map's height is kept as extended data of the
//   application QO_MAP_HEIGHT (one 1040 real). The width factor is 2 x font width / the
//   map's height: it scales the font's own widths at the map's font size, which the new
//   height keeps. A colour, width or style equal to the layer's is BYLAYER. Objects with a
//   coordinate that is not finite are left out.
// - Line-style keys not all 0 become a linetype "QO_k1_k2_k3" whose pattern has the
//   style's extent as its period: keys (0, 1, 1) a dot of a quarter period, others a dash
//   of half; a second period for the same keys gets its own linetype "QO_k1_k2_k3_2".
// - Reals are written in the shortest form that reads back to the same double.
// dxflib lacks some of AC1015: its text styles leave the font file out, its header has a
// fixed handle seed, its TEXT takes radians and its objects have no owner handles, so the
// header, the styles, the texts and the objects are written here group by group with the
// writer's own calls.
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "gis/objects.h"

using namespace qostub;

namespace {

constexpr double kPi = 3.14159265358979323846;

// dxflib's entity writers take its ASCII writer; this one keeps every group in a string.
// Its file stream is given no name, so it never opens a file.
class CDxfTextWriter : public DL_WriterA {
public:
    CDxfTextWriter() : DL_WriterA("", DL_VERSION_2000) {}
    const std::string& Text() const { return m_sText; }

    void dxfReal(int gc, double value) const override {
        if (value == 0.0) value = 0.0;  // no "-0"
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
        std::string s(buf, r.ptr);
        if (s.find('.') == std::string::npos) s += ".0";
        dxfString(gc, s);
    }
    void dxfInt(int gc, int value) const override { dxfString(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(value), 16);
        std::string s(buf, r.ptr);
        std::transform(s.begin(), s.end(), s.begin(), [](char c) {
            return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
        });
        dxfString(gc, s);
    }
    void dxfString(int gc, const char* value) const override {
        dxfString(gc, std::string(value ? value : ""));
    }
    void dxfString(int gc, const std::string& value) const override {
        const std::string code = std::to_string(gc);
        m_sText.append(code.size() < 3 ? 3 - code.size() : 0, ' ');
        m_sText += code;
        m_sText += '\n';
        m_sText += value;
        m_sText += '\n';
    }

private:
    mutable std::string m_sText;
};

// The ACI palette from 1 to 255, as 0xRRGGBB.
constexpr uint32_t kAci[255] = {
    0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0,
    0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F, 0x4C0000, 0x4C2626, 0x260000,
    0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752, 0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26,
    0x260900, 0x261713, 0xFF7F00, 0xFFBF7F, 0xA55200, 0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600,
    0x4C3926, 0x261300, 0x261C13, 0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F,
    0x4C3900, 0x4C4226, 0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00,
    0x7F7F3F, 0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552,
    0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F, 0x52A500,
    0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613, 0x3FFF00, 0x9FFF7F,
    0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26, 0x092600, 0x172613, 0x00FF00,
    0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F, 0x004C00, 0x264C26, 0x002600, 0x132613,
    0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567, 0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609,
    0x135817, 0x00FF7F, 0x7FFFBF, 0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39,
    0x002613, 0x13581C, 0x00FFBF, 0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39,
    0x264C42, 0x00261C, 0x135858, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F,
    0x004C4C, 0x264C4C, 0x002626, 0x135858, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5, 0x005F7F,
    0x3F6F7F, 0x00394C, 0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF, 0x0052A5, 0x527CA5,
    0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58, 0x003FFF, 0x7F9FFF, 0x0029A5,
    0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F7E, 0x000926, 0x131758, 0x0000FF, 0x7F7FFF,
    0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F, 0x00004C, 0x26267E, 0x000026, 0x131358, 0x3F00FF,
    0x9F7FFF, 0x2900A5, 0x6752A5, 0x1F007F, 0x4F3F7F, 0x13004C, 0x2F267E, 0x090026, 0x171358,
    0x7F00FF, 0xBF7FFF, 0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39267E, 0x130026,
    0x1C1358, 0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C,
    0x1C0026, 0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F, 0x4C004C,
    0x4C264C, 0x260026, 0x581358, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291, 0x7F005F, 0x7F3F6F,
    0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F, 0xFF7FBF, 0xA50052, 0xA5527C, 0x7F003F,
    0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x58131C, 0xFF003F, 0xFF7F9F, 0xA50029, 0xA55267,
    0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F, 0x260009, 0x581317, 0x000000, 0x656565, 0x666666,
    0x999999, 0xCCCCCC, 0xFFFFFF};

// The ACI colour nearest to a map colour (0x00BBGGRR); black and white are 7.
int Aci(int32_t value) {
    const auto v = static_cast<uint32_t>(value) & 0xFFFFFF;
    const int r = static_cast<int>(v & 0xFF), g = static_cast<int>((v >> 8) & 0xFF),
              b = static_cast<int>(v >> 16);
    if (v == 0 || v == 0xFFFFFF) return 7;
    int best = 7;
    long bestDistance = -1;
    for (int i = 1; i <= 255; ++i) {
        const int dr = r - static_cast<int>(kAci[i - 1] >> 16),
                  dg = g - static_cast<int>((kAci[i - 1] >> 8) & 0xFF),
                  db = b - static_cast<int>(kAci[i - 1] & 0xFF);
        const long d = static_cast<long>(dr) * dr + static_cast<long>(dg) * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

// The standard lineweight (1/100 mm) nearest to a width in millimetres on paper.
int Lineweight(double mm) {
    static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    if (!std::isfinite(mm) || mm <= 0.0) return 0;
    const double w = mm * 100.0;
    int best = 0;
    for (int k : kWeights)
        if (std::fabs(k - w) < std::fabs(best - w)) best = k;
    return best;
}

// A GBK text as a DXF string value: control characters become spaces.
std::string Plain(const std::string& gbk) {
    std::string s = gbk;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return s;
}

// A TEXT value: where "%%" would start a control code, every '%' is written "%%%".
std::string TextValue(const std::string& gbk) {
    const std::string s = Plain(gbk);
    if (s.find("%%") == std::string::npos) return s;
    std::string out;
    for (char c : s) out += c == '%' ? std::string("%%%") : std::string(1, c);
    return out;
}

// A layer or style name: single-byte characters that DXF refuses in names become '_';
// the second byte of a double-byte GBK character is kept whatever it is.
std::string SymbolName(const std::string& gbk) {
    std::string s = Plain(gbk);
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (std::string_view("<>/\\\":;?*|=`").find(static_cast<char>(c)) != std::string_view::npos)
            s[i] = '_';
    }
    return s;
}

// The application of the extended data that keeps a TEXT's height in the map.
constexpr const char* kHeightApp = "QO_MAP_HEIGHT";

// A text style's font: its file, and the height of its capital X per unit of font size.
struct StyleFont {
    const char* face;
    const char* file;
    double capHeight;
};

// The fonts by face name; faces not listed take 宋体's. The capital heights are the
// heights of the fonts' X as ezdxf measures them (its font cache): SimSun's is 175 of its
// 256 units, Microsoft YaHei's 0.75640625. For the fonts it has not measured (SimHei,
// FangSong, KaiTi) SimSun's stands, as for faces not listed.
const StyleFont& StyleFontOf(const std::string& face) {
    static constexpr double kSimSun = 175.0 / 256.0, kYaHei = 0.75640625;
    static const StyleFont kFonts[] = {
        {"宋体", "simsun.ttc", kSimSun},  {"新宋体", "simsun.ttc", kSimSun},
        {"黑体", "simhei.ttf", kSimSun},  {"仿宋", "simfang.ttf", kSimSun},
        {"楷体", "simkai.ttf", kSimSun},  {"微软雅黑", "msyh.ttc", kYaHei}};
    for (const StyleFont& f : kFonts)
        if (face == f.face) return f;
    return kFonts[0];
}

bool Finite(const QoPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool Drawable(const QoFeatureData& f) {
    if (f.cls == QoFeatureClass::Annotation)
        return Finite(f.position) && std::isfinite(f.font->height) &&
               std::isfinite(f.font->width) && std::isfinite(f.font->angle);
    return !f.points.empty() && std::all_of(f.points.begin(), f.points.end(), Finite);
}

struct LinetypeDef {
    int32_t key1, key2, key3;
    double period;
    std::string name;
};

// The drawing's tables, gathered from the map before anything is written.
class CDxfTables {
public:
    explicit CDxfTables(const QoMapState& map) : m_map(map) {
        for (size_t i = 0; i < map.layers.size(); ++i) {
            const QoLayerData& l = map.layers[i]->data;
            std::string name = SymbolName(l.name);
            if (name.empty()) name = "LAYER" + std::to_string(i);
            m_aLayerNames.push_back(name);
            m_aLayerTypes.push_back(LinetypeOf(l.key1, l.key2, l.key3, 0.0));
        }
        for (const CQoFeature* p : map.features) {
            if (!p || !Drawable(p->data)) continue;
            const QoFeatureData& f = p->data;
            if (f.cls == QoFeatureClass::Annotation)
                StyleOf(f.font->faceName);
            else
                LinetypeOf(f.lineStyle->key1, f.lineStyle->key2, f.lineStyle->key3,
                           f.lineStyle->extentX);
        }
    }

    const QoMapState& Map() const { return m_map; }
    const std::vector<std::string>& LayerNames() const { return m_aLayerNames; }
    const std::vector<LinetypeDef>& Linetypes() const { return m_aLinetypes; }
    const std::vector<std::string>& Styles() const { return m_aStyles; }

    std::string LayerName(int32_t layer) const {
        return m_map.LayerInRange(layer) ? m_aLayerNames[layer] : "0";
    }
    // The layer's linetype name; "CONTINUOUS" for a solid one.
    std::string LayerLinetype(int32_t layer) const {
        return m_map.LayerInRange(layer) ? m_aLayerTypes[layer] : "CONTINUOUS";
    }
    std::string Linetype(const QoLineStyleData& st) const {
        return Find(st.key1, st.key2, st.key3, Period(st.key1, st.key2, st.key3, st.extentX));
    }
    // The text style name of a face: the face's own name, 宋体 when it has none.
    static std::string StyleName(const std::string& face) {
        const std::string name = SymbolName(face);
        return name.empty() ? "宋体" : name;
    }

private:
    // A style's period: the extent given, or else the style table's extent on paper at the
    // map scale; 0 (solid) for keys all 0 or without an extent.
    double Period(int32_t k1, int32_t k2, int32_t k3, double extent) const {
        if (k1 == 0 && k2 == 0 && k3 == 0) return 0.0;
        double period = extent;
        if (!(period > 0.0) || !std::isfinite(period)) {
            double rect[4];
            LineStyleExtent(k1, k2, k3, rect);
            period = m_map.scale > 0.0 ? std::fabs(rect[2] - rect[0]) / m_map.scale : 0.0;
        }
        return period > 0.0 && std::isfinite(period) ? period : 0.0;
    }
    std::string Find(int32_t k1, int32_t k2, int32_t k3, double period) const {
        for (const LinetypeDef& t : m_aLinetypes)
            if (t.key1 == k1 && t.key2 == k2 && t.key3 == k3 && t.period == period) return t.name;
        return "CONTINUOUS";
    }
    // The linetype of a style, added when it is new.
    std::string LinetypeOf(int32_t k1, int32_t k2, int32_t k3, double extent) {
        const double period = Period(k1, k2, k3, extent);
        if (period == 0.0) return "CONTINUOUS";
        const std::string found = Find(k1, k2, k3, period);
        if (found != "CONTINUOUS") return found;
        const auto same = std::count_if(m_aLinetypes.begin(), m_aLinetypes.end(), [&](auto& t) {
            return t.key1 == k1 && t.key2 == k2 && t.key3 == k3;
        });
        std::string name = "QO";
        for (int32_t k : {k1, k2, k3}) name.append("_").append(std::to_string(k));
        if (same > 0) name.append("_").append(std::to_string(same + 1));
        m_aLinetypes.push_back({k1, k2, k3, period, name});
        return name;
    }
    void StyleOf(const std::string& face) {
        const std::string name = StyleName(face);
        if (std::find(m_aStyles.begin(), m_aStyles.end(), name) == m_aStyles.end())
            m_aStyles.push_back(name);
    }

    const QoMapState& m_map;
    std::vector<std::string> m_aLayerNames, m_aLayerTypes, m_aStyles;
    std::vector<LinetypeDef> m_aLinetypes;
};

void WriteLinetypes(DL_Dxf& dxf, CDxfTextWriter& w, const CDxfTables& t) {
    w.tableLinetypes(3 + static_cast<int>(t.Linetypes().size()));
    dxf.writeLinetype(w, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(w, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    for (const LinetypeDef& lt : t.Linetypes()) {
        const bool dotted = lt.key1 == 0 && lt.key2 == 1 && lt.key3 == 1;
        const double dash = dotted ? lt.period / 4 : lt.period / 2;
        double pattern[2] = {dash, -(lt.period - dash)};
        dxf.writeLinetype(
            w, DL_LinetypeData(lt.name, dotted ? "Dotted" : "Dashed", 0, 2, lt.period, pattern));
    }
    w.tableEnd();
}

void WriteLayers(DL_Dxf& dxf, CDxfTextWriter& w, const CDxfTables& t) {
    const QoMapState& map = t.Map();
    // The first map layer of each name; layer "0" unless a map layer has that name.
    std::vector<size_t> first;
    bool ownZero = false;
    for (size_t i = 0; i < map.layers.size(); ++i) {
        const std::string& name = t.LayerNames()[i];
        bool seen = false;
        for (size_t j : first) seen = seen || t.LayerNames()[j] == name;
        if (!seen) first.push_back(i);
        ownZero = ownZero || name == "0";
    }
    w.tableLayers(static_cast<int>(first.size()) + (ownZero ? 0 : 1));
    if (!ownZero) {
        dxf.writeLayer(w, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    }
    for (size_t i : first) {
        const std::string& name = t.LayerNames()[i];
        const QoLayerData& l = map.layers[i]->data;
        dxf.writeLayer(w, DL_LayerData(name, 0),
                       DL_Attributes("", Aci(l.color), Lineweight(l.lineWidth * 1000.0),
                                     t.LayerLinetype(static_cast<int32_t>(i)), 1.0));
    }
    w.tableEnd();
}

// Text styles, written here: dxflib's style record leaves the font file out. Returns the
// handle of the Standard style, which the dimension style refers to.
unsigned long WriteStyles(CDxfTextWriter& w, const CDxfTables& t) {
    std::vector<std::string> names = {"Standard"};
    for (const std::string& s : t.Styles())
        if (s != "Standard") names.push_back(s);
    w.tableStyle(static_cast<int>(names.size()));
    unsigned long standard = 0;
    for (const std::string& name : names) {
        w.dxfString(0, "STYLE");
        const unsigned long handle = w.handle();
        if (name == "Standard") standard = handle;
        w.subClass("AcDbSymbolTableRecord");
        w.subClass("AcDbTextStyleTableRecord");
        w.dxfString(2, name);
        w.dxfInt(70, 0);
        w.dxfReal(40, 0.0);
        w.dxfReal(41, 1.0);
        w.dxfReal(50, 0.0);
        w.dxfInt(71, 0);
        w.dxfReal(42, 2.5);
        w.dxfString(3, name == "Standard" ? "txt" : StyleFontOf(name).file);
        w.dxfString(4, "");
    }
    w.tableEnd();
    return standard;
}

// The one dimension style, Standard, as dxflib writes it, but referring to the Standard text
// style by its handle: dxflib takes that handle from its own style writer, which is not used.
void WriteDimStyle(CDxfTextWriter& w, unsigned long standardStyle) {
    w.dxfString(0, "TABLE");
    w.dxfString(2, "DIMSTYLE");
    w.dxfHex(5, 0xA);
    w.dxfString(100, "AcDbSymbolTable");
    w.dxfInt(70, 1);
    w.dxfString(100, "AcDbDimStyleTable");
    w.dxfInt(71, 0);
    w.dxfString(0, "DIMSTYLE");
    w.dxfHex(105, 0x27);
    w.dxfString(100, "AcDbSymbolTableRecord");
    w.dxfString(100, "AcDbDimStyleTableRecord");
    w.dxfString(2, "Standard");
    w.dxfReal(41, 1.0);   // arrow size
    w.dxfReal(42, 1.0);   // extension line offset
    w.dxfReal(43, 3.75);  // dimension line increment
    w.dxfReal(44, 1.0);   // extension line extension
    w.dxfInt(70, 0);
    w.dxfInt(73, 0);
    w.dxfInt(74, 0);
    w.dxfInt(77, 1);
    w.dxfInt(78, 8);
    w.dxfReal(140, 1.0);  // text height
    w.dxfReal(141, 2.5);
    w.dxfReal(143, 0.03937007874016);
    w.dxfReal(147, 1.0);  // gap
    w.dxfInt(171, 3);
    w.dxfInt(172, 1);
    w.dxfInt(271, 2);
    w.dxfInt(272, 2);
    w.dxfInt(274, 3);
    w.dxfInt(278, 44);
    w.dxfInt(283, 0);
    w.dxfInt(284, 8);
    w.dxfHex(340, static_cast<int>(standardStyle));
    w.tableEnd();
}

void WriteTables(DL_Dxf& dxf, CDxfTextWriter& w, const CDxfTables& t) {
    w.sectionTables();
    dxf.writeVPort(w);
    WriteLinetypes(dxf, w, t);
    WriteLayers(dxf, w, t);
    const unsigned long standardStyle = WriteStyles(w, t);
    dxf.writeView(w);
    dxf.writeUcs(w);
    w.tableAppid(2);
    dxf.writeAppid(w, "ACAD");
    // As dxflib writes ACAD's record, with a fixed handle below the writer's first one,
    // so that the handles of everything after it stay as they were without it.
    w.dxfString(0, "APPID");
    w.dxfHex(5, 0x13);
    w.subClass("AcDbSymbolTableRecord");
    w.subClass("AcDbRegAppTableRecord");
    w.dxfString(2, kHeightApp);
    w.dxfInt(70, 0);
    w.tableEnd();
    WriteDimStyle(w, standardStyle);
    dxf.writeBlockRecord(w);
    w.tableEnd();
    w.sectionEnd();
    w.sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(w, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(w, block);
    }
    w.sectionEnd();
}

// An object's attributes: BYLAYER for a colour, width or linetype equal to its layer's.
DL_Attributes Attributes(const CDxfTables& t, const QoFeatureData& f) {
    const QoMapState& map = t.Map();
    const bool inLayer = map.LayerInRange(f.layer);
    const QoLayerData* l = inLayer ? &map.layers[f.layer]->data : nullptr;
    const int color = l && Aci(l->color) == Aci(f.color) ? 256 : Aci(f.color);
    int weight = -1;
    std::string linetype = "BYLAYER";
    if (f.cls != QoFeatureClass::Annotation) {
        const double scale = map.scale > 0.0 && std::isfinite(map.scale) ? map.scale : 1.0;
        const int own = Lineweight(f.lineWidth * scale * 1000.0);
        if (!l || own != Lineweight(l->lineWidth * 1000.0)) weight = own;
        const std::string type = t.Linetype(f.lineStyle);
        if (type != t.LayerLinetype(f.layer)) linetype = type;
    }
    return DL_Attributes(t.LayerName(f.layer), color, weight, linetype, 1.0);
}

void WriteObject(DL_Dxf& dxf, CDxfTextWriter& w, const CDxfTables& t, const QoFeatureData& f) {
    const DL_Attributes attr = Attributes(t, f);
    if (f.cls == QoFeatureClass::Annotation) {
        // Written here: dxflib's TEXT takes the angle in radians, and degrees do not
        // always come back whole from there.
        const QoFontData& font = f.font;
        w.entity("TEXT");
        w.subClass("AcDbEntity");
        w.entityAttributes(attr);
        w.subClass("AcDbText");
        w.coord(10, f.position.x, f.position.y, f.position.z);
        const std::string style = CDxfTables::StyleName(font.faceName);
        w.dxfReal(40, font.height * StyleFontOf(style).capHeight);
        w.dxfString(1, TextValue(f.text));
        w.dxfReal(50, font.angle);
        w.dxfReal(41, font.height != 0.0 ? font.width * 2 / font.height : 1.0);
        w.dxfString(7, style);
        w.subClass("AcDbText");
        w.dxfString(1001, kHeightApp);
        w.dxfReal(1040, font.height);
        return;
    }
    const std::vector<QoPoint3D>& pts = f.points;
    if (f.cls == QoFeatureClass::Line && pts.size() == 2) {
        dxf.writeLine(w, DL_LineData(pts[0].x, pts[0].y, pts[0].z, pts[1].x, pts[1].y, pts[1].z),
                      attr);
        return;
    }
    const bool closed = pts.size() >= 3 && pts.front().x == pts.back().x &&
                        pts.front().y == pts.back().y && pts.front().z == pts.back().z;
    const size_t count = closed ? pts.size() - 1 : pts.size();
    dxf.writePolyline(w, DL_PolylineData(static_cast<int>(count), 0, 0, closed ? 1 : 0), attr);
    for (size_t i = 0; i < count; ++i)
        dxf.writeVertex(w, DL_VertexData(pts[i].x, pts[i].y, pts[i].z));
    dxf.writePolylineEnd(w);
}

// The objects section as dxflib writes it, with the owner handles (330) that it leaves out:
// the root dictionary and its groups, plot style and mline style dictionaries, the layouts
// of the model space and two paper spaces (whose handles its block records name), and the
// variables dictionary.
void WriteLayout(CDxfTextWriter& w, int handle, const char* name, int order, int blockRecord) {
    const bool model = order == 0;
    w.dxfString(0, "LAYOUT");
    w.dxfHex(5, handle);
    w.dxfHex(330, 0x1A);
    w.subClass("AcDbPlotSettings");
    for (int code : {1, 2, 4, 6}) w.dxfString(code, code == 2 ? "none_device" : "");
    for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 140, 141}) w.dxfReal(code, 0.0);
    w.dxfReal(142, 1.0);
    w.dxfReal(143, 1.0);
    w.dxfInt(70, model ? 1712 : 688);
    w.dxfInt(72, 0);
    w.dxfInt(73, 0);
    w.dxfInt(74, model ? 0 : 5);
    w.dxfString(7, "");
    w.dxfInt(75, model ? 0 : 16);
    w.dxfReal(147, 1.0);
    w.dxfReal(148, 0.0);
    w.dxfReal(149, 0.0);
    w.subClass("AcDbLayout");
    w.dxfString(1, name);
    w.dxfInt(70, 1);
    w.dxfInt(71, order);
    w.dxfReal(10, 0.0);  // the limits, without z
    w.dxfReal(20, 0.0);
    const bool first = order == 1;
    w.dxfReal(11, first ? 420.0 : 12.0);
    w.dxfReal(21, first ? 297.0 : 9.0);
    w.coord(12, 0.0, 0.0, 0.0);
    w.coord(14, first ? 1e20 : 0.0, first ? 1e20 : 0.0, first ? 1e20 : 0.0);
    w.coord(15, first ? -1e20 : 0.0, first ? -1e20 : 0.0, first ? -1e20 : 0.0);
    w.dxfReal(146, 0.0);
    w.coord(13, 0.0, 0.0, 0.0);
    w.coord(16, 1.0, 0.0, 0.0);
    w.coord(17, 0.0, 1.0, 0.0);
    w.dxfInt(76, 0);
    w.dxfHex(330, blockRecord);
}

// An object's head; a handle of 0 takes the writer's next one.
void WriteDictionary(CDxfTextWriter& w, const char* type, int handle, int owner, bool hard) {
    w.dxfString(0, type);
    if (handle != 0)
        w.dxfHex(5, handle);
    else
        w.handle();
    w.dxfHex(330, owner);
    w.subClass("AcDbDictionary");
    if (hard) w.dxfInt(280, 0);
    w.dxfInt(281, 1);
}

void WriteObjects(CDxfTextWriter& w) {
    w.sectionObjects();
    const int vars = static_cast<int>(w.getNextHandle());
    WriteDictionary(w, "DICTIONARY", 0xC, 0, true);
    const std::pair<const char*, int> entries[] = {
        {"ACAD_GROUP", 0xD},         {"ACAD_LAYOUT", 0x1A},       {"ACAD_MLINESTYLE", 0x17},
        {"ACAD_PLOTSETTINGS", 0x19}, {"ACAD_PLOTSTYLENAME", 0xE}, {"AcDbVariableDictionary", vars}};
    for (const auto& [name, handle] : entries) {
        w.dxfString(3, name);
        w.dxfHex(350, handle);
    }
    WriteDictionary(w, "DICTIONARY", 0xD, 0xC, true);
    WriteDictionary(w, "ACDBDICTIONARYWDFLT", 0xE, 0xC, false);
    w.dxfString(3, "Normal");
    w.dxfHex(350, 0xF);
    w.subClass("AcDbDictionaryWithDefault");
    w.dxfHex(340, 0xF);
    w.dxfString(0, "ACDBPLACEHOLDER");
    w.dxfHex(5, 0xF);
    w.dxfHex(330, 0xE);
    WriteDictionary(w, "DICTIONARY", 0x17, 0xC, true);
    w.dxfString(3, "Standard");
    w.dxfHex(350, 0x18);
    w.dxfString(0, "MLINESTYLE");
    w.dxfHex(5, 0x18);
    w.dxfHex(330, 0x17);
    w.subClass("AcDbMlineStyle");
    w.dxfString(2, "STANDARD");
    w.dxfInt(70, 0);
    w.dxfString(3, "");
    w.dxfInt(62, 256);
    w.dxfReal(51, 90.0);
    w.dxfReal(52, 90.0);
    w.dxfInt(71, 2);
    for (double offset : {0.5, -0.5}) {
        w.dxfReal(49, offset);
        w.dxfInt(62, 256);
        w.dxfString(6, "BYLAYER");
    }
    WriteDictionary(w, "DICTIONARY", 0x19, 0xC, true);
    WriteDictionary(w, "DICTIONARY", 0x1A, 0xC, false);
    for (const auto& [name, handle] :
         {std::pair<const char*, int>{"Layout1", 0x1E}, {"Layout2", 0x26}, {"Model", 0x22}}) {
        w.dxfString(3, name);
        w.dxfHex(350, handle);
    }
    WriteLayout(w, 0x1E, "Layout1", 1, 0x1B);
    WriteLayout(w, 0x22, "Model", 0, 0x1F);
    WriteLayout(w, 0x26, "Layout2", 2, 0x23);
    // The variables dictionary and its two variables take the next handles.
    const int hidetext = vars + 1, dimassoc = vars + 2;
    WriteDictionary(w, "DICTIONARY", 0, 0xC, false);
    w.dxfString(3, "DIMASSOC");
    w.dxfHex(350, dimassoc);
    w.dxfString(3, "HIDETEXT");
    w.dxfHex(350, hidetext);
    for (const char* value : {"2", "1"}) {  // HIDETEXT, then DIMASSOC
        w.dxfString(0, "DICTIONARYVAR");
        w.handle();
        w.dxfHex(330, vars);
        w.subClass("DictionaryVariables");
        w.dxfInt(280, 0);
        w.dxfString(1, value);
    }
    w.sectionEnd();
}

// The extents of the drawing: every point, and each text's box (its length by the map's
// text metric, by its height, turned about the anchor).
bool Extents(const QoMapState& map, double* pMin, double* pMax) {
    bool any = false;
    auto add = [&](double x, double y) {
        pMin[0] = any ? std::min(pMin[0], x) : x;
        pMin[1] = any ? std::min(pMin[1], y) : y;
        pMax[0] = any ? std::max(pMax[0], x) : x;
        pMax[1] = any ? std::max(pMax[1], y) : y;
        any = true;
    };
    for (const CQoFeature* p : map.features) {
        if (!p || !Drawable(p->data)) continue;
        const QoFeatureData& f = p->data;
        if (f.cls != QoFeatureClass::Annotation) {
            for (const QoPoint3D& pt : f.points) add(pt.x, pt.y);
            continue;
        }
        const double length = f.font->width * static_cast<double>(f.text.size());
        const double a = f.font->angle * kPi / 180.0, c = std::cos(a), s = std::sin(a);
        for (double x : {0.0, length})
            for (double y : {0.0, f.font->height})
                add(f.position.x + x * c - y * s, f.position.y + x * s + y * c);
    }
    return any;
}

void WriteHeader(CDxfTextWriter& w, const QoMapState& map, unsigned long handleSeed) {
    w.comment("QuokkaObjects map");
    w.sectionHeader();
    w.dxfString(9, "$ACADVER");
    w.dxfString(1, "AC1015");
    w.dxfString(9, "$DWGCODEPAGE");
    w.dxfString(3, "ANSI_936");
    w.dxfString(9, "$HANDSEED");
    w.dxfHex(5, static_cast<int>(handleSeed));
    w.dxfString(9, "$INSUNITS");
    w.dxfInt(70, 6);
    w.dxfString(9, "$MEASUREMENT");
    w.dxfInt(70, 1);
    double lo[2], hi[2];
    if (Extents(map, lo, hi)) {
        w.dxfString(9, "$EXTMIN");
        w.coord(10, lo[0], lo[1], 0.0);
        w.dxfString(9, "$EXTMAX");
        w.coord(10, hi[0], hi[1], 0.0);
    }
    w.sectionEnd();
}

}  // namespace

std::string CQuokkaMapControl::RenderDxf() const {
    const QoMapState& map = *m_pState;
    const CDxfTables tables(map);
    DL_Dxf dxf;
    CDxfTextWriter body;
    WriteTables(dxf, body, tables);
    body.sectionEntities();
    for (const CQoFeature* p : map.features)
        if (p && Drawable(p->data)) WriteObject(dxf, body, tables, p->data);
    body.sectionEnd();
    WriteObjects(body);
    body.dxfEOF();
    CDxfTextWriter head;
    WriteHeader(head, map, body.getNextHandle());
    return head.Text() + body.Text();
}
