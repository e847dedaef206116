// The drawing run: the plan editor, then the drawing settings dialog, on the command's plan
// document, with the module's resources in effect; the chart built at the map origin and
// brought under the pointer. A cancel in either dialog ends the command.
#include "command/DrawingRun.h"

#include <cstring>

#include "chart/ChartBuilder.h"
#include "command/Command.h"
#include "dialogs/DlgInfoPlan.h"
#include "dialogs/DlgSet.h"
#include "host/HostLibs.h"
#include "host/QoObjects.h"
#include "plan/ChartTracerDoc.h"
#include "resources/ModuleResources.h"
#include "toolkit/dialog.h"

namespace {

constexpr const char* kRunText = "?";

// Both dialogs on the document, modal, with the module's own templates; true when both
// were confirmed.
bool RunDialogs(CChartTracerDoc* pDoc) {
    CResourceGuard resources(&ModuleResources());
    {
        CDlgInfoPlan editor;
        editor.m_pDoc = pDoc;
        if (editor.DoModal() != IDOK) return false;
    }
    CDlgSet settings;
    settings.m_pDoc = pDoc;
    return settings.DoModal() == IDOK;
}

void RunDrawing(CCommandState& s, const CQuokkaObjects& map) {
    if (!s.pDoc) s.pDoc = std::make_unique<CChartTracerDoc>();
    if (!RunDialogs(s.pDoc.get())) {
        MouseStatusImpl(cmdevent::kEnd, 0, 0);
        return;
    }
    // A run begun while an earlier chart is still being placed replaces that chart: left in
    // the list it would be drawn twice over and moved again from the origin.
    for (int32_t handle : *s.pCreated)
        if (handle != 0) hostlib::EraseObject(handle);
    s.pCreated->clear();
    s.basePoint.x = 0.0;
    s.basePoint.y = 0.0;
    map.BeginOperation("绘制接续图表");
    // A chart that could not be built whole (memory ran out, or the map has no usable
    // scale) is not offered for placement: the end of the command erases what was made.
    if (BuildChart(s.pDoc.get(), s.pMap, s.pCreated.get()) == 0) {
        MouseStatusImpl(cmdevent::kEnd, 0, 0);
        return;
    }
    MouseStatusImpl(cmdevent::kMove, 0, 0);
}

}  // namespace

void OnStartEvent(CCommandState& /*s*/, const CQuokkaObjects& map, int32_t step) {
    if (step != 0) return;
    CString reply;
    MouseStatusImpl(cmdevent::kCommandText, reinterpret_cast<intptr_t>(kRunText),
                    reinterpret_cast<intptr_t>(&reply));
    map.ShowPrompt(reply.GetString());
    map.Refresh();
}

void OnCommandText(CCommandState& s, const CQuokkaObjects& map, int32_t step, const char* pText,
                   CString* pReply) {
    if (pText && std::strcmp(pText, kRunText) == 0 && step == 0) {
        if (pReply) *pReply = "绘制接续图表";
        RunDrawing(s, map);
    }
    if (pReply && pReply->IsEmpty()) *pReply = "不能识别的命令";
}
