// The grid's title tips, the drag of a column border in a fixed row, and the way a scroll
// reaches the drop-down list of the cell being edited.
#include <algorithm>
#include <cstdlib>

#include "gridctrl/GridCtrl.h"
#include "gridctrl/InPlaceEdit.h"
#include "gridctrl/InPlaceList.h"
#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/window.h"

namespace {

constexpr int kBorderSlop = 3;    // pixels either side of a column border that grab it
constexpr int kMinColWidth = 10;  // a dragged column keeps at least this width
constexpr int kDropButton = 17;   // a combo cell's drop button covers its right end

// The tip over a cell: its window text is the whole text of the cell.
class CGridTitleTip : public CWnd {
public:
    static BOOL Register() {
        if (!StandInFindClass("TitleTip"))
            StandInRegisterClass({"TitleTip", "titletip", nullptr, nullptr});
        return TRUE;
    }
    UINT m_nMargin = 3;

    void StandInRender(std::string& out, const std::string& indent) const override {
        CWnd::StandInRender(out, indent);
        if (GetStyle() & WS_VISIBLE) out += " showing " + StandInQuote(GetWindowTextString());
    }
    // Pale yellow, framed in black, the text at the cell's margin, centred in height.
    void StandInPicture(CPicture& pic) const override {
        CRect r;
        GetClientRect(&r);
        const std::string text = GetWindowTextString();
        const HFONT font = StandInFontOf(m_hWnd);
        pic.Fill(r, RGB(255, 255, 225));
        pic.Frame(r, GetSysColor(COLOR_WINDOWTEXT));
        const int top = (r.Height() - static_cast<int>(StandInTextExtent(font, text).cy)) / 2;
        pic.Text(static_cast<int>(m_nMargin), top, text, GetSysColor(COLOR_WINDOWTEXT), font);
    }

protected:
    void PostNcDestroy() override { delete this; }
};

const BOOL g_tipRegistered = CGridTitleTip::Register();

}  // namespace

BOOL CGridCtrl::StandInIsTextCut(int nRow, int nCol) const {
    const CGridCellBase* cell = GetCell(nRow, nCol);
    if (!cell || dynamic_cast<const CGridCellCheck*>(cell)) return FALSE;
    const std::string text = cell->StandInRenderText();
    if (text.empty()) return FALSE;
    const int margin = static_cast<int>(cell->GetMargin());
    int room = GetColumnWidth(nCol) - 2 * margin;
    if (dynamic_cast<const CGridCellCombo*>(cell))
        room = GetColumnWidth(nCol) - margin - kDropButton;
    return StandInTextExtent(StandInFontOf(m_hWnd), text).cx > room;
}

std::string CGridCtrl::StandInTitleTipText() const {
    if (!m_pTitleTip || !IsWindow(m_pTitleTip->m_hWnd) || !(m_pTitleTip->GetStyle() & WS_VISIBLE))
        return "";
    return m_pTitleTip->GetWindowTextString();
}

void CGridCtrl::ShowTitleTip(CPoint point) {
    CRect client;
    GetClientRect(&client);
    const CCellID cell = client.PtInRect(point) ? GetCellFromPt(point) : CCellID();
    if (!m_bTitleTips || !IsValid(cell) || cell == m_idEdit ||
        !StandInIsTextCut(cell.row, cell.col)) {
        HideTitleTip();
        return;
    }
    if (cell == m_idTip && !StandInTitleTipText().empty()) return;
    (void)g_tipRegistered;
    CWnd* top = GetTopLevelParent();
    if (!top) return;
    if (!m_pTitleTip || !IsWindow(m_pTitleTip->m_hWnd)) {
        auto* tip = new CGridTitleTip;
        if (!tip->CreateEx(0, "TitleTip", "", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), top, 0)) {
            delete tip;
            return;
        }
        m_pTitleTip = tip;
    }
    const CGridCellBase* c = GetCell(cell.row, cell.col);
    const std::string text = c->StandInRenderText();
    const HFONT font = StandInFontOf(m_hWnd);
    m_pTitleTip->SetFont(CFont::FromHandle(font));
    static_cast<CGridTitleTip*>(m_pTitleTip)->m_nMargin = c->GetMargin();
    // Over the cell, as wide as the whole text, moved left as far as the dialog ends.
    CRect rc;
    GetCellRect(cell.row, cell.col, &rc);
    ClientToScreen(&rc);
    CRect room;
    top->GetClientRect(&room);
    top->ClientToScreen(&room);
    const int width = std::max(rc.Width(), static_cast<int>(StandInTextExtent(font, text).cx) +
                                               2 * static_cast<int>(c->GetMargin()) + 1);
    const int left = std::max(room.left, std::min(rc.left, room.right - width));
    m_pTitleTip->SetWindowText(text);
    m_pTitleTip->SetWindowRect(CRect(left, rc.top, left + width, rc.bottom));
    m_pTitleTip->ModifyStyle(0, WS_VISIBLE);
    m_pTitleTip->Invalidate();
    m_idTip = cell;
    // The grid holds the mouse while the tip shows, to hide it when the pointer leaves.
    if (!::GetCapture()) {
        SetCapture();
        m_bTipCapture = true;
    }
}

