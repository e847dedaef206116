// The grid's structure: rows, columns, fixed counts, cells, items, states and defaults.
#include "gridctrl/GridCtrl.h"

#include <algorithm>

#include "toolkit/window/window.h"

// Keeps the grid's cells as rows of owned cell objects, with row heights and column widths in
// separate vectors whose lengths are the row and column counts. Whatever changes those counts
// first closes an open editor, then edits the vectors, marks the running size sums stale, drops
// the selection, and brings fixed counts, scroll position and focus back into range as needed. New
// cells come from NewCell, and RefreshFixedFlags then derives their fixed flags from their
// position. The item accessors reach cells through GetCell, whose null answer for a bad position
// becomes FALSE or a neutral value.
IMPLEMENT_DYNAMIC(CGridCtrl, CWnd)

namespace {

// One counter serves every grid in the process, so a count armed for one grid can be used up by
// another.
int g_failAllocations = 0;

// Registers the window class when the library is loaded, so dialogs can create it.
const BOOL g_registered = CGridCtrl::RegisterWindowClass();

}  // namespace

// Runs both at load time and from each constructor, so a class already registered is simply
// accepted.
BOOL CGridCtrl::RegisterWindowClass() {
    if (StandInFindClass("MFCGridCtrl")) return TRUE;
    StandInRegisterClass({"MFCGridCtrl", "grid", nullptr, nullptr});
    return TRUE;
}

void CGridCtrl::StandInFailAllocations(int nCount) { g_failAllocations = nCount; }

// Counts down before throwing: after StandInFailAllocations(2) the next two checks throw and the
// third passes. Callers check before they touch the vectors, so a failed change leaves the grid as
// it was.
void CGridCtrl::CheckAllocation() const {
    if (g_failAllocations > 0) {
        --g_failAllocations;
        AfxThrowMemoryException();
    }
}

// The rows are made first, while there are no columns, so they start empty and SetColumnCount
// fills them. The fixed counts come last because they enlarge the grid when they exceed the counts
// already set.
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
    : m_pRtDefault(RUNTIME_CLASS(CGridCell)) {
    (void)g_registered;
    // A grid that is itself a static object may be built before g_registered is initialised, so
    // the class is registered here too.
    RegisterWindowClass();
    // The default cells must exist before the counts are set, since new rows and columns read
    // their height and width from them.
    for (auto& d : m_defaults) {
        d = std::make_unique<CGridDefaultCell>();
        d->SetGrid(this);
    }
    m_defaults[1]->SetState(GVIS_FIXED | GVIS_FIXEDROW);
    m_defaults[2]->SetState(GVIS_FIXED | GVIS_FIXEDCOL);
    m_defaults[3]->SetState(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
}

// An open editor was given pointers to its cell and to the grid, so it is closed while both still
// exist.
CGridCtrl::~CGridCtrl() {
    for (Row& r : m_rows)
        for (auto& c : r)
            if (c) c->EndEdit();
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle) {
    return CWnd::Create("MFCGridCtrl", "", dwStyle, rect, pParentWnd, nID);
}

void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl) {
    DDX_Control(pDX, nIDC, rControl);
}

// The index adds 1 for a fixed row and 2 for a fixed column: a plain data cell gives 0, a corner
// cell 1 + 2 = 3.
CGridDefaultCell* CGridCtrl::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const {
    return m_defaults[(bFixedRow ? 1 : 0) + (bFixedCol ? 2 : 0)].get();
}

// Rows already present keep their height; the default is copied into m_rowHeights only when a row
// is added.
void CGridCtrl::SetDefCellHeight(int nHeight) {
    for (auto& d : m_defaults) d->SetHeight(nHeight);
}

// The setter gives all four default cells one height, so the data cell answers for them. A height
// set on another one through GetDefaultCell does not show here.
int CGridCtrl::GetDefCellHeight() const { return m_defaults[0]->GetHeight(); }

void CGridCtrl::SetDefCellWidth(int nWidth) {
    for (auto& d : m_defaults) d->SetWidth(nWidth);
}

int CGridCtrl::GetDefCellWidth() const { return m_defaults[0]->GetWidth(); }

// Gives the cell its grid and format but not its fixed flags; the caller must run
// RefreshFixedFlags once the cell is in place.
std::unique_ptr<CGridCellBase> CGridCtrl::NewCell(int nRow, int nCol) const {
    CObject* obj = m_pRtDefault->CreateObject();
    std::unique_ptr<CGridCellBase> cell(dynamic_cast<CGridCellBase*>(obj));
    // If the default class yields no usable object, a plain text cell takes its place, so a slot
    // in m_rows is never left null. Other methods use the slots without testing them.
    if (!cell) {
        delete obj;
        cell = std::make_unique<CGridCell>();
    }
    cell->SetGrid(const_cast<CGridCtrl*>(this));
    const bool fixedRow = nRow < m_nFixedRows, fixedCol = nCol < m_nFixedCols;
    cell->SetFormat(fixedRow || fixedCol ? GV_DEFAULTFORMAT : 0x24);
    return cell;
}

