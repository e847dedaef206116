// The grid's geometry and scrolling, sizes, focus and selection, painting, sorting and text
// rendering.
#include <algorithm>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"
#include "toolkit/gdi.h"
#include "toolkit/window/window.h"

// Holds a grid's row heights and column widths and turns them into pixel positions through running
// sums that are rebuilt on demand. GetCellRect combines those sums with the scroll offsets
// m_nTopRow and m_nLeftCol, which count the data rows and columns hidden behind the fixed ones;
// hit testing, scrolling and painting rely on it. Code that changes a size must call SizesChanged
// so that the sums are not used out of date. Focus and selection are kept twice, as state bits in
// the cells and as m_idFocus and m_selection, and the setters here keep the two in step.
int CGridCtrl::GetRowHeight(int nRow) const {
    return nRow >= 0 && nRow < GetRowCount() ? m_rowHeights[static_cast<size_t>(nRow)] : -1;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int height) {
    // A height of 0 is accepted, which is why GetRowHeight reports a bad index as -1 and not as 0.
    if (nRow < 0 || nRow >= GetRowCount() || height < 0) return FALSE;
    m_rowHeights[static_cast<size_t>(nRow)] = height;
    SizesChanged();
    Invalidate();
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int nCol) const {
    return nCol >= 0 && nCol < GetColumnCount() ? m_colWidths[static_cast<size_t>(nCol)] : -1;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int width) {
    if (nCol < 0 || nCol >= GetColumnCount() || width < 0) return FALSE;
    m_colWidths[static_cast<size_t>(nCol)] = width;
    SizesChanged();
    Invalidate();
    return TRUE;
}

