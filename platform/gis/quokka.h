// GIS object library stand-in "QuokkaObjects": the map control and the objects of its map,
// in memory, reached by the module only through dispatch ids and ProgIDs. This header is the
// host side: what the host program and tests use to set the map up and to look at it.
//
// Implements: map control (with the properties and methods the command uses), capture state,
// command gate, layer collection, layer, features FTLine / FTFoldLine / FTAnnotation, point
// (QOPoint), point list, line style, font. Unknown DISPIDs, wrong argument types and layer
// indexes out of range are dispatch errors that change nothing.
// Leaves out: drawing on screen, selection, undo, persistence, every DISPID the command
// does not use.
//
// Stand-in choices, kept stable because tools rely on them:
//  - Text metric: TextLength = Font.Width * (number of GBK bytes of Text); a single-byte
//    character counts one Width, a double-byte character two.
//  - A new annotation's font: Height 1, Width 0.5, Angle 0, FaceName and LatinFaceName "Arial".
//  - New layers: Name "", Color 0, LineWidth 0, line-style keys (0, 0, 0) (solid).
//  - Line-style table (extent rectangles in metres on paper, see LineStyleExtent):
//      (0, 0, 0)  solid           (0, 0, 0, 0)
//      (0, 1, 22) dashed connector (0, 0, 0.004, 0.001): 4 mm period
//      (0, 1, 1)  dotted          (0, 0, 0.002, 0.0005)
//    Other keys have the empty rectangle.
//  - MapScale 0.0005 (1:2000) until the host sets another.
//  - WindowToMap: map x = originX + px * unitsPerPixel, map y = originY - py * unitsPerPixel
//    (window y grows downward, map y upward). Default origin (0, 0), 1 map unit per pixel.
//  - Handles: unique in the process, non-zero, counting up from 1 in creation order.
//  - KernelHandle: unique per map control, counting up from 7001.
//  - Object records (MakeObjectRecord): unique in the process, counting up as they are made.
//  - Command gate: CanLaunch is TRUE and no status is blocked until the host says otherwise.
//  - Once committed (RegisterRecords), an object belongs to the map for good: EraseObject
//    refuses it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gis/shared.h"
#include "toolkit/wnd.h"

struct QoPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct QoLineStyleData {
    int32_t key1 = 0;
    int32_t key2 = 0;
    int32_t key3 = 0;
    double extentX = 0.0;
    double extentY = 0.0;
};

struct QoFontData {
    double height = 1.0;
    double width = 0.5;
    double angle = 0.0;
    std::string faceName = "Arial";
    std::string latinFaceName = "Arial";
};

inline size_t QoValueHash(const QoLineStyleData& s) {
    size_t h = std::hash<int32_t>{}(s.key1);
    h = QoHashMix(h, std::hash<int32_t>{}(s.key2));
    h = QoHashMix(h, std::hash<int32_t>{}(s.key3));
    h = QoHashMix(h, QoHashDouble(s.extentX));
    return QoHashMix(h, QoHashDouble(s.extentY));
}
inline bool QoValueSame(const QoLineStyleData& a, const QoLineStyleData& b) {
    return a.key1 == b.key1 && a.key2 == b.key2 && a.key3 == b.key3 &&
           QoSameDouble(a.extentX, b.extentX) && QoSameDouble(a.extentY, b.extentY);
}
inline size_t QoValueHash(const QoFontData& f) {
    size_t h = QoHashDouble(f.height);
    h = QoHashMix(h, QoHashDouble(f.width));
    h = QoHashMix(h, QoHashDouble(f.angle));
    h = QoHashMix(h, QoValueHash(std::string_view(f.faceName)));
    return QoHashMix(h, QoValueHash(std::string_view(f.latinFaceName)));
}
inline bool QoValueSame(const QoFontData& a, const QoFontData& b) {
    return QoSameDouble(a.height, b.height) && QoSameDouble(a.width, b.width) &&
           QoSameDouble(a.angle, b.angle) && QoValueSame(a.faceName, b.faceName) &&
           QoValueSame(a.latinFaceName, b.latinFaceName);
}

enum class QoFeatureClass : uint8_t { Line, FoldLine, Annotation };

