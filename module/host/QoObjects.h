// Typed bindings to the host's GIS object library: one driver class per library object,
// each call made by dispatch id. Every driver owns one reference and releases it when it
// goes out of scope, so an operation that keeps its drivers on the stack releases every
// library object it made or read before it returns.
//
// A failing call (no object, unknown id, wrong type, index out of range) never throws: a
// get gives 0, FALSE or the empty text, a put or method does nothing, and LastError() tells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "toolkit/wnd.h"

// DISPIDs of the library.
namespace qodispid {
// map control
constexpr DISPID Layers = 2, Action = 5, CurrentLayer = 10, MapScale = 11, Capture = 12,
                 Modified = 21, CommandGate = 25, KernelHandle = 30, WindowToMap = 44,
                 GetCommandStatus = 49, SetCommandStatus = 50, BeginOperation = 52,
                 RegisterRecords = 68, Refresh = 69, ShowPrompt = 77, DrawObject = 92;
// capture state and command gate
constexpr DISPID CapturePoint = 1, CaptureValid = 2;
constexpr DISPID PrepareLaunch = 3, IsStatusBlocked = 4, CanLaunch = 5;
// layer collection and layer
constexpr DISPID LayersAdd = 2, LayersItem = 3;
constexpr DISPID LayerName = 1, LayerColor = 8, LayerLineWidth = 9, LayerGetLineStyle = 11;
// line style and font
constexpr DISPID Key1 = 1, Key2 = 2, Key3 = 3, ExtentX = 4, ExtentY = 5;
constexpr DISPID FontHeight = 1, FontWidth = 2, FontAngle = 4, FaceName = 17, LatinFaceName = 19;
}  // namespace qodispid

// Common calls of every driver; records the last failure.
class CQoDriver : public CDispatchDriver {
public:
    using CDispatchDriver::CDispatchDriver;
    HRESULT LastError() const { return m_hrLast; }

protected:
    int32_t GetLong(DISPID id) const;
    double GetDouble(DISPID id) const;
    void SetLong(DISPID id, int32_t v) const;
    void SetDouble(DISPID id, double v) const;
    void SetText(DISPID id, const std::string& v) const;
    void SetObject(DISPID id, const CDispatchDriver& v) const;
    void GetObject(DISPID id, CDispatchDriver* out) const;
    CVariant Call(DISPID id, CArgs args) const;

    mutable HRESULT m_hrLast = S_OK;
};

class CQoPoint : public CQoDriver {
public:
    bool CreateDispatch() { return CDispatchDriver::CreateDispatch("QuokkaObjects.QOPoint"); }
};

// The point list of a line, read from its Points property.
class CQoPoints : public CQoDriver {};

class CQoLineStyle : public CQoDriver {
public:
    void SetKey1(int32_t v) { SetLong(qodispid::Key1, v); }
    void SetKey2(int32_t v) { SetLong(qodispid::Key2, v); }
    void SetKey3(int32_t v) { SetLong(qodispid::Key3, v); }
    void SetExtentX(double v) { SetDouble(qodispid::ExtentX, v); }
    void SetExtentY(double v) { SetDouble(qodispid::ExtentY, v); }
};

class CQoFont : public CQoDriver {
public:
    double GetHeight() const { return GetDouble(qodispid::FontHeight); }
    void SetHeight(double v) { SetDouble(qodispid::FontHeight, v); }
    void SetWidth(double v) { SetDouble(qodispid::FontWidth, v); }
    void SetAngle(double v) { SetDouble(qodispid::FontAngle, v); }
    void SetFaceName(const std::string& v) { SetText(qodispid::FaceName, v); }
    void SetLatinFaceName(const std::string& v) { SetText(qodispid::LatinFaceName, v); }
};

class CFeatureLayer : public CQoDriver {
public:
    bool CreateDispatch() { return CDispatchDriver::CreateDispatch("QuokkaObjects.FeatureLayer"); }
    void SetName(const std::string& v) { SetText(qodispid::LayerName, v); }
    int32_t GetColor() const { return GetLong(qodispid::LayerColor); }
    void SetColor(int32_t v) { SetLong(qodispid::LayerColor, v); }
    double GetLineWidth() const { return GetDouble(qodispid::LayerLineWidth); }
    void SetLineWidth(double v) { SetDouble(qodispid::LayerLineWidth, v); }
    // The layer's three line-style keys; zeros when the call fails.
    void GetLineStyle(int32_t* k1, int32_t* k2, int32_t* k3) const;
};

class CQoLayers : public CQoDriver {
public:
    int32_t Add(const CFeatureLayer& layer) const;  // index of the new layer
    CFeatureLayer Item(int32_t index) const;        // empty driver when out of range
};

class CQoCapture : public CQoDriver {
public:
    BOOL GetValid() const { return GetLong(qodispid::CaptureValid) != 0; }
    CQoPoint GetPoint() const;
};

