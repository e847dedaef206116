// Inside the GIS stand-in: the automation classes and the map state. Used by the stand-in
// itself and by the host-library stand-in (which reaches objects by handle); never by the
// module.
#pragma once

#include <typeinfo>
#include <unordered_map>

#include "automation/automation.h"
#include "gis/quokka.h"
#include "gis/recycler.h"

// The stand-in's own classes live in this namespace, apart from the client's drivers.
namespace qostub {

// DISPIDs of the library, by object.
namespace dispid {
// map control
constexpr DISPID kLayers = 2, kAction = 5, kCurrentLayer = 10, kMapScale = 11, kCapture = 12,
                 kModified = 21, kCommandGate = 25, kKernelHandle = 30, kWindowToMap = 44,
                 kGetCommandStatus = 49, kSetCommandStatus = 50, kBeginOperation = 52,
                 kRegisterRecords = 68, kRefresh = 69, kShowPrompt = 77, kDrawObject = 92;
// capture and gate
constexpr DISPID kCapturePoint = 1, kCaptureValid = 2;
constexpr DISPID kPrepareLaunch = 3, kIsStatusBlocked = 4, kCanLaunch = 5;
// layer collection and layer
constexpr DISPID kLayersAdd = 2, kLayersItem = 3;
constexpr DISPID kLayerName = 1, kLayerColor = 8, kLayerLineWidth = 9, kLayerGetLineStyle = 11;
// line style and font
constexpr DISPID kKey1 = 1, kKey2 = 2, kKey3 = 3, kExtentX = 4, kExtentY = 5;
constexpr DISPID kFontHeight = 1, kFontWidth = 2, kFontAngle = 4, kFaceName = 17,
                 kLatinFaceName = 19;
}  // namespace dispid

class QoMapState;

// The stand-in's object of class T behind a dispatch pointer, or null (also for null).
// Arguments are almost always exactly a T, which a comparison of the type tells; the full
// cast runs otherwise.
template <typename T>
T* QoCast(IDispatch* p) {
    if (!p) return nullptr;
    if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
    return dynamic_cast<T*>(p);
}

// A value object handed out by a property get (point, point list, line style, font), made
// empty or as a copy of a value.
class CQoPoint : public CDispatchObject, public QoRecycled<CQoPoint> {
public:
    CQoPoint() = default;
    explicit CQoPoint(const QoPoint3D& value) : pt(value) {}
    QoPoint3D pt;
    const char* ClassName() const override { return "QOPoint"; }

protected:
    HRESULT DoInvoke(DISPID, WORD, CArgs, CVariant*) override { return DISP_E_MEMBERNOTFOUND; }
};

class CQoPoints : public CDispatchObject, public QoRecycled<CQoPoints> {
public:
    CQoPoints() = default;
    explicit CQoPoints(const std::vector<QoPoint3D>& value) : points(value) {}
    std::vector<QoPoint3D> points;
    const char* ClassName() const override { return "QOPoints"; }

protected:
    HRESULT DoInvoke(DISPID, WORD, CArgs, CVariant*) override { return DISP_E_MEMBERNOTFOUND; }
};

class CQoLineStyle : public CDispatchObject, public QoRecycled<CQoLineStyle> {
public:
    CQoLineStyle() = default;
    explicit CQoLineStyle(const QoLineStyleData& value) : data(value) {}
    QoLineStyleData data;
    const char* ClassName() const override { return "QOLineStyle"; }

protected:
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) override;
};

class CQoFont : public CDispatchObject, public QoRecycled<CQoFont> {
public:
    CQoFont() = default;
    explicit CQoFont(const QoFontData& value) : data(value) {}
    QoFontData data;
    const char* ClassName() const override { return "QOFont"; }

protected:
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) override;
};

class CQoLayer : public CDispatchObject {
public:
    QoLayerData data;
    const char* ClassName() const override { return "FeatureLayer"; }

protected:
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) override;
};

// One feature class; the DISPID table differs per class.
class CQoFeature : public CDispatchObject, public QoRecycled<CQoFeature> {
public:
    explicit CQoFeature(QoFeatureClass cls);
    uint32_t slot = 0;  // its index in the map's feature list (first: fills the base's padding)
    QoFeatureData data;
    QoMapState* pMap = nullptr;  // set while the feature is in a map
    const char* ClassName() const override;

protected:
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) override;
};

class CQoMapDispatch;

// The library's class name of a feature class: "FTLine", "FTFoldLine", "FTAnnotation".
const char* QoClassName(QoFeatureClass cls);

// Everything one map holds. Features in the map hold one reference from the map.
class QoMapState {
public:
    QoMapState();
    ~QoMapState();

    double scale = 0.0005;
    double originX = 0.0, originY = 0.0, unitsPerPixel = 1.0;
    int32_t status = 0, step = 0;
    int32_t currentLayer = 0;
    int32_t action = 0;
    bool modified = false;
    std::string prompt;
    int32_t kernelHandle = 0;
    bool canLaunch = true;
    std::set<int32_t> blocked;
    bool captureValid = false;
    QoPoint3D capturePoint;
    int refreshCount = 0;
    int prepareLaunchCount = 0;
    std::vector<std::string> operations;
    std::vector<int32_t> drawn;
    std::vector<CQoLayer*> layers;  // one reference each

    // Features in creation order; erased slots are null until compacted.
    std::vector<CQoFeature*> features;
    size_t liveFeatures = 0;

    CQoMapDispatch* pDispatch = nullptr;  // the map control's automation object

    bool LayerInRange(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < layers.size();
    }
    // Puts a feature that has just run Create into the map, giving it a handle.
    void AddFeature(CQoFeature* pFeature);
    // Removes a feature from the map and releases the map's reference.
    void RemoveFeature(CQoFeature* pFeature);
    HRESULT RegisterRecords(const std::vector<int32_t>& records, int32_t count);
};

// The map control's automation object.
class CQoMapDispatch : public CDispatchObject {
public:
    explicit CQoMapDispatch(QoMapState* pState) : m_pState(pState) {}
    const char* ClassName() const override { return "MapControl"; }
    void Detach() { m_pState = nullptr; }
    // The map's state; null once the control window has gone.
    QoMapState* State() const { return m_pState; }

protected:
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) override;

private:
    QoMapState* m_pState;
};

// The map that Create puts new features into: the newest map control still alive.
QoMapState* QoActiveMap();
void QoPushActiveMap(QoMapState* p);
void QoRemoveActiveMap(QoMapState* p);

// ---- reached by the host-library stand-in --------------------------------------------------

// Features by handle, in any map: handle h is entry h - 1 (null once erased). Handles are
// given in creation order, so this is a plain table; the kernel looks objects up in it on
// every call.
extern std::vector<CQoFeature*> g_handles;
inline CQoFeature* QoFindFeature(int32_t handle) {
    return handle > 0 && static_cast<size_t>(handle) <= g_handles.size() ? g_handles[handle - 1]
                                                                         : nullptr;
}
// A record for one object of the map with this kernel handle; 0 when there is none.
int32_t QoMakeRecord(int32_t kernelHandle, int32_t objectHandle);

}  // namespace qostub
