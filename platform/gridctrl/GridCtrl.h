// The grid control kit stand-in: CGridCtrl, a window of class "MFCGridCtrl" holding rows of
// cells, the first rows and columns fixed (headers).
//
// Implements: row, column, fixed-row and fixed-column counts; cells by position and their
// kinds by class (SetCellType with CGridCell, CGridCellCheck, CGridCellCombo,
// CGridCellNumeric or a class derived from one); texts, whole items, states (read-only,
// modified, selected, focused, fixed), user values, text and back colours; row insertion
// and deletion, clearing; default cells (colour, height); focus cell and selected range;
// the grid's modified state; redraw; autosize; the set-up switches; sorting by a click on a
// fixed-row cell; in-place editing; painting; a text rendering.
// Leaves out: virtual mode (the switch is kept, nothing else), drag and drop, printing,
// clipboard, hidden rows and columns, merged cells, images, resizing rows by dragging,
// tool tips, cursor shapes.
//
// Title tips and column borders (GridCtrlTips.cpp): with title tips on, the pointer resting
// over a cell whose text is cut (wider than the cell less its margins, and its drop button
// for a combo cell) shows the whole text in a tip over the cell, a popup window of class
// "TitleTip" owned by the dialog (so it stands over every control); the grid holds the mouse
// while the tip shows and hides it when the pointer leaves the cell, at a press (one outside
// the grid goes on to the window under it), a key or a scroll. With column resizing on, a press
// within 3 pixels of a column's right border in a fixed row drags that border: the width follows
// the pointer, never below 10 pixels; no sort and no NM_CLICK follow; a double click there sizes
// the column to its widest cell.
//
// Behaviour the module relies on, in order:
//  - A left press on a cell: the grid takes the focus; a press on a data cell that is not
//    the focus cell makes it the focus cell and selects it (in list mode its whole row)
//    with GVN_SELCHANGING before and GVN_SELCHANGED after; a press on the focus cell of an
//    editable grid opens its editor instead; then the cell handles the click (a check box
//    toggles unless read-only); then NM_CLICK goes to the parent with the cell's row and
//    column (-1, -1 outside the cells).
//  - A press on a fixed-row cell with header sort on sorts the data rows by that column
//    (ascending, then alternating on further clicks), then NM_CLICK.
//  - Editing starts with a press on the focus cell, a double click, F2 or Enter on the focus
//    cell, or a typed character (which becomes the new text). It is refused for a read-only
//    grid or cell and fixed cells. GVN_BEGINLABELEDIT goes to the parent first; an answer
//    below 0 refuses the edit; then the cell opens its editor (a combo offers its choices as
//    they are at that moment; begun by the mouse, its drop-down list shows them, and a choice
//    clicked there ends the edit with it as Enter does: InPlaceList.h).
//  - When the editor closes: if not cancelled and the text differs from the cell's, the cell
//    takes it, the cell and the grid are marked modified and GVN_ENDLABELEDIT goes to the
//    parent (only then); then the cell's OnEndEdit; then OnEndEditCellDone.
//
// Hooks for additions of the module (virtual, empty here): OnRowInserted after InsertRow,
// OnRowDeleted after DeleteRow, OnEndEditCellDone after every edit, changed or not; and
// ExchangeCells, which swaps two cell objects, for additions that move rows.
//
// Scrolling: the fixed rows and columns stay put; the data rows scroll vertically by whole
// rows (GetTopRow: rows scrolled out at the top) and the data columns horizontally by whole
// columns (GetLeftCol: columns scrolled out at the left, also the horizontal scroll bar's
// position). EnsureVisible brings a cell into view both ways: a row or column before the
// view becomes the first one shown; one beyond it scrolls until its bottom or right edge is
// in view, or until it is the first one shown when it is larger than the view. WM_VSCROLL
// and WM_HSCROLL take line (one row or column), page (5 rows; the columns wholly in view)
// and thumb (nPos rows or columns) codes, first taking the keyboard focus to the grid, which
// ends an open edit with its text. Scroll positions run from 0 to the number of data rows or
// columns minus one. Cell rectangles, hit testing, painting and the in-place editor's place
// follow the scroll positions; cells scrolled out are neither hit nor painted.
//
// Choices: columns are 80 pixels wide and rows take the default cell height (22) until
// set; AutoSize gives each column its widest cell extent (text plus 2 x 3 pixels margin,
// a check box 16 more) and each row its tallest, never below the default height. Out of
// memory is simulated with StandInFailAllocations: the next count changes throw
// CMemoryException.
//
// Text rendering (StandInRender): a header line with the counts, " modified", " left N"
// when columns are scrolled out, the focus cell and the cell being edited; then one line
// per row with every cell (all rows and columns, scrolled out or not), check boxes as
// "[x]" / "[ ]" followed by "(inactive)" when drawn inactive, read-only data cells with
// " (ro)".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gridctrl/GridCell.h"
#include "gridctrl/GridCellCheck.h"
#include "gridctrl/GridCellCombo.h"
#include "gridctrl/GridCellNumeric.h"
#include "gridctrl/GridDefs.h"
#include "toolkit/controls/scrollbar.h"
#include "toolkit/ddx.h"
#include "toolkit/wnd.h"

