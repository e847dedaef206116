// The plan editor's rows: cell kinds, choices of the combo columns, row numbers, team
// totals and the duration worked out from quantity and advance.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "controls/grid/GridCellActiveCheck.h"
#include "dialogs/DlgInfoPlan.h"
#include "dialogs/PlanEditorRules.h"

namespace {

// Text colour for the columns the user cannot edit; SetupRowCells applies it.
constexpr COLORREF kGreyText = RGB(128, 128, 128);

// The value is narrowed to int for printing, so it must already lie in int's range;
// RecomputeTeamTotals clamps its totals before passing them here.
std::string DecimalText(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    return text;
}

}  // namespace

// Header rows and columns do not count as data, and neither does the row -1 that m_nEditRow holds
// while no name is being edited.
BOOL CDlgInfoPlan::IsDataCell(int nRow, int nCol) const {
    return nRow >= m_grid.GetFixedRowCount() && nRow < m_grid.GetRowCount() &&
           nCol >= m_grid.GetFixedColumnCount() && nCol < m_grid.GetColumnCount();
}

// A position the grid calls invalid reads as empty text, so callers can treat a missing column
// like an unfilled cell.
std::string CDlgInfoPlan::CellText(int nRow, int nCol) const {
    return m_grid.IsValid(nRow, nCol) ? m_grid.GetItemText(nRow, nCol) : std::string();
}

// Gives null when the column is missing or its cell is not a check box, so every caller has to
// test the result.
CGridCellCheck* CDlgInfoPlan::SegmentBox(int nRow) const {
    if (!m_grid.IsValid(nRow, m_nColSegment)) return nullptr;
    CGridCellBase* cell = m_grid.GetCell(nRow, m_nColSegment);
    return cell && cell->IsKindOf(RUNTIME_CLASS(CGridCellCheck))
               ? static_cast<CGridCellCheck*>(cell)
               : nullptr;
}

BOOL CDlgInfoPlan::IsSegmented(int nRow) const {
    const CGridCellCheck* box = SegmentBox(nRow);
    return box && box->GetCheck();
}

void CDlgInfoPlan::SetupRowCells(int nRow) { SetupRowCells(nRow, TRUE); }

// With bWholeColumns the read-only columns are put right in all data rows, otherwise in nRow
// alone; the other columns are set up only in nRow either way.
void CDlgInfoPlan::SetupRowCells(int nRow, BOOL bWholeColumns) {
    if (!IsDataCell(nRow, m_grid.GetFixedColumnCount())) return;
    // The smaller count keeps c inside both the grid and the header names when the two differ in
    // length.
    const int columns = std::min(m_grid.GetColumnCount(), static_cast<int>(m_aHeaderNames.size()));
    for (int c = 0; c < columns; ++c) {
        const std::string& name = m_aHeaderNames[static_cast<size_t>(c)];
        if (name == "序号" || name == "岩性" || name == "坡度") {
            // Cells of the column already plain and read-only are left as they are, so that
            // a row's set-up does not redo the rows above it.
            const int first = bWholeColumns ? m_grid.GetFixedRowCount() : nRow;
            const int end = bWholeColumns ? m_grid.GetRowCount() : nRow + 1;
            for (int r = first; r < end; ++r) {
                CGridCellBase* cell = m_grid.GetCell(r, c);
                // The class is compared exactly because IsKindOf would also accept a cell kind
                // derived from CGridCell.
                if (cell && cell->GetRuntimeClass() == RUNTIME_CLASS(CGridCell) &&
                    cell->IsReadOnly())
                    continue;
                m_grid.SetCellType(r, c, RUNTIME_CLASS(CGridCell));
                // The state is read after the type is set, so the flag is added to whatever the
                // cell holds by then.
                m_grid.SetItemState(r, c, m_grid.GetItemState(r, c) | GVIS_READONLY);
            }
            m_grid.SetItemFgColour(nRow, c, kGreyText);
        } else if (name == "分段") {
            m_grid.SetCellType(nRow, c, RUNTIME_CLASS(CGridCellActiveCheck));
        } else if (name == "组别" || name == "工 程 名 称" || name == "平行工程") {
            m_grid.SetCellType(nRow, c, RUNTIME_CLASS(CGridCellCombo));
            // Fetched only after SetCellType, since the unchecked cast relies on the cell being a
            // combo.
            auto* combo = static_cast<CGridCellCombo*>(m_grid.GetCell(nRow, c));
            combo->SetOptions(name == "组别"          ? m_aTeamNames
                              : name == "工 程 名 称" ? m_aWorkChoices
                                                      : m_aParallelChoices);
            combo->SetStyle(combo->GetStyle() | CBS_DROPDOWNLIST);
        } else if (name == "工程量" || name == "进度" || name == "工期") {
            m_grid.SetCellType(nRow, c, RUNTIME_CLASS(CGridCellNumeric));
        }
    }
}

