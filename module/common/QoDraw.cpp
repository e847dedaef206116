// Drawing helper over the map control.
#include "common/QoDraw.h"

#include <algorithm>
#include <cmath>

#include "host/HostLibs.h"
#include "host/QoObjects.h"

namespace {

constexpr int32_t kFlagsMmWidth = 0x7060;
constexpr int32_t kFlagLayerWidth = 0x8000;
constexpr int32_t kFlagsLayerWidth = 0xF060;
constexpr int32_t kFlagsStyled = 0xB060;
constexpr int32_t kFlagsStyledExtra = 0x0400 | 0x0080;
constexpr int32_t kFlagsText = 0x30E0;
constexpr double kNewLayerWidth = 0.00015;  // metres on paper

// Copies the layer's line-style keys into the feature's line style.
void CopyLayerLineStyle(const CFeatureLayer& layer, const CQoFeature& feature) {
    int32_t k1 = 0, k2 = 0, k3 = 0;
    layer.GetLineStyle(&k1, &k2, &k3);
    CQoLineStyle style = feature.GetLineStyle();
    style.SetKey1(k1);
    style.SetKey2(k2);
    style.SetKey3(k3);
    feature.SetLineStyle(style);
}

// Fills the line's Points through the base library.
void SetLinePoints(const CQoFeature& line, const Point3D& a, const Point3D& b) {
    const Point3D points[2] = {a, b};
    CQoPoints list = line.GetPoints();
    hostlib::SetPointsObject(points, 2, list.GetDispatch());
    line.SetPoints(list);
}

// A new line or fold line, created in the map, named and prepared.
void StartLine(CQoFeature& line, const std::string& name) {
    line.CreateDispatch();
    line.Create();
    line.SetName(name);
    line.PrepareA();
    line.PrepareB();
}

}  // namespace

CQoDraw::CQoDraw() = default;
CQoDraw::~CQoDraw() = default;

void CQoDraw::SetMap(CWnd* pMap) {
    m_pMap = pMap;
    m_aTextLength.clear();  // another map may draw texts in another default font
}

int32_t CQoDraw::AddLayer(const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    CFeatureLayer layer;
    layer.CreateDispatch();
    layer.SetName(name);
    layer.SetColor(0);
    layer.SetLineWidth(kNewLayerWidth);
    return map.GetLayers().Add(layer);
}

int32_t CQoDraw::AddLine(const Point3D& a, const Point3D& b, double widthMm, int32_t layer,
                         const std::string& name) {
    return AddLineWithWidth(a, b, widthMm, layer, name);
}

int32_t CQoDraw::AddLine(const Point3D& a, const Point3D& b, double widthMm,
                         const std::string& name) {
    if (!m_pMap) return 0;
    const int32_t layer = CQuokkaObjects(m_pMap).GetCurrentLayer();
    return AddLineWithWidth(a, b, widthMm, layer, name);
}

int32_t CQoDraw::AddLine(const Point3D& a, const Point3D& b, int32_t layer,
                         const std::string& name) {
    return AddLineLayerWidth(a, b, layer, name);
}

int32_t CQoDraw::AddLine(const Point3D& a, const Point3D& b, const std::string& name) {
    if (!m_pMap) return 0;
    const int32_t layer = CQuokkaObjects(m_pMap).GetCurrentLayer();
    return AddLineLayerWidth(a, b, layer, name);
}

int32_t CQoDraw::AddLineXY(double x1, double y1, double x2, double y2, const std::string& name) {
    return AddLine(Point3D{x1, y1, 0.0}, Point3D{x2, y2, 0.0}, name);
}

// Forms 1 and 2: Flags, line style, Color, LineWidth.
int32_t CQoDraw::AddLineWithWidth(const Point3D& a, const Point3D& b, double widthMm,
                                  int32_t layerIndex, const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    CFTLine line;
    StartLine(line, name);
    line.SetLayer(layerIndex);
    CFeatureLayer layer = map.GetLayers().Item(layerIndex);
    const bool layerWidth = layer.GetLineWidth() * 1000.0 == widthMm;
    line.SetFlags(kFlagsMmWidth | (layerWidth ? kFlagLayerWidth : 0));
    CopyLayerLineStyle(layer, line);
    line.SetColor(layer.GetColor());
    line.SetLineWidth(widthMm / 1000.0 / map.GetMapScale());
    SetLinePoints(line, a, b);
    return line.GetHandle();
}

