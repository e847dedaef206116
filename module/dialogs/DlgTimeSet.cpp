// The start-time dialog.
#include "dialogs/DlgTimeSet.h"

#include <cstdio>
#include <string>

#include "plan/ChartTracerDoc.h"
#include "resources/ResourceIds.h"
#include "toolkit/ddx.h"
#include "toolkit/msgbox.h"

namespace {

// Lists the document's teams with their start dates and changes the date of one team at a time. A
// click in the list records the row in m_nSelTeam; OnSetCurrent then reads month and day, checks
// them against the minimum and writes them to the document's arrays and to the row. The row number
// is also the array index, so the list must keep the order of m_aTeams. The creator sets the
// document, the first date shown and the minimum before the dialog runs.
std::string StartText(uint32_t month, uint32_t day) {
    char text[32];
    std::snprintf(text, sizeof text, "%u月%u日", month, day);
    return text;
}

}  // namespace

CDlgTimeSet::CDlgTimeSet(CWnd* pParent) : CDialog(IDD_DLG_TIME_SET, pParent) {}

void CDlgTimeSet::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TIME_LIST, m_list);
    DDX_Text(pDX, IDC_TIME_DAY, m_nDay);
    DDV_MinMaxInt(pDX, m_nDay, 1, 31);
    DDX_Text(pDX, IDC_TIME_MONTH, m_nMonth);
    DDV_MinMaxInt(pDX, m_nMonth, 1, 12);
}

BOOL CDlgTimeSet::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    RECT rc;
    m_list.GetClientRect(&rc);
    const int width = rc.right - rc.left;
    // The columns take 3, 8 and 8 twentieths of the width and leave one free: 400 pixels give 60,
    // 160 and 160, with 20 over. Multiplying before dividing keeps the integer result from
    // becoming zero.
    m_list.InsertColumn(0, "序号", LVCFMT_LEFT, width * 3 / 20);
    m_list.InsertColumn(1, "队组", LVCFMT_LEFT, width * 8 / 20);
    m_list.InsertColumn(2, "起始时间", LVCFMT_LEFT, width * 8 / 20);
    if (m_pDoc) {
        const auto& teams = m_pDoc->m_aTeams;
        for (size_t i = 0; i < teams.size(); ++i) {
            const int row = static_cast<int>(i);
            m_list.InsertItem(row, std::to_string(row + 1).c_str());
            m_list.SetItemText(row, 1, teams[i].c_str());
            // The arrays hold one entry per team; a shorter one shows no date.
            if (i < m_pDoc->m_aTeamStartMonth.size() && i < m_pDoc->m_aTeamStartDay.size())
                m_list.SetItemText(
                    row, 2,
                    StartText(m_pDoc->m_aTeamStartMonth[i], m_pDoc->m_aTeamStartDay[i]).c_str());
        }
    }
    return TRUE;
}

BOOL CDlgTimeSet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_TIME_SET_CURRENT) {
        OnSetCurrent();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgTimeSet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr && pHdr->idFrom == IDC_TIME_LIST && pHdr->code == NM_CLICK) {
        POSITION pos = m_list.GetFirstSelectedItemPosition();
        // A click that leaves no row selected stores -1, which makes OnSetCurrent ask for a team.
        m_nSelTeam = pos ? m_list.GetNextSelectedItem(pos) : -1;
        *pResult = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDlgTimeSet::OnSetCurrent() {
    if (m_nSelTeam < 0) {
        AfxMessageBox("请先选择一个队组！");
        return;
    }
    UpdateData(TRUE);
    if (m_nMonth < m_nMinMonth) {
        AfxMessageBox("当前设定的月份小于前期设置！");
        return;
    }
    // The day matters only in the minimum month. With a minimum of 6/15, 5/20 fails the month test
    // and 6/14 fails here, while 6/15 and 7/1 pass.
    if (m_nMonth == m_nMinMonth && m_nDay < m_nMinDay) {
        AfxMessageBox("当前设置的日期小于前期设置！");
        return;
    }
    const auto team = static_cast<size_t>(m_nSelTeam);
    // The arrays may be shorter than the list, so the index is checked against both before either
    // is written.
    if (!m_pDoc || team >= m_pDoc->m_aTeamStartMonth.size() ||
        team >= m_pDoc->m_aTeamStartDay.size())
        return;
    m_pDoc->m_aTeamStartMonth[team] = static_cast<uint32_t>(m_nMonth);
    m_pDoc->m_aTeamStartDay[team] = static_cast<uint32_t>(m_nDay);
    m_list.SetItemText(m_nSelTeam, 2,
                       StartText(m_pDoc->m_aTeamStartMonth[team], m_pDoc->m_aTeamStartDay[team])
                           .c_str());
}
