// The grid's in-place editor places its caret and selects as the toolkit's edit box does:
// a click at the nearest character boundary, a double click on a word, Ctrl+A, Shift with
// the arrows and a drag, and what is typed replaces the selection; a number cell's box keeps
// its character rules over a selection.
#include <gtest/gtest.h>

#include <functional>

#include "gridctrl/GridDriver.h"
#include "gridctrl/grid_fixture.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"
#include "toolkit/window/window.h"

namespace {

// These tests open the grid's in-place editor in a dialog, move its caret or selection with the
// mouse and keys, and look at what typing then leaves in the cell. The Edit helper carries the
// whole round: it sets the cell's text, opens the editor, runs the test's steps, presses Enter and
// returns the cell's text. Positions are given in byte widths of the text and turned into points
// by At, so the expected carets and selections are byte offsets into the GBK string.
constexpr UINT kDlg = 602, kGrid = 16004;

// One data row under a header: column 0 text, column 1 a number.
class CCaretGridDlg : public CDialog {
public:
    CCaretGridDlg() : CDialog(kDlg) {}
    CGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, kGrid, m_grid); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.SetEditable(TRUE);
        m_grid.SetColumnCount(2);
        m_grid.SetRowCount(2);
        m_grid.SetFixedRowCount(1);
        m_grid.SetColumnWidth(0, 200);
        m_grid.SetColumnWidth(1, 100);
        m_grid.SetCellType(1, 1, RUNTIME_CLASS(CGridCellNumeric));
        return TRUE;
    }
};

class InPlaceCaret : public gridtest::GridDialogTest {
protected:
    InPlaceCaret()
        : GridDialogTest({.id = kDlg, .caption = "计划编排", .cx = 320, .cy = 120, .gridId = kGrid, .gridX = 5,
                          .gridY = 5, .gridCx = 310, .gridCy = 80, .cancelX = 160, .cancelY = 100}) {}
    // Opens the editor of the cell holding `text` (a click to focus the cell, another to
    // edit), runs the steps with it, and returns what the cell holds after Enter.
    std::string Edit(int col, const std::string& text,
                     const std::function<void(CDialogDriver&, CInPlaceEdit&)>& steps) {
        // Filled inside the script, which runs during DoModal, and returned once the dialog has
        // closed.
        std::string result;
        // Each call makes its own user and dialog, so a test can call Edit in a loop without one
        // case touching the next.
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(Gbk(u8"计划编排"), [&](CDialogDriver& d) {
            CGridDriver g(d, kGrid);
            auto& grid = static_cast<CCaretGridDlg&>(d.Dialog()).m_grid;
            grid.SetItemText(1, col, text.c_str());
            g.ClickCell(1, col);
            g.ClickCell(1, col);
            auto* edit = dynamic_cast<CInPlaceEdit*>(grid.GetEditWnd());
            if (!edit) {
                // The failure is recorded without leaving the script, so the dialog below is still
                // cancelled and DoModal can return.
                ADD_FAILURE() << "no editor";
            } else {
                steps(d, *edit);
                // The steps may have ended the edit themselves; Enter is pressed only while the
                // editor's window exists.
                if (::IsWindow(edit->m_hWnd)) d.PressKey(VK_RETURN);
            }
            result = grid.GetItemText(1, col);
            d.Click(IDCANCEL);
        });
        CCaretGridDlg dlg;
        dlg.DoModal();
        EXPECT_EQ(u.Failure(), "");
        return result;
    }
    // The width of "a" stands for one byte, which works if the font gives a two-byte Chinese
    // character twice that width, as the expected carets assume.
    static int ByteWidth(CEdit& e) { return StandInTextExtent(StandInFontOf(e.m_hWnd), "a").cx; }
    // A point over the text, `bytes` byte widths right of its left edge (1 px in: no border).
    static CPoint At(CEdit& e, double bytes) {
        CRect r;
        e.GetClientRect(&r);
        // The fraction is cut off after scaling: with 6 px a byte, 2.9 bytes gives 1 + 17 = 18.
        // Negative and large values give points beside the text, which the first and last click
        // cases use.
        return CPoint(1 + static_cast<int>(bytes * ByteWidth(e)), r.Height() / 2);
    }
    static std::pair<int, int> SelOf(CEdit& e) {
        int a = -1, b = -1;
        e.GetSel(a, b);
        return {a, b};
    }
};