// Clears the three fixed flags and sets them again from the position, leaving the other state bits
// alone. With one fixed row and one fixed column, cell (0,0) gets all three, (0,3) gets GVIS_FIXED
// and GVIS_FIXEDROW, and (2,3) none.
void CGridCtrl::RefreshFixedFlags(int nFirst, int nEnd) {
    if (nEnd < 0) nEnd = GetRowCount();
    for (int r = nFirst; r < nEnd; ++r)
        for (int c = 0; c < GetColumnCount(); ++c) {
            CGridCellBase* cell = m_rows[static_cast<size_t>(r)][static_cast<size_t>(c)].get();
            DWORD s = cell->GetState() & ~(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
            if (r < m_nFixedRows) s |= GVIS_FIXED | GVIS_FIXEDROW;
            if (c < m_nFixedCols) s |= GVIS_FIXED | GVIS_FIXEDCOL;
            cell->SetState(s);
        }
}

// An unchanged count returns early, keeping the selection and any open editor. Rows are added or
// dropped at the end, and neither OnRowInserted nor OnRowDeleted is called.
BOOL CGridCtrl::SetRowCount(int nRows) {
    if (nRows < 0) return FALSE;
    if (nRows == GetRowCount()) return TRUE;
    CheckAllocation();
    // Must come before rows are dropped, because the cell being edited may be in one of them.
    AbandonEditing();
    SizesChanged();
    while (GetRowCount() > nRows) {
        m_rows.pop_back();
        m_rowHeights.pop_back();
    }
    while (GetRowCount() < nRows) {
        const int r = GetRowCount();
        Row row;
        for (int c = 0; c < GetColumnCount(); ++c) row.push_back(NewCell(r, c));
        m_rows.push_back(std::move(row));
        m_rowHeights.push_back(GetDefCellHeight());
    }
    // The fixed count is cut first, since SetTopRow clamps the scroll position to the data rows
    // that remain.
    m_nFixedRows = std::min(m_nFixedRows, nRows);
    SetTopRow(m_nTopRow);
    if (m_idFocus.row >= nRows) m_idFocus = CCellID();
    SetSelectedRange(CCellRange());
    RefreshFixedFlags();
    Invalidate();
    return TRUE;
}

// Brings each row to the new length and then m_colWidths, which is what GetColumnCount reads. The
// two must agree before RefreshFixedFlags walks the cells.
BOOL CGridCtrl::SetColumnCount(int nCols) {
    if (nCols < 0) return FALSE;
    if (nCols == GetColumnCount()) return TRUE;
    CheckAllocation();
    AbandonEditing();
    for (int r = 0; r < GetRowCount(); ++r) {
        Row& row = m_rows[static_cast<size_t>(r)];
        row.resize(std::min(row.size(), static_cast<size_t>(nCols)));
        while (static_cast<int>(row.size()) < nCols)
            row.push_back(NewCell(r, static_cast<int>(row.size())));
    }
    m_colWidths.resize(static_cast<size_t>(nCols), GetDefCellWidth());
    SizesChanged();
    m_nFixedCols = std::min(m_nFixedCols, nCols);
    SetLeftCol(m_nLeftCol);
    if (m_idFocus.col >= nCols) m_idFocus = CCellID();
    SetSelectedRange(CCellRange());
    RefreshFixedFlags();
    Invalidate();
    return TRUE;
}

// Asking for more fixed rows than there are adds rows: 3 fixed rows on a 1-row grid make it 3
// rows, all fixed. A smaller count turns the surplus fixed rows into data rows.
BOOL CGridCtrl::SetFixedRowCount(int nFixedRows) {
    if (nFixedRows < 0) return FALSE;
    if (nFixedRows == m_nFixedRows) return TRUE;
    CheckAllocation();
    if (nFixedRows > GetRowCount()) SetRowCount(nFixedRows);
    m_nFixedRows = nFixedRows;
    SetTopRow(m_nTopRow);
    RefreshFixedFlags();
    Invalidate();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int nFixedCols) {
    if (nFixedCols < 0) return FALSE;
    if (nFixedCols == m_nFixedCols) return TRUE;
    CheckAllocation();
    if (nFixedCols > GetColumnCount()) SetColumnCount(nFixedCols);
    m_nFixedCols = nFixedCols;
    SetLeftCol(m_nLeftCol);
    RefreshFixedFlags();
    Invalidate();
    return TRUE;
}

// A position at or past the end appends, as -1 does, and anything below -1 is refused with -1. A
// null heading leaves the first cell's text untouched.
int CGridCtrl::InsertRow(LPCTSTR strHeading, int nRow) {
    if (nRow >= GetRowCount()) nRow = -1;
    if (nRow < -1) return -1;
    CheckAllocation();
    AbandonEditing();
    const int at = nRow < 0 ? GetRowCount() : nRow;
    Row row;
    for (int c = 0; c < GetColumnCount(); ++c) row.push_back(NewCell(at, c));
    m_rows.insert(m_rows.begin() + at, std::move(row));
    m_rowHeights.insert(m_rowHeights.begin() + at, GetDefCellHeight());
    SizesChanged();
    // The rows below keep their fixed flags: a row inserted among the fixed rows adds one.
    if (at < m_nFixedRows) ++m_nFixedRows;
    RefreshFixedFlags(at, at + 1);
    // Moves the range of rows that may hold selected cells along with its cells, before
    // SetSelectedRange clears the old selection. With marks 2 to 5 (rows 2, 3 and 4), a row
    // inserted at 3 gives 2 to 6.
    if (at < m_nMarkTop) ++m_nMarkTop;
    if (at < m_nMarkEnd) ++m_nMarkEnd;
    if (GetColumnCount() > 0 && strHeading) SetItemText(at, 0, strHeading);
    // The focus stays with the same cell, which is now one row further down.
    if (m_idFocus.IsValid() && m_idFocus.row >= at) ++m_idFocus.row;
    SetSelectedRange(CCellRange());
    Invalidate();
    // The hook runs last, so an override sees the row in place with its heading, flags and focus
    // settled.
    OnRowInserted(at);
    return at;
}

// Any negative or too large position appends. Without rows only the width is stored, and rows
// added later get a cell for the column.
int CGridCtrl::InsertColumn(LPCTSTR strHeading, UINT nFormat, int nColumn) {
    if (nColumn >= GetColumnCount()) nColumn = -1;
    CheckAllocation();
    AbandonEditing();
    const int at = nColumn < 0 ? GetColumnCount() : nColumn;
    for (int r = 0; r < GetRowCount(); ++r) {
        Row& row = m_rows[static_cast<size_t>(r)];
        row.insert(row.begin() + at, NewCell(r, at));
    }
    m_colWidths.insert(m_colWidths.begin() + at, GetDefCellWidth());
    SizesChanged();
    // The cells right of the new column have moved while m_nFixedCols has not changed, so the
    // flags are worked out again for the whole grid.
    RefreshFixedFlags();
    if (GetRowCount() > 0) {
        SetItemText(0, at, strHeading);
        SetItemFormat(0, at, nFormat);
    }
    SetSelectedRange(CCellRange());
    Invalidate();
    return at;
}

BOOL CGridCtrl::DeleteRow(int nRow) {
    if (nRow < 0 || nRow >= GetRowCount()) return FALSE;
    AbandonEditing();
    m_rows.erase(m_rows.begin() + nRow);
    m_rowHeights.erase(m_rowHeights.begin() + nRow);
    // The reverse of the shift in InsertRow: with marks 2 to 5, deleting row 3 gives 2 to 4, and
    // deleting row 0 gives 1 to 4.
    if (nRow < m_nMarkTop) --m_nMarkTop;
    if (nRow < m_nMarkEnd) --m_nMarkEnd;
    SizesChanged();
    if (nRow < m_nFixedRows) --m_nFixedRows;
    // Deleting the focus row leaves no focus cell; a focus further down moves up with its row.
    if (m_idFocus.row == nRow)
        m_idFocus = CCellID();
    else if (m_idFocus.row > nRow)
        --m_idFocus.row;
    SetSelectedRange(CCellRange());
    SetTopRow(m_nTopRow);
    Invalidate();
    OnRowDeleted(nRow);
    return TRUE;
}

BOOL CGridCtrl::DeleteColumn(int nColumn) {
    if (nColumn < 0 || nColumn >= GetColumnCount()) return FALSE;
    AbandonEditing();
    for (Row& row : m_rows) row.erase(row.begin() + nColumn);
    m_colWidths.erase(m_colWidths.begin() + nColumn);
    SizesChanged();
    if (nColumn < m_nFixedCols) --m_nFixedCols;
    // With fewer data columns the old scroll position may be out of range, so it is clamped again
    // after the fixed count is corrected.
    SetLeftCol(m_nLeftCol);
    if (m_idFocus.col == nColumn)
        m_idFocus = CCellID();
    else if (m_idFocus.col > nColumn)
        --m_idFocus.col;
    SetSelectedRange(CCellRange());
    Invalidate();
    return TRUE;
}

// Removes the columns as well, so both counts and both fixed counts become 0. Rows inserted
// afterwards have no cells until columns are added, and OnRowDeleted is not called.
BOOL CGridCtrl::DeleteAllItems() {
    AbandonEditing();
    m_rows.clear();
    m_rowHeights.clear();
    m_colWidths.clear();
    SizesChanged();
    m_nFixedRows = m_nFixedCols = 0;
    m_idFocus = CCellID();
    SetSelectedRange(CCellRange());
    m_nTopRow = 0;
    SetLeftCol(0);
    Invalidate();
    return TRUE;
}

// Deletes from the bottom up through DeleteRow, so OnRowDeleted runs for each row: one fixed and
// three data rows report 3, 2, 1.
BOOL CGridCtrl::DeleteNonFixedRows() {
    AbandonEditing();
    while (GetRowCount() > m_nFixedRows) DeleteRow(GetRowCount() - 1);
    return TRUE;
}

BOOL CGridCtrl::IsValid(int nRow, int nCol) const {
    return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount();
}

// The position is not checked against the grid, so a negative row or column answers TRUE; use
// IsValid first where that matters.
BOOL CGridCtrl::IsCellFixed(int nRow, int nCol) const {
    return nRow < m_nFixedRows || nCol < m_nFixedCols;
}

CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const {
    if (!IsValid(nRow, nCol)) return nullptr;
    return m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)].get();
}