void CDlgInfoPlan::FillColumnChoices(int nColumn, const std::vector<std::string>& aChoices) {
    if (nColumn < m_grid.GetFixedColumnCount() || nColumn >= m_grid.GetColumnCount()) return;
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r) {
        CGridCellBase* cell = m_grid.GetCell(r, nColumn);
        // A cell of another kind ends the pass, and the rows below it keep their earlier lists.
        if (!cell || !cell->IsKindOf(RUNTIME_CLASS(CGridCellCombo))) return;
        static_cast<CGridCellCombo*>(cell)->SetOptions(aChoices);
    }
}

// Numbers follow the position on screen: with two fixed rows, grid row 2 gets 1 and row 3 gets 2.
void CDlgInfoPlan::RenumberRows() {
    if (m_nColSeq < 0 || m_nColSeq >= m_grid.GetColumnCount()) return;
    int n = 1;
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r, ++n)
        m_grid.SetItemText(r, m_nColSeq, PlanRowNumberText(n).c_str());
}

// Totals are rebuilt from the rows each time rather than adjusted, so inserts, deletions and edits
// need no record of the old value.
void CDlgInfoPlan::RecomputeTeamTotals() {
    // Each team's index by name: the first of equal names, as a search from the front finds.
    std::unordered_map<std::string, size_t> teamIndex(m_aTeamNames.size());
    for (size_t i = 0; i < m_aTeamNames.size(); ++i) teamIndex.emplace(m_aTeamNames[i], i);
    std::vector<long long> totals(m_aTeamTotals.size(), 0);
    for (int r = m_grid.GetFixedRowCount(); r < m_grid.GetRowCount(); ++r) {
        const std::string team = CellText(r, m_nColTeam);
        // Only a leading whole number counts: "12.5" adds 12, and text that does not start with a
        // number adds 0.
        const std::string duration = CellText(r, m_nColDuration);
        // Only rows whose parallel cell reads "无" add to their team; an empty parallel cell leaves
        // the row out too.
        if (team.empty() || CellText(r, m_nColParallel) != "无" || duration.empty()) continue;
        const auto it = teamIndex.find(team);
        // The team names and the totals are separate arrays, so a name found may still have no
        // slot.
        if (it == teamIndex.end() || it->second >= totals.size()) continue;
        // A duration beyond an int's range counts as its bound, and so does a sum beyond it,
        // rather than wrapping.
        const long long days =
            std::clamp(std::strtoll(duration.c_str(), nullptr, 10), static_cast<long long>(INT_MIN),
                       static_cast<long long>(INT_MAX));
        long long& total = totals[it->second];
        // Both operands lie in int's range, so the long long sum cannot overflow before it is
        // clamped: 2147483647 + 10 becomes 2147483647.
        total = std::clamp(total + days, static_cast<long long>(INT_MIN),
                           static_cast<long long>(INT_MAX));
    }
    // Team i's item is the first one whose item data is i + 1.
    std::vector<int> items(totals.size(), -1);
    const int itemCount = m_listTotals.GetItemCount();
    for (int item = 0; item < itemCount; ++item) {
        const DWORD_PTR data = m_listTotals.GetItemData(item);
        // Zero is ruled out first because the data is unsigned and data - 1 would wrap. Data 3
        // belongs to team index 2, and a later item with the same data is ignored.
        if (data >= 1 && data <= items.size() && items[data - 1] < 0) items[data - 1] = item;
    }
    for (size_t i = 0; i < totals.size(); ++i) {
        m_aTeamTotals[i] = static_cast<int>(totals[i]);
        // A team without a list item still has its total stored above; only the display is
        // skipped.
        if (items[i] >= 0) m_listTotals.SetItemText(items[i], 1, DecimalText(totals[i]).c_str());
    }
}

BOOL CDlgInfoPlan::IsWorkChoice(const std::string& strName) const {
    return std::find(m_aWorkChoices.begin(), m_aWorkChoices.end(), strName) != m_aWorkChoices.end();
}

// The leading :: reaches the free function of the same name. The column's combos are then given
// the changed list, as SetupRowCells hands it only to the row being set up.
void CDlgInfoPlan::InsertWorkChoice(const std::string& strName) {
    ::InsertWorkChoice(&m_aWorkChoices, m_roadways.GetNames(), strName);
    FillColumnChoices(m_nColName, m_aWorkChoices);
}

void CDlgInfoPlan::RemoveWorkChoice(const std::string& strName) {
    ::RemoveWorkChoice(&m_aWorkChoices, strName);
    FillColumnChoices(m_nColName, m_aWorkChoices);
}

// The team totals count the new duration; an advance that gives none leaves the cell empty.
void CDlgInfoPlan::FillDuration(int nRow) {
    std::string duration;
    // Both callers come here only when the duration cell is empty, which keeps a typed duration;
    // nothing here checks that again.
    if (!DurationFromAdvance(CellText(nRow, m_nColQuantity), CellText(nRow, m_nColAdvance),
                             &duration))
        return;
    m_grid.SetItemText(nRow, m_nColDuration, duration.c_str());
    m_grid.Invalidate();
    // Has to follow SetItemText, because the totals are read back from the cells. OnGridEndEdit
    // does not recompute for the advance column itself.
    RecomputeTeamTotals();
}
