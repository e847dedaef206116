// The grid caption bar's four actions on the grid's focus row: what each does to the rows,
// the message boxes it shows (texts, caption, buttons, icon), the notifications the dialog
// sees, and an open cell edit ended with its text before the action.
#include "controls/fixture.h"

namespace {

// Presses one button of the grid's caption bar per case and compares the rows, the notification
// log and the modified mark with a table. The values here are the button indexes handed to the
// bar, so their order must match its layout. Press opens a new dialog, places the focus, clears
// the log, clicks and copies the outcome out before the dialog closes. Two tests use Run directly,
// because they check the focus, selection or editor while the dialog is still open.
enum Button { kInsert, kDelete, kUp, kDown };
enum Focus { kNoFocus, kHeader, kRow1, kRow2, kRow3 };

// Formats a code as OnNotify does, signed and in decimal, so the result can be matched against a
// log line.
std::string Code(UINT code) { return std::to_string(static_cast<int>(code)); }

// Where the grid's focus cell is before the bar is used.
void SetFocus(CGridDriver& g, Focus focus) {
    switch (focus) {
        case kNoFocus:
            break;
        case kHeader:
            g.Grid().SetFocusCell(0, 2);  // a click on a header cell does not focus it
            break;
        default:
            // kRow1 has the value 2, so subtracting 1 gives grid row 1, the first row under the
            // header; kRow3 gives row 3.
            g.ClickCell(static_cast<int>(focus) - 1, 2);
            break;
    }
}

class GridBar : public ControlsTest {
protected:
    // What a press leaves behind, held by value so that it outlives the dialog it was read from.
    struct Outcome {
        std::vector<std::string> names;
        std::vector<std::string> log;
        bool modified;
    };
    // Runs a fresh dialog: focus, then a click on the bar's button, which shows the boxes.
    Outcome Press(Focus focus, Button button, const std::vector<Box>& boxes = {}) {
        Outcome out;
        // A new dialog for each press starts again from rows a, b, c with the modified mark off,
        // so cases don't affect each other.
        CBarDlg d;
        Run(
            d,
            [&](CDialogDriver& dr, CBarDlg& bd) {
                CGridDriver g(dr, kGridId);
                SetFocus(g, focus);
                // Drops whatever placing the focus logged; what remains comes from the button.
                bd.m_aLog.clear();
                ClickButton(dr, bd.m_bar, button);
                out = {Names(bd.m_grid), bd.m_aLog, bd.m_grid.GetModified() != FALSE};
            },
            boxes);
        return out;
    }
};

TEST_F(GridBar, InsertAddsAnEmptyRowAtTheEndOrBeforeTheFocusRow) {
    struct Case {
        const char* what;
        Focus focus;
        std::vector<std::string> names;
        std::vector<std::string> log;
    } cases[] = {
        {"no focus: appended", kNoFocus, {"a", "b", "c", ""}, {"-198 4,-1 modified"}},
        {"focus in the header: nothing", kHeader, {"a", "b", "c"}, {}},
        {"focus on the first row: before it", kRow1, {"", "a", "b", "c"}, {"-198 1,-1 modified"}},
        {"focus on the last row: before it", kRow3, {"a", "b", "", "c"}, {"-198 3,-1 modified"}},
    };
    // The log gives the new row's index and -1 for the column. With no focus the grid has rows 0
    // to 3, so the new one is row 4; with the focus on "c" in row 3, the new row takes index 3 and
    // "c" moves to 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Press(c.focus, kInsert);
        EXPECT_EQ(out.names, c.names);
        EXPECT_EQ(out.log, c.log);
        // A case that logs nothing must also leave the grid unmarked.
        EXPECT_EQ(out.modified, !c.log.empty());
    }
    EXPECT_TRUE(StandInMessageBoxes().empty());
}