// The column becomes as wide as its widest cell, fixed rows included, but at least 10: extents of
// 6, 42 and 30 give 42, extents of 6 and 8 give 10.
BOOL CGridCtrl::AutoSizeColumn(int nCol) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    CDC dc;
    // Extents depend on the font selected in the DC, so the grid's font goes in before the first
    // cell is measured.
    dc.SelectObject(CFont::FromHandle(StandInFontOf(m_hWnd)));
    int width = 10;
    for (int r = 0; r < GetRowCount(); ++r)
        width = std::max(width, static_cast<int>(GetCell(r, nCol)->GetCellExtent(&dc).cx));
    m_colWidths[static_cast<size_t>(nCol)] = width;
    SizesChanged();
    Invalidate();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow) {
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    CDC dc;
    dc.SelectObject(CFont::FromHandle(StandInFontOf(m_hWnd)));
    // Starting from the default height keeps a row of empty or small cells from shrinking below
    // it.
    int height = GetDefCellHeight();
    for (int c = 0; c < GetColumnCount(); ++c)
        height = std::max(height, static_cast<int>(GetCell(nRow, c)->GetCellExtent(&dc).cy));
    m_rowHeights[static_cast<size_t>(nRow)] = height;
    SizesChanged();
    Invalidate();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns() {
    for (int c = 0; c < GetColumnCount(); ++c) AutoSizeColumn(c);
}

void CGridCtrl::AutoSizeRows() {
    for (int r = 0; r < GetRowCount(); ++r) AutoSizeRow(r);
}

void CGridCtrl::AutoSize() {
    AutoSizeColumns();
    AutoSizeRows();
}

namespace {

// sums[i]: the sum of sizes[0..i-1].
void RunningSums(const std::vector<int>& sizes, std::vector<int>& sums) {
    // One entry more than there are sizes: 20, 30, 25 give 0, 20, 50, 75. The last entry is the
    // total, so an index equal to the count is valid too.
    sums.resize(sizes.size() + 1);
    sums[0] = 0;
    for (size_t i = 0; i < sizes.size(); ++i) sums[i + 1] = sums[i] + sizes[i];
}

}  // namespace

int CGridCtrl::RowTop(int nRow) const {
    if (m_bSumsStale) {
        // Both tables are rebuilt under the one flag. ColLeft depends on this, as it has no stale
        // check of its own.
        RunningSums(m_rowHeights, m_aRowTops);
        RunningSums(m_colWidths, m_aColLefts);
        m_bSumsStale = false;
    }
    // The clamp lets in GetRowCount() itself, which gives the bottom edge of the last row.
    return m_aRowTops[static_cast<size_t>(std::clamp(nRow, 0, GetRowCount()))];
}

int CGridCtrl::ColLeft(int nCol) const {
    RowTop(0);  // brings the sums up to date
    return m_aColLefts[static_cast<size_t>(std::clamp(nCol, 0, GetColumnCount()))];
}

// With one fixed column of 40 and data columns of 50, 60 and 70, scrolled by one, column 2 lands
// at 40 + 90 - 90 = 40, right after the fixed one, and column 3 at 40 + 150 - 90 = 100. Column 1
// is scrolled out yet still gets a rectangle, at 40 + 40 - 90 = -10, so a caller that must not use
// such a cell asks IsScrolledOut.
BOOL CGridCtrl::GetCellRect(int nRow, int nCol, RECT* pRect) const {
    if (!IsValid(nRow, nCol) || !pRect) return FALSE;
    // A data cell is placed after the fixed ones, shifted by what is scrolled out.
    const int x = nCol < m_nFixedCols
                      ? ColLeft(nCol)
                      : ColLeft(m_nFixedCols) + ColLeft(nCol) - ColLeft(m_nFixedCols + m_nLeftCol);
    const int y = nRow < m_nFixedRows
                      ? RowTop(nRow)
                      : RowTop(m_nFixedRows) + RowTop(nRow) - RowTop(m_nFixedRows + m_nTopRow);
    *pRect = CRect(x, y, x + m_colWidths[static_cast<size_t>(nCol)],
                   y + m_rowHeights[static_cast<size_t>(nRow)]);
    return TRUE;
}

// Looks at indexes only: a cell past the right or bottom edge of the view does not count as
// scrolled out.
BOOL CGridCtrl::IsScrolledOut(int nRow, int nCol) const {
    return (nRow >= m_nFixedRows && nRow < m_nFixedRows + m_nTopRow) ||
           (nCol >= m_nFixedCols && nCol < m_nFixedCols + m_nLeftCol);
}

// Walks the shown rows downwards, using column 0 for their vertical extent, then the shown columns
// of the one row that holds the point. A point outside the cells gives a default CCellID.
CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
    for (int r = FirstRowInView(); r < GetRowCount(); r = NextRowInView(r)) {
        CRect rc;
        GetCellRect(r, 0, &rc);
        if (point.y >= rc.bottom) continue;
        if (point.y < rc.top) break;
        for (int c = FirstColInView(); c < GetColumnCount(); c = NextColInView(c)) {
            GetCellRect(r, c, &rc);
            // The left edge belongs to the cell and the right edge does not, so a point on a
            // shared edge hits exactly one cell.
            if (point.x >= rc.left && point.x < rc.right) return CCellID(r, c);
        }
        return CCellID();
    }
    return CCellID();
}

// The two directions are handled apart: an index that is fixed or out of range leaves its own
// direction alone while the other still scrolls.
void CGridCtrl::EnsureVisible(int nRow, int nCol) {
    const bool dataRow = nRow >= m_nFixedRows && nRow < GetRowCount();
    const bool dataCol = nCol >= m_nFixedCols && nCol < GetColumnCount();
    if (!dataRow && !dataCol) return;
    CRect client;
    StandInViewRect(&client);
    if (dataRow) {
        if (nRow < m_nFixedRows + m_nTopRow) {
            m_nTopRow = nRow - m_nFixedRows;
        } else {
            CRect rc;
            GetCellRect(nRow, 0, &rc);
            // Scrolls down only as far as needed. The last condition stops once the row is the
            // first data row shown, so a row taller than the view ends up with its top visible; a
            // view without height does not scroll at all.
            while (client.Height() > 0 && rc.bottom > client.bottom &&
                   m_nFixedRows + m_nTopRow < nRow) {
                ++m_nTopRow;
                GetCellRect(nRow, 0, &rc);
            }
        }
    }
    if (dataCol) {
        int left = m_nLeftCol;
        if (nCol < m_nFixedCols + left) {
            left = nCol - m_nFixedCols;
        } else {
            // The column's right edge comes into view, unless it is wider than the view:
            // then its left edge stands at the fixed columns.
            int right = 0;
            for (int c = 0; c < m_nFixedCols; ++c) right += m_colWidths[static_cast<size_t>(c)];
            for (int c = m_nFixedCols + left; c <= nCol; ++c)
                right += m_colWidths[static_cast<size_t>(c)];
            // With a view 200 wide, a fixed column of 40 and data columns of 80, the third data
            // column ends at 40 + 240 = 280. Dropping one column from the left brings that to 200,
            // which fits, so left becomes 1.
            while (client.Width() > 0 && right > client.right && m_nFixedCols + left < nCol) {
                right -= m_colWidths[static_cast<size_t>(m_nFixedCols + left)];
                ++left;
            }
        }
        // Going through SetLeftCol clamps the value and moves the scroll bar along with it.
        SetLeftCol(left);
    }
    Invalidate();
}