// Replaces the cell object but keeps what CopyFrom carries over, including the state with its
// fixed flags. Pointers from an earlier GetCell dangle afterwards, and what belongs to one kind of
// cell, such as a combo's choices, must be set again.
BOOL CGridCtrl::SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass) {
    if (!IsValid(nRow, nCol) || !pRuntimeClass ||
        !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    CObject* obj = pRuntimeClass->CreateObject();
    std::unique_ptr<CGridCellBase> cell(dynamic_cast<CGridCellBase*>(obj));
    if (!cell) {
        delete obj;
        return FALSE;
    }
    auto& slot = m_rows[static_cast<size_t>(nRow)][static_cast<size_t>(nCol)];
    // The editor is closed before the assignment below destroys the cell it works on.
    if (m_idEdit == CCellID(nRow, nCol)) AbandonEditing();
    cell->CopyFrom(*slot);
    cell->SetGrid(this);
    slot = std::move(cell);
    Invalidate();
    return TRUE;
}

// Applies to cells created from now on; existing cells keep their class.
BOOL CGridCtrl::SetDefaultCellType(const CRuntimeClass* pRuntimeClass) {
    if (!pRuntimeClass || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase))) return FALSE;
    m_pRtDefault = pRuntimeClass;
    return TRUE;
}

