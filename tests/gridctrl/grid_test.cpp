// The grid control kit: a click on a check box cell toggles it before NM_CLICK; in-place
// editing sends GVN_BEGINLABELEDIT, GVN_ENDLABELEDIT only for a changed text, then the
// end-of-edit hook; combo cells offer the choices of the moment and a drop-down list takes
// only those; rows, cell kinds, states, modified state, sorting, out of memory, rendering.
#include <gtest/gtest.h>

#include <functional>

#include "gridctrl/GridDriver.h"
#include "gridctrl/grid_fixture.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace {

// These tests run a modal dialog holding a grid under a scripted user, who clicks, types and
// presses keys through two drivers, one for the dialog and one for the grid. The dialog's
// notification handler and the grid's overridden hooks append to one shared log, so the order of
// its entries is the order in which the grid reported things. OnInitDialog empties the log as its
// last step, and a test that reads it after the dialog has closed sees only what its own steps
// caused. Cases about choices, selection flags, fixed rows and memory work on bare cells or grids
// without opening a dialog.
constexpr UINT kDlgGrid = 600, kGrid = 16004;

// A check box cell that a derived kind draws inactive, through the kit's CheckBoxState.
class CGreyCheck : public CGridCellCheck {
    // SetCellType is given RUNTIME_CLASS(CGreyCheck) in the rendering test, which needs this
    // declaration and the matching IMPLEMENT_DYNCREATE below.
    DECLARE_DYNCREATE(CGreyCheck)

protected:
    // The flag is or-ed onto the base state, so the bits CGridCellCheck reports itself, its tick
    // among them, are kept.
    UINT CheckBoxState() const override { return CGridCellCheck::CheckBoxState() | DFCS_INACTIVE; }
};
IMPLEMENT_DYNCREATE(CGreyCheck, CGridCellCheck)

std::vector<std::string>& Log() {
    // One log serves the whole program and outlives the dialogs, so tests can read it after Run
    // has returned. Entries stay until a CGridDlg initialises or a test clears the log itself.
    static std::vector<std::string> log;
    return log;
}

// A grid with the module's kind of hooks: it logs them.
class CHookedGrid : public CGridCtrl {
public:
    using CGridCtrl::CGridCtrl;
    using CGridCtrl::ExchangeCells;

protected:
    // The words "inserted" and "deleted" are prefixes that the row test filters the log by; change
    // them in both places.
    void OnRowInserted(int nRow) override { Log().push_back("inserted " + std::to_string(nRow)); }
    void OnRowDeleted(int nRow) override { Log().push_back("deleted " + std::to_string(nRow)); }
    // This entry also appears after an edit that was cancelled or changed nothing, unlike the
    // "end" entry, which comes from GVN_ENDLABELEDIT.
    void OnEndEditCellDone(int nRow, int nCol) override {
        Log().push_back("done " + std::to_string(nRow) + "," + std::to_string(nCol));
    }
};