void CGridCtrl::SetTopRow(int nTopRow) {
    // At least one data row stays in view: 10 rows with 1 fixed allow at most 8, which leaves row
    // 9. The inner max keeps the upper bound from going negative when there are no data rows.
    m_nTopRow = std::clamp(nTopRow, 0, std::max(0, GetRowCount() - m_nFixedRows - 1));
    Invalidate();
}

void CGridCtrl::SetLeftCol(int nLeftCol) {
    m_nLeftCol = std::clamp(nLeftCol, 0, std::max(0, GetColumnCount() - m_nFixedCols - 1));
    // The offset can be set before the window exists, so the scroll bar is touched only when there
    // is one and its position differs.
    if (m_hWnd && IsWindow(m_hWnd) && GetScrollPos(SB_HORZ) != m_nLeftCol)
        SetScrollPos(SB_HORZ, m_nLeftCol, FALSE);
    Invalidate();
}

int CGridCtrl::GetHScrollPage(bool bRight) const {
    CRect client;
    StandInViewRect(&client);
    int room = client.Width();
    for (int c = 0; c < m_nFixedCols; ++c) room -= m_colWidths[static_cast<size_t>(c)];
    // Right: the columns wholly in view now. Left: those that fit before the left column.
    int count = 0, used = 0;
    if (bRight) {
        for (int c = m_nFixedCols + m_nLeftCol; c < GetColumnCount(); ++c) {
            used += m_colWidths[static_cast<size_t>(c)];
            // A column that fits only in part ends the count: with 200 of room and columns of 80,
            // the sums 80, 160 and 240 give 2.
            if (used > room) break;
            ++count;
        }
    } else {
        for (int c = m_nFixedCols + m_nLeftCol - 1; c >= m_nFixedCols; --c) {
            used += m_colWidths[static_cast<size_t>(c)];
            if (used > room) break;
            ++count;
        }
    }
    // A page is at least one column, so paging still gets past a column wider than the room, and 1
    // comes back even when no column lies to the left.
    return std::max(1, count);
}

// The old cell loses its bit before the new one gets it, so setting the same cell again leaves it
// focused. An invalid cell just clears the focus.
void CGridCtrl::SetFocusCell(CCellID cell) {
    if (CGridCellBase* old = GetCell(m_idFocus.row, m_idFocus.col))
        old->SetState(old->GetState() & ~GVIS_FOCUSED);
    m_idFocus = IsValid(cell) ? cell : CCellID();
    if (CGridCellBase* now = GetCell(m_idFocus.row, m_idFocus.col))
        now->SetState(now->GetState() | GVIS_FOCUSED);
    Invalidate();
}

// Works on rows nFirst up to but not including nEnd and clears bits as well as setting them, so
// visiting a row twice does no harm. The clamping allows a remembered span that reaches past the
// present rows.
void CGridCtrl::MarkSelection(int nFirst, int nEnd, const CCellRange& range, bool bSelectCells) {
    m_bSelecting = true;
    for (int r = std::max(nFirst, 0); r < std::min(nEnd, GetRowCount()); ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CGridCellBase* cell = GetCell(r, c);
            const bool in = bSelectCells && range.InRange(r, c);
            cell->SetState(in ? (cell->GetState() | GVIS_SELECTED)
                              : (cell->GetState() & ~GVIS_SELECTED));
        }
    m_bSelecting = false;
}

