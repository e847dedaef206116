// The plan of the chart drawn last, copied when the drawing settings dialog is confirmed.
#include "schedule/DrawnPlan.h"

#include "dialogs/DlgSet.h"
#include "resources/ResourceIds.h"

CDrawnPlan::CDrawnPlan() = default;
CDrawnPlan::~CDrawnPlan() = default;

void CDrawnPlan::DialogEnded(CDialog& dialog, double mapScale) {
    if (dialog.GetTemplateID() != IDD_DLG_SET || dialog.StandInResult() != IDOK) return;
    // The settings dialog has copied its values into the document it was given.
    const CChartTracerDoc* pDoc = static_cast<CDlgSet&>(dialog).m_pDoc;
    if (!pDoc) return;
    auto copy = std::make_unique<CChartTracerDoc>();
    CopyPlanDocument(*pDoc, copy.get());
    m_pDoc = std::move(copy);
    m_scale = mapScale;
}

bool CDrawnPlan::MakeSchedule(const std::string& name, Schedule* pSchedule,
                              std::string* pError) const {
    if (!m_pDoc) {
        *pError = "no chart has been drawn yet";
        return false;
    }
    return DrawSchedule(*m_pDoc, m_scale, name, pSchedule, pError);
}