class CQoCommandGate : public CQoDriver {
public:
    void PrepareLaunch() const { Call(qodispid::PrepareLaunch, {}); }
    // TRUE when the status is blocked, and when the gate cannot tell (a failed call).
    BOOL IsStatusBlocked(int32_t status) const;
    // TRUE when the gate lets a command launch; FALSE also when the call fails.
    BOOL CanLaunch() const;
};

// DISPIDs of one feature class; -1 where the class lacks the member.
struct FeatureIds {
    const char* progId;
    DISPID create, name, prepareA, prepareB, prepare, color, color2, layer, lineWidth, flags,
        lineStyle, points, position, font, text, textLength, handle;
};

// A feature of the map; the three classes differ only in their DISPIDs.
class CQoFeature : public CQoDriver {
public:
    explicit CQoFeature(const FeatureIds& ids) : m_ids(ids) {}
    bool CreateDispatch() { return CDispatchDriver::CreateDispatch(m_ids.progId); }
    BOOL Create() const;  // puts the feature into the map
    void SetName(const std::string& v) const { SetText(m_ids.name, v); }
    void PrepareA() const { Call(m_ids.prepareA, {}); }
    void PrepareB() const { Call(m_ids.prepareB, {}); }
    void Prepare() const { Call(m_ids.prepare, {}); }
    void SetColor(int32_t v) const { SetLong(m_ids.color, v); }
    void SetColor2(int32_t v) const { SetLong(m_ids.color2, v); }
    void SetLayer(int32_t v) const { SetLong(m_ids.layer, v); }
    void SetLineWidth(double v) const { SetDouble(m_ids.lineWidth, v); }
    int32_t GetFlags() const { return GetLong(m_ids.flags); }
    void SetFlags(int32_t v) const { SetLong(m_ids.flags, v); }
    CQoLineStyle GetLineStyle() const;
    void SetLineStyle(const CQoLineStyle& v) const { SetObject(m_ids.lineStyle, v); }
    CQoPoints GetPoints() const;
    void SetPoints(const CQoPoints& v) const { SetObject(m_ids.points, v); }
    void SetPosition(const CQoPoint& v) const { SetObject(m_ids.position, v); }
    CQoFont GetFont() const;
    void SetFont(const CQoFont& v) const { SetObject(m_ids.font, v); }
    void SetTextString(const std::string& v) const { SetText(m_ids.text, v); }
    double GetTextLength() const { return GetDouble(m_ids.textLength); }
    int32_t GetHandle() const { return GetLong(m_ids.handle); }

private:
    const FeatureIds& m_ids;
};

extern const FeatureIds kFTLineIds;
extern const FeatureIds kFTFoldLineIds;
extern const FeatureIds kFTAnnotationIds;

class CFTLine : public CQoFeature {
public:
    CFTLine() : CQoFeature(kFTLineIds) {}
};
class CFTFoldLine : public CQoFeature {
public:
    CFTFoldLine() : CQoFeature(kFTFoldLineIds) {}
};
class CFTAnnotation : public CQoFeature {
public:
    CFTAnnotation() : CQoFeature(kFTAnnotationIds) {}
};

// The map control given by the host: a window whose automation object is the map. Does not
// own the window; holds a reference to its automation object while it lives.
class CQuokkaObjects : public CQoDriver {
public:
    explicit CQuokkaObjects(CWnd* pWnd);
    CWnd* GetWnd() const { return m_pWnd; }

    CQoLayers GetLayers() const;
    void SetAction(int32_t v) const { SetLong(qodispid::Action, v); }
    int32_t GetCurrentLayer() const { return GetLong(qodispid::CurrentLayer); }
    void SetCurrentLayer(int32_t v) const { SetLong(qodispid::CurrentLayer, v); }
    double GetMapScale() const { return GetDouble(qodispid::MapScale); }
    CQoCapture GetCapture() const;
    void SetModified(BOOL v) const;
    CQoCommandGate GetCommandGate() const;
    int32_t GetKernelHandle() const { return GetLong(qodispid::KernelHandle); }
    // Window pixels to map units; FALSE (and zeros) when the call fails.
    BOOL WindowToMap(double x, double y, double* pMapX, double* pMapY) const;
    // The current command status; FALSE (and zeros) when the call fails.
    BOOL GetCommandStatus(int32_t* pStatus, int32_t* pStep) const;
    void SetCommandStatus(int32_t status, int32_t step) const;
    void BeginOperation(const std::string& name) const;
    void RegisterRecords(const std::vector<int32_t>& records, int32_t flag) const;
    void Refresh() const { Call(qodispid::Refresh, {}); }
    void ShowPrompt(const std::string& text) const;
    void DrawObject(int32_t handle) const;

private:
    CWnd* m_pWnd;
};