// Every cell ends up selected exactly when it lies in the range; only the rows that may
// hold selected cells and the rows of the range are visited.
void CGridCtrl::SetSelectedRange(const CCellRange& range, BOOL, BOOL bSelectCells) {
    // If rows 2 to 4 were marked and the new range is rows 4 to 6, the first pass revisits 2 to 4
    // and clears 2 and 3, and the second sets 4 to 6. With an invalid range or bSelectCells off,
    // top and end stay 0, so the old marks are only cleared.
    int top = 0, end = 0;
    if (bSelectCells && range.IsValid()) {
        top = std::max(range.GetMinRow(), 0);
        end = std::min(range.GetMaxRow() + 1, GetRowCount());
    }
    if (m_bMarksUnknown)
        MarkSelection(0, GetRowCount(), range, bSelectCells);
    else
        MarkSelection(m_nMarkTop, m_nMarkEnd, range, bSelectCells);
    MarkSelection(top, end, range, bSelectCells);
    m_nMarkTop = top;
    // A range that starts below the last row would put end before top; the max turns that into an
    // empty span.
    m_nMarkEnd = std::max(top, end);
    m_bMarksUnknown = false;
    m_selection = range;
    Invalidate();
}

void CGridCtrl::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                                 BOOL bForceRepaint, BOOL bSelectCells) {
    SetSelectedRange(CCellRange(nMinRow, nMinCol, nMaxRow, nMaxCol), bForceRepaint, bSelectCells);
}

// Counts the state bits, not the area of m_selection, and looks only at the rows that may hold
// marks unless these are unknown.
int CGridCtrl::GetSelectedCount() const {
    int n = 0;
    const int top = m_bMarksUnknown ? 0 : std::max(m_nMarkTop, 0);
    const int end = m_bMarksUnknown ? GetRowCount() : std::min(m_nMarkEnd, GetRowCount());
    for (int r = top; r < end; ++r)
        for (int c = 0; c < GetColumnCount(); ++c)
            if (GetCell(r, c)->GetState() & GVIS_SELECTED) ++n;
    return n;
}

BOOL CGridCtrl::IsCellSelected(int nRow, int nCol) const {
    return (GetItemState(nRow, nCol) & GVIS_SELECTED) != 0;
}

void CGridCtrl::SelectForFocus(CCellID cell) {
    if (!IsValid(cell)) {
        SetSelectedRange(CCellRange());
        return;
    }
    // In list mode the whole row is selected from the first data column on, so its fixed cells
    // stay unmarked.
    if (m_bListMode)
        SetSelectedRange(cell.row, m_nFixedCols, cell.row, GetColumnCount() - 1);
    else
        SetSelectedRange(cell.row, cell.col, cell.row, cell.col);
}

void CGridCtrl::ChangeFocus(CCellID cell, bool bNotify) {
    // The parent may destroy the grid while handling GVN_SELCHANGING. The handle is copied first
    // so that the check after the call reads no member of an object that may be gone.
    HWND h = m_hWnd;
    if (bNotify) SendMessageToParent(cell.row, cell.col, GVN_SELCHANGING);
    if (!IsWindow(h)) return;
    SetFocusCell(cell);
    SelectForFocus(cell);
    if (bNotify) SendMessageToParent(cell.row, cell.col, GVN_SELCHANGED);
}

void CGridCtrl::Refresh() {
    Invalidate();
    // Invalidate alone leaves the painting to a later WM_PAINT; UpdateWindow has it done before
    // Refresh returns.
    UpdateWindow();
}

BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC*) {
    if (!IsValid(nRow, nCol)) return FALSE;
    Invalidate();
    return TRUE;
}

BOOL CGridCtrl::RedrawRow(int row) {
    if (row < 0 || row >= GetRowCount()) return FALSE;
    Invalidate();
    return TRUE;
}

BOOL CGridCtrl::RedrawColumn(int col) {
    if (col < 0 || col >= GetColumnCount()) return FALSE;
    Invalidate();
    return TRUE;
}

void CGridCtrl::OnPaint() {
    // CPaintDC also validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    for (int r = FirstRowInView(); r < GetRowCount(); r = NextRowInView(r)) {
        // Rows shown lie one below the other: once one starts below the view, so do the rest.
        CRect rcRow;
        if (GetCellRect(r, 0, &rcRow) && rcRow.top >= client.bottom) break;
        for (int c = FirstColInView(); c < GetColumnCount(); c = NextColInView(c)) {
            CRect rc;
            GetCellRect(r, c, &rc);
            if (rc.left >= client.right) break;
            GetCell(r, c)->Draw(&dc, r, c, rc, TRUE);
        }
    }
    // The frame is drawn after the cells so that none paints over it. A scrolled-out focus cell is
    // skipped because its rectangle would fall on or before the fixed cells.
    if (m_bFrameFocus && IsValid(m_idFocus) && !IsScrolledOut(m_idFocus.row, m_idFocus.col)) {
        CRect rc;
        GetCellRect(m_idFocus.row, m_idFocus.col, &rc);
        CBrush frame(GetSysColor(COLOR_WINDOWTEXT));
        dc.FrameRect(&rc, &frame);
    }
}