// Two data rows under a header: column 0 text, 1 check box, 2 combo (drop-down list),
// 3 number.
class CGridDlg : public CDialog {
public:
    CGridDlg() : CDialog(kDlgGrid) {}
    CHookedGrid m_grid;
    std::vector<std::string> beginChoices;  // given to the combo cell when its edit begins
    // Handed to the grid as the result of GVN_BEGINLABELEDIT: 0 lets the editor open, -1 refuses
    // it.
    LRESULT beginAnswer = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, kGrid, m_grid); }
    BOOL OnInitDialog() override {
        // The base call runs DoDataExchange, which ties m_grid to the control in the dialog, so it
        // has to come before the grid is set up.
        CDialog::OnInitDialog();
        m_grid.SetEditable(TRUE);
        m_grid.SetListMode(TRUE);
        m_grid.SetColumnCount(4);
        m_grid.SetRowCount(3);
        m_grid.SetFixedRowCount(1);
        // A later test compares the last header with Gbk(u8"进度") and another counts "名称" as 4
        // bytes, so these plain literals must be GBK in the built program; in UTF-8 the latter
        // would take 6 bytes.
        const char* headers[] = {"名称", "分段", "组别", "进度"};
        for (int c = 0; c < 4; ++c) m_grid.SetItemText(0, c, headers[c]);
        for (int r = 1; r < 3; ++r) {
            m_grid.SetItemText(r, 0, (std::string("w") += std::to_string(r)).c_str());
            m_grid.SetCellType(r, 1, RUNTIME_CLASS(CGridCellCheck));
            m_grid.SetCellType(r, 2, RUNTIME_CLASS(CGridCellCombo));
            // The cell is fetched only after SetCellType has made it a combo, because the
            // static_cast is not checked at run time.
            auto* combo = static_cast<CGridCellCombo*>(m_grid.GetCell(r, 2));
            combo->SetOptions({"A", "B"});
            // CBS_DROPDOWNLIST is 3, both low bits, so or-ing it over CBS_SIMPLE (1) or
            // CBS_DROPDOWN (2) gives 3 whichever was set. This style is what makes the cell take
            // listed choices only.
            combo->SetStyle(combo->GetStyle() | CBS_DROPDOWNLIST);
            m_grid.SetCellType(r, 3, RUNTIME_CLASS(CGridCellNumeric));
        }
        // This has to stay last: it drops entries left by an earlier dialog and anything the
        // set-up above logged, so that expected logs start with the first step of the test.
        Log().clear();
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override {
        auto* nm = reinterpret_cast<NM_GRIDVIEW*>(lParam);
        // Notifications from other controls are left unhandled, and their structure is not read
        // beyond the common header.
        if (nm->hdr.hwndFrom != m_grid.m_hWnd) return FALSE;
        const std::string at = std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn);
        switch (nm->hdr.code) {
            case NM_CLICK: {
                std::string s = "click " + at;
                // The cast gives null for a cell of another kind, so only check boxes add their
                // state. The tick is read while the notification is being handled; reading it
                // later could not show that the toggle came before NM_CLICK.
                if (auto* check =
                        dynamic_cast<CGridCellCheck*>(m_grid.GetCell(nm->iRow, nm->iColumn)))
                    s += check->GetCheck() ? " ticked" : " clear";
                Log().push_back(s);
                break;
            }
            // The choices are replaced before the handler returns, so the editor that opens next
            // already shows them. With beginChoices empty the combo keeps "A" and "B" from the
            // set-up.
            case GVN_BEGINLABELEDIT:
                Log().push_back("begin " + at);
                if (auto* combo =
                        dynamic_cast<CGridCellCombo*>(m_grid.GetCell(nm->iRow, nm->iColumn)))
                    if (!beginChoices.empty()) combo->SetOptions(beginChoices);
                *pResult = beginAnswer;
                break;
            case GVN_ENDLABELEDIT:
                // The text is read from the cell, not from the notification, so an entry such as
                // "end 1,0 new" also shows that the cell held the new text by then.
                Log().push_back("end " + at + " " + m_grid.GetItemText(nm->iRow, nm->iColumn));
                break;
            case GVN_SELCHANGED:
                Log().push_back("selchanged " + at);
                break;
            default:
                break;
        }
        return TRUE;
    }
};

// Fixture around one CGridDlg, which a test may adjust before Run, for example its beginAnswer. A
// test that calls Run several times reuses the same dialog object, and OnInitDialog sets the grid
// up again each time.
class Grid : public gridtest::GridDialogTest {
protected:
    Grid()
        : GridDialogTest({.id = kDlgGrid, .caption = "计划编排", .cx = 300, .cy = 200, .gridId = kGrid,
                          .gridX = 5, .gridY = 5, .gridCx = 290, .gridCy = 150, .cancelX = 160,
                          .cancelY = 180, .okButton = true}) {}
    // Runs the dialog with the steps, then cancels it.
    void Run(const std::function<void(CDialogDriver&, CGridDriver&, CGridDlg&)>& steps) {
        RunCancelled(user, dlg, Gbk(u8"计划编排"), [&](CDialogDriver& d, CGridDlg& dialog) {
            CGridDriver g(d, kGrid);
            steps(d, g, dialog);
        });
    }
    CGridDlg dlg;
};

