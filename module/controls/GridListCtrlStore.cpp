// The editable list's content file: the list written to it, or the list's columns replaced
// and its rows added from it.
#include "controls/GridListCtrl.h"
#include "plan/ListContentFile.h"

namespace {

// Room for more than the 259 bytes a title keeps in the file, so that the writer, not this
// buffer, decides where a long title is cut (never inside a double-byte character).
constexpr int kTitleBuffer = 2 * 259 + 2;

}  // namespace

BOOL CGridListCtrl::StoreObject(const std::string& strPath, BOOL bStoring) {
    if (!m_hWnd) return FALSE;
    if (bStoring) {
        CListContent content;
        char title[kTitleBuffer];
        for (int column = 0;; ++column) {
            LVCOLUMN col;
            col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            col.pszText = title;
            col.cchTextMax = kTitleBuffer;
            title[0] = '\0';
            if (!GetColumn(column, &col)) break;
            content.aColumns.push_back({col.fmt, col.cx, title});
        }
        const size_t columns = content.aColumns.size();
        const int rows = GetItemCount();
        content.aRows.resize(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            CListContent::Row& r = content.aRows[static_cast<size_t>(row)];
            r.aTexts.reserve(columns);
            for (size_t column = 0; column < columns; ++column)
                r.aTexts.push_back(GetItemText(row, static_cast<int>(column)));
            r.nData = static_cast<uint32_t>(GetItemData(row));
        }
        return WriteListContentFile(strPath, content);
    }

    // Nothing is taken unless the whole file has been read and checks.
    CListContent content;
    if (ReadListContentFile(strPath, &content) != ListFileStatus::ok) return FALSE;
    while (DeleteColumn(0)) {
    }
    for (size_t i = 0; i < content.aColumns.size(); ++i) {
        const CListContent::Column& c = content.aColumns[i];
        InsertColumn(static_cast<int>(i), c.strTitle.c_str(), c.nFormat, c.nWidth);
    }
    for (size_t i = 0; i < content.aRows.size(); ++i) {
        CListContent::Row& r = content.aRows[i];
        LVITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPTSTR>(r.aTexts.empty() ? "" : r.aTexts[0].c_str());
        item.lParam = static_cast<LPARAM>(r.nData);
        const int row = InsertItem(&item);
        if (row < 0) continue;
        for (size_t column = 1; column < r.aTexts.size(); ++column)
            SetItemText(row, static_cast<int>(column), r.aTexts[column].c_str());
        // Freed as it is taken: the list's row reuses the memory while it is still at hand.
        std::vector<std::string>().swap(r.aTexts);
    }
    if (m_nCurrentColumn >= ColumnCount()) m_nCurrentColumn = -1;
    return TRUE;
}