// Forms 3 and 4: Flags, LineWidth, Color, line style.
int32_t CQoDraw::AddLineLayerWidth(const Point3D& a, const Point3D& b, int32_t layerIndex,
                                   const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    CFTLine line;
    StartLine(line, name);
    line.SetLayer(layerIndex);
    CFeatureLayer layer = map.GetLayers().Item(layerIndex);
    line.SetFlags(kFlagsLayerWidth);
    line.SetLineWidth(layer.GetLineWidth() / map.GetMapScale());
    line.SetColor(layer.GetColor());
    CopyLayerLineStyle(layer, line);
    SetLinePoints(line, a, b);
    return line.GetHandle();
}

int32_t CQoDraw::AddStyledLine(const Point3D& a, const Point3D& b, int32_t layerIndex, int32_t key1,
                               int32_t key2, int32_t key3, const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    CFeatureLayer layer = map.GetLayers().Item(layerIndex);
    const double widthMm = layer.GetLineWidth() * 1000.0;
    const int32_t color = layer.GetColor();
    const int32_t color2 = layer.GetColor();

    CFTLine line;
    StartLine(line, name);
    line.SetLayer(layerIndex);
    line.SetColor(color);
    line.SetColor2(color2);
    line.SetFlags(kFlagsStyled);
    line.SetFlags(line.GetFlags() | kFlagsStyledExtra);

    CQoLineStyle style = line.GetLineStyle();
    style.SetKey1(key1);
    style.SetKey2(key2);
    style.SetKey3(key3);
    double rect[4];
    hostlib::GetLineStyleExtent(key1, key2, key3, rect);
    const double scale = map.GetMapScale();
    style.SetExtentX(std::fabs(rect[2] - rect[0]) / scale);
    style.SetExtentY(std::fabs(rect[3] - rect[1]) / scale);
    line.SetLineStyle(style);

    line.SetLineWidth(widthMm / 1000.0 / map.GetMapScale());
    SetLinePoints(line, a, b);
    return line.GetHandle();
}

int32_t CQoDraw::AddFoldLine(const std::vector<Point3D>& points, int32_t layerIndex,
                             const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    CFTFoldLine fold;
    StartLine(fold, name);
    fold.SetLayer(layerIndex);
    fold.SetFlags(kFlagsLayerWidth);
    CFeatureLayer layer = map.GetLayers().Item(layerIndex);
    fold.SetColor(layer.GetColor());
    fold.SetLineWidth(layer.GetLineWidth() / map.GetMapScale());
    CopyLayerLineStyle(layer, fold);
    const int32_t handle = fold.GetHandle();
    // The vertices go in through the kernel once the handle is known.
    std::vector<Point3D> buffer = points;
    hostlib::ObjectData(handle, hostlib::kSetVertices, buffer.data(),
                        static_cast<int32_t>(buffer.size()));
    return handle;
}

int32_t CQoDraw::AddText(const std::string& text, const Point3D& position, double height,
                         double angle, const std::string& name) {
    if (!m_pMap) return 0;
    CQuokkaObjects map(m_pMap);
    const int32_t layerIndex = map.GetCurrentLayer();
    CFeatureLayer layer = map.GetLayers().Item(layerIndex);
    const int32_t color = layer.GetColor();
    const int32_t color2 = layer.GetColor();

    CFTAnnotation note;
    note.CreateDispatch();
    note.Create();
    note.SetName(name);
    note.Prepare();
    note.SetLayer(layerIndex);
    note.SetColor(color);
    note.SetColor2(color2);
    note.SetFlags(kFlagsText);

    CQoFont font = note.GetFont();
    font.SetFaceName("宋体");
    font.SetLatinFaceName("Times New Roman");
    font.SetHeight(height);
    font.SetWidth(font.GetHeight() / 2.0);
    font.SetAngle(angle);
    note.SetFont(font);

    note.SetTextString(text);

    CQoPoint anchor;
    anchor.CreateDispatch();
    hostlib::SetPointObject(position, anchor.GetDispatch());
    note.SetPosition(anchor);
    return note.GetHandle();
}

