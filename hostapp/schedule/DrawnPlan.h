// The plan of the chart drawn last, for the hosts that show the module's dialogs (the
// scenario player and the page's server): the chart is drawn from the plan document right
// after the drawing settings dialog ends with "开始绘制", so a copy of that document, taken
// then, is the drawn chart's plan.
#pragma once

#include <memory>
#include <string>

#include "schedule/Schedule.h"

class CDialog;

class CDrawnPlan {
public:
    CDrawnPlan();
    ~CDrawnPlan();

    // A modal dialog of the module has ended; mapScale is the scale the chart is drawn at.
    void DialogEnded(CDialog& dialog, double mapScale);
    bool Has() const { return m_pDoc != nullptr; }
    // The schedule of that chart; false with a message when no chart has been drawn.
    bool MakeSchedule(const std::string& name, Schedule* pSchedule, std::string* pError) const;

private:
    std::unique_ptr<CChartTracerDoc> m_pDoc;
    double m_scale = 0.0;
};
