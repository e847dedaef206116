// The drawing settings dialog and its settings file.
#include "dialogs/DlgSet.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "archive/file.h"
#include "common/FileCopy.h"
#include "common/HostFiles.h"
#include "dialogs/DlgTimeSet.h"
#include "dialogs/SettingsFile.h"
#include "plan/ChartTracerDoc.h"
#include "resources/ResourceIds.h"
#include "toolkit/ddx.h"
#include "toolkit/msgbox.h"

const char* const CDlgSet::kMagic = kSettingsMagic;

namespace {

// Start and end month of each period radio.
struct PeriodMonths {
    int start;
    int end;
};
// The index is the nPeriod that OnCommand passes, so the rows must keep the order of the three
// radios.
constexpr PeriodMonths kPeriods[] = {{1, 6}, {6, 12}, {1, 12}};

bool HasBytes(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

}  // namespace

CDlgSet::CDlgSet() : CDialog(IDD_DLG_SET) {}

int CDlgSet::DaysInMonth(int year, int month) { return CChartTracerDoc::DaysInMonth(year, month); }

void CDlgSet::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SET_CHAR_HEIGHT, m_dCharHeight);
    DDV_MinMaxDouble(pDX, m_dCharHeight, 1.0, 20.0);
    DDX_Text(pDX, IDC_SET_ROW_SPACING, m_dRowSpacing);
    DDV_MinMaxDouble(pDX, m_dRowSpacing, 1.0, 50.0);
    DDX_Radio(pDX, IDC_SET_FIRST_HALF, m_nPeriod);
    DDX_Text(pDX, IDC_SET_DAY_LENGTH, m_dDayLength);
    DDV_MinMaxDouble(pDX, m_dDayLength, 0.1, 10.0);
    DDX_Text(pDX, IDC_SET_YEAR, m_nYear);
    DDV_MinMaxInt(pDX, m_nYear, 2006, 3006);
    DDX_Text(pDX, IDC_SET_END_MONTH, m_nEndMonth);
    DDV_MinMaxInt(pDX, m_nEndMonth, 1, 12);
    DDX_Text(pDX, IDC_SET_START_MONTH, m_nStartMonth);
    DDV_MinMaxInt(pDX, m_nStartMonth, 1, 12);
    DDX_Text(pDX, IDC_SET_START_DAY, m_nStartDay);
    // 31 is only the outer bound; OnOK tests the day against the length of the chosen month.
    DDV_MinMaxInt(pDX, m_nStartDay, 1, 31);
    DDX_Text(pDX, IDC_SET_NAME_HEIGHT, m_dNameCharHeight);
    DDX_Check(pDX, IDC_SET_REMARK_COLUMN, m_bRemarkColumn);
    DDX_Check(pDX, IDC_SET_REMARK_ROW, m_bRemarkRow);
    DDX_Check(pDX, IDC_SET_SEPARATE_START, m_bSeparateStart);
}

BOOL CDlgSet::OnInitDialog() {
    CDialog::OnInitDialog();
    const std::string path = SettingsFilePath();
    // What cannot be read gives the defaults, and is kept before it is replaced.
    m_bDamaged = SettingsFileUnreadable(path);
    if (!m_bDamaged && CFile::Exists(path)) {
        SerializeSettings(path, FALSE);
        UpdateData(FALSE);
    }
    ResetTeamStarts();
    return TRUE;
}

BOOL CDlgSet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_SET_FIRST_HALF:
                OnPeriod(0);
                return TRUE;
            case IDC_SET_SECOND_HALF:
                OnPeriod(1);
                return TRUE;
            case IDC_SET_WHOLE_YEAR:
                OnPeriod(2);
                return TRUE;
            case IDC_SET_SEPARATE_START:
                OnSeparateStart();
                return TRUE;
            default:
                break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Rebuilds both arrays with one entry per team in the order of m_aTeams, because CDlgTimeSet finds
// a team's date by its index. Dates set earlier for single teams are overwritten.
void CDlgSet::ResetTeamStarts() {
    if (!m_pDoc) return;
    m_pDoc->m_aTeamStartMonth.clear();
    m_pDoc->m_aTeamStartDay.clear();
    for (size_t i = 0; i < m_pDoc->m_aTeams.size(); ++i) {
        m_pDoc->m_aTeamStartMonth.push_back(static_cast<uint32_t>(m_nStartMonth));
        m_pDoc->m_aTeamStartDay.push_back(static_cast<uint32_t>(m_nStartDay));
    }
}

void CDlgSet::OnPeriod(int nPeriod) {
    // Takes in what the user has typed first; otherwise the transfer at the end would put older
    // member values back into the fields.
    UpdateData(TRUE);
    m_nStartMonth = kPeriods[nPeriod].start;
    m_nEndMonth = kPeriods[nPeriod].end;
    ResetTeamStarts();
    UpdateData(FALSE);
}