// A text is measured once per height; a repeated measurement still makes and erases its
// annotation, so that every measurement uses up one handle as the first one did.
double CQoDraw::MeasureText(const std::string& text, double height) {
    if (!m_pMap) return 0.0;
    CFTAnnotation note;
    note.CreateDispatch();
    note.Create();
    m_sTextKey.assign(text);
    m_sTextKey.append(reinterpret_cast<const char*>(&height), sizeof height);
    const auto known = m_aTextLength.find(m_sTextKey);
    if (known != m_aTextLength.end()) {
        hostlib::EraseObject(note.GetHandle());
        return known->second;
    }
    CQoFont font = note.GetFont();
    bool bMeasured = SUCCEEDED(note.LastError());
    font.SetHeight(height);
    bMeasured = bMeasured && SUCCEEDED(font.LastError());
    font.SetWidth(height / 2.0);
    bMeasured = bMeasured && SUCCEEDED(font.LastError());
    note.SetFont(font);
    bMeasured = bMeasured && SUCCEEDED(note.LastError());
    note.SetTextString(text);
    bMeasured = bMeasured && SUCCEEDED(note.LastError());
    const double length = note.GetTextLength();
    bMeasured = bMeasured && SUCCEEDED(note.LastError());
    hostlib::EraseObject(note.GetHandle());
    // A length from a failed call is returned as before but not kept: the next try may succeed.
    if (bMeasured) {
        // Most repeated texts (numbers, months, headings) come back soon; a plan's own names
        // are measured once each. So the lengths are forgotten all at once when there are
        // many, which keeps a large chart's memory flat and costs few measurements again.
        if (m_aTextLength.size() >= kKnownLengths) m_aTextLength.clear();
        m_aTextLength.emplace(m_sTextKey, length);
    }
    return length;
}

namespace {

// Reads, shifts and writes back `count` points of an object through the kernel entry.
// Points that were never read are not written back: the object would lose its own.
void ShiftPoints(hostlib::ObjectDataFn fn, int32_t handle, double* xyz, int32_t count, double dx,
                 double dy) {
    if (!fn(handle, hostlib::kReadPoints, xyz, count)) return;
    for (int32_t i = 0; i < count; ++i) {
        xyz[3 * i] += dx;
        xyz[3 * i + 1] += dy;
    }
    fn(handle, hostlib::kWritePoints, xyz, count);
}

[[gnu::noinline]] void ShiftManyPoints(hostlib::ObjectDataFn fn, int32_t handle, int32_t count,
                                       double dx, double dy) {
    std::vector<double> xyz(3 * static_cast<size_t>(count));
    ShiftPoints(fn, handle, xyz.data(), count, dx, dy);
}

}  // namespace

// Runs for every object of a chart on every pointer move: the kernel entry is called
// directly, and a line's points stay on the stack.
void CQoDraw::MoveObject(int32_t handle, double dx, double dy) {
    if (handle == 0) return;
    const hostlib::ObjectDataFn fn = hostlib::ObjectDataEntry();
    if (!fn) return;  // every call would fail: nothing is read, nothing written
    int32_t count = 0;
    fn(handle, hostlib::kPointCount, &count, 0);
    if (count < 0) count = 0;  // no buffer size below zero
    // Three doubles per point. Lines have two points; keep the common case off the heap.
    constexpr int32_t kLocalPoints = 8;
    if (count > kLocalPoints) return ShiftManyPoints(fn, handle, count, dx, dy);
    // Zeros where the points go, in fixed sizes (a line's two points, else all eight) so that
    // no string instruction or library call runs for it.
    double local[3 * kLocalPoints];
    if (count <= 2)
        std::fill_n(local, 6, 0.0);
    else
        std::fill_n(local, 3 * kLocalPoints, 0.0);
    ShiftPoints(fn, handle, local, count, dx, dy);
}
