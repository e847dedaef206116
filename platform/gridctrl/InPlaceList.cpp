// The drop-down list of a combo cell's in-place editor.
#include "gridctrl/InPlaceList.h"

#include <algorithm>

#include "gridctrl/InPlaceEdit.h"
#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/window.h"

namespace {

// Shows an editor's choices in a popup that holds the mouse capture from Open until it closes.
// Presses, moves and releases all arrive here and are sorted by state: m_bClosing (waiting to go),
// a scroll bar drag, or m_bPressed (a press begun in the list). A release on a choice goes to the
// editor's TakeChoice; other closings go through CloseFromList. Destroying the window deletes the
// object, so a handler that may have closed the list must not touch its members afterwards. The
// class is registered during static initialisation, before a list can be created from ordinary
// code.
const BOOL g_registered = CInPlaceDropList::RegisterWindowClass();

}  // namespace

BOOL CInPlaceDropList::RegisterWindowClass() {
    if (StandInFindClass("ComboLBox")) return TRUE;
    StandInRegisterClass({"ComboLBox", "droplist", nullptr, nullptr});
    return TRUE;
}

// The caller keeps the returned pointer but does not own it: once its window exists, the list
// deletes itself in PostNcDestroy.
CInPlaceDropList* CInPlaceDropList::Open(CInPlaceEdit* pEdit) {
    (void)g_registered;
    if (!pEdit || pEdit->Options().empty()) return nullptr;
    CWnd* top = pEdit->GetTopLevelParent();
    if (!top) return nullptr;
    const HFONT font = StandInFontOf(pEdit->m_hWnd);
    const int count = static_cast<int>(pEdit->Options().size());
    // Each row is the text height plus 4 pixels; the + 2 in the height sums below is the frame,
    // one pixel at the top and one at the bottom.
    const int rowHeight = static_cast<int>(StandInTextExtent(font, "Ag").cy) + 4;
    CRect cell;
    pEdit->GetWindowRect(&cell);
    CRect room;
    top->GetClientRect(&room);
    top->ClientToScreen(&room);
    // Below the cell when the choices fit there, else above when they fit there, else on
    // the roomier side with as many rows as fit.
    int rows = std::min(count, kRows);
    const int below = room.bottom - cell.bottom, above = cell.top - room.top;
    bool down = true;
    if (rows * rowHeight + 2 > below) {
        if (rows * rowHeight + 2 <= above) {
            down = false;
        } else {
            down = below >= above;
            // With rows of 16 pixels, 8 rows need 130. If 60 are free below and 90 above, the list
            // goes above with (90 - 2) / 16 = 5 rows. At least one row is kept even when none
            // fits.
            rows = std::max(1, std::min(rows, ((down ? below : above) - 2) / rowHeight));
        }
    }
    int width = cell.Width();
    for (const std::string& o : pEdit->Options())
        width = std::max(width, static_cast<int>(StandInTextExtent(font, o).cx) + 2 * 3 + 2 +
                                    (count > rows ? CScrollBarLook::kSize : 0));
    // A long choice cannot make the list wider than the dialog's client area, unless the cell
    // itself is wider.
    width = std::min(width, std::max(cell.Width(), room.Width()));
    // The list moves left when it would pass the right edge: in a room from 0 to 400, a cell at
    // 350 with a width of 100 gives 300. The left edge of the room wins if both cannot be kept.
    int left = std::max(room.left, std::min(cell.left, room.right - width));
    const int height = rows * rowHeight + 2;
    const int y = down ? cell.bottom : cell.top - height;
    auto* list = new CInPlaceDropList;
    list->m_pEdit = pEdit;
    list->m_nRows = rows;
    list->m_nRowHeight = rowHeight;
    if (!list->CreateEx(0, "ComboLBox", "", WS_POPUP | WS_VISIBLE | WS_BORDER,
                        CRect(left, y, left + width, y + height), top, 0)) {
        delete list;
        return nullptr;
    }
    list->SetFont(pEdit->GetFont());
    // Follow scrolls by m_nRows, so it has to come after the row count is set.
    list->Follow(pEdit->GetWindowTextString());
    list->SetCapture();
    return list;
}

const std::vector<std::string>& CInPlaceDropList::Options() const {
    // Gives callers a valid empty list once the editor is detached, so GetCount is then 0.
    static const std::vector<std::string> none;
    return m_pEdit ? m_pEdit->Options() : none;
}

int CInPlaceDropList::GetCount() const { return static_cast<int>(Options().size()); }

void CInPlaceDropList::SetTop(int nTop) {
    // With 20 choices and 8 rows the top stays within 0 to 12; when all choices fit it is 0.
    const int top = std::clamp(nTop, 0, std::max(0, GetCount() - m_nRows));
    if (top == m_nTop) return;
    m_nTop = top;
    Invalidate();
}