BOOL CGridCtrl::SortItems(int nCol, BOOL bAscending) {
    if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
    // An open editor remembers the row and column it was opened for, so it has to go before the
    // rows change places.
    AbandonEditing();
    std::vector<size_t> order;
    for (size_t r = static_cast<size_t>(m_nFixedRows); r < m_rows.size(); ++r) order.push_back(r);
    const size_t col = static_cast<size_t>(nCol);
    // Texts compare as strings, so "10" comes before "9". Descending order swaps the operands
    // instead of reversing the result, so rows with equal texts keep their order both ways.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const std::string ta = m_rows[a][col]->GetText(), tb = m_rows[b][col]->GetText();
        return bAscending ? ta < tb : tb < ta;
    });
    std::vector<Row> rows;
    std::vector<int> heights;
    for (size_t r = 0; r < static_cast<size_t>(m_nFixedRows); ++r) {
        rows.push_back(std::move(m_rows[r]));
        heights.push_back(m_rowHeights[r]);
    }
    // Each index occurs once in order, so each row is moved exactly once, and its height travels
    // with it.
    for (size_t r : order) {
        rows.push_back(std::move(m_rows[r]));
        heights.push_back(m_rowHeights[r]);
    }
    m_rows = std::move(rows);
    m_rowHeights = std::move(heights);
    SizesChanged();
    m_nSortColumn = nCol;
    m_bSortAscending = bAscending;
    // Focus and selection stay at their positions, not with the cells that moved.
    for (Row& row : m_rows)
        for (auto& c : row) c->SetState(c->GetState() & ~(GVIS_FOCUSED | GVIS_SELECTED));
    // No cell carries a selection bit now, so the remembered span is empty and SetSelectedRange
    // below visits only the rows of the range.
    m_nMarkTop = m_nMarkEnd = 0;
    m_bMarksUnknown = false;
    // SetFocusCell clears only the cell now at the focus position, not the one that was moved
    // away, which is why the bits were cleared in all rows first.
    SetFocusCell(m_idFocus);
    SetSelectedRange(m_selection);
    Invalidate();
    return TRUE;
}

// Appends a summary and then one line per row. Optional parts appear only when they apply, as in "
// rows 3 cols 2 left 1 focus 1,0".
void CGridCtrl::StandInRender(std::string& out, const std::string& indent) const {
    CWnd::StandInRender(out, indent);
    out.append(" rows ")
        .append(std::to_string(GetRowCount()))
        .append(" cols ")
        .append(std::to_string(GetColumnCount()));
    if (m_bModified) out.append(" modified");
    if (m_nLeftCol > 0) out.append(" left ").append(std::to_string(m_nLeftCol));
    if (IsValid(m_idFocus))
        out.append(" focus ")
            .append(std::to_string(m_idFocus.row))
            .append(",")
            .append(std::to_string(m_idFocus.col));
    if (m_idEdit.IsValid())
        out.append(" editing ")
            .append(std::to_string(m_idEdit.row))
            .append(",")
            .append(std::to_string(m_idEdit.col));
    for (int r = 0; r < GetRowCount(); ++r) {
        std::string line;
        line.append("\n").append(indent).append("  |");
        for (int c = 0; c < GetColumnCount(); ++c) {
            const CGridCellBase* cell = GetCell(r, c);
            line.append(" ").append(cell->StandInRenderText());
            if (const auto* check = dynamic_cast<const CGridCellCheck*>(cell))
                if (check->IsDrawnInactive()) line.append("(inactive)");
            // Only data cells get the read-only mark; a fixed cell goes without it even when it is
            // read-only.
            if (cell->IsReadOnly() && !cell->IsFixed()) line.append(" (ro)");
            line.append(" |");
        }
        out += line;
    }
}
