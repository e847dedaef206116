// Launching the command, the event dispatch and the placement of the finished chart.
#include "command/Command.h"

#include "command/DrawingRun.h"
#include "common/QoDraw.h"
#include "host/HostLibs.h"
#include "host/QoObjects.h"
#include "toolkit/app.h"

namespace {

constexpr int32_t kRegisterFlag = 1;

// The pointer position in map units: screen to the map window's client pixels, then the
// map's view transform; a valid capture replaces it by the captured point. When the view
// transform fails the position is `base`, so that the chart stays where it is.
Point3D PointerPosition(const CQuokkaObjects& map, const Point3D& base) {
    POINT pt;
    GetCursorPos(&pt);
    if (map.GetWnd()) map.GetWnd()->ScreenToClient(&pt);
    Point3D p;
    if (!map.WindowToMap(pt.x, pt.y, &p.x, &p.y)) p = base;
    CQoCapture capture = map.GetCapture();
    if (capture && capture.GetValid()) {
        CQoPoint captured = capture.GetPoint();
        if (captured) p = hostlib::GetPointObject(captured.GetDispatch());
    }
    return p;
}

// Moves every listed object by the offset from the base point to p.
void MoveChart(CCommandState& s, const Point3D& p) {
    const double dx = p.x - s.basePoint.x;
    const double dy = p.y - s.basePoint.y;
    CQoDraw draw;
    draw.SetMap(s.pMap);
    for (int32_t handle : *s.pCreated) draw.MoveObject(handle, dx, dy);
}

void OnMove(CCommandState& s, const CQuokkaObjects& map) {
    const Point3D p = PointerPosition(map, s.basePoint);
    MoveChart(s, p);
    s.basePoint = p;
    map.Refresh();
}

void OnClick(CCommandState& s, const CQuokkaObjects& map) {
    MoveChart(s, PointerPosition(map, s.basePoint));
    const int32_t kernel = map.GetKernelHandle();
    std::vector<int32_t> records;
    records.reserve(s.pCreated->size());
    for (int32_t handle : *s.pCreated) {
        // An object without a record (a failed creation) cannot be committed; leaving its
        // 0 out keeps it from spoiling the records of the others.
        const int32_t record = hostlib::MakeObjectRecord(kernel, handle);
        if (record != 0) records.push_back(record);
    }
    s.pCreated->clear();
    map.RegisterRecords(records, kRegisterFlag);
    map.SetModified(TRUE);
    MouseStatusImpl(cmdevent::kEnd, 0, 0);
}

void OnEnd(CCommandState& s, const CQuokkaObjects& map) {
    s.pDoc.reset();
    for (int32_t handle : *s.pCreated)
        if (handle != 0) hostlib::EraseObject(handle);
    s.pCreated->clear();
    map.SetCommandStatus(0, 0);
    if (map.GetWnd()) map.GetWnd()->SendMessage(WM_SETCURSOR, 0, 0);
    map.Refresh();
}

}  // namespace

CCommandState& CommandState() {
    static CCommandState state;
    return state;
}

BOOL LaunchCommandImpl() {
    CCommandState& s = CommandState();
    CQuokkaObjects map(s.pMap);
    if (!map) return FALSE;
    int32_t status = 0, step = 0;
    if (!map.GetCommandStatus(&status, &step)) return FALSE;
    CQoCommandGate gate = map.GetCommandGate();
    if (!gate) return FALSE;
    if (!gate.CanLaunch()) return FALSE;
    if (gate.IsStatusBlocked(s.nOwnStatus)) return FALSE;
    if (status == s.nOwnStatus) return FALSE;
    gate.PrepareLaunch();
    map.SetCommandStatus(s.nOwnStatus, step);
    map.ShowPrompt("接续图表计划编制<jxtp>");
    map.SetAction(s.nAction);
    MouseStatusImpl(cmdevent::kStart, 0, 0);
    return TRUE;
}

void MouseStatusImpl(int32_t nEvent, intptr_t nArg1, intptr_t nArg2) {
    CCommandState& s = CommandState();
    if (!s.pCreated) s.pCreated = std::make_unique<std::vector<int32_t>>();
    CQuokkaObjects map(s.pMap);

    if (nEvent == cmdevent::kRepaint) {
        for (int32_t handle : *s.pCreated) map.DrawObject(handle);
        return;
    }

    int32_t status = 0, step = 0;
    if (!map.GetCommandStatus(&status, &step) || status != s.nOwnStatus) return;
    if (!s.bBaseSet) {
        s.basePoint = Point3D{};
        s.bBaseSet = true;
    }

    switch (nEvent) {
        case cmdevent::kMove:
            OnMove(s, map);
            break;
        case cmdevent::kClick:
            OnClick(s, map);
            break;
        case cmdevent::kKey:
            if (nArg1 == cmdevent::kKeyEscape) {
                MouseStatusImpl(cmdevent::kEnd, 0, 0);
                map.ShowPrompt("取消接续图表命令");
            }
            break;
        case cmdevent::kEnd:
            OnEnd(s, map);
            break;
        case cmdevent::kStart:
            OnStartEvent(s, map, step);
            break;
        case cmdevent::kCommandText:
            OnCommandText(s, map, step, reinterpret_cast<const char*>(nArg1),
                          reinterpret_cast<CString*>(nArg2));
            break;
        default:
            break;  // not ours
    }
}