void CGridCtrl::HideTitleTip() {
    m_idTip = CCellID();
    if (m_pTitleTip && IsWindow(m_pTitleTip->m_hWnd) && (m_pTitleTip->GetStyle() & WS_VISIBLE))
        m_pTitleTip->ModifyStyle(WS_VISIBLE, 0);
    if (m_bTipCapture) {
        m_bTipCapture = false;
        if (::GetCapture() == m_hWnd) ReleaseCapture();
    }
}

bool CGridCtrl::PassTipPress(UINT message, CPoint point) {
    const bool held = m_bTipCapture;
    HideTitleTip();
    CRect client;
    GetClientRect(&client);
    if (!held || client.PtInRect(point)) return false;
    // The grid held the mouse for its tip only: the press is for the window under it.
    CWnd* top = GetTopLevelParent();
    if (!top) return true;
    CPoint screen = point;
    ClientToScreen(&screen);
    CWnd* at = top;
    for (bool deeper = true; deeper;) {
        deeper = false;
        for (CWnd* c : at->GetChildren()) {
            CRect r;
            c->GetWindowRect(&r);
            if (c->IsWindowVisible() && r.PtInRect(screen)) {
                at = c;
                deeper = true;
                break;
            }
        }
    }
    CPoint local = screen;
    at->ScreenToClient(&local);
    ::SendMessage(at->m_hWnd, message, MK_LBUTTON, MAKELPARAM(local.x, local.y));
    return true;
}

void CGridCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nResizeCol >= 0) {
        const int width = std::max(kMinColWidth, static_cast<int>(point.x) - m_nResizeLeft);
        if (width != GetColumnWidth(m_nResizeCol)) SetColumnWidth(m_nResizeCol, width);
        return;
    }
    if (!(nFlags & MK_LBUTTON)) ShowTitleTip(point);
    CWnd::OnMouseMove(nFlags, point);
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd) {
    CWnd::OnCaptureChanged(pWnd);
    if (pWnd == this) return;
    m_nResizeCol = -1;
    if (m_bTipCapture) {
        m_bTipCapture = false;  // the mouse is already gone
        HideTitleTip();
    }
}

int CGridCtrl::ColumnBorderAt(CPoint point) const {
    if (!m_bColumnResize || point.y < 0 || point.y >= RowTop(m_nFixedRows)) return -1;
    int best = -1, bestDistance = kBorderSlop + 1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (IsScrolledOut(0, c)) continue;
        CRect rc;
        GetCellRect(0, c, &rc);
        const int distance = std::abs(static_cast<int>(point.x) - static_cast<int>(rc.right));
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

bool CGridCtrl::BeginColumnResize(CPoint point) {
    const int col = ColumnBorderAt(point);
    if (col < 0) return false;
    CRect rc;
    GetCellRect(0, col, &rc);
    m_nResizeCol = col;
    m_nResizeLeft = rc.left;
    m_idPressed = CCellID(-2, -2);  // the release clicks no cell
    SetCapture();
    return true;
}

bool CGridCtrl::EndColumnResize() {
    if (m_nResizeCol < 0) return false;
    m_nResizeCol = -1;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    return true;
}

bool CGridCtrl::AutoSizeColumnAtBorder(CPoint point) {
    const int col = ColumnBorderAt(point);
    if (col < 0) return false;
    AutoSizeColumn(col);
    m_idPressed = CCellID(-2, -2);
    return true;
}

bool CGridCtrl::ScrollDropList(UINT nSBCode, UINT nPos) {
    auto* edit = dynamic_cast<CInPlaceEdit*>(GetEditWnd());
    if (!edit || !edit->IsListOpen()) return false;
    ::SendMessage(edit->List()->m_hWnd, WM_VSCROLL,
                  MAKEWPARAM(static_cast<WORD>(nSBCode), static_cast<WORD>(nPos)), 0);
    return true;
}