// Only the fields named in the mask are applied. The state goes through SetItemState so that the
// caller cannot change the fixed flags.
BOOL CGridCtrl::SetItem(const GV_ITEM* p) {
    CGridCellBase* cell = p ? GetCell(p->row, p->col) : nullptr;
    if (!cell) return FALSE;
    if (p->mask & GVIF_TEXT) cell->SetText(p->strText.c_str());
    if (p->mask & GVIF_PARAM) cell->SetData(p->lParam);
    if (p->mask & GVIF_STATE) SetItemState(p->row, p->col, p->nState);
    if (p->mask & GVIF_FORMAT) cell->SetFormat(p->nFormat);
    if (p->mask & GVIF_BKCLR) cell->SetBackClr(p->crBkClr);
    if (p->mask & GVIF_FGCLR) cell->SetTextClr(p->crFgClr);
    if (p->mask & GVIF_MARGIN) cell->SetMargin(p->nMargin);
    Invalidate();
    return TRUE;
}

// The caller fills in row, col and mask; fields whose mask bit is not set keep their old contents.
BOOL CGridCtrl::GetItem(GV_ITEM* p) const {
    const CGridCellBase* cell = p ? GetCell(p->row, p->col) : nullptr;
    if (!cell) return FALSE;
    if (p->mask & GVIF_TEXT) p->strText = cell->GetText();
    if (p->mask & GVIF_PARAM) p->lParam = cell->GetData();
    if (p->mask & GVIF_STATE) p->nState = cell->GetState();
    if (p->mask & GVIF_FORMAT) p->nFormat = cell->GetFormat();
    if (p->mask & GVIF_BKCLR) p->crBkClr = cell->GetBackClr();
    if (p->mask & GVIF_FGCLR) p->crFgClr = cell->GetTextClr();
    if (p->mask & GVIF_MARGIN) p->nMargin = cell->GetMargin();
    return TRUE;
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, LPCTSTR str) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetText(str);
    Invalidate();
    return TRUE;
}

