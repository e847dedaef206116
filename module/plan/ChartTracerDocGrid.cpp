// The plan document filled from the plan editor's grid.
#include <algorithm>
#include <memory>
#include <new>

#include "gridctrl/GridCtrl.h"
#include "plan/ChartTracerDoc.h"

BOOL CChartTracerDoc::LoadFromGrid(const CGridCtrl* pGrid) {
    if (!pGrid || !pGrid->m_hWnd) return FALSE;
    ClearRows();
    const int rows = pGrid->GetRowCount();
    const int columns = pGrid->GetColumnCount();
    // Memory running out stops the reading: the rows taken so far stay, each with its flag.
    try {
        const size_t dataRows = static_cast<size_t>(std::max(0, rows - pGrid->GetFixedRowCount()));
        m_aRows.reserve(dataRows);
        m_aSegment.reserve(dataRows);
        for (int r = pGrid->GetFixedRowCount(); r < rows; ++r) {
            auto row = std::make_unique<CPlanRow>(static_cast<size_t>(columns));
            BOOL hasSegment = FALSE, ticked = FALSE;
            for (int c = 0; c < columns; ++c) {
                if (c == m_nColSegment) {
                    const CGridCellBase* cell = pGrid->GetCell(r, c);
                    if (!cell) continue;
                    // A segment cell that is not a box counts as an unticked one, so that the
                    // rows and their flags stay one to one.
                    hasSegment = TRUE;
                    ticked = cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck)) &&
                             static_cast<const CGridCellCheck*>(cell)->GetCheck();
                } else {
                    (*row)[static_cast<size_t>(c)] = pGrid->GetItemText(r, c);
                }
            }
            // Both have room already, so neither can fail now.
            m_aRows.push_back(std::move(row));
            if (hasSegment) m_aSegment.push_back(ticked ? 1 : 0);
        }
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}
