// GIS stand-in: the map dump, the whole map as UTF-8 JSON.
#include <nlohmann/json.hpp>

#include "gis/objects.h"
#include "text/gbk.h"

using nlohmann::ordered_json;
using namespace qostub;

namespace {

ordered_json Point(const QoPoint3D& p) { return ordered_json::array({p.x, p.y, p.z}); }

ordered_json Feature(const QoFeatureData& f) {
    const bool text = f.cls == QoFeatureClass::Annotation;
    ordered_json o;
    o["handle"] = f.handle;
    o["class"] = QoClassName(f.cls);
    o["name"] = GbkToUtf8Lossy(f.name);
    o["layer"] = f.layer;
    o["committed"] = f.committed;
    o["color"] = f.color;
    o["color2"] = f.cls == QoFeatureClass::FoldLine ? ordered_json() : ordered_json(f.color2);
    o["flags"] = f.flags;
    if (text) {
        o["line_width"] = nullptr;
        o["line_style"] = nullptr;
        o["points"] = nullptr;
        o["text"] = GbkToUtf8Lossy(f.text);
        o["position"] = Point(f.position);
        o["font"] = {{"height", f.font.height},
                     {"width", f.font.width},
                     {"angle", f.font.angle},
                     {"face_name", GbkToUtf8Lossy(f.font.faceName)},
                     {"latin_face_name", GbkToUtf8Lossy(f.font.latinFaceName)}};
    } else {
        o["line_width"] = f.lineWidth;
        o["line_style"] = {{"key1", f.lineStyle.key1},
                           {"key2", f.lineStyle.key2},
                           {"key3", f.lineStyle.key3},
                           {"extent_x", f.lineStyle.extentX},
                           {"extent_y", f.lineStyle.extentY}};
        ordered_json pts = ordered_json::array();
        for (const QoPoint3D& p : f.points) pts.push_back(Point(p));
        o["points"] = std::move(pts);
        o["text"] = nullptr;
        o["position"] = nullptr;
        o["font"] = nullptr;
    }
    return o;
}

}  // namespace

std::string CQuokkaMapControl::DumpJson() const {
    const QoMapState& s = *m_pState;
    ordered_json doc;
    doc["map"] = {{"scale", s.scale},
                  {"current_layer", s.currentLayer},
                  {"modified", s.modified},
                  {"action", s.action},
                  {"command_status", {{"status", s.status}, {"step", s.step}}},
                  {"prompt", GbkToUtf8Lossy(s.prompt)}};
    ordered_json layers = ordered_json::array();
    for (size_t i = 0; i < s.layers.size(); ++i) {
        const QoLayerData& l = s.layers[i]->data;
        layers.push_back({{"index", i},
                          {"name", GbkToUtf8Lossy(l.name)},
                          {"color", l.color},
                          {"line_width", l.lineWidth},
                          {"line_style", {l.key1, l.key2, l.key3}}});
    }
    doc["layers"] = std::move(layers);
    ordered_json objects = ordered_json::array();
    for (const CQoFeature* p : s.features)
        if (p) objects.push_back(Feature(p->data));
    doc["objects"] = std::move(objects);
    return doc.dump(1) + "\n";
}