// What the map knows of one feature; the host side reads it, the module never sees it.
// A chart holds hundreds of thousands of these, so the record is small: names, line styles
// and fonts repeat and are shared (read them through -> or as their value).
struct QoFeatureData {
    QoFeatureClass cls = QoFeatureClass::Line;
    bool committed = false;
    int32_t handle = 0;
    int32_t layer = 0;
    int32_t color = 0;
    int32_t color2 = 0;
    int32_t flags = 0;
    double lineWidth = 0.0;
    std::vector<QoPoint3D> points;  // lines and fold lines
    QoPoint3D position;             // annotation
    QoShared<QoLineStyleData> lineStyle;
    QoShared<std::string> name;
    std::string text;           // annotation; short and seldom repeated, so kept in the record
    QoShared<QoFontData> font;  // annotation
};

struct QoLayerData {
    std::string name;
    int32_t color = 0;
    double lineWidth = 0.0;
    int32_t key1 = 0, key2 = 0, key3 = 0;
};

namespace qostub {
class QoMapState;
}

// Takes the next piece of a text being written; false when it cannot.
using QoTextSink = std::function<bool(std::string_view piece)>;

// The map control: a window whose automation object is the map. Create one per map.
class CQuokkaMapControl : public CWnd {
public:
    CQuokkaMapControl();
    ~CQuokkaMapControl() override;

    // ---- set-up by the host ----
    void SetMapScale(double scale);
    double MapScale() const;
    void SetView(double originX, double originY, double unitsPerPixel);
    // The view SetView set: pixel (px, py) of the map window shows map point
    // (originX + px * unitsPerPixel, originY - py * unitsPerPixel).
    struct CView {
        double originX = 0.0, originY = 0.0, unitsPerPixel = 1.0;
    };
    CView View() const;
    void SetCommandStatus(int32_t status, int32_t step);
    void SetGate(bool canLaunch, std::set<int32_t> blockedStatuses);
    void SetCapture(bool valid, QoPoint3D point);
    // A layer's colour and line-style keys, as the host's user sets them; false (and no
    // change) for an index out of range.
    bool SetLayerStyle(int32_t index, int32_t color, int32_t key1, int32_t key2, int32_t key3);

    // ---- what the map holds ----
    int32_t KernelHandle() const;
    int32_t CurrentLayer() const;
    bool Modified() const;
    int32_t Action() const;
    int32_t CommandStatus() const;
    int32_t CommandStep() const;
    const std::string& Prompt() const;  // GBK
    int RefreshCount() const;
    int PrepareLaunchCount() const;
    const std::vector<std::string>& Operations() const;  // BeginOperation names, GBK
    const std::vector<int32_t>& DrawnObjects() const;    // DrawObject handles, in order
    std::vector<QoLayerData> Layers() const;
    // Features in the map, in creation order (erased ones are gone).
    std::vector<const QoFeatureData*> Objects() const;
    const QoFeatureData* FindObject(int32_t handle) const;
    size_t ObjectCount() const;

    // The whole map as UTF-8 JSON (schema in docs/stand-ins.md); numbers read back exactly.
    std::string DumpJson() const;
    // The map as a UTF-8 SVG picture, as a GIS would show it: y up, lines in their widths and
    // colours, styled lines dashed, texts at their anchors; the view box fits the drawing.
    std::string RenderSvg() const;
    // The same, with bGroupUncommitted: the objects not yet committed drawn last, in a group
    // <g id="following">; without it, exactly RenderSvg().
    std::string RenderSvg(bool bGroupUncommitted) const;
    // The same texts written to `sink` in pieces as they are made, so that no whole copy is
    // held; the pieces joined are DumpJson()'s or RenderSvg()'s text. The sink returns false
    // when it cannot take a piece: the writing stops there and the call returns false.
    bool DumpJsonTo(const QoTextSink& sink) const;
    bool RenderSvgTo(const QoTextSink& sink) const;
    // The map as a DXF drawing (AutoCAD 2000, code page ANSI_936: texts stay GBK) for CAD
    // programs: the layers, then every object in map order on its layer, in map units.
    std::string RenderDxf() const;

    qostub::QoMapState& State() { return *m_pState; }

private:
    std::unique_ptr<qostub::QoMapState> m_pState;
};

// Line-style extent rectangle x1, y1, x2, y2 in metres on paper for the given keys.
void LineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double rect[4]);

// Makes sure the library's ProgIDs are registered (they are also registered at load).
void QuokkaRegisterProgIDs();