// From a clear box, two clicks log "ticked" and then "clear"; on a read-only cell both clicks log
// "clear". The selection change appears once, since the second click lands on the cell that
// already has the focus.
TEST_F(Grid, ACheckBoxHasToggledWhenTheClickIsReported) {
    struct Case {
        bool readOnly;
        std::vector<std::string> log;
    } cases[] = {
        {false, {"selchanged 1,1", "click 1,1 ticked", "click 1,1 clear"}},
        {true, {"selchanged 1,1", "click 1,1 clear", "click 1,1 clear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readOnly);
        // Each case has its own dialog and scripted user, so the read-only state of one case
        // cannot reach the other.
        CGridDlg d2;
        CScriptedUser u;
        CUserScope s(&u);
        u.Dialog(Gbk(u8"计划编排"), [&](CDialogDriver& d) {
            CGridDriver g(d, kGrid);
            auto& grid = static_cast<CGridDlg&>(d.Dialog()).m_grid;
            // SetItemState sets the whole state, so the flag is or-ed onto the present one to keep
            // the other bits.
            if (c.readOnly) grid.SetItemState(1, 1, grid.GetItemState(1, 1) | GVIS_READONLY);
            g.ClickCell(1, 1);
            g.ClickCell(1, 1);  // the focus cell: a check box opens no editor, it toggles again
            d.Click(IDCANCEL);
        });
        d2.DoModal();
        std::vector<std::string> seen;
        // Entries for the start of an edit are left out of the comparison, which is about the
        // selection, the toggle and the click alone.
        for (const std::string& s : Log())
            if (s.rfind("begin", 0) != 0) seen.push_back(s);
        EXPECT_EQ(seen, c.log) << GbkToUtf8Lossy(u.Failure());
    }
}

TEST_F(Grid, EndOfEditIsReportedOnlyForAChangedText) {
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        g.EditCell(1, 0, "new");
        EXPECT_EQ(d.m_grid.GetItemText(1, 0), "new");
        EXPECT_TRUE(d.m_grid.GetModified());
        EXPECT_TRUE(d.m_grid.GetModified(1, 0));
        // The flag is cleared after the real change, so the final check proves that neither the
        // repeated text nor the cancelled edit sets it again.
        d.m_grid.SetModified(FALSE);
        g.EditCell(1, 0, "new");  // the same text
        g.EditCellAndCancel(1, 0, "other");
        EXPECT_EQ(d.m_grid.GetItemText(1, 0), "new");
        EXPECT_FALSE(d.m_grid.GetModified());
    });
    // The first click focuses the cell, the second opens its editor; Enter or Esc ends it.
    const std::vector<std::string> expected = {
        "selchanged 1,0", "click 1,0", "begin 1,0", "click 1,0", "end 1,0 new", "done 1,0",
        "begin 1,0",      "click 1,0", "done 1,0",  "begin 1,0", "click 1,0",   "done 1,0"};
    // The first edit gives six entries. The cell then keeps the focus, so the two later edits need
    // one click each and give three entries: begin, click and done, with no "end" between them.
    EXPECT_EQ(Log(), expected);
}

TEST_F(Grid, ComboCellsOfferTheChoicesOfTheMomentAndListsTakeOnlyThose) {
    dlg.beginChoices = {Gbk(u8"无"), "w2"};
    Run([](CDialogDriver& d, CGridDriver& g, CGridDlg& dl) {
        g.PickChoice(1, 2, "w2");
        EXPECT_EQ(dl.m_grid.GetItemText(1, 2), "w2");
        // The exception is caught by hand, not with EXPECT_THROW, because its message is checked
        // too: it must list the choices set when the edit began, not the "A" and "B" of the
        // set-up.
        try {
            g.PickChoice(2, 2, "A");  // replaced by the begin-edit handler
            ADD_FAILURE() << "an absent choice was taken";
        } catch (const CUserFailure& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(Gbk(u8"the choices are \"无\" \"w2\"")), std::string::npos)
                << GbkToUtf8Lossy(what);
        }
        d.PressKey(VK_ESCAPE);  // close the editor left open
        // Text typed into a drop-down list cell is refused as well, and the Escape that follows
        // ends this second failed edit in the same way.
        EXPECT_THROW(g.EditCell(1, 2, "typed"), CUserFailure);
        d.PressKey(VK_ESCAPE);
    });
}