std::string CGridCtrl::GetItemText(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetText() : "";
}

BOOL CGridCtrl::SetItemData(int nRow, int nCol, LPARAM lParam) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetData(lParam);
    return TRUE;
}

// A bad position gives 0, which cannot be told from a stored 0.
LPARAM CGridCtrl::GetItemData(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetData() : 0;
}

BOOL CGridCtrl::SetItemState(int nRow, int nCol, UINT state) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    // The fixed flags follow the position, not the caller.
    const DWORD fixed = cell->GetState() & (GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL);
    cell->SetState((state & ~(GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL)) | fixed);
    Invalidate();
    return TRUE;
}

UINT CGridCtrl::GetItemState(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetState() : 0;
}

BOOL CGridCtrl::SetItemFormat(int nRow, int nCol, UINT nFormat) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetFormat(nFormat);
    return TRUE;
}

UINT CGridCtrl::GetItemFormat(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetFormat() : 0;
}

BOOL CGridCtrl::SetItemBkColour(int nRow, int nCol, COLORREF cr) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetBackClr(cr);
    Invalidate();
    return TRUE;
}

COLORREF CGridCtrl::GetItemBkColour(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetBackClr() : CLR_DEFAULT;
}

BOOL CGridCtrl::SetItemFgColour(int nRow, int nCol, COLORREF cr) {
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell) return FALSE;
    cell->SetTextClr(cr);
    Invalidate();
    return TRUE;
}

COLORREF CGridCtrl::GetItemFgColour(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    return cell ? cell->GetTextClr() : CLR_DEFAULT;
}

// A negative row or column asks about the whole grid; a position past the end answers FALSE.
BOOL CGridCtrl::GetModified(int nRow, int nCol) const {
    if (nRow < 0 || nCol < 0) return m_bModified;
    return (GetItemState(nRow, nCol) & GVIS_MODIFIED) != 0;
}

// Marking one cell also marks the grid, but clearing one cell leaves the grid marked, since others
// may still be modified. For the whole grid, clearing also clears every cell, while setting leaves
// the cells' own flags alone.
void CGridCtrl::SetModified(BOOL bModified, int nRow, int nCol) {
    if (nRow >= 0 && nCol >= 0) {
        CGridCellBase* cell = GetCell(nRow, nCol);
        if (!cell) return;
        cell->SetState(bModified ? (cell->GetState() | GVIS_MODIFIED)
                                 : (cell->GetState() & ~GVIS_MODIFIED));
        if (bModified) m_bModified = TRUE;
        return;
    }
    m_bModified = bModified;
    if (!bModified)
        for (Row& r : m_rows)
            for (auto& c : r) c->SetState(c->GetState() & ~GVIS_MODIFIED);
}

BOOL CGridCtrl::ExchangeCells(int nRow1, int nCol1, int nRow2, int nCol2) {
    if (!IsValid(nRow1, nCol1) || !IsValid(nRow2, nCol2)) return FALSE;
    // The editor was opened for a fixed row and column, which would no longer match its cell after
    // the swap.
    AbandonEditing();
    if ((GetItemState(nRow1, nCol1) | GetItemState(nRow2, nCol2)) & GVIS_SELECTED)
        m_bMarksUnknown = true;  // a selected cell may leave the marked rows
    // Only the owning pointers change places, so pointers to either cell stay valid.
    std::swap(m_rows[static_cast<size_t>(nRow1)][static_cast<size_t>(nCol1)],
              m_rows[static_cast<size_t>(nRow2)][static_cast<size_t>(nCol2)]);
    return TRUE;
}

void CGridCtrl::OnRowInserted(int) {}
void CGridCtrl::OnRowDeleted(int) {}
void CGridCtrl::OnEndEditCellDone(int, int) {}

// Without a live window the answer is 0, which for GVN_BEGINLABELEDIT does not count as a refusal.
LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, UINT nMessage) const {
    if (!m_hWnd || !IsWindow(m_hWnd)) return 0;
    NM_GRIDVIEW nm;
    nm.iRow = nRow;
    nm.iColumn = nCol;
    return StandInNotify(m_hWnd, &nm.hdr, nMessage);
}
