// The chart builder's entry: working values from the map scale, then the table and the
// schedule.
#include "chart/ChartBuilder.h"

#include <cmath>
#include <cstdint>

#include "chart/ChartRun.h"
#include "host/QoObjects.h"

void CChartRun::CentredText(const std::string& text, double height, double cellLeft,
                            double cellWidth, double y) {
    const double w = draw.MeasureText(text, height);
    Keep(draw.AddText(text, Point3D{cellLeft + (cellWidth - w) / 2, y, 0.0}, height, 0.0,
                      kTextName));
}

int BuildChart(const CChartTracerDoc* pDoc, CWnd* pMap, std::vector<int32_t>* pCreated) {
    return BuildChart(pDoc, pMap, pCreated, nullptr);
}

int BuildChart(const CChartTracerDoc* pDoc, CWnd* pMap, std::vector<int32_t>* pCreated,
               CChartLayout* pLayout) {
    if (pLayout) *pLayout = CChartLayout();
    if (!pDoc || !pMap || !pCreated) return 0;
    const double s = CQuokkaObjects(pMap).GetMapScale();
    // A zero, negative or non-finite scale would put every length at infinity or mirror
    // the chart; such a map gets no chart.
    if (!(s > 0.0) || !std::isfinite(s)) return 0;
    try {
        CQoDraw draw;
        draw.SetMap(pMap);
        CChartRun run(*pDoc, pMap, draw, *pCreated);
        run.pLayout = pLayout;
        run.hr = pDoc->m_dRowSpacing / 1000 / s;
        run.ht = pDoc->m_dCharHeight / 1000 / s;
        run.hn = pDoc->m_dNameCharHeight / 1000 / s;
        run.d = pDoc->m_dDayLength / 1000 / s;
        run.m = 0.001 / s;
        DrawTable(run);
        if (pLayout) {
            pLayout->firstMonth = static_cast<int>(
                ((static_cast<int64_t>(pDoc->m_nStartMonth) - 1) % 12 + 12) % 12 + 1);
            pLayout->dayLength = run.d;
            pLayout->monthEdges.assign(run.left.begin() + kFixedColumns,
                                       run.left.begin() + kFixedColumns + run.nMonths + 1);
        }
        DrawSchedule(run);
        return 1;
    } catch (...) {  // out of memory: nothing may leave the module
        return 0;
    }
}