// Cells given equal choices share one list: a new list for one cell leaves the others as
// they were, and a list given is a copy, not a view of the caller's vector.
TEST(GridCombo, SharedChoicesChangeForOneCellOnly) {
    CGridCellCombo a, b, c;
    std::vector<std::string> choices = {"A", "B"};
    a.SetOptions(choices);
    b.SetOptions(choices);
    // Addresses are compared, not contents: two equal but separate lists would pass a comparison
    // by value and hide that the sharing was lost.
    EXPECT_EQ(&a.GetOptions(), &b.GetOptions());  // one copy for both
    // The caller's vector grows after a and b were given it. Their lists must still read "A", "B"
    // further down, while c, given the longer vector, gets a list of its own.
    choices.push_back("X");
    c.SetOptions(choices);
    EXPECT_NE(&c.GetOptions(), &a.GetOptions());
    b.SetOptions({"C"});
    EXPECT_EQ(a.GetOptions(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(b.GetOptions(), (std::vector<std::string>{"C"}));
    EXPECT_EQ(c.GetOptions(), (std::vector<std::string>{"A", "B", "X"}));
    // Clearing counts as a change for one cell too: c and then a become empty, and b still holds
    // "C".
    c.SetOptions({});
    EXPECT_TRUE(c.GetOptions().empty());
    a.SetOptions({});
    EXPECT_TRUE(a.GetOptions().empty());
    EXPECT_EQ(b.GetOptions(), (std::vector<std::string>{"C"}));
}

// However a selected flag came onto a cell, a new selected range leaves exactly the cells
// of the range selected, and the count says as many.
TEST(GridSelection, ANewRangeLeavesExactlyItsCellsSelected) {
    // Each `before` leaves a selected flag somewhere outside rows 3 to 4, columns 1 to 2, by a
    // different route. A new way of setting the flag belongs here as another case.
    struct Case {
        const char* how;
        std::function<void(CHookedGrid&)> before;
    } cases[] = {
        {"the previous range", [](CHookedGrid& g) { g.SetSelectedRange(8, 0, 9, 3); }},
        {"an item state", [](CHookedGrid& g) { g.SetItemState(7, 2, GVIS_SELECTED); }},
        {"a cell's own state",
         [](CHookedGrid& g) { g.GetCell(6, 1)->SetState(g.GetItemState(6, 1) | GVIS_SELECTED); }},
        {"a copied cell",
         [](CHookedGrid& g) {
             g.SetSelectedRange(2, 0, 2, 3);
             // The source cell in row 2 is selected first, so the flag can reach row 9 through the
             // copy, without a selection call that names row 9.
             g.GetCell(9, 3)->CopyFrom(*g.GetCell(2, 3));
         }},
        {"exchanged cells",
         [](CHookedGrid& g) {
             g.SetSelectedRange(2, 0, 2, 3);
             g.ExchangeCells(2, 1, 9, 1);
         }},
        {"a row moved down by an insertion",
         [](CHookedGrid& g) {
             g.SetSelectedRange(8, 0, 8, 3);
             g.InsertRow("x", 1);
             // The insertion at row 1 moves the selected row 8 down to 9, so the flag is set on a
             // cell of the row that was selected.
             g.SetItemState(9, 0, GVIS_SELECTED);
         }},
        {"a row moved up by a deletion",
         [](CHookedGrid& g) {
             g.SetSelectedRange(8, 0, 8, 3);
             g.DeleteRow(1);
             // Here the deletion of row 1 moves the selected row 8 up to 7, hence the different
             // row number.
             g.SetItemState(7, 0, GVIS_SELECTED);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Eleven rows, four columns, one fixed row and no fixed column. The grid is made anew for
        // each case, so flags cannot pass from one case to the next.
        CHookedGrid g(11, 4, 1, 0);
        c.before(g);
        // The order is top row, left column, bottom row, right column, so the range covers four
        // cells: (3,1), (3,2), (4,1) and (4,2).
        const CCellRange range(3, 1, 4, 2);
        g.SetSelectedRange(range);
        int flagged = 0;
        for (int r = 0; r < g.GetRowCount(); ++r)
            for (int col = 0; col < g.GetColumnCount(); ++col) {
                const bool selected = (g.GetItemState(r, col) & GVIS_SELECTED) != 0;
                EXPECT_EQ(selected, range.InRange(r, col) != FALSE) << r << "," << col;
                flagged += selected;
            }
        // The grid's own count is held against the flags counted cell by cell, 4 for this range,
        // so a count that drifts from the flags shows up even when the flags are right.
        EXPECT_EQ(g.GetSelectedCount(), flagged);
        // A default-made range stands for no selection, so setting it has to clear the four flags
        // and bring the count to 0.
        g.SetSelectedRange(CCellRange());
        EXPECT_EQ(g.GetSelectedCount(), 0);
        EXPECT_FALSE(g.IsCellSelected(3, 1));
    }
}

// A row inserted among the fixed rows is fixed itself; the rows below keep their kind.
TEST(GridRows, InsertedRowsTakeTheFixedFlagsOfTheirPlace) {
    // Four rows, two of them fixed. Inserting at 1, among the fixed rows, makes three fixed out of
    // five; inserting at 4, below them, adds an ordinary row and gives six.
    CHookedGrid g(4, 2, 2, 0);
    g.InsertRow("a", 1);
    g.InsertRow("b", 4);
    ASSERT_EQ(g.GetFixedRowCount(), 3);
    // One entry per row after both insertions. The loop indexes this array by the grid's row
    // count, so the two must stay equal in length.
    const bool fixedRows[] = {true, true, true, false, false, false};
    for (int r = 0; r < g.GetRowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(g.GetCell(r, c)->IsFixed() != FALSE, fixedRows[r]) << r << "," << c;
            EXPECT_EQ((g.GetItemState(r, c) & GVIS_FIXEDROW) != 0, fixedRows[r]) << r;
        }
}

TEST_F(Grid, ARefusedBeginOpensNoEditorAndReadOnlyCellsNone) {
    dlg.beginAnswer = -1;
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        EXPECT_THROW(g.EditCell(1, 0, "x"), CUserFailure);
        // The refusal is lifted before the read-only cell is tried, so the second failure can only
        // come from the cell's state.
        d.beginAnswer = 0;
        d.m_grid.SetItemState(2, 0, GVIS_READONLY);
        EXPECT_THROW(g.EditCell(2, 0, "x"), CUserFailure);
        EXPECT_EQ(d.m_grid.GetItemText(2, 0), "w2");
    });
}

// What typing leaves in a cell of each kind: a number cell keeps to digits, one point where
// its flags allow a real number and a leading sign only with the Negative flag; a key that
// would break that is ignored. The cell holds "7" before; every typed text replaces it.
TEST_F(Grid, NumberCellsTakeOnlyWhatANumberOfTheirFlagsHolds) {
    // Markers for the table, not real flags: they are compared below and kept away from SetFlags.
    constexpr UINT kText = ~0u, kDefault = ~1u;  // a text cell; a number cell as made
    const UINT real = CGridCellNumeric::Real, neg = CGridCellNumeric::Negative,
               integer = CGridCellNumeric::Integer;
    struct Case {
        UINT flags;
        bool onCell;  // typed on the focused cell, its first key opening the editor
        const char* typed;
        const char* text;
    };
    // Keys are judged one at a time. In "1e9" the e is dropped and "19" stays; in "1.2.3" the
    // second point is dropped, giving "1.23"; in "5-5" the sign is not leading, giving "55" even
    // with Negative. When each key is refused, as with "abc", the old "7" stays. The kDefault rows
    // show that a new number cell takes a point but no sign. They stand first, so no SetFlags call
    // on the shared dialog comes before them.
    const Case cases[] = {
        {kDefault, false, "1345.5", "1345.5"},
        {kDefault, false, "-5", "5"},
        {kDefault, false, "1e9", "19"},
        {kDefault, false, "1E+9", "19"},
        {kDefault, false, "1.2.3", "1.23"},
        {kDefault, false, ".5", ".5"},
        {kDefault, false, "5-", "5"},
        {kDefault, false, " 12 ", "12"},
        {kDefault, false, "abc", "7"},
        {kDefault, false, "\xa3\xb1\xa3\xb2", "7"},  // full-width digits
        {kDefault, true, "-5", "5"},
        {kDefault, true, "e12", "12"},
        {kDefault, true, "12", "12"},
        {real | neg, false, "-1.5", "-1.5"},
        {real | neg, false, "--5", "-5"},
        {real | neg, false, "5-5", "55"},
        {real | neg, true, "-5", "-5"},
        {integer, false, "1345.5", "13455"},
        {integer, false, "-5", "5"},
        {integer | neg, false, "-1.5", "-15"},
        {kText, false, "-1e9", "-1e9"},
    };
    for (const Case& c : cases) {
        Run([&](CDialogDriver& dd, CGridDriver& g, CGridDlg& d) {
            const int col = c.flags == kText ? 0 : 3;
            if (c.flags != kDefault && c.flags != kText)
                static_cast<CGridCellNumeric*>(d.m_grid.GetCell(1, 3))->SetFlags(c.flags);
            d.m_grid.SetItemText(1, col, "7");
            if (c.onCell) {
                // One click only focuses the cell, so the first typed character has to open the
                // editor and pass the same check: "e12" must give "12".
                g.ClickCell(1, col);
                dd.TypeChars(c.typed);
                dd.PressKey(VK_RETURN);
            } else {
                g.EditCell(1, col, c.typed);
            }
            EXPECT_EQ(d.m_grid.GetItemText(1, col), c.text)
                << "typed \"" << c.typed << "\" with flags " << c.flags;
        });
    }
}

// A replacement of the selection (a paste) goes into a number box whole or not at all, and a
// text that reaches the box round the typing checks ends the edit as cancelled.
TEST_F(Grid, ANumberBoxTakesAPasteWholeAndAWrongTextNeverReachesTheCell) {
    Run([](CDialogDriver& dd, CGridDriver& g, CGridDlg& d) {
        d.m_grid.SetItemText(1, 3, "7");
        // The first click gives the cell the focus and the second opens its editor; GetEditWnd is
        // asked for only after both.
        g.ClickCell(1, 3);
        g.ClickCell(1, 3);
        auto* edit = dynamic_cast<CInPlaceEdit*>(d.m_grid.GetEditWnd());
        ASSERT_NE(edit, nullptr);
        // Selecting from 0 to -1 takes the whole text, so an accepted paste would replace the "7".
        // Typing "1e9" here would leave "19", but as a paste it is refused in one piece.
        edit->SetSel(0, -1);
        edit->ReplaceSel("1e9");
        EXPECT_EQ(edit->GetWindowTextString(), "7");
        edit->ReplaceSel("-5");
        EXPECT_EQ(edit->GetWindowTextString(), "7");
        edit->ReplaceSel("1.5");
        EXPECT_EQ(edit->GetWindowTextString(), "1.5");
        // With the caret at the start, "2." would make "2.1.5" and is refused for its second
        // point, while "20" makes "201.5" and is accepted.
        edit->SetSel(0, 0);
        edit->ReplaceSel("2.");  // a second point
        EXPECT_EQ(edit->GetWindowTextString(), "1.5");
        edit->ReplaceSel("20");
        EXPECT_EQ(edit->GetWindowTextString(), "201.5");
        dd.PressKey(VK_RETURN);
        EXPECT_EQ(d.m_grid.GetItemText(1, 3), "201.5");

        // One click is enough this time, because the cell kept the focus when Enter ended the
        // edit.
        g.ClickCell(1, 3);
        edit = dynamic_cast<CInPlaceEdit*>(d.m_grid.GetEditWnd());
        ASSERT_NE(edit, nullptr);
        // SetWindowText puts the text in directly, past the checks that typing and ReplaceSel go
        // through, so only the check at the end of the edit is left to stop it.
        edit->SetWindowText("-3e2");
        Log().clear();
        dd.PressKey(VK_RETURN);
        EXPECT_EQ(d.m_grid.GetItemText(1, 3), "201.5");
        // "done" without "end" is the same trace that Escape leaves, and the cell keeps "201.5".
        EXPECT_EQ(Log(), (std::vector<std::string>{"done 1,3"}));
    });
}

// The rule is for typing: numbers the program puts in (a plan file's, say) stay as they are,
// also through an edit that changes nothing; typing into such a text still keeps the rule.
TEST_F(Grid, NumbersSetByTheProgramAreKeptAsTheyAre) {
    Run([](CDialogDriver& dd, CGridDriver& g, CGridDlg& d) {
        d.m_grid.SetItemText(1, 3, "-5160");
        d.m_grid.SetItemText(2, 3, "1e9");
        EXPECT_EQ(d.m_grid.GetItemText(1, 3), "-5160");
        EXPECT_EQ(d.m_grid.GetItemText(2, 3), "1e9");
        g.ClickCell(1, 3);
        g.ClickCell(1, 3);
        ASSERT_NE(d.m_grid.GetEditWnd(), nullptr);
        Log().clear();
        // "-5160" breaks the rule of a cell without the Negative flag, but Enter on an untouched
        // text is no change, so it is neither refused nor reported with an "end" entry.
        dd.PressKey(VK_RETURN);
        EXPECT_EQ(d.m_grid.GetItemText(1, 3), "-5160");
        EXPECT_EQ(Log(), (std::vector<std::string>{"done 1,3"}));
        // Typing replaces the old "1e9" and is checked key by key, so the minus is ignored and
        // "20" remains.
        g.EditCell(2, 3, "-20");
        EXPECT_EQ(d.m_grid.GetItemText(2, 3), "20");
    });
}

TEST_F(Grid, RowInsertionAndDeletionCallTheHooksAndMoveTheFocus) {
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        CGridCtrl& grid = d.m_grid;
        g.ClickCell(2, 0);
        EXPECT_EQ(grid.InsertRow("h", 1), 1);
        EXPECT_EQ(grid.GetItemText(1, 0), "h");
        EXPECT_EQ(grid.GetFocusCell(), CCellID(3, 0));  // the focus row moved down with its row
        EXPECT_FALSE(grid.GetSelectedCellRange().IsValid());
        EXPECT_EQ(grid.GetSelectedCount(), 0);
        // A null heading is accepted and, with no row given, the new row goes to the end: four
        // rows before, so its index is 4.
        EXPECT_EQ(grid.InsertRow(nullptr), 4);
        EXPECT_EQ(grid.GetRowCount(), 5);
        EXPECT_TRUE(grid.GetCell(4, 1)->IsKindOf(RUNTIME_CLASS(CGridCell)));
        // IsKindOf also holds for derived kinds, so this second check is what shows that the new
        // cell did not become a check box like those above it in column 1.
        EXPECT_FALSE(grid.GetCell(4, 1)->IsKindOf(RUNTIME_CLASS(CGridCellCheck)));
        EXPECT_TRUE(grid.DeleteRow(3));
        // Row 3 was the focus row, so deleting it leaves no focus, written as -1,-1.
        EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
        // There is no row 9. The call returns FALSE and must not reach the hook, which is why the
        // list below has just one "deleted" entry.
        EXPECT_FALSE(grid.DeleteRow(9));
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_TRUE(grid.GetCell(0, 2)->IsFixed());
    });
    std::vector<std::string> hooks;
    for (const std::string& s : Log())
        if (s.rfind("inserted", 0) == 0 || s.rfind("deleted", 0) == 0) hooks.push_back(s);
    EXPECT_EQ(hooks, (std::vector<std::string>{"inserted 1", "inserted 4", "deleted 3"}));
}

