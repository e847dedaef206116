// A combo box's drop-down list as the in-place editor opens, closes and steers it.
#include <algorithm>
#include <cctype>

#include "gridctrl/InPlaceEdit.h"
#include "gridctrl/InPlaceList.h"
#include "toolkit/pictures/picture.h"

namespace {
// Ties the edit box to its list of choices through m_pList, which is set by OpenList and cleared
// by CloseList, or by StandInListGone when the list's window goes another way. ListKey and
// ListChar work out the next choice from the box's present text and hand it to PickOption.
constexpr UINT kF4 = 0x73;
}  // namespace

CRect CInPlaceEdit::DropButtonRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - 17, 0, client.right, client.bottom);
}

bool CInPlaceEdit::IsListOpen() const { return m_pList && !m_pList->IsClosing(); }

void CInPlaceEdit::OpenList() {
    // m_pList stays set while a list is closing, so a second one cannot open before the first has
    // gone.
    if (!m_bCombo || m_pList || m_bDone) return;
    m_pList = CInPlaceDropList::Open(this);
    Invalidate();
}

void CInPlaceEdit::CloseList() {
    CInPlaceDropList* list = m_pList;
    if (!list) return;
    // Clearing the pointer and detaching first keeps the list's OnDestroy from calling back here.
    // DestroyWindow also deletes the list.
    m_pList = nullptr;
    list->Detach();
    list->DestroyWindow();
    if (IsWindow(m_hWnd)) Invalidate();
}

void CInPlaceEdit::StandInListGone(CInPlaceDropList* pList) {
    if (m_pList == pList) m_pList = nullptr;
}

void CInPlaceEdit::TakeChoice(size_t index) {
    if (index >= m_options.size()) return;
    PickOption(m_options[index]);
    EndEdit(false);
}

bool CInPlaceEdit::ListKey(UINT nChar) {
    if (nChar == kF4 && m_bCombo) {
        if (IsListOpen())
            CloseList();
        else
            OpenList();
        return true;
    }
    if (!IsListOpen() || m_options.empty()) return false;
    const std::string now = GetWindowTextString();
    const auto it = std::find(m_options.begin(), m_options.end(), now);
    const long at = it == m_options.end() ? -1 : static_cast<long>(it - m_options.begin());
    const long last = static_cast<long>(m_options.size()) - 1;
    // With 20 choices and 8 rows, Page Down from choice 3 gives 11, and from 15 gives 19. When the
    // text is no choice, Page Down gives 7 and Page Up 0.
    const long page = m_pList->GetShownRows();
    long to;
    switch (nChar) {
        case VK_PRIOR:
            to = std::max<long>(at - page, 0);
            break;
        case VK_NEXT:
            to = std::min<long>(at < 0 ? page - 1 : at + page, last);
            break;
        case VK_HOME:
            to = 0;
            break;
        case VK_END:
            to = last;
            break;
        default:
            return false;
    }
    PickOption(m_options[static_cast<size_t>(to)]);
    return true;
}

bool CInPlaceEdit::ListChar(UINT nChar) {
    if (!IsListOpen() || !IsListOnly() || nChar >= 0x80 || !std::isalnum(static_cast<int>(nChar)))
        return false;
    // The next choice after the highlighted one whose first character is the typed one,
    // letters in either case, from the top again after the last.
    const std::string now = GetWindowTextString();
    const auto it = std::find(m_options.begin(), m_options.end(), now);
    const size_t n = m_options.size();
    // A text that is no choice starts at n - 1, so choice 0 is tried first. The present choice is
    // tried last, when k reaches n.
    const size_t from = it == m_options.end() ? n - 1 : static_cast<size_t>(it - m_options.begin());
    const int want = std::tolower(static_cast<int>(nChar));
    for (size_t k = 1; k <= n; ++k) {
        const std::string& o = m_options[(from + k) % n];
        if (!o.empty() && std::tolower(static_cast<unsigned char>(o[0])) == want) {
            PickOption(o);
            break;
        }
    }
    return true;
}

void CInPlaceEdit::OnDestroy() {
    // The list is a popup of the top-level window, not a child of the box, so it must be closed
    // here.
    CloseList();
    CEdit::OnDestroy();
}

// While the list is open the box shows the drop button at its right end.
void CInPlaceEdit::StandInPicture(CPicture& pic) const {
    CEdit::StandInPicture(pic);
    if (!IsListOpen()) return;
    CRect r = DropButtonRect();
    r.DeflateRect(0, 1);
    r.right -= 1;
    pic.DropArrow(r, false);
}
