// The plan editor's handling of the grid's notifications: clicks on the segment boxes,
// begin and end of edits (the work-name rule, parallel choices, durations, totals),
// selection changes, and the row notifications of the editor's grid.
#include "controls/grid/GridCellActiveCheck.h"
#include "dialogs/DlgInfoPlan.h"
#include "dialogs/PlanEditorRules.h"

BOOL CDlgInfoPlan::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* nm = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
    if (!nm || !m_grid.m_hWnd || nm->hdr.hwndFrom != m_grid.m_hWnd)
        return CDialog::OnNotify(wParam, lParam, pResult);
    const int row = nm->iRow, col = nm->iColumn;
    switch (nm->hdr.code) {
        case GVN_ROWINSERTED:
            SetupRowCells(row);
            if (m_grid.IsValid(row, m_nColParallel)) m_grid.SetItemText(row, m_nColParallel, "无");
            RenumberRows();
            RecomputeTeamTotals();
            break;
        case GVN_ROWDELETED:
            RenumberRows();
            OnGridRowDeleted();
            break;
        case GVN_ROWSSWAPPED:
            RenumberRows();
            LockSegmentBoxAsItLooks(row);
            LockSegmentBoxAsItLooks(col);
            break;
        default:
            break;
    }
    switch (nm->hdr.code) {
        case NM_CLICK:
            OnGridClick(row, col);
            break;
        case GVN_BEGINLABELEDIT:
            OnGridBeginEdit(row, col);
            break;
        case GVN_ENDLABELEDIT:
            OnGridEndEdit(row, col);
            break;
        case GVN_EDITDONE:
            OnGridEditDone(row, col);
            break;
        case GVN_SELCHANGED:
            OnGridSelChanged();
            break;
        default:
            break;
    }
    if (pResult) *pResult = 0;
    return TRUE;
}

// The work's name goes back among the choices, as a tick gives it back, unless another row
// still holds it.
void CDlgInfoPlan::OnGridRowDeleted() {
    const std::string name = m_grid.GetDeletedRowText(m_nColName);
    if (!name.empty() && !IsWorkChoice(name)) {
        BOOL held = FALSE;
        for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount() && !held; ++r)
            held = CellText(r, m_nColName) == name;
        if (!held) InsertWorkChoice(name);
    }
    RecomputeTeamTotals();
}

// The read-only flag stays with its place when rows are swapped while the box's active state
// travels with it: a box locked to its work (inactive) is made read-only again at its new
// place, and an active box writable.
void CDlgInfoPlan::LockSegmentBoxAsItLooks(int nRow) {
    const auto* box = dynamic_cast<const CGridCellActiveCheck*>(SegmentBox(nRow));
    if (!box) return;
    const UINT state = m_grid.GetItemState(nRow, m_nColSegment);
    m_grid.SetItemState(nRow, m_nColSegment,
                        box->GetActive() ? state & ~GVIS_READONLY : state | GVIS_READONLY);
}

// Acts on the box as it stands when the click is handled: a ticked box puts the name on offer so
// that other rows can take it, an unticked one withdraws it. A row without a name is left alone.
void CDlgInfoPlan::OnGridClick(int nRow, int nCol) {
    if (nRow < 0 || nCol < 0) {
        m_grid.SetSelectedRange(-1, -1, -1, -1);
        m_grid.SetFocusCell(-1, -1);
        return;
    }
    if (nCol != m_nColSegment || !IsDataCell(nRow, nCol)) return;
    const std::string name = CellText(nRow, m_nColName);
    const CGridCellCheck* box = SegmentBox(nRow);
    if (name.empty() || !box) return;
    // The rows are walked from the last to the first, so a deletion shifts only rows already
    // checked. The clicked row moves up only after the walk has passed it, which keeps the
    // comparison with nRow valid.
    if (!box->GetCheck()) {
        // The work is whole again: its other rows go, and so does its place among the
        // choices.
        for (int r = m_grid.GetRowCount() - 1; r >= m_grid.GetFixedRowCount(); --r)
            if (r != nRow && CellText(r, m_nColName) == name) m_grid.DeleteRow(r);
        m_grid.Invalidate();
        if (IsWorkChoice(name)) RemoveWorkChoice(name);
    } else if (!IsWorkChoice(name)) {
        InsertWorkChoice(name);
    }
}