TEST_F(Grid, CellKindsKeepTextStateAndUserValue) {
    Run([](CDialogDriver&, CGridDriver&, CGridDlg& d) {
        CGridCtrl& grid = d.m_grid;
        grid.SetItemData(1, 0, 42);
        grid.SetItemFgColour(1, 0, RGB(128, 128, 128));
        grid.SetItemState(1, 0, grid.GetItemState(1, 0) | GVIS_READONLY);
        // Changing the kind must carry over the text, user value, colour and read-only state set
        // above; the cell is fetched again afterwards to check them.
        ASSERT_TRUE(grid.SetCellType(1, 0, RUNTIME_CLASS(CGridCellCombo)));
        CGridCellBase* cell = grid.GetCell(1, 0);
        EXPECT_TRUE(cell->IsKindOf(RUNTIME_CLASS(CGridCellCombo)));
        EXPECT_STREQ(cell->GetText(), "w1");
        EXPECT_EQ(grid.GetItemData(1, 0), 42);
        EXPECT_EQ(cell->GetTextClr(), RGB(128, 128, 128));
        EXPECT_TRUE(cell->IsReadOnly());
        // CObject is not a kind of cell, so the request is refused.
        EXPECT_FALSE(grid.SetCellType(1, 0, RUNTIME_CLASS(CObject)));
        GV_ITEM item;
        item.mask = GVIF_TEXT;
        item.row = 0;
        item.col = 3;
        ASSERT_TRUE(grid.GetItem(&item));
        EXPECT_EQ(item.strText, Gbk(u8"进度"));
        grid.GetDefaultCell(FALSE, FALSE)->SetBackClr(RGB(255, 255, 224));
        EXPECT_EQ(grid.GetDefaultCell(FALSE, FALSE)->GetBackClr(), RGB(255, 255, 224));
        grid.SetDefCellHeight(26);
        grid.AutoSize();
        EXPECT_EQ(grid.GetRowHeight(1), 26);
        // Integer division makes 13 / 2 equal 6 px a byte, so the column is 6 + 6 * 4 = 30 px
        // wide. The header decides it, as "w1" and "w2" are shorter.
        EXPECT_EQ(grid.GetColumnWidth(0), 6 + 13 / 2 * 4);  // "名称": 4 bytes in the 13 px font
    });
}

