// Typed bindings to the GIS object library.
#include "host/QoObjects.h"

using namespace qodispid;

// ---- common calls --------------------------------------------------------------------------

int32_t CQoDriver::GetLong(DISPID id) const {
    int32_t v = 0;
    // Each call overwrites m_hrLast, so LastError tells only about the latest one and must be read
    // before the next call on the same driver.
    m_hrLast = GetI4(id, &v);
    return SUCCEEDED(m_hrLast) ? v : 0;
}

double CQoDriver::GetDouble(DISPID id) const {
    double v = 0.0;
    m_hrLast = GetR8(id, &v);
    return SUCCEEDED(m_hrLast) ? v : 0.0;
}

void CQoDriver::SetLong(DISPID id, int32_t v) const { m_hrLast = Put(id, CVariant::I4(v)); }
void CQoDriver::SetDouble(DISPID id, double v) const { m_hrLast = Put(id, CVariant::R8(v)); }
// The text is passed as a view: the library copies what it keeps.
void CQoDriver::SetText(DISPID id, const std::string& v) const {
    m_hrLast = Put(id, CVariant::BstrView(v));
}

// The object is passed as a view: `v` holds it for the call, and the library adds the
// reference of whatever it keeps.
void CQoDriver::SetObject(DISPID id, const CDispatchDriver& v) const {
    // An empty driver is not passed to the library: no put is made, and LastError gives E_POINTER.
    m_hrLast = v ? Put(id, CVariant::ObjView(v.GetDispatch())) : E_POINTER;
}

void CQoDriver::GetObject(DISPID id, CDispatchDriver* out) const {
    m_hrLast = GetObj(id, out);
    // Drops whatever the driver holds, so that a failed get cannot leave the caller with an
    // earlier object.
    if (FAILED(m_hrLast)) out->ReleaseDispatch();
}

CVariant CQoDriver::Call(DISPID id, CArgs args) const {
    CVariant result;
    // The result has a meaning only when m_hrLast is a success, so callers test that before they
    // look at the variant.
    m_hrLast = Invoke(id, DISPATCH_METHOD, args, &result);
    return result;
}

// ---- layers --------------------------------------------------------------------------------

void CFeatureLayer::GetLineStyle(int32_t* k1, int32_t* k2, int32_t* k3) const {
    *k1 = *k2 = *k3 = 0;
    Call(LayerGetLineStyle, {CVariant::RefI4(k1), CVariant::RefI4(k2), CVariant::RefI4(k3)});
    // The library writes straight through the three pointers and may have set some of them before
    // it failed, so they are cleared again.
    if (FAILED(m_hrLast)) *k1 = *k2 = *k3 = 0;
}

int32_t CQoLayers::Add(const CFeatureLayer& layer) const {
    if (!layer) {
        m_hrLast = E_POINTER;
        return 0;
    }
    CVariant r = Call(LayersAdd, {CVariant::Obj(layer.GetDispatch())});
    // The variant's type is tested before its value is read; a success with another type also
    // gives 0, and LastError then shows no failure.
    return SUCCEEDED(m_hrLast) && r.vt() == VT_I4 ? r.lVal() : 0;
}

CFeatureLayer CQoLayers::Item(int32_t index) const {
    CVariant r = Call(LayersItem, {CVariant::I4(index)});
    CFeatureLayer layer;
    // DetachDispatch takes the object out of the variant, so that r does not release it when the
    // function returns.
    if (SUCCEEDED(m_hrLast) && r.vt() == VT_DISPATCH)
        layer.AttachDispatch(r.DetachDispatch(), false);
    return layer;
}

// ---- capture and gate ----------------------------------------------------------------------

CQoPoint CQoCapture::GetPoint() const {
    CQoPoint p;
    GetObject(CapturePoint, &p);
    return p;
}

BOOL CQoCommandGate::IsStatusBlocked(int32_t status) const {
    CVariant r = Call(qodispid::IsStatusBlocked, {CVariant::I4(status)});
    // A failed call counts as blocked without looking at r, while CanLaunch turns a failure into
    // FALSE; in both cases a command is held back when the gate gives no answer.
    return FAILED(m_hrLast) || r.boolVal();
}

BOOL CQoCommandGate::CanLaunch() const {
    CVariant r = Call(qodispid::CanLaunch, {});
    return SUCCEEDED(m_hrLast) && r.boolVal();
}

// ---- features ------------------------------------------------------------------------------

// progId, Create, Name, PrepareA, PrepareB, Prepare, Color, Color2, Layer, LineWidth, Flags,
// LineStyle, Points, Position, Font, Text, TextLength, Handle
const FeatureIds kFTLineIds = {
    "QuokkaObjects.FTLine", 16, 7, 19, 21, -1, 1, 2, 5, 6, 9, 10, 13, -1, -1, -1, -1, 15};
