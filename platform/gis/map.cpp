// GIS stand-in: the map state, the map control's automation object and its sub-objects,
// the process-wide handle registry and the ProgID registration.
#include "gis/objects.h"

#include <cassert>

namespace qostub {
using namespace dispid;

namespace {

// Kernel handles start at 7001 and go up by one for each QoMapState made. None is given out twice,
// so a record made for a map that has since been destroyed cannot match a later map.
int32_t g_nextKernelHandle = 7001;
// Starts at 1, which leaves 0 free as QoMakeRecord's answer for "no record".
int32_t g_nextRecord = 1;

// Ties a record number to one object and to the map it was made for. Both are kept as numbers, not
// pointers, so a record neither keeps its feature alive nor dangles once the feature is erased.
struct Record {
    int32_t kernelHandle;
    int32_t objectHandle;
};
// One table for the whole process, shared by all maps, which is why each entry carries its kernel
// handle. Being a function-local static, it is built on first use and does not depend on the order
// in which globals are initialised.
std::unordered_map<int32_t, Record>& Records() {
    static std::unordered_map<int32_t, Record> records;
    return records;
}

// The map's sub-objects are views on its state. Each holds a reference to the map's
// automation object and reaches the state through it, so that a sub-object kept after the
// control window has gone answers E_FAIL instead of reading freed memory.
class CQoMapPart : public CDispatchObject {
public:
    explicit CQoMapPart(CQoMapDispatch* pMap) : m_pMap(pMap) { m_pMap->AddRef(); }
    ~CQoMapPart() override { m_pMap->Release(); }
    CQoMapPart(const CQoMapPart&) = delete;
    CQoMapPart& operator=(const CQoMapPart&) = delete;

protected:
    // Final, so that every sub-object passes the null check before its own code runs. The state is
    // fetched anew on each call and never stored, since the control may be destroyed between two
    // calls.
    HRESULT DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) final {
        QoMapState* s = m_pMap->State();
        if (!s) return E_FAIL;  // the control window is gone
        return InvokeOn(*s, id, flags, args, pResult);
    }
    virtual HRESULT InvokeOn(QoMapState& s, DISPID id, WORD flags, CArgs args,
                             CVariant* pResult) = 0;

private:
    // Set once and never null, as the constructor already calls AddRef through it. Copying is
    // deleted above because a copied pointer would be released twice.
    CQoMapDispatch* m_pMap;  // one reference
};

// Read-only view of the capture state: both members answer only a property get without arguments,
// and a put or a method call gets DISP_E_MEMBERNOTFOUND.
class CQoCapture : public CQoMapPart {
public:
    using CQoMapPart::CQoMapPart;
    const char* ClassName() const override { return "Capture"; }

protected:
    HRESULT InvokeOn(QoMapState& s, DISPID id, WORD flags, CArgs args, CVariant* pResult) override {
        if (flags != DISPATCH_PROPERTYGET || !args.empty()) return DISP_E_MEMBERNOTFOUND;
        if (id == kCaptureValid) {
            *pResult = CVariant::Bool(s.captureValid);
            return S_OK;
        }
        // The caller gets a new point object holding a copy, so a later SetCapture does not alter
        // points already handed out.
        if (id == kCapturePoint) {
            *pResult = CVariant::TakeObj(new CQoPoint(s.capturePoint));
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// Answers the gate questions from the values that SetGate stored. All three members are methods,
// so reading one as a property is refused.
class CQoGate : public CQoMapPart {
public:
    using CQoMapPart::CQoMapPart;
    const char* ClassName() const override { return "CommandGate"; }

protected:
    HRESULT InvokeOn(QoMapState& s, DISPID id, WORD flags, CArgs args, CVariant* pResult) override {
        if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        switch (id) {
            case kPrepareLaunch:
                if (!args.empty()) return DISP_E_BADPARAMCOUNT;
                // Only counts the call, so that the host can check through PrepareLaunchCount that
                // it was made; it does not change what CanLaunch answers.
                ++s.prepareLaunchCount;
                return S_OK;
            case kIsStatusBlocked: {
                int32_t status = 0;
                HRESULT hr = ExpectArgs(args, 1);
                if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &status);
                if (FAILED(hr)) return hr;
                *pResult = CVariant::Bool(s.blocked.count(status) != 0);
                return S_OK;
            }
            case kCanLaunch:
                if (!args.empty()) return DISP_E_BADPARAMCOUNT;
                *pResult = CVariant::Bool(s.canLaunch);
                return S_OK;
            default:
                return DISP_E_MEMBERNOTFOUND;
        }
    }
};

// The collection keeps no list of its own: Add and Item work straight on the layer vector in the
// map state, so two Layers objects taken from one map show the same layers.
class CQoLayers : public CQoMapPart, public QoRecycled<CQoLayers> {
public:
    using CQoMapPart::CQoMapPart;
    const char* ClassName() const override { return "Layers"; }

protected:
    HRESULT InvokeOn(QoMapState& s, DISPID id, WORD flags, CArgs args, CVariant* pResult) override {
        if (flags != DISPATCH_METHOD) return DISP_E_MEMBERNOTFOUND;
        if (id == kLayersAdd) {
            IDispatch* pArg = nullptr;
            HRESULT hr = ExpectArgs(args, 1);
            if (SUCCEEDED(hr)) hr = ArgObj(args, 0, &pArg);
            if (FAILED(hr)) return hr;
            // Any automation object can arrive as an argument. One that is not a CQoLayer, or a
            // null pointer, gives a null cast and is refused before the layer list is touched.
            CQoLayer* pLayer = QoCast<CQoLayer>(pArg);
            if (!pLayer) return DISP_E_TYPEMISMATCH;
            // This is the map's own reference, released in the QoMapState destructor. The same
            // layer added twice takes two entries and two references, which matches the one
            // Release per entry there.
            pLayer->AddRef();
            // Layers are only ever appended here, so the index returned below stays valid for the
            // life of the map: with two layers present, the new one gets index 2.
            s.layers.push_back(pLayer);
            *pResult = CVariant::I4(static_cast<int32_t>(s.layers.size() - 1));
            return S_OK;
        }
        if (id == kLayersItem) {
            int32_t index = 0;
            HRESULT hr = ExpectArgs(args, 1);
            if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &index);
            if (FAILED(hr)) return hr;
            // Rejects negative indexes as well as those past the end, before the vector is
            // indexed.
            if (!s.LayerInRange(index)) return DISP_E_BADINDEX;
            *pResult = CVariant::Obj(s.layers[index]);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }
};

// A sub-object of the map, handed out with one reference for the caller.
template <typename T>
CVariant SubObject(CQoMapDispatch* pMap) {
    return CVariant::TakeObj(new T(pMap));
}

// Shared get and put for an integer property. A put goes straight into *field without a range
// check, so a caller with limits passes a local copy and stores it only after checking, as
// kCurrentLayer does.
HRESULT MapPropertyI4(WORD flags, CArgs args, CVariant* pResult, int32_t* field) {
    if (flags == DISPATCH_PROPERTYGET) {
        *pResult = CVariant::I4(*field);
        return S_OK;
    }
    if (flags != DISPATCH_PROPERTYPUT) return DISP_E_MEMBERNOTFOUND;
    HRESULT hr = ExpectArgs(args, 1);
    if (SUCCEEDED(hr)) hr = ArgI4(args, 0, field);
    return hr;
}

}  // namespace

// ---- map state -----------------------------------------------------------------------------

QoMapState::QoMapState() : kernelHandle(g_nextKernelHandle++) {}

// Takes every feature out of the map before dropping the map's reference. A feature that someone
// else still holds then has a null pMap and can no longer be found by its handle.
QoMapState::~QoMapState() {
    for (CQoFeature* p : features) {
        // Erased features leave null slots until the list is compacted.
        if (!p) continue;
        assert(p->data.handle > 0 && g_handles[static_cast<size_t>(p->data.handle) - 1] == p);
        g_handles[p->data.handle - 1] = nullptr;
        p->pMap = nullptr;
        p->Release();
    }
    for (CQoLayer* p : layers) p->Release();
}

// The order matters: the handle is the table's size after the push, so handle h is always entry h
// - 1, while the slot is the list's size before the push. The first feature in the process gets
// handle 1 and, in its map, slot 0.
void QoMapState::AddFeature(CQoFeature* pFeature) {
    assert(pFeature->pMap == nullptr);  // a feature lies in one map, once
    pFeature->AddRef();
    pFeature->pMap = this;
    // This table never shrinks; erasing only nulls the entry. That keeps the other handles valid
    // and stops a handle from being used again for another feature.
    g_handles.push_back(pFeature);
    pFeature->data.handle = static_cast<int32_t>(g_handles.size());
    pFeature->slot = static_cast<uint32_t>(features.size());
    features.push_back(pFeature);
    ++liveFeatures;
}

// Goes straight to the feature through its stored slot instead of searching the list, so slot must
// always match the feature's real position.
void QoMapState::RemoveFeature(CQoFeature* pFeature) {
    // A feature of another map, or one already removed (its pMap is null), is left alone, so a
    // second call does nothing.
    if (pFeature->pMap != this || pFeature->slot >= features.size() ||
        features[pFeature->slot] != pFeature)
        return;
    // A text measured and erased at once is the last feature: drop its slot.
    if (pFeature->slot + 1 == features.size())
        features.pop_back();
    else
        features[pFeature->slot] = nullptr;
    assert(liveFeatures > 0);
    assert(g_handles[static_cast<size_t>(pFeature->data.handle) - 1] == pFeature);
    --liveFeatures;
    g_handles[pFeature->data.handle - 1] = nullptr;
    pFeature->pMap = nullptr;
    // Comes after all other uses of pFeature, because this may be the last reference and free the
    // object.
    pFeature->Release();
    // Keep erasing cheap: compact once most slots are empty.
    if (liveFeatures * 2 < features.size()) {
        // std::erase keeps the remaining features in creation order, which Objects() relies on.
        // With five slots and two live features, 2 * 2 < 5 holds and the list shrinks to two; with
        // four slots it would stay as it is.
        std::erase(features, nullptr);
        // The survivors have moved, so each needs its new index; a stale slot would make
        // RemoveFeature skip the feature or clear the wrong entry.
        for (size_t i = 0; i < features.size(); ++i) features[i]->slot = static_cast<uint32_t>(i);
        assert(features.size() == liveFeatures);
    }
}

// Commits the objects behind the first count records and uses those records up; entries of the
// array beyond count are ignored. A count of zero succeeds and changes nothing.
HRESULT QoMapState::RegisterRecords(const std::vector<int32_t>& records, int32_t count) {
    if (count < 0 || static_cast<size_t>(count) > records.size()) return DISP_E_BADPARAMCOUNT;
    // Check every record first, so that a bad one commits nothing.
    for (int32_t i = 0; i < count; ++i) {
        auto it = Records().find(records[i]);
        // An unknown or already used record is refused, and so is one made for another map.
        if (it == Records().end() || it->second.kernelHandle != kernelHandle)
            return DISP_E_BADINDEX;
    }
    for (int32_t i = 0; i < count; ++i) {
        auto it = Records().find(records[i]);
        CQoFeature* p = QoFindFeature(it->second.objectHandle);
        // The object may have been erased after its record was made. It is then passed over
        // without an error, and its record is still dropped.
        if (p && p->pMap == this) p->data.committed = true;
        Records().erase(it);
    }
    return S_OK;
}

std::vector<CQoFeature*> g_handles;

// The object must exist and lie in the map with this kernel handle. On failure no record number is
// used up.
int32_t QoMakeRecord(int32_t kernelHandle, int32_t objectHandle) {
    CQoFeature* p = QoFindFeature(objectHandle);
    if (!p || !p->pMap || p->pMap->kernelHandle != kernelHandle) return 0;
    int32_t record = g_nextRecord++;
    Records()[record] = {kernelHandle, objectHandle};
    return record;
}

// ---- the map control's automation object ---------------------------------------------------

HRESULT CQoMapDispatch::DoInvoke(DISPID id, WORD flags, CArgs args, CVariant* pResult) {
    QoMapState* s = m_pState;
    if (!s) return E_FAIL;  // the control window is gone
    // The flags are compared for equality, not tested bit by bit, so a call that combines the
    // method and property-get flags counts as neither.
    const bool get = flags == DISPATCH_PROPERTYGET && args.empty();
    const bool method = flags == DISPATCH_METHOD;
    switch (id) {
        case kLayers:
            if (!get) return DISP_E_MEMBERNOTFOUND;
            *pResult = SubObject<CQoLayers>(this);
            return S_OK;
        case kCapture:
            if (!get) return DISP_E_MEMBERNOTFOUND;
            *pResult = SubObject<CQoCapture>(this);
            return S_OK;
        case kCommandGate:
            if (!get) return DISP_E_MEMBERNOTFOUND;
            *pResult = SubObject<CQoGate>(this);
            return S_OK;
        case kAction:
            return MapPropertyI4(flags, args, pResult, &s->action);
        case kCurrentLayer: {
            // Works on a copy so that an index out of range leaves the current layer unchanged.
            // While the map has no layers every put is refused, even 0, although 0 is the starting
            // value.
            int32_t v = s->currentLayer;
            HRESULT hr = MapPropertyI4(flags, args, pResult, &v);
            if (SUCCEEDED(hr) && flags == DISPATCH_PROPERTYPUT) {
                if (!s->LayerInRange(v)) return DISP_E_BADINDEX;
                s->currentLayer = v;
            }
            return hr;
        }
        case kMapScale:
            if (!get) return DISP_E_MEMBERNOTFOUND;
            *pResult = CVariant::R8(s->scale);
            return S_OK;
        case kModified:
            if (get) {
                *pResult = CVariant::Bool(s->modified);
                return S_OK;
            }
            if (flags == DISPATCH_PROPERTYPUT) {
                int32_t v = 0;
                HRESULT hr = ExpectArgs(args, 1);
                if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &v);
                // Any non-zero value counts as true, so a later get answers with a plain Bool and
                // not the number that was put.
                if (SUCCEEDED(hr)) s->modified = v != 0;
                return hr;
            }
            return DISP_E_MEMBERNOTFOUND;
        case kKernelHandle:
            if (!get) return DISP_E_MEMBERNOTFOUND;
            *pResult = CVariant::I4(s->kernelHandle);
            return S_OK;
        case kWindowToMap: {
            double px = 0, py = 0, *mx = nullptr, *my = nullptr;
            // Each step runs only if the one before succeeded, so the first error is the one
            // returned, and both outputs are written only when all four arguments are good. With
            // origin (100, 200) and 0.5 units per pixel, pixel (10, 20) gives (105, 190).
            HRESULT hr = method ? ExpectArgs(args, 4) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgR8(args, 0, &px);
            if (SUCCEEDED(hr)) hr = ArgR8(args, 1, &py);
            if (SUCCEEDED(hr)) hr = ArgRefR8(args, 2, &mx);
            if (SUCCEEDED(hr)) hr = ArgRefR8(args, 3, &my);
            if (FAILED(hr)) return hr;
            *mx = s->originX + px * s->unitsPerPixel;
            *my = s->originY - py * s->unitsPerPixel;
            return S_OK;
        }
        case kGetCommandStatus: {
            int32_t *status = nullptr, *step = nullptr;
            HRESULT hr = method ? ExpectArgs(args, 2) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgRefI4(args, 0, &status);
            if (SUCCEEDED(hr)) hr = ArgRefI4(args, 1, &step);
            if (FAILED(hr)) return hr;
            *status = s->status;
            *step = s->step;
            return S_OK;
        }
        case kSetCommandStatus: {
            int32_t status = 0, step = 0;
            // Both values are read into locals first, so a bad second argument does not leave a
            // new status beside the old step.
            HRESULT hr = method ? ExpectArgs(args, 2) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &status);
            if (SUCCEEDED(hr)) hr = ArgI4(args, 1, &step);
            if (FAILED(hr)) return hr;
            s->status = status;
            s->step = step;
            return S_OK;
        }
        case kBeginOperation: {
            std::string name;
            HRESULT hr = method ? ExpectArgs(args, 1) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgBstr(args, 0, &name);
            if (FAILED(hr)) return hr;
            // The name is only logged. The number returned is the count so far, so the first
            // operation gets 1, not 0.
            s->operations.push_back(name);
            *pResult = CVariant::I4(static_cast<int32_t>(s->operations.size()));
            return S_OK;
        }
        case kRegisterRecords: {
            int32_t count = 0, flag = 0;
            HRESULT hr = method ? ExpectArgs(args, 3) : DISP_E_MEMBERNOTFOUND;
            // The type is checked here because arrayI4() is read directly below, without a helper
            // that checks it.
            if (SUCCEEDED(hr) && args[0].vt() != VT_ARRAY_I4) hr = DISP_E_TYPEMISMATCH;
            if (SUCCEEDED(hr)) hr = ArgI4(args, 1, &count);
            if (SUCCEEDED(hr)) hr = ArgI4(args, 2, &flag);
            if (FAILED(hr)) return hr;
            return s->RegisterRecords(args[0].arrayI4(), count);
        }
        case kRefresh:
            // Unlike the gate's methods, extra arguments here give DISP_E_MEMBERNOTFOUND and not
            // DISP_E_BADPARAMCOUNT.
            if (!method || !args.empty()) return DISP_E_MEMBERNOTFOUND;
            ++s->refreshCount;
            return S_OK;
        case kShowPrompt: {
            std::string text;
            HRESULT hr = method ? ExpectArgs(args, 1) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgBstr(args, 0, &text);
            if (FAILED(hr)) return hr;
            s->prompt = text;
            return S_OK;
        }
        case kDrawObject: {
            int32_t handle = 0;
            HRESULT hr = method ? ExpectArgs(args, 1) : DISP_E_MEMBERNOTFOUND;
            if (SUCCEEDED(hr)) hr = ArgI4(args, 0, &handle);
            if (FAILED(hr)) return hr;
            // The handle is logged as given, without checking that such an object exists.
            s->drawn.push_back(handle);
            return S_OK;
        }
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace qostub

using namespace qostub;

// ---- the control window --------------------------------------------------------------------

CQuokkaMapControl::CQuokkaMapControl() : m_pState(std::make_unique<QoMapState>()) {
    QuokkaRegisterProgIDs();
    // The reference from new belongs to this control and is released in its destructor. The
    // dispatch object gets a plain pointer to the state, which is why it must be detached before
    // the state goes.
    m_pState->pDispatch = new CQoMapDispatch(m_pState.get());
    SetControlDispatch(m_pState->pDispatch);
    // From here on, this map is the one that Create puts new features into.
    QoPushActiveMap(m_pState.get());
}

// The state itself is destroyed only after this body, when m_pState goes. By then the map is off
// the active list and the automation object is detached, so sub-objects still held elsewhere
// answer E_FAIL.
CQuokkaMapControl::~CQuokkaMapControl() {
    QoRemoveActiveMap(m_pState.get());
    m_pState->pDispatch->Detach();
    SetControlDispatch(nullptr);
    m_pState->pDispatch->Release();
}

void CQuokkaMapControl::SetMapScale(double scale) { m_pState->scale = scale; }
double CQuokkaMapControl::MapScale() const { return m_pState->scale; }
void CQuokkaMapControl::SetView(double originX, double originY, double unitsPerPixel) {
    m_pState->originX = originX;
    m_pState->originY = originY;
    m_pState->unitsPerPixel = unitsPerPixel;
}
CQuokkaMapControl::CView CQuokkaMapControl::View() const {
    return {m_pState->originX, m_pState->originY, m_pState->unitsPerPixel};
}
void CQuokkaMapControl::SetCommandStatus(int32_t status, int32_t step) {
    m_pState->status = status;
    m_pState->step = step;
}
// Replaces the whole set of blocked statuses and does not add to it; an empty set unblocks
// everything.
void CQuokkaMapControl::SetGate(bool canLaunch, std::set<int32_t> blockedStatuses) {
    m_pState->canLaunch = canLaunch;
    m_pState->blocked = std::move(blockedStatuses);
}
void CQuokkaMapControl::SetCapture(bool valid, QoPoint3D point) {
    m_pState->captureValid = valid;
    m_pState->capturePoint = point;
}

int32_t CQuokkaMapControl::KernelHandle() const { return m_pState->kernelHandle; }
int32_t CQuokkaMapControl::CurrentLayer() const { return m_pState->currentLayer; }
bool CQuokkaMapControl::Modified() const { return m_pState->modified; }
int32_t CQuokkaMapControl::Action() const { return m_pState->action; }
int32_t CQuokkaMapControl::CommandStatus() const { return m_pState->status; }
int32_t CQuokkaMapControl::CommandStep() const { return m_pState->step; }
const std::string& CQuokkaMapControl::Prompt() const { return m_pState->prompt; }
int CQuokkaMapControl::RefreshCount() const { return m_pState->refreshCount; }
int CQuokkaMapControl::PrepareLaunchCount() const { return m_pState->prepareLaunchCount; }
// Refers to the live list, so it grows with later BeginOperation calls and must not be used after
// the control is destroyed.
const std::vector<std::string>& CQuokkaMapControl::Operations() const {
    return m_pState->operations;
}
const std::vector<int32_t>& CQuokkaMapControl::DrawnObjects() const { return m_pState->drawn; }

bool CQuokkaMapControl::SetLayerStyle(int32_t index, int32_t color, int32_t key1, int32_t key2,
                                      int32_t key3) {
    if (!m_pState->LayerInRange(index)) return false;
    // Changes the layer object itself, so anyone holding that layer sees the new style too.
    QoLayerData& layer = m_pState->layers[static_cast<size_t>(index)]->data;
    layer.color = color;
    layer.key1 = key1;
    layer.key2 = key2;
    layer.key3 = key3;
    return true;
}

// Returns copies, so the result is a snapshot that later changes to the layers do not affect.
std::vector<QoLayerData> CQuokkaMapControl::Layers() const {
    std::vector<QoLayerData> out;
    for (const CQoLayer* p : m_pState->layers) out.push_back(p->data);
    return out;
}

// Copies only the pointers, not the records. They point into the feature objects, so a pointer is
// good only as long as its feature lives; fetch the list again after erasing.
std::vector<const QoFeatureData*> CQuokkaMapControl::Objects() const {
    std::vector<const QoFeatureData*> out;
    out.reserve(m_pState->liveFeatures);
    for (const CQoFeature* p : m_pState->features)
        if (p) out.push_back(&p->data);
    return out;
}

const QoFeatureData* CQuokkaMapControl::FindObject(int32_t handle) const {
    // The handle table covers all maps in the process, so the owner is checked next: a handle from
    // another map gives null here.
    CQoFeature* p = QoFindFeature(handle);
    return p && p->pMap == m_pState.get() ? &p->data : nullptr;
}

size_t CQuokkaMapControl::ObjectCount() const { return m_pState->liveFeatures; }

// ---- line styles and ProgIDs ---------------------------------------------------------------

void LineStyleExtent(int32_t key1, int32_t key2, int32_t key3, double rect[4]) {
    // Cleared first, so that the solid style and unknown keys both end with the empty rectangle
    // and the caller never reads unset values.
    rect[0] = rect[1] = rect[2] = rect[3] = 0.0;
    if (key1 == 0 && key2 == 1 && key3 == 22) {
        rect[2] = 0.004;
        rect[3] = 0.001;
    } else if (key1 == 0 && key2 == 1 && key3 == 1) {
        rect[2] = 0.002;
        rect[3] = 0.0005;
    }
}

void QuokkaRegisterProgIDs() {
    // Registration is asked for at load and again by each map control; this flag makes all calls
    // after the first do nothing.
    static bool done = false;
    if (done) return;
    done = true;
    // Each entry pairs a ProgID with a function that makes a new object. The three feature ProgIDs
    // share one C++ class and differ only in the QoFeatureClass they pass.
    RegisterProgID("QuokkaObjects.FeatureLayer", [] { return new CQoLayer; });
    RegisterProgID("QuokkaObjects.FTLine", [] { return new CQoFeature(QoFeatureClass::Line); });
    RegisterProgID("QuokkaObjects.FTFoldLine",
                   [] { return new CQoFeature(QoFeatureClass::FoldLine); });
    RegisterProgID("QuokkaObjects.FTAnnotation",
                   [] { return new CQoFeature(QoFeatureClass::Annotation); });
    RegisterProgID("QuokkaObjects.QOPoint", [] { return new CQoPoint; });
}

namespace {
// The library registers its classes when it is loaded, as a registered library would be.
const bool g_registered = (QuokkaRegisterProgIDs(), true);
}  // namespace