TEST_F(Grid, ExchangedCellsTakeTheirKindTextAndStateAlong) {
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        // The box is ticked first, so that the exchange has a state to carry besides the kind and
        // the text.
        g.Tick(1, 1, true);
        ASSERT_TRUE(d.m_grid.ExchangeCells(1, 1, 2, 0));
        EXPECT_TRUE(d.m_grid.GetCell(2, 0)->IsKindOf(RUNTIME_CLASS(CGridCellCheck)));
        EXPECT_TRUE(static_cast<CGridCellCheck*>(d.m_grid.GetCell(2, 0))->GetCheck());
        EXPECT_STREQ(d.m_grid.GetCell(1, 1)->GetText(), "w2");
        // Rows run from 0 to 2, so row 3 does not exist and the exchange is refused.
        EXPECT_FALSE(d.m_grid.ExchangeCells(1, 1, 3, 0));
    });
}

TEST_F(Grid, ListModeSelectsTheRowAndClicksOutsideReportMinusOne) {
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        g.ClickCell(2, 3);
        // In list mode a click on column 3 selects the row from column 0 to 3, not the one cell.
        EXPECT_EQ(d.m_grid.GetSelectedCellRange(), CCellRange(2, 0, 2, 3));
        EXPECT_TRUE(d.m_grid.IsCellSelected(2, 0));
        g.ClickOutside();
    });
    EXPECT_EQ(Log().back(), "click -1,-1");
}

