// The editable list's custom drawing: blue on light yellow rows, and the current cell of the
// focused row painted again.
#include <algorithm>

#include "list_fixture.h"

namespace {

using ListDrawing = ListTest;

size_t CountPrefix(const std::vector<std::string>& record, const std::string& prefix) {
    return static_cast<size_t>(std::count_if(
        record.begin(), record.end(), [&](const auto& s) { return s.rfind(prefix, 0) == 0; }));
}

TEST_F(ListDrawing, RowsAndTheCurrentCellOfTheFocusedRow) {
    struct Case {
        const char* what;
        bool dragCToFront;
        int rights;        // Right presses from no current column
        bool focusRow;     // row 1 gets the focus mark
        const char* text;  // row 1's text in column B, or null to keep it
        std::string fill;  // the repaint's fill, "" when there is none
        std::string draw;  // the start of its text's line
    } cases[] = {
        {"column B", false, 2, true, nullptr, "fill 40,38,100,56 #ffb4ff",
         "drawtext 52,38,88,56 at 52,40 vcenter ellipsis \"b1\""},
        {"column 0: its label", false, 1, true, nullptr, "fill 4,38,40,56 #ffb4ff",
         "drawtext 16,38,28,56 at 16,40 vcenter ellipsis \"a1\""},
        {"by display position after a header drag", true, 1, true, nullptr,
         "fill 0,38,80,56 #ffb4ff", "drawtext 12,38,68,56 at 12,40 vcenter ellipsis \"c1\""},
        {"a text too long ends in an ellipsis", false, 2, true, "abcdefghij",
         "fill 40,38,100,56 #ffb4ff", "drawtext 52,38,88,56 at 52,40 vcenter ellipsis \"abc...\""},
        {"no focused row", false, 2, false, nullptr, "", ""},
        {"no current column", false, 0, true, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run([&](CDialogDriver& d, CListDlg& dlg) {
            CGridListCtrl& list = dlg.m_list;
            if (c.dragCToFront) d.DragListColumn(kList, 2, 0);
            if (c.text) list.SetItemText(1, 1, c.text);
            list.SetFocus();
            for (int i = 0; i < c.rights; ++i) d.PressKey(VK_RIGHT);
            if (c.focusRow) list.SetItemState(1, LVIS_FOCUSED, LVIS_FOCUSED);
            d.Settle();
            const std::vector<std::string> record = StandInPaintRecord(list.m_hWnd);
            // Every row: light yellow behind blue text (none is selected).
            EXPECT_EQ(CountPrefix(record, "fill "), 9u + (c.fill.empty() ? 0u : 1u));
            EXPECT_EQ(std::count_if(record.begin(), record.end(),
                                    [](const std::string& s) {
                                        return s.rfind("fill ", 0) == 0 &&
                                               s.find("#ffffdc") != std::string::npos;
                                    }),
                      9);
            EXPECT_EQ(std::count_if(record.begin(), record.end(),
                                    [](const std::string& s) {
                                        return s.rfind("drawtext ", 0) == 0 &&
                                               s.find("\" color #0000ff") != std::string::npos;
                                    }),
                      c.fill.empty() ? 9 : 10);
            if (c.fill.empty()) return;
            // The repaint follows the toolkit's own drawing of that cell.
            auto at = std::find(record.begin(), record.end(), c.fill);
            ASSERT_NE(at, record.end());
            ASSERT_NE(at + 1, record.end());
            EXPECT_EQ((at + 1)->rfind(c.draw, 0), 0u) << *(at + 1);
        });
    }
}

}  // namespace
