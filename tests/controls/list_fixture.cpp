// Fixture of the editable list's tests.
#include "list_fixture.h"

#include "toolkit/ddx.h"

using namespace dlgres;

namespace {

// Runs a dialog around the list under a scripted user and turns the list's notifications into
// lines of text that tests compare. Run registers the script, then DoModal starts the dialog:
// OnInitDialog prepares the list, and the script fills it, clears the logs and performs the test's
// steps. During those steps OnNotify appends to m_aLog and afterwards calls the test's own
// onNotify. The static helpers read the list's texts, points and editor rectangle back for the
// checks.
std::string Quoted(const char* text) {
    if (!text) return "none";
    std::string out(1, '"');
    return out.append(text).append(1, '"');
}

}  // namespace

void CListDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

// The base call comes first because it runs DoDataExchange, which ties m_list to the control; Init
// needs that window.
BOOL CListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.Init();
    return TRUE;
}

// Recorded before the base class sees the message, so a key that the dialog itself consumes is in
// the list too.
BOOL CListDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) m_aNavigationKeys.push_back(static_cast<UINT>(pMsg->wParam));
    return CDialog::PreTranslateMessage(pMsg);
}

namespace {

// The sub-codes as numbers, apart from the list's own constants: a changed constant shows.
constexpr UINT kCellChanged = 2049;
constexpr UINT kRowInserted = static_cast<UINT>(-97);
constexpr UINT kRowDeleted = static_cast<UINT>(-96);
constexpr UINT kRowsSwapped = static_cast<UINT>(-95);

// The column of a row notification, shown only when it is not the -1 it must be.
std::string NotMinusOne(int column) {
    return column == -1 ? "" : " column " + std::to_string(column);
}

}  // namespace

BOOL CListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Only these notifications of the list carry an NMLVDISPINFO.
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr->hwndFrom != m_list.m_hWnd ||
        (pHdr->code != LVN_BEGINLABELEDIT && pHdr->code != LVN_ENDLABELEDIT &&
         pHdr->code != LVN_SETDISPINFO))
        return CDialog::OnNotify(wParam, lParam, pResult);
    const auto& info = *reinterpret_cast<const NMLVDISPINFO*>(lParam);
    std::string line;
    const std::string at =
        std::to_string(info.item.iItem) + "," + std::to_string(info.item.iSubItem);
    if (info.hdr.code == LVN_BEGINLABELEDIT) {
        line = "begin " + at + " " + Quoted(info.item.pszText);
        if (m_list.GetCellEdit()) line += " editor";
    } else if (info.hdr.code == LVN_ENDLABELEDIT) {
        line = "end " + at + " " + Quoted(info.item.pszText) + " cell " +
               Quoted(m_list.GetItemText(info.item.iItem, info.item.iSubItem).c_str());
    } else if (info.hdr.code == LVN_SETDISPINFO && info.item.mask == kCellChanged) {
        line = "changed " + at + " " + Quoted(info.item.pszText);
    } else if (info.hdr.code == LVN_SETDISPINFO && info.item.mask == kRowInserted) {
        line = "inserted " + std::to_string(info.item.iItem) + NotMinusOne(info.item.iSubItem);
    } else if (info.hdr.code == LVN_SETDISPINFO && info.item.mask == kRowDeleted) {
        line = "deleted " + std::to_string(info.item.iItem) + NotMinusOne(info.item.iSubItem);
    } else if (info.hdr.code == LVN_SETDISPINFO && info.item.mask == kRowsSwapped) {
        line = "swapped " + at;
    } else {
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // Texts come with their length; the sender is the list with its id.
    const int length =
        info.item.pszText ? static_cast<int>(std::string(info.item.pszText).size()) : 0;
    if (info.item.cchTextMax != length) line += " length " + std::to_string(info.item.cchTextMax);
    if (info.hdr.idFrom != kList || wParam != kList)
        line += " from " + std::to_string(info.hdr.idFrom);
    m_aLog.push_back(line);
    if (onNotify) onNotify(*this, info);
    return FALSE;
}