// The values are matched to FeatureIds by position, so a field inserted there shifts those after
// it. Ids are not shared between classes: 9 is the name here but the flags of FTLine.
const FeatureIds kFTFoldLineIds = {
    "QuokkaObjects.FTFoldLine", 16, 9, 19, 21, -1, 1, -1, 6, 8, 11, 12, -1, -1, -1, -1, -1, 15};
// Has Prepare in place of PrepareA and PrepareB, and neither line style nor points. CQoFeature
// does not test for -1, so callers must use only the members a class has.
const FeatureIds kFTAnnotationIds = {
    "QuokkaObjects.FTAnnotation", 19, 7, -1, -1, 22, 1, 5, 6, -1, 9, -1, -1, 2, 14, 16, 18, 17};

BOOL CQoFeature::Create() const {
    CVariant r = Call(m_ids.create, {});
    // Needs both a call that went through and a true answer from the library; LastError alone does
    // not show a refusal.
    return SUCCEEDED(m_hrLast) && r.boolVal();
}

CQoLineStyle CQoFeature::GetLineStyle() const {
    CQoLineStyle v;
    GetObject(m_ids.lineStyle, &v);
    return v;
}

CQoPoints CQoFeature::GetPoints() const {
    CQoPoints v;
    GetObject(m_ids.points, &v);
    return v;
}

CQoFont CQoFeature::GetFont() const {
    CQoFont v;
    GetObject(m_ids.font, &v);
    return v;
}

// ---- map control ---------------------------------------------------------------------------

CQuokkaObjects::CQuokkaObjects(CWnd* pWnd)
    : CQoDriver(pWnd ? pWnd->GetControlDispatch() : nullptr, true), m_pWnd(pWnd) {}

CQoLayers CQuokkaObjects::GetLayers() const {
    CQoLayers v;
    // A failure is recorded in this map driver, not in the returned one, which is then empty with
    // its own LastError still S_OK.
    GetObject(Layers, &v);
    return v;
}

CQoCapture CQuokkaObjects::GetCapture() const {
    CQoCapture v;
    GetObject(Capture, &v);
    return v;
}

CQoCommandGate CQuokkaObjects::GetCommandGate() const {
    CQoCommandGate v;
    GetObject(CommandGate, &v);
    return v;
}

// Uses Put directly because the value goes as a boolean variant, where SetLong would send an
// integer.
void CQuokkaObjects::SetModified(BOOL v) const { m_hrLast = Put(Modified, CVariant::Bool(v)); }

BOOL CQuokkaObjects::WindowToMap(double x, double y, double* pMapX, double* pMapY) const {
    *pMapX = *pMapY = 0.0;
    // The qualification is needed: inside this method the plain name means the method itself, not
    // the dispatch id. The same holds for the calls below that share their id's name.
    Call(qodispid::WindowToMap,
         {CVariant::R8(x), CVariant::R8(y), CVariant::RefR8(pMapX), CVariant::RefR8(pMapY)});
    if (SUCCEEDED(m_hrLast)) return TRUE;
    *pMapX = *pMapY = 0.0;
    return FALSE;
}

BOOL CQuokkaObjects::GetCommandStatus(int32_t* pStatus, int32_t* pStep) const {
    *pStatus = *pStep = 0;
    // Both values come back through the pointers, so they are reset below if the call fails after
    // writing one.
    Call(qodispid::GetCommandStatus, {CVariant::RefI4(pStatus), CVariant::RefI4(pStep)});
    if (SUCCEEDED(m_hrLast)) return TRUE;
    *pStatus = *pStep = 0;
    return FALSE;
}

void CQuokkaObjects::SetCommandStatus(int32_t status, int32_t step) const {
    Call(qodispid::SetCommandStatus, {CVariant::I4(status), CVariant::I4(step)});
}

void CQuokkaObjects::BeginOperation(const std::string& name) const {
    Call(qodispid::BeginOperation, {CVariant::BstrView(name)});
}

void CQuokkaObjects::RegisterRecords(const std::vector<int32_t>& records, int32_t flag) const {
    // The count is taken from the same vector as the array, so the two agree; an empty vector
    // sends a count of 0.
    Call(qodispid::RegisterRecords,
         {CVariant::ArrayI4(records), CVariant::I4(static_cast<int32_t>(records.size())),
          CVariant::I4(flag)});
}

void CQuokkaObjects::ShowPrompt(const std::string& text) const {
    Call(qodispid::ShowPrompt, {CVariant::BstrView(text)});
}

void CQuokkaObjects::DrawObject(int32_t handle) const {
    Call(qodispid::DrawObject, {CVariant::I4(handle)});
}