void CDlgSet::OnSeparateStart() {
    // No transfer has run since the click, so the member still holds the state before it: non-zero
    // means the box is being unticked.
    if (m_bSeparateStart) {
        m_bSeparateStart = 0;  // the box has cleared itself
        return;
    }
    UpdateData(TRUE);
    ResetTeamStarts();
    CDlgTimeSet dlg;
    dlg.m_pDoc = m_pDoc;
    // The period's start serves both as the date first shown and as the lower limit that
    // CDlgTimeSet enforces.
    dlg.m_nMonth = dlg.m_nMinMonth = m_nStartMonth;
    dlg.m_nDay = dlg.m_nMinDay = m_nStartDay;
    // The result decides only the tick; CDlgTimeSet has already written its dates into the
    // document.
    m_bSeparateStart = dlg.DoModal() == IDOK ? 1 : 0;
    UpdateData(FALSE);
}

void CDlgSet::OnOK() {
    UpdateData(TRUE);

    const int days = DaysInMonth(m_nYear, m_nStartMonth);
    if (m_nStartDay > days) {
        // The dialog stays open, with the document and the settings file untouched, so that
        // the user can correct the day.
        char text[64];
        std::snprintf(text, sizeof text, "本月只有%d天", days);
        MessageBox(text, "天数有误", MB_OK | MB_ICONERROR);
        return;
    }

    int d = m_nEndMonth - m_nStartMonth;
    if (d <= 0) d += 12;
    m_nMonthCount = d + 1;

    if (m_pDoc) {
        m_pDoc->m_bRemarkColumn = m_bRemarkColumn;
        m_pDoc->m_bRemarkRow = m_bRemarkRow;
        m_pDoc->m_dCharHeight = m_dCharHeight;
        m_pDoc->m_dNameCharHeight = m_dNameCharHeight;
        m_pDoc->m_dRowSpacing = m_dRowSpacing;
        m_pDoc->m_dDayLength = m_dDayLength;
        m_pDoc->m_nStartMonth = m_nStartMonth;
        m_pDoc->m_nMonthCount = m_nMonthCount;
        m_pDoc->m_nYear = m_nYear;
        m_pDoc->m_nStartDay = m_nStartDay;
    }

    // The chart is drawn with the chosen values also when they cannot be kept.
    const std::string path = SettingsFilePath();
    if (!KeepDamagedFile(path) || !SerializeSettings(path, TRUE))
        MessageBox((kSettingsNotSavedText + path).c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}

BOOL CDlgSet::KeepDamagedFile(const std::string& path) {
    if (!m_bDamaged) return TRUE;
    // Bytes that can be read are copied; what cannot be read, or copied, is moved aside whole.
    // A file gone meanwhile leaves nothing to keep.
    if (AnythingAt(path)) {
        const bool copied = !SettingsFileUnreadable(path) && KeepDamagedCopy(path);
        if (!copied && !MoveDamagedAside(path)) return FALSE;
    }
    // Kept once: a later "开始绘制" of this run replaces the file without another copy.
    m_bDamaged = FALSE;
    return TRUE;
}

BOOL CDlgSet::SerializeSettings(const std::string& path, int bStore) {
    CSettingsValues v;
    v.dCharHeight = m_dCharHeight;
    v.dRowSpacing = m_dRowSpacing;
    v.nPeriod = m_nPeriod;
    v.dDayLength = m_dDayLength;
    v.nYear = m_nYear;
    v.nEndMonth = m_nEndMonth;
    v.nStartMonth = m_nStartMonth;
    v.nStartDay = m_nStartDay;
    v.dNameCharHeight = m_dNameCharHeight;
    v.bRemarkColumn = m_bRemarkColumn;
    v.bRemarkRow = m_bRemarkRow;
    if (bStore) return WriteSettingsFile(path, v);
    // Values not in the file keep what the members held.
    const SettingsFileStatus status = ReadSettingsFile(path, &v);
    // Another first string, or an end before the last value: the file is not this dialog's
    // whole file, and an empty one holds nothing worth keeping.
    m_bDamaged = status == SettingsFileStatus::ok           ? FALSE
                 : status == SettingsFileStatus::cannotOpen ? SettingsFileUnreadable(path)
                                                            : HasBytes(path);
    m_dCharHeight = v.dCharHeight;
    m_dRowSpacing = v.dRowSpacing;
    m_nPeriod = v.nPeriod;
    m_dDayLength = v.dDayLength;
    m_nYear = v.nYear;
    m_nEndMonth = v.nEndMonth;
    m_nStartMonth = v.nStartMonth;
    m_nStartDay = v.nStartDay;
    m_dNameCharHeight = v.dNameCharHeight;
    m_bRemarkColumn = v.bRemarkColumn;
    m_bRemarkRow = v.bRemarkRow;
    return status == SettingsFileStatus::ok ? TRUE : FALSE;
}