TEST_F(GridBar, DeleteAsksAboutTheFocusRowOrAsksForOne) {
    const std::string select = Gbk(u8"请先选择一行！"), confirm = Gbk(u8"确定要删除吗？");
    struct Case {
        const char* what;
        Focus focus;
        int answer;
        std::string text;
        UINT buttons;
        std::vector<std::string> names;
        std::vector<std::string> log;
    } cases[] = {
        {"no focus", kNoFocus, IDOK, select, MB_OK, {"a", "b", "c"}, {}},
        {"focus in the header", kHeader, IDOK, select, MB_OK, {"a", "b", "c"}, {}},
        {"answered No", kRow2, IDNO, confirm, MB_YESNO, {"a", "b", "c"}, {}},
        {"answered Yes", kRow2, IDYES, confirm, MB_YESNO, {"a", "c"}, {"-197 2,-1 modified"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The records outlast a dialog, so they are emptied per case for the count of one below to
        // hold.
        StandInClearMessageBoxes();
        const Outcome out = Press(c.focus, kDelete, {{c.text, c.answer}});
        EXPECT_EQ(out.names, c.names);
        EXPECT_EQ(out.log, c.log);
        EXPECT_EQ(out.modified, !c.log.empty());
        // An ASSERT, since the next line reads element 0.
        ASSERT_EQ(StandInMessageBoxes().size(), 1u);
        const CMessageBoxInfo& box = StandInMessageBoxes()[0];
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, Gbk(u8"接续图表计划编制"));
        EXPECT_EQ(box.buttons, c.buttons);
        // Zero means that the box was shown without an icon flag.
        EXPECT_EQ(box.icon, 0u);
    }
}

TEST_F(GridBar, MoveUpAndDownSwapTheFocusRowAndTakeTheFocusAlong) {
    struct Case {
        const char* what;
        Focus focus;
        Button button;
        std::vector<std::string> names;
        std::vector<std::string> log;
    } cases[] = {
        {"up", kRow2, kUp, {"b", "a", "c"}, {"-196 2,1 focus 1"}},
        {"down", kRow2, kDown, {"a", "c", "b"}, {"-196 2,3 focus 3"}},
        {"the first data row up", kRow1, kUp, {"a", "b", "c"}, {}},
        {"the last row down", kRow3, kDown, {"a", "b", "c"}, {}},
        {"no focus up", kNoFocus, kUp, {"a", "b", "c"}, {}},
        {"no focus down", kNoFocus, kDown, {"a", "b", "c"}, {}},
        {"the header down", kHeader, kDown, {"a", "b", "c"}, {}},
    };
    // A swap logs the row moved and then its target, in the place of row and column: "-196 2,1
    // focus 1" is row 2 moved to row 1. The focus part shows that the focus is already on the
    // target when the dialog is notified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Press(c.focus, c.button);
        EXPECT_EQ(out.names, c.names);
        EXPECT_EQ(out.log, c.log);
        EXPECT_EQ(out.modified, !c.log.empty());
    }
    // The focus and the selection went with the row.
    Run([](CDialogDriver& dr, CBarDlg& d) {
        CGridDriver g(dr, kGridId);
        // Follows "c" from row 3 to row 2 and then to row 1. The second press works without
        // another click only because the focus moved with the row.
        g.ClickCell(3, 2);
        ClickButton(dr, d.m_bar, kUp);
        EXPECT_EQ(d.m_grid.GetFocusCell(), CCellID(2, 2));
        // The selection spans columns 0 to 2, the whole row, although the click was on column 2.
        EXPECT_EQ(d.m_grid.GetSelectedCellRange(), CCellRange(2, 0, 2, 2));
        EXPECT_EQ(d.m_grid.GetItemText(2, 2), "c");
        ClickButton(dr, d.m_bar, kUp);
        EXPECT_EQ(Names(d.m_grid), (std::vector<std::string>{"c", "a", "b"}));
        EXPECT_EQ(d.m_grid.GetFocusCell(), CCellID(1, 2));
        EXPECT_EQ(d.m_aLog, (std::vector<std::string>{"-196 3,2 focus 2", "-196 2,1 focus 1"}));
    });
}

TEST_F(GridBar, AnOpenEditEndsWithItsTextBeforeTheAction) {
    Run([](CDialogDriver& dr, CBarDlg& d) {
        CGridDriver g(dr, kGridId);
        g.ClickCell(2, 2);
        g.ClickCell(2, 2);  // opens the focus cell's editor
        ASSERT_NE(d.m_grid.GetEditWnd(), nullptr);
        dr.TypeChars("x");
        // The editor is already open here, so the log begins with the end of its edit.
        d.m_aLog.clear();
        ClickButton(dr, d.m_bar, kInsert);
        // The text goes into row 2 first; the insertion before row 2 then pushes "x" down to row
        // 3. In the opposite order, "x" could land in the new empty row.
        EXPECT_EQ(Names(d.m_grid), (std::vector<std::string>{"a", "", "x", "c"}));
        EXPECT_EQ(d.m_aLog, (std::vector<std::string>{Code(GVN_ENDLABELEDIT) + " 2,2", "-194 2,2",
                                                      "-198 2,-1 modified"}));
    });
}

}  // namespace
