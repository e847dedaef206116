// Drawing helper over the map control: layers, straight, styled and fold lines, texts, text
// measurement and moving an object, each as the exact call sequence the GIS library and the
// host kernel expect.
//
// All geometry is in map units. A width given in millimetres on paper becomes
// mm / 1000 / MapScale map units; a layer's LineWidth (metres on paper) becomes
// LineWidth / MapScale. Every operation that makes a feature returns its handle; the
// helper keeps no record of what it made. Each library object an operation makes or reads
// is released before the operation returns; the feature itself stays in the map.
//
// Results of the library are not checked: an operation runs all its steps and a failed call
// leaves its value at zero. The one exception: MoveObject writes an object's points back only
// when reading them succeeded. Without a map every operation but MoveObject (which goes through
// the kernel by handle) does nothing and returns 0.
//
// Note on the AddLine overloads: a width is a double and a layer index an int32_t, so pass
// widths as floating-point values (0.0, not 0).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/Point3D.h"
#include "toolkit/wnd.h"

class CQoDraw {
public:
    CQoDraw();
    virtual ~CQoDraw();

    void SetMap(CWnd* pMap);

    // A new layer named `name` (colour 0, width 0.15 mm); its index in the map's Layers.
    int32_t AddLayer(const std::string& name);

    // Form 1: width in mm on the given layer.
    int32_t AddLine(const Point3D& a, const Point3D& b, double widthMm, int32_t layer,
                    const std::string& name);
    // Form 2: width in mm on the current layer.
    int32_t AddLine(const Point3D& a, const Point3D& b, double widthMm, const std::string& name);
    // Form 3: the layer's width on the given layer.
    int32_t AddLine(const Point3D& a, const Point3D& b, int32_t layer, const std::string& name);
    // Form 4: the current layer's width on the current layer.
    int32_t AddLine(const Point3D& a, const Point3D& b, const std::string& name);
    // Form 4 from coordinates (z = 0).
    int32_t AddLineXY(double x1, double y1, double x2, double y2, const std::string& name);

    // A line in the layer's width and colour with the line style the keys name.
    int32_t AddStyledLine(const Point3D& a, const Point3D& b, int32_t layer, int32_t key1,
                          int32_t key2, int32_t key3, const std::string& name);
    // A fold line through the points, in the layer's width, colour and style.
    int32_t AddFoldLine(const std::vector<Point3D>& points, int32_t layer, const std::string& name);
    // A text on the current layer; position is its anchor (lower-left corner), height in
    // map units.
    int32_t AddText(const std::string& text, const Point3D& position, double height, double angle,
                    const std::string& name);
    // Drawn length of a text at a height, in map units, with the annotation's default font.
    double MeasureText(const std::string& text, double height);
    // Shifts every point of an object by (dx, dy): the kernel's point count, the points read
    // and written back, also for a count of 0; nothing for handle 0.
    void MoveObject(int32_t handle, double dx, double dy);

private:
    int32_t AddLineWithWidth(const Point3D& a, const Point3D& b, double widthMm, int32_t layer,
                             const std::string& name);
    int32_t AddLineLayerWidth(const Point3D& a, const Point3D& b, int32_t layer,
                              const std::string& name);

    static constexpr size_t kKnownLengths = 4096;

    CWnd* m_pMap = nullptr;
    // Lengths measured so far, by text and height (the height's bytes after the text); at
    // most kKnownLengths of them.
    std::unordered_map<std::string, double> m_aTextLength;
    std::string m_sTextKey;  // reused to look a length up without allocating
};