TEST_F(Grid, AHeaderClickSortsTheDataRowsWhenSortingIsOn) {
    Run([](CDialogDriver&, CGridDriver& g, CGridDlg& d) {
        CGridCtrl& grid = d.m_grid;
        g.ClickHeader(0);
        EXPECT_EQ(grid.GetItemText(1, 0), "w1");  // sorting off
        // With sorting on, the first header click sorts ascending, which leaves "w1" on top, and
        // the second click on the same header reverses the order.
        grid.SetHeaderSort(TRUE);
        g.ClickHeader(0);
        EXPECT_EQ(grid.GetItemText(1, 0), "w1");
        g.ClickHeader(0);
        EXPECT_EQ(grid.GetItemText(1, 0), "w2");
        EXPECT_TRUE(grid.GetCell(1, 1)->IsKindOf(RUNTIME_CLASS(CGridCellCheck)));  // cells travel
        EXPECT_EQ(g.ColumnByHeader(Gbk(u8"组别")), 2);
    });
}

TEST_F(Grid, OutOfMemoryIsThrownFromTheCountsAndRowInsertion) {
    CGridCtrl grid;
    // The count makes the next allocation fail, once: the same SetRowCount call succeeds
    // afterwards without a reset. The failed call must leave the row count as it was.
    CGridCtrl::StandInFailAllocations(1);
    EXPECT_THROW(grid.SetRowCount(5), CMemoryException);
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_TRUE(grid.SetRowCount(5));
    CGridCtrl::StandInFailAllocations(1);
    EXPECT_THROW(grid.InsertRow("x"), CMemoryException);
    EXPECT_EQ(grid.GetRowCount(), 5);
    // The setting is static and shared by the grids of the program, so it is put back to 0 before
    // other tests run.
    CGridCtrl::StandInFailAllocations(0);
}