class CGridCtrl : public CWnd {
    DECLARE_DYNAMIC(CGridCtrl)
public:
    explicit CGridCtrl(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    ~CGridCtrl() override;

    static BOOL RegisterWindowClass();
    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

    // ---- structure ----
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows = 10);
    BOOL SetColumnCount(int nCols = 10);
    BOOL SetFixedRowCount(int nFixedRows = 1);
    BOOL SetFixedColumnCount(int nFixedCols = 1);
    // Inserts a row before nRow (-1: at the end) with strHeading in column 0; the new row.
    int InsertRow(LPCTSTR strHeading, int nRow = -1);
    int InsertColumn(LPCTSTR strHeading, UINT nFormat = GV_DEFAULTFORMAT, int nColumn = -1);
    BOOL DeleteRow(int nRow);
    BOOL DeleteColumn(int nColumn);
    BOOL DeleteAllItems();
    BOOL DeleteNonFixedRows();

    // ---- cells ----
    CGridCellBase* GetCell(int nRow, int nCol) const;
    BOOL SetCellType(int nRow, int nCol, const CRuntimeClass* pRuntimeClass);
    BOOL SetDefaultCellType(const CRuntimeClass* pRuntimeClass);
    BOOL IsCellFixed(int nRow, int nCol) const;
    BOOL IsValid(int nRow, int nCol) const;
    BOOL IsValid(const CCellID& cell) const { return IsValid(cell.row, cell.col); }
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL GetItem(GV_ITEM* pItem) const;
    BOOL SetItemText(int nRow, int nCol, LPCTSTR str);
    std::string GetItemText(int nRow, int nCol) const;
    BOOL SetItemData(int nRow, int nCol, LPARAM lParam);
    LPARAM GetItemData(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT state);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemBkColour(int nRow, int nCol) const;
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;
    void SetDefCellHeight(int nHeight);
    int GetDefCellHeight() const;
    void SetDefCellWidth(int nWidth);
    int GetDefCellWidth() const;