void CDlgInfoPlan::OnGridBeginEdit(int nRow, int nCol) {
    if (!IsDataCell(nRow, nCol)) return;
    if (nCol == m_nColName) {
        m_nEditing = 1;
        m_nEditRow = nRow;
        const std::string name = CellText(nRow, nCol);
        if (!name.empty() && !IsWorkChoice(name)) InsertWorkChoice(name);
    } else if (nCol == m_nColParallel) {
        const int first = m_grid.GetFixedRowCount();
        std::vector<CParallelRowKey> keys;
        keys.reserve(static_cast<size_t>(m_grid.GetRowCount() - first));
        for (int r = first; r < m_grid.GetRowCount(); ++r)
            keys.push_back({CellText(r, m_nColTeam), CellText(r, m_nColName), IsSegmented(r)});
        m_aParallelChoices = ParallelChoices(keys, static_cast<size_t>(nRow - first));
        CGridCellBase* cell = m_grid.GetCell(nRow, nCol);
        if (cell && cell->IsKindOf(RUNTIME_CLASS(CGridCellCombo)))
            static_cast<CGridCellCombo*>(cell)->SetOptions(m_aParallelChoices);
    }
}

void CDlgInfoPlan::OnGridEndEdit(int nRow, int nCol) {
    if (!IsDataCell(nRow, nCol)) return;
    if (nCol == m_nColName) {
        const std::string name = CellText(nRow, nCol);
        if (!name.empty()) OnWorkNameTaken(nRow, name);
    } else if (nCol == m_nColAdvance) {
        // A duration already in the cell is kept; it has to be emptied before a new advance can
        // fill it.
        if (CellText(nRow, m_nColDuration).empty()) FillDuration(nRow);
    }
    // Of the columns edited here, these three are the ones RecomputeTeamTotals reads.
    if (nCol == m_nColTeam || nCol == m_nColDuration || nCol == m_nColParallel)
        RecomputeTeamTotals();
}

void CDlgInfoPlan::OnWorkNameTaken(int nRow, const std::string& strName) {
    m_nEditing = 0;
    m_nEditRow = -1;

    // The roadway's quantity, lithology and slope, when the roadway list has its row.
    CRoadwayFields fields;
    if (m_roadways.FindRoadway(strName, &fields)) {
        const std::pair<int, const std::string*> targets[] = {
            {m_nColQuantity, &fields.strQuantity},
            {m_nColLithology, &fields.strLithology},
            {m_nColSlope, &fields.strSlope}};
        for (const auto& [col, text] : targets)
            if (m_grid.IsValid(nRow, col)) m_grid.SetItemText(nRow, col, text->c_str());
        m_grid.Invalidate();
    }

    // A name held by another row makes both rows segments of one work.
    int other = -1;
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount() && other < 0; ++r)
        if (r != nRow && CellText(r, m_nColName) == strName) other = r;
    CGridCellCheck* box = SegmentBox(nRow);
    auto* activeBox = dynamic_cast<CGridCellActiveCheck*>(box);
    CGridCellCheck* otherBox = other >= 0 ? SegmentBox(other) : nullptr;
    CSegmentBoxState state, otherState;
    if (box) {
        state.bTicked = box->GetCheck();
        state.bActive = activeBox ? activeBox->GetActive() : TRUE;
        state.bReadOnly = (m_grid.GetItemState(nRow, m_nColSegment) & GVIS_READONLY) != 0;
    }
    if (otherBox) otherState.bTicked = otherBox->GetCheck();
    ApplyNameTakenToBoxes(box ? &state : nullptr, other >= 0, otherBox ? &otherState : nullptr);
    if (otherBox && otherState.bTicked && !otherBox->GetCheck()) otherBox->SetCheck(TRUE);
    if (box) {
        const UINT flags = m_grid.GetItemState(nRow, m_nColSegment);
        m_grid.SetItemState(nRow, m_nColSegment,
                            state.bReadOnly ? flags | GVIS_READONLY : flags & ~GVIS_READONLY);
        if (activeBox) activeBox->SetActive(state.bActive);
        box->SetCheck(state.bTicked);
    }
    if (!IsSegmented(nRow)) RemoveWorkChoice(strName);
}

// Covers the same case as the end of a label edit; whichever comes second finds the duration
// filled and does nothing.
void CDlgInfoPlan::OnGridEditDone(int nRow, int nCol) {
    if (nCol == m_nColAdvance && IsDataCell(nRow, nCol) && CellText(nRow, m_nColDuration).empty())
        FillDuration(nRow);
}

void CDlgInfoPlan::OnGridSelChanged() {
    // The row is checked again because rows may have been deleted since the edit began. The flag
    // stays set here, and repeated calls do no harm, as removing an absent name leaves the choices
    // unchanged.
    if (!m_nEditing || !IsDataCell(m_nEditRow, m_nColName)) return;
    const std::string name = CellText(m_nEditRow, m_nColName);
    if (!name.empty() && !IsSegmented(m_nEditRow)) RemoveWorkChoice(name);
}