ListTest::ListTest() {
    StandInClearMessageBoxes();
    CDlgTemplate t;
    t.id = kDlgList;
    t.caption = "列表";
    t.cx = 200;
    t.cy = 100;
    // The list's 100 x 48 units become 200 x 96 pixels: the header's 20 and four rows of 18 end at
    // 92, which leaves 4 pixels of a fifth row.
    t.items = {
        Control("", kList, "SysListView32",
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 10, 10,
                100, 48),
        EditText(kOther, 120, 10, 60, 14),
        DefPushButton("确定", IDOK, 40, 80, 50, 14),
        PushButton("取消", IDCANCEL, 110, 80, 50, 14),
    };
    resources.AddDialog(t);
}

ListTest::~ListTest() { StandInClearMessageBoxes(); }

// The script captures steps and nRows by reference, which holds because DoModal runs it before Run
// returns. Steps that end the dialog themselves must end it with IDCANCEL, or the last check
// fails.
void ListTest::Run(const std::function<void(CDialogDriver&, CListDlg&)>& steps, int nRows) {
    dlg = std::make_unique<CListDlg>();
    user.Dialog(Gbk(u8"列表"), [&](CDialogDriver& d) {
        CGridListCtrl& l = dlg->m_list;
        l.InsertColumn(0, "A", LVCFMT_LEFT, 40);
        l.InsertColumn(1, "B", LVCFMT_LEFT, 60);
        l.InsertColumn(2, "C", LVCFMT_LEFT, 80);
        for (int i = 0; i < nRows; ++i) {
            const std::string n = std::to_string(i);
            l.InsertItem(i, (std::string("a") += n).c_str());
            l.SetItemText(i, 1, (std::string("b") += n).c_str());
            l.SetItemText(i, 2, (std::string("c") += n).c_str());
            l.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        d.Settle();
        // Cleared after the filling, so what the steps find in the logs comes from them alone.
        dlg->m_aLog.clear();
        dlg->m_aNavigationKeys.clear();
        steps(d, *dlg);
        if (!d.Dialog().StandInHasEnded()) d.Click(IDCANCEL);
    });
    EXPECT_EQ(dlg->DoModal(), IDCANCEL) << Failure();
}

// Goes by column index, not by display order, so a header drag does not change the result. An
// empty row of three columns gives two blanks.
std::string ListTest::Rows(CGridListCtrl& list) {
    std::string out;
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (row > 0) out += "|";
        for (int column = 0; column < columns; ++column) {
            if (column > 0) out += " ";
            out += list.GetItemText(row, column);
        }
    }
    return out;
}

// With the default widths and no scrolling, the label point of column 0 has x = (0 + 4 + 40) / 2 =
// 22, that of column 1 (40 + 100) / 2 = 70, and the margin point of column 0 has x = 1.
CPoint ListTest::CellPoint(CGridListCtrl& list, int nRow, int nColumn, bool bMargin) {
    CRect column;
    list.GetHeaderCtrl()->GetItemRect(nColumn, &column);
    CRect row;
    list.GetItemRect(nRow, &row, LVIR_BOUNDS);
    const int y = (row.top + row.bottom) / 2;
    if (bMargin) return CPoint(column.left + 1, y);
    const int left = nColumn == 0 ? column.left + 4 : column.left;
    return CPoint((left + column.right) / 2, y);
}

// Without an editor the result is an empty rectangle, so a comparison fails instead of a null
// pointer being used.
CRect ListTest::EditorRect(CGridListCtrl& list) {
    CRect r;
    if (!list.GetCellEdit()) return r;
    list.GetCellEdit()->GetWindowRect(&r);
    list.ScreenToClient(&r);
    return r;
}

// A name that the list does not fill in keeps "(unknown)", which no expected value matches.
std::string ListTest::Query(const CGridListCtrl& list, const std::string& name) {
    std::string value = "(unknown)";
    list.StandInQuery(name, &value);
    return value;
}