void CInPlaceDropList::Follow(const std::string& text) {
    const auto& options = Options();
    const auto it = std::find(options.begin(), options.end(), text);
    m_nSel = it == options.end() ? -1 : static_cast<int>(it - options.begin());
    if (m_nSel >= 0 && m_nSel < m_nTop) SetTop(m_nSel);
    // Scrolls just far enough: with 8 rows and the top at 0, choice 10 moves the top to 3, so it
    // is the last row shown.
    if (m_nSel >= m_nTop + m_nRows) SetTop(m_nSel - m_nRows + 1);
    Invalidate();
}

int CInPlaceDropList::ItemAt(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point) || point.y < 1 || point.y >= 1 + m_nRows * m_nRowHeight) return -1;
    if (HasScrollBar() && CRect(ScrollBar().rect).PtInRect(point)) return -1;
    // Rows start at y = 1, under the frame. With the top at 3 and rows of 16 pixels, y = 40 gives
    // 3 + 39 / 16 = 5.
    const int index = m_nTop + (point.y - 1) / m_nRowHeight;
    return index < GetCount() ? index : -1;
}

CPoint CInPlaceDropList::ItemPoint(int index) const {
    if (index < m_nTop || index >= std::min(GetCount(), m_nTop + m_nRows)) return CPoint(-1, -1);
    CRect client;
    GetClientRect(&client);
    const int right = client.right - 1 - (HasScrollBar() ? CScrollBarLook::kSize : 0);
    return CPoint((1 + right) / 2, 1 + (index - m_nTop) * m_nRowHeight + m_nRowHeight / 2);
}

CScrollBarLook CInPlaceDropList::ScrollBar() const {
    CRect client;
    GetClientRect(&client);
    CScrollBarLook b;
    b.rect =
        CRect(client.right - 1 - CScrollBarLook::kSize, 1, client.right - 1, client.bottom - 1);
    // nMax is the last index, not the count. With 20 choices and 8 rows, 19 - 8 + 1 = 12 is the
    // last position, the same limit as in SetTop.
    b.nMax = std::max(0, GetCount() - 1);
    b.nPage = std::max(1, m_nRows);
    b.nPos = m_nTop;
    return b;
}

// Going through the editor clears its pointer to the list before the window is destroyed. The list
// is deleted by the time this returns.
void CInPlaceDropList::CloseFromList() {
    if (m_pEdit)
        m_pEdit->CloseList();
    else
        DestroyWindow();
}

void CInPlaceDropList::OnLButtonDown(UINT, CPoint point) {
    if (m_bClosing || m_scrollTracker.Dragging()) return;
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        // The scroll bar is asked first, so a press it uses does not set m_bPressed and its
        // release takes no choice.
        if (HasScrollBar() && m_scrollTracker.Press(*this, ScrollBar(), point)) return;
        m_bPressed = true;
        m_nPressed = ItemAt(point);
        Invalidate();
        return;
    }
    // Outside: the list goes, the release is still its own.
    m_bClosing = true;
    // The window is only hidden, so that it can still receive the release; OnLButtonUp then
    // destroys it.
    ModifyStyle(WS_VISIBLE, 0);
    // IsListOpen is now false, so the box has to be redrawn without its drop button.
    if (m_pEdit) m_pEdit->Invalidate();
}

void CInPlaceDropList::OnLButtonDblClk(UINT, CPoint point) {
    // The second press of a double click on the cell that opened the list leaves it open.
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        // On the scroll bar the second press scrolls again, as the first did.
        if (HasScrollBar() && !m_scrollTracker.Dragging() && !m_bClosing)
            m_scrollTracker.Press(*this, ScrollBar(), point);
        return;
    }
    // The point is in the list's client coordinates and the cell in screen ones, so it is
    // converted before the test. A double click elsewhere outside counts as an ordinary press.
    CPoint screen = point;
    ClientToScreen(&screen);
    CRect cell;
    if (m_pEdit) m_pEdit->GetWindowRect(&cell);
    if (m_pEdit && cell.PtInRect(screen)) return;
    OnLButtonDown(MK_LBUTTON, point);
}

void CInPlaceDropList::OnMouseMove(UINT, CPoint point) {
    if (m_scrollTracker.Dragging()) {
        m_scrollTracker.Move(*this, ScrollBar(), point);
        return;
    }
    if (!m_bPressed) return;
    const int at = ItemAt(point);
    // Off the choices this becomes -1 and no row is highlighted. The editor's text does not change
    // until the release.
    if (at != m_nPressed) {
        m_nPressed = at;
        Invalidate();
    }
}

