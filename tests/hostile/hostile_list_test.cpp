// The list content files of the table loaded into the editable list with StoreObject: a file
// the reader refuses leaves the list's columns and rows as they were, one it reads gives the
// list exactly the columns and rows read.
#include <gtest/gtest.h>

#include <algorithm>

#include "controls/list_columns.h"
#include "controls/list_fixture.h"
#include "files/files_fixture.h"
#include "hostile/hostile_cases.h"
#include "plan/ListContentFile.h"

namespace {

// What the list shows for the content loaded over `oldRows` rows: its texts as far as their
// first NUL, a negative width as 0, then the old rows below, their texts gone with their columns.
std::string Expected(const CListContent& c, int oldRows) {
    std::string out;
    for (const auto& column : c.aColumns)
        out += std::string(column.strTitle.c_str()) + "/" + std::to_string(column.nFormat) + "/" +
               std::to_string(std::max(column.nWidth, 0)) + " ";
    std::vector<std::string> rows;
    for (const auto& row : c.aRows) {
        std::string text;
        for (size_t column = 0; column < c.aColumns.size(); ++column) {
            if (column > 0) text += " ";
            if (column < row.aTexts.size()) text += row.aTexts[column].c_str();
        }
        rows.push_back(text);
    }
    for (int i = 0; i < oldRows; ++i)
        rows.push_back(std::string(c.aColumns.empty() ? 0 : c.aColumns.size() - 1, ' '));
    out += "; ";
    for (size_t i = 0; i < rows.size(); ++i) out += (i ? "|" : "") + rows[i];
    return out;
}

std::vector<HostileCase> ListCases() {
    std::vector<HostileCase> cases;
    for (const HostileCase& c : HostileCases())
        if (c.reader == Reader::listFile) cases.push_back(c);
    return cases;
}

class HostileList : public ListTest, public testing::WithParamInterface<HostileCase> {
protected:
    // Titles, formats and widths of the list's columns, then its rows.
    static std::string Shown(CGridListCtrl& list) {
        std::string out = ListColumns(list);
        if (!out.empty()) out += " ";
        return out + "; " + Rows(list);
    }
};

TEST_P(HostileList, StoreObjectTakesTheWholeFileOrNothing) {
    const HostileCase& c = GetParam();
    TempDir files;
    const std::string path = files.path() + "/list.dat";
    WriteBytes(path, c.bytes);
    const bool reads = c.outcome.rfind("ok:", 0) == 0;
    Run([&](CDialogDriver&, CListDlg& dlg) {
        CGridListCtrl& list = dlg.m_list;
        const std::string before = Shown(list);
        const int oldRows = list.GetItemCount();
        const BOOL loaded = list.StoreObject(path, FALSE);
        EXPECT_EQ(loaded != FALSE, reads);
        if (!reads) {
            EXPECT_EQ(Shown(list), before);
            return;
        }
        CListContent content;
        ASSERT_EQ(ReadListContentFile(path, &content), ListFileStatus::ok);
        EXPECT_EQ(Shown(list), Expected(content, oldRows));
    });
}

INSTANTIATE_TEST_SUITE_P(ListFiles, HostileList, testing::ValuesIn(ListCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                             return info.param.name;
                         });

}  // namespace
