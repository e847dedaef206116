// The plan editor's roadway state: reading roadway files into the hidden list, the
// companion file beside a plan, and a roadway's fields by name.
#include "dialogs/RoadwayImport.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

#include "toolkit/files.h"
#include "toolkit/wnd.h"

namespace {

// Columns of a roadway row.
constexpr int kColName = 1;
constexpr int kColQuantity = 2;
constexpr int kColLithology = 3;
constexpr int kColSlope = 4;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string CompanionPath(const std::string& strPlanPath) {
    const size_t sep = strPlanPath.rfind(kPathSeparator);
    const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = strPlanPath.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return strPlanPath + ".lub";
    return strPlanPath.substr(0, dot + 1) + "lub";
}

CRoadwayInfo::CRoadwayInfo(CWnd* pParent) : m_pParent(pParent) {}

CRoadwayInfo::~CRoadwayInfo() = default;

BOOL CRoadwayInfo::CreateList() {
    if (m_list.GetSafeHwnd()) return TRUE;
    if (!m_pParent || !m_pParent->GetSafeHwnd()) return FALSE;
    // Never shown: the list only holds the rows of the file read last.
    if (!m_list.Create(WS_CHILD | LVS_REPORT, CRect(10, 10, 11, 11), m_pParent, kRoadwayListId))
        return FALSE;
    m_list.Init();
    return TRUE;
}

BOOL CRoadwayInfo::ReadRoadwayFile(const std::string& strPath) {
    if (strPath.empty() || !IsFile(strPath)) return FALSE;
    if (!CreateList()) return FALSE;
    // A file the list refuses leaves its rows as they were; the names follow the list.
    m_list.StoreObject(strPath, FALSE);
    RebuildNames();
    return TRUE;
}

BOOL CRoadwayInfo::WriteCompanionFile(const std::string& strPath) {
    if (!CreateList()) return FALSE;
    return m_list.StoreObject(strPath, TRUE);
}

BOOL CRoadwayInfo::FindRoadway(const std::string& strName, CRoadwayFields* pFields) const {
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row) {
        if (m_list.GetItemText(row, kColName) != strName) continue;
        // A column the list lacks gives an empty text.
        pFields->strQuantity = m_list.GetItemText(row, kColQuantity);
        pFields->strLithology = m_list.GetItemText(row, kColLithology);
        pFields->strSlope = m_list.GetItemText(row, kColSlope);
        return TRUE;
    }
    return FALSE;
}

void CRoadwayInfo::ClearRows() {
    if (m_list.GetSafeHwnd()) m_list.DeleteAllItems();
    m_aNames.clear();
}

int CRoadwayInfo::GetRowCount() const { return m_list.GetSafeHwnd() ? m_list.GetItemCount() : 0; }

void CRoadwayInfo::RebuildNames() {
    m_aNames.clear();
    const int rows = m_list.GetItemCount();
    std::unordered_set<std::string> seen;
    for (int row = 0; row < rows; ++row) {
        std::string name = m_list.GetItemText(row, kColName);
        if (seen.insert(name).second) m_aNames.push_back(std::move(name));
    }
}