TEST_F(InPlaceCaret, AClickPutsTheCaretWhereTheTextIsAndTypingGoesThere) {
    // "ab中文c": boundaries 0,1,2,4,6,7.
    const std::string text = "ab" + Gbk(u8"中文") + "c";
    struct Case {
        double x;
        // The character 中 covers bytes 2 to 4, so its middle is at 3: a click at 2.9 goes to 2 and
        // one at 3.1 to 4, but not to 3, which would split it. Clicks left of the text or far past
        // it go to 0 and 7.
        int caret;
    } cases[] = {{-1, 0}, {0.4, 0}, {0.6, 1}, {2.9, 2}, {3.1, 4}, {6.6, 7}, {50, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const std::string cell = Edit(0, text, [&](CDialogDriver& d, CInPlaceEdit& e) {
            d.ClickAt(&e, At(e, c.x));
            EXPECT_EQ(SelOf(e), std::make_pair(c.caret, c.caret));
            d.TypeChars("Z");
        });
        const size_t at = static_cast<size_t>(c.caret);
        // The caret is a byte offset, so the expected text can be cut there: at 4 the cell becomes
        // "ab中Z文c".
        EXPECT_EQ(cell, text.substr(0, at) + "Z" + text.substr(at));
    }
}

TEST_F(InPlaceCaret, SelectionsAreReplacedByWhatIsTyped) {
    struct Case {
        const char* what;
        int col;
        const char* text;
        std::function<void(CDialogDriver&, CInPlaceEdit&)> select;
        const char* typed;
        const char* cell;
    };
    // The two flags of PressKey are Ctrl and Shift, in that order. In "north 12 road" the digits
    // are bytes 6 and 7, so a double click at 7 takes "12". A drag from 1 to 5 over "abcdef" takes
    // "bcde" and leaves "a-f"; one from 1 to 3 over "2006" takes "00" and gives "216". In the last
    // case the x is refused and the 9 replaces the whole text; had the x dropped the selection,
    // the cell would hold "20069".
    const Case cases[] = {
        {"a click at the end, Ctrl+A, a year", 0, "2006",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.ClickAt(&e, At(e, 4));
             d.PressKey('A', true, false);
         },
         "2025", "2025"},
        {"a double click on a word", 0, "north 12 road",
         [](CDialogDriver& d, CInPlaceEdit& e) { d.DoubleClickAt(&e, At(e, 7)); }, "34",
         "north 34 road"},
        {"Shift+Left from the end", 0, "abcd",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.ClickAt(&e, At(e, 4));
             d.PressKey(VK_LEFT, false, true);
             d.PressKey(VK_LEFT, false, true);
         },
         "XY", "abXY"},
        {"a drag over the middle", 0, "abcdef",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.MouseDown(&e, At(e, 1));
             d.Mouse(WM_MOUSEMOVE, &e, At(e, 5), MK_LBUTTON);
             d.MouseUp(&e, At(e, 5));
         },
         "-", "a-f"},
        {"Backspace over Shift+Home", 0, "abcd",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.ClickAt(&e, At(e, 2));
             d.PressKey(VK_HOME, false, true);
             d.PressKey(VK_BACK);
         },
         "", "cd"},
        {"a number cell: a digit over a selection", 1, "2006",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.MouseDown(&e, At(e, 1));
             d.Mouse(WM_MOUSEMOVE, &e, At(e, 3), MK_LBUTTON);
             d.MouseUp(&e, At(e, 3));
         },
         "1", "216"},
        {"a number cell: a letter over a selection is ignored, the selection kept", 1, "2006",
         [](CDialogDriver& d, CInPlaceEdit& e) {
             d.ClickAt(&e, At(e, 4));
             d.PressKey('A', true, false);
         },
         "x9", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Edit(c.col, c.text,
                       [&](CDialogDriver& d, CInPlaceEdit& e) {
                           // The selection is made first and the text typed after it. The
                           // Backspace case types an empty string, as its key press has already
                           // removed the selected "ab".
                           c.select(d, e);
                           d.TypeChars(c.typed);
                       }),
                  c.cell);
    }
}

TEST_F(InPlaceCaret, TheEditorsSelectionIsDrawnInTheDialogsPicture) {
    Edit(0, "north 12 road", [&](CDialogDriver& d, CInPlaceEdit& e) {
        d.DoubleClickAt(&e, At(e, 7));
        // The picture is taken while the editor is open. The double click selects "12", from
        // offset 6 up to 8, and the selected text must be drawn in white as a piece of its own.
        const std::string svg = StandInPictureWindow(d.Dialog().m_hWnd);
        EXPECT_NE(svg.find("data-selection=\"6,8\""), std::string::npos);
        EXPECT_NE(svg.find("fill=\"#ffffff\">12<"), std::string::npos);
    });
}

}  // namespace