    // ---- sizes ----
    int GetRowHeight(int nRow) const;
    BOOL SetRowHeight(int nRow, int height);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int width);
    void AutoSize();
    void AutoSizeColumns();
    void AutoSizeRows();
    BOOL AutoSizeColumn(int nCol);
    BOOL AutoSizeRow(int nRow);

    // ---- focus, selection, modified ----
    CCellID GetFocusCell() const { return m_idFocus; }
    void SetFocusCell(CCellID cell);
    void SetFocusCell(int nRow, int nCol) { SetFocusCell(CCellID(nRow, nCol)); }
    CCellRange GetSelectedCellRange() const { return m_selection; }
    void SetSelectedRange(const CCellRange& range, BOOL bForceRepaint = FALSE,
                          BOOL bSelectCells = TRUE);
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol,
                          BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    int GetSelectedCount() const;
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL GetModified(int nRow = -1, int nCol = -1) const;
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);

    // ---- geometry ----
    BOOL GetCellRect(int nRow, int nCol, RECT* pRect) const;
    CCellID GetCellFromPt(CPoint point) const;
    // Scrolls so that the cell is in view (see the top of this file).
    void EnsureVisible(int nRow, int nCol);
    int GetTopRow() const { return m_nTopRow; }
    int GetLeftCol() const { return m_nLeftCol; }
    // TRUE for a data cell whose row or column is scrolled out of view.
    BOOL IsScrolledOut(int nRow, int nCol) const;

    // ---- redraw ----
    void Refresh();
    BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    BOOL RedrawRow(int row);
    BOOL RedrawColumn(int col);

    // ---- switches ----
    void EnableDragAndDrop(BOOL b = TRUE) { m_bDragAndDrop = b; }
    BOOL GetDragAndDrop() const { return m_bDragAndDrop; }
    void SetVirtualMode(BOOL b) { m_bVirtual = b; }
    BOOL GetVirtualMode() const { return m_bVirtual; }
    void SetEditable(BOOL b = TRUE) { m_bEditable = b; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetHeaderSort(BOOL b = TRUE) { m_bHeaderSort = b; }
    BOOL GetHeaderSort() const { return m_bHeaderSort; }
    void SetListMode(BOOL b = TRUE) { m_bListMode = b; }
    BOOL GetListMode() const { return m_bListMode; }
    void EnableTitleTips(BOOL b = TRUE) { m_bTitleTips = b; }
    BOOL GetTitleTips() const { return m_bTitleTips; }
    void SetTrackFocusCell(BOOL b) { m_bTrackFocus = b; }
    BOOL GetTrackFocusCell() const { return m_bTrackFocus; }
    void SetFrameFocusCell(BOOL b) { m_bFrameFocus = b; }
    BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
    void SetRowResize(BOOL b = TRUE) { m_bRowResize = b; }
    BOOL GetRowResize() const { return m_bRowResize; }
    void SetColumnResize(BOOL b = TRUE) { m_bColumnResize = b; }
    BOOL GetColumnResize() const { return m_bColumnResize; }
    void SetSingleRowSelection(BOOL b = TRUE) { m_bSingleRow = b; }
    BOOL GetSingleRowSelection() const { return m_bSingleRow; }
    void SetSingleColSelection(BOOL b = TRUE) { m_bSingleCol = b; }
    BOOL GetSingleColSelection() const { return m_bSingleCol; }
    void SetFixedRowSelection(BOOL b = TRUE) { m_bFixedRowSel = b; }
    BOOL GetFixedRowSelection() const { return m_bFixedRowSel; }
    void SetFixedColumnSelection(BOOL b = TRUE) { m_bFixedColSel = b; }
    BOOL GetFixedColumnSelection() const { return m_bFixedColSel; }
    void EnableHiddenColUnhide(BOOL b = TRUE) { m_bHiddenColUnhide = b; }
    BOOL GetHiddenColUnhide() const { return m_bHiddenColUnhide; }
    void EnableHiddenRowUnhide(BOOL b = TRUE) { m_bHiddenRowUnhide = b; }
    BOOL GetHiddenRowUnhide() const { return m_bHiddenRowUnhide; }

    // ---- sorting ----
    BOOL SortItems(int nCol, BOOL bAscending);
    BOOL SortTextItems(int nCol, BOOL bAscending) { return SortItems(nCol, bAscending); }
    int GetSortColumn() const { return m_nSortColumn; }
    BOOL GetSortAscending() const { return m_bSortAscending; }

    // ---- editing ----
    // Opens the editor of a cell as a user would (see the top of this file).
    void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar);
    // Closes an open editor, keeping its text.
    void EndEditing();
    // The cell whose editor is open ((-1, -1) when none).
    CCellID GetEditCell() const { return m_idEdit; }
    CWnd* GetEditWnd() const;
    // Called by the in-place control as it closes.
    void StandInEndInPlaceEdit(int nRow, int nCol, const std::string& text, bool bCancelled);

    void StandInRender(std::string& out, const std::string& indent) const override;
    // The picture (GridCtrlPicture.cpp): each cell in view as its own group, drawn as the
    // cell draws itself, read-only data cells in default colours greyed, combo cells with
    // their drop button, the grid lines and the focus frame.
    void StandInPicture(CPicture& pic) const override;
    // Whether a cell's text is cut as drawn (GridCtrlTips.cpp).
    BOOL StandInIsTextCut(int nRow, int nCol) const;
    // The text of the title tip shown ("" when none).
    std::string StandInTitleTipText() const;
    // The column whose border is being dragged (-1: none).
    int StandInResizingColumn() const { return m_nResizeCol; }
    // The next nCount structure changes (counts, row insertion) throw CMemoryException.
    static void StandInFailAllocations(int nCount);
    // The grid's own scroll bars (GridCtrlScroll.cpp), drawn over its right and bottom edge
    // inside the border: the vertical one while the data rows do not all fit below the
    // fixed ones (or rows are scrolled out), the horizontal one likewise for the data
    // columns. Positions are GetTopRow / GetLeftCol; a page is the rows (columns) that fit
    // at the end, so the thumb at the end shows the last row (column). Presses, thumb drags
    // and releases on them come back to the grid as WM_VSCROLL / WM_HSCROLL
    // (toolkit/controls/scrollbar.h).
    BOOL StandInScrollBarShown(int nBar) const;
    CScrollBarLook StandInScrollBar(int nBar) const;
    // The client area less the scroll bars shown: where cells are in view (EnsureVisible).
    void StandInViewRect(RECT* pRect) const;
    // Called by a cell whose state gains the selected flag; not for the module.
    void StandInCellMarkedSelected() {
        if (!m_bSelecting) m_bMarksUnknown = true;
    }