void CInPlaceDropList::OnLButtonUp(UINT, CPoint point) {
    if (m_bClosing) {
        CloseFromList();
        return;
    }
    if (m_scrollTracker.Dragging()) {
        // The tracker lets the mouse go at the drag's end; the open list keeps it.
        HWND h = m_hWnd;
        // Without this flag OnCaptureChanged would take the end of the drag for a loss of the
        // mouse and close the list.
        m_bKeepCapture = true;
        m_scrollTracker.Release(*this, ScrollBar(), point);
        // The list may be destroyed during Release, so the saved handle is tested before a member
        // is touched.
        if (!IsWindow(h)) return;
        m_bKeepCapture = false;
        if (!m_bClosing) SetCapture();
        return;
    }
    if (!m_bPressed) return;  // the release of the press that opened the list
    // The press is cleared before TakeChoice, since the object is gone after it. A release off the
    // choices leaves the list open.
    m_bPressed = false;
    const int at = ItemAt(point);
    m_nPressed = -1;
    Invalidate();
    if (at < 0 || !m_pEdit) return;
    CInPlaceEdit* edit = m_pEdit;
    edit->TakeChoice(static_cast<size_t>(at));  // destroys this list
}

// Only the rows in view move, not the highlight; SetTop keeps every request within range.
void CInPlaceDropList::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    switch (nSBCode) {
        case SB_LINEUP:
            SetTop(m_nTop - 1);
            break;
        case SB_LINEDOWN:
            SetTop(m_nTop + 1);
            break;
        case SB_PAGEUP:
            SetTop(m_nTop - m_nRows);
            break;
        case SB_PAGEDOWN:
            SetTop(m_nTop + m_nRows);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            SetTop(static_cast<int>(nPos));
            break;
        default:
            break;
    }
}

void CInPlaceDropList::OnCaptureChanged(CWnd* pWnd) {
    CWnd::OnCaptureChanged(pWnd);
    // Another window took the mouse: the list closes.
    if (pWnd != this && IsWindow(m_hWnd) && !m_bClosing && !m_bKeepCapture) {
        // Set before closing, so that a further capture change while the window goes does not
        // close it again.
        m_bClosing = true;
        CloseFromList();
    }
}

void CInPlaceDropList::OnDestroy() {
    if (::GetCapture() == m_hWnd) {
        // Marks the list as closing first, because ReleaseCapture brings on OnCaptureChanged.
        m_bClosing = true;
        ReleaseCapture();
    }
    // After CloseList m_pEdit is already null. This call serves a window destroyed another way,
    // when the editor would be left with a pointer to a deleted list.
    if (m_pEdit) m_pEdit->StandInListGone(this);
    m_pEdit = nullptr;
    CWnd::OnDestroy();
}

void CInPlaceDropList::PostNcDestroy() { delete this; }

void CInPlaceDropList::StandInRender(std::string& out, const std::string& indent) const {
    CWnd::StandInRender(out, indent);
    out += " choices " + std::to_string(GetCount()) + " top " + std::to_string(m_nTop) +
           " selected " + std::to_string(m_nSel);
}

// A white box framed in black; each choice shown a row, the highlighted one (the one under
// a press while the button is down) in the highlight colours; the desktop's scroll bar.
void CInPlaceDropList::StandInPicture(CPicture& pic) const {
    CRect client;
    GetClientRect(&client);
    const HFONT font = StandInFontOf(m_hWnd);
    const POINT at = pic.ClientOffset(m_hWnd);
    pic.AddData("count", std::to_string(GetCount()));
    pic.AddData("top", std::to_string(m_nTop));
    pic.AddData("rows", std::to_string(m_nRows));
    pic.AddData("selected", std::to_string(m_nSel));
    pic.Fill(client, GetSysColor(COLOR_WINDOW));
    pic.Frame(client, GetSysColor(COLOR_WINDOWTEXT));
    const int hot = m_bPressed ? m_nPressed : m_nSel;
    const int right = client.right - 1 - (HasScrollBar() ? CScrollBarLook::kSize : 0);
    const auto& options = Options();
    for (int i = m_nTop; i < std::min(GetCount(), m_nTop + m_nRows); ++i) {
        const int y = 1 + (i - m_nTop) * m_nRowHeight;
        const std::string& text = options[static_cast<size_t>(i)];
        CPicture::Element e;
        e.cls = "item";
        // The element's rectangle is shifted by the window's offset in the picture, while the fill
        // and text after Begin use the row's own coordinates, from 0, 0.
        e.rect = CRect(at.x + 1, at.y + y, at.x + right, at.y + y + m_nRowHeight);
        e.text = text;
        e.extra.push_back({"index", std::to_string(i)});
        if (i == hot) e.extra.push_back({"selected", "1"});
        pic.Begin(e);
        const CRect own(0, 0, right - 1, m_nRowHeight);
        if (i == hot) pic.Fill(own, GetSysColor(COLOR_HIGHLIGHT));
        // Centres the text in the row: a height of 12 in a row of 16 starts at 2.
        const int textTop = (m_nRowHeight - static_cast<int>(StandInTextExtent(font, text).cy)) / 2;
        pic.Text(3, textTop, text, GetSysColor(i == hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT),
                 font);
        pic.End();
    }
    if (HasScrollBar()) ScrollBar().DrawElement(pic, at, "vert");
}
