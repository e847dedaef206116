// The plan document filled from the plan editor's grid.
#include "gridctrl/GridCtrl.h"
#include "plan/ChartTracerDoc.h"

BOOL CChartTracerDoc::LoadFromGrid(const CGridCtrl* pGrid) {
    if (!pGrid || !pGrid->m_hWnd) return FALSE;
    ClearRows();
    const int rows = pGrid->GetRowCount();
    const int columns = pGrid->GetColumnCount();
    for (int r = pGrid->GetFixedRowCount(); r < rows; ++r) {
        auto row = std::make_unique<CPlanRow>(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            if (c == m_nColSegment) {
                const CGridCellBase* cell = pGrid->GetCell(r, c);
                if (!cell) continue;
                // A segment cell that is not a box counts as an unticked one, so that the
                // rows and their flags stay one to one.
                const BOOL ticked = cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck)) &&
                                    static_cast<const CGridCellCheck*>(cell)->GetCheck();
                m_aSegment.push_back(ticked ? 1 : 0);
            } else {
                (*row)[static_cast<size_t>(c)] = pGrid->GetItemText(r, c);
            }
        }
        m_aRows.push_back(std::move(row));
    }
    return TRUE;
}