protected:
    // Hooks for additions of the module.
    virtual void OnRowInserted(int nRow);
    virtual void OnRowDeleted(int nRow);
    virtual void OnEndEditCellDone(int nRow, int nCol);
    // Exchanges two cell objects whole (text, kind, state, colours, user value), for
    // additions that move rows; FALSE when a position is not valid. Nothing is redrawn.
    BOOL ExchangeCells(int nRow1, int nCol1, int nRow2, int nCol2);

    // Sends WM_NOTIFY with NM_GRIDVIEW to the parent; returns its answer.
    LRESULT SendMessageToParent(int nRow, int nCol, UINT nMessage) const;

    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    UINT OnGetDlgCode() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;  // scroll bars

private:
    using Row = std::vector<std::unique_ptr<CGridCellBase>>;
    std::unique_ptr<CGridCellBase> NewCell(int nRow, int nCol) const;
    // Sets the fixed flags of the rows nFirst to nEnd - 1 (-1: to the last row).
    void RefreshFixedFlags(int nFirst = 0, int nEnd = -1);
    // Gives the cells of the rows nFirst to nEnd - 1 their selected flag from the range.
    void MarkSelection(int nFirst, int nEnd, const CCellRange& range, bool bSelectCells);
    void CheckAllocation() const;
    void ChangeFocus(CCellID cell, bool bNotify);
    void AbandonEditing();  // closes an open editor without reporting
    void SelectForFocus(CCellID cell);
    void SetTopRow(int nTopRow);    // clamped to the data rows
    void SetLeftCol(int nLeftCol);  // clamped to the data columns; moves the scroll bar
    // Columns scrolled by a page to the right or left.
    int GetHScrollPage(bool bRight) const;
    // The heights of the rows before nRow, and the widths of the columns before nCol, from
    // running sums rebuilt after a size or count change (SizesChanged).
    int RowTop(int nRow) const;
    int ColLeft(int nCol) const;
    void SizesChanged() { m_bSumsStale = true; }
    struct CScrollLayout {
        CRect inner;             // the client area inside the border
        bool bVert = false, bHorz = false;
        int viewH = 0, viewW = 0;  // room for data rows and columns beside the bars
    };
    CScrollLayout ScrollLayout() const;
    void DrawScrollBars(CPicture& pic) const;
    // The data rows from the top row on, then the fixed ones: the first row in view after r.
    int NextRowInView(int r) const { return r + 1 == m_nFixedRows ? m_nFixedRows + m_nTopRow : r + 1; }
    int FirstRowInView() const { return m_nFixedRows > 0 ? 0 : m_nTopRow; }
    int NextColInView(int c) const { return c + 1 == m_nFixedCols ? m_nFixedCols + m_nLeftCol : c + 1; }
    int FirstColInView() const { return m_nFixedCols > 0 ? 0 : m_nLeftCol; }
    // Title tips and column borders (GridCtrlTips.cpp).
    int ColumnBorderAt(CPoint point) const;  // the column whose right border is there
    bool BeginColumnResize(CPoint point);    // true when a press starts a border drag
    bool EndColumnResize();                  // true when a release ends one
    bool AutoSizeColumnAtBorder(CPoint point);
    void ShowTitleTip(CPoint point);
    void HideTitleTip();
    // A press while the grid holds the mouse for its tip: the tip goes, and a press outside
    // the grid is sent to the window under it (true then).
    bool PassTipPress(UINT message, CPoint point);
    // An open drop-down list of the cell being edited takes a scroll; true when one did.
    bool ScrollDropList(UINT nSBCode, UINT nPos);

    std::vector<Row> m_rows;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    mutable std::vector<int> m_aRowTops;   // m_aRowTops[r]: heights of rows 0..r-1
    mutable std::vector<int> m_aColLefts;  // m_aColLefts[c]: widths of columns 0..c-1
    mutable bool m_bSumsStale = true;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    const CRuntimeClass* m_pRtDefault;
    std::unique_ptr<CGridDefaultCell> m_defaults[4];  // data, fixed row, fixed col, both
    CCellID m_idFocus;
    CCellRange m_selection;
    // Only the rows m_nMarkTop to m_nMarkEnd - 1 may hold selected cells, unless a cell was
    // marked selected from outside (m_bMarksUnknown).
    int m_nMarkTop = 0, m_nMarkEnd = 0;
    bool m_bMarksUnknown = false;
    bool m_bSelecting = false;  // the grid itself is setting selected flags
    CCellID m_idEdit;
    CCellID m_idPressed;
    bool m_bPressedFocus = false;
    BOOL m_bModified = FALSE;
    int m_nTopRow = 0;   // data rows scrolled out of view at the top
    int m_nLeftCol = 0;  // data columns scrolled out of view at the left
    CScrollBarTracker m_scrollTracker;
    int m_nSortColumn = -1;
    int m_nResizeCol = -1;        // the column whose border is being dragged
    int m_nResizeLeft = 0;        // its left edge during the drag
    CWnd* m_pTitleTip = nullptr;  // the title tip's window, made when first shown
    CCellID m_idTip;              // the cell whose tip shows
    bool m_bTipCapture = false;   // the grid holds the mouse for the tip
    BOOL m_bSortAscending = TRUE;
    BOOL m_bDragAndDrop = FALSE, m_bVirtual = FALSE, m_bEditable = TRUE, m_bHeaderSort = FALSE,
         m_bListMode = FALSE, m_bTitleTips = TRUE, m_bTrackFocus = TRUE, m_bFrameFocus = TRUE,
         m_bRowResize = TRUE, m_bColumnResize = TRUE, m_bSingleRow = FALSE, m_bSingleCol = FALSE,
         m_bFixedRowSel = FALSE, m_bFixedColSel = FALSE, m_bHiddenColUnhide = TRUE,
         m_bHiddenRowUnhide = TRUE;
};

// Binds a grid object to a dialog's custom control of class "MFCGridCtrl".
void DDX_GridControl(CDataExchange* pDX, int nIDC, CGridCtrl& rControl);