TEST_F(Grid, RenderingShowsTheGridAsATable) {
    std::string text;
    Run([&](CDialogDriver& d, CGridDriver& g, CGridDlg&) {
        g.Tick(1, 1, true);
        // The rendering is taken inside the steps, while the dialog is still open; Run cancels it
        // when they return.
        text = d.Render();
    });
    const std::string expected =
        Gbk(u8"  grid 16004 \"\" focus rows 3 cols 4 focus 1,1\n"
            u8"    | 名称 | 分段 | 组别 | 进度 |\n"
            u8"    | w1 | [x] |  |  |\n"
            u8"    | w2 | [ ] |  |  |\n");
    EXPECT_NE(text.find(expected), std::string::npos) << GbkToUtf8Lossy(text);
}

TEST_F(Grid, BoxesDrawnInactiveAreMarkedInTheRenderingAndThePainting) {
    std::string text;
    std::vector<std::string> painted;
    Run([&](CDialogDriver& d, CGridDriver& g, CGridDlg& dl) {
        CGridCtrl& grid = dl.m_grid;
        ASSERT_TRUE(grid.SetCellType(2, 1, RUNTIME_CLASS(CGreyCheck)));
        // Read-only and drawn inactive are separate marks: the flag set here gives "(ro)", while
        // "(inactive)" comes from CGreyCheck.
        grid.SetItemState(2, 1, grid.GetItemState(2, 1) | GVIS_READONLY);
        g.Tick(1, 1, true);
        EXPECT_TRUE(static_cast<CGridCellCheck*>(grid.GetCell(2, 1))->IsDrawnInactive());
        EXPECT_FALSE(static_cast<CGridCellCheck*>(grid.GetCell(1, 1))->IsDrawnInactive());
        text = d.Render();
        painted = StandInPaintRecord(grid.m_hWnd);
    });
    const std::string expected =
        Gbk(u8"    | w1 | [x] |  |  |\n"
            u8"    | w2 | [ ](inactive) (ro) |  |  |\n");
    EXPECT_NE(text.find(expected), std::string::npos) << GbkToUtf8Lossy(text);
    int inactive = 0, active = 0;
    for (const std::string& line : painted) {
        if (line.rfind("checkbox inactive", 0) == 0) ++inactive;
        // The ticked box in row 1 and the inactive one in row 2 start their lines with different
        // words, so each line is counted under one heading at most.
        if (line.rfind("checkbox checked ", 0) == 0) ++active;
    }
    EXPECT_EQ(inactive, 1);
    EXPECT_EQ(active, 1);
}

}  // namespace
