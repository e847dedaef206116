// The edit box's caret and selection: a click puts the caret at the nearest character
// boundary, a drag and a double click select, Shift with the arrows, Home and End selects,
// Ctrl+A selects everything, and typing, Backspace and Delete replace the selection.
#include "toolkit/fixture.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/window.h"

namespace {

using namespace dlgres;

enum : UINT {
    kDlgEdit = 520,
    kField = 300,  // the edit under test, with a border
    kOther = 301,  // holds the focus before a click on the field
};

using Sel = std::pair<int, int>;

class EditBox : public ToolkitTest {
protected:
    EditBox() {
        CDlgTemplate t;
        t.id = kDlgEdit;
        t.caption = "编辑";
        t.cx = 200;
        t.cy = 80;
        t.items = {
            EditText(kOther, 10, 10, 60, 14),
            EditText(kField, 10, 30, 150, 14),
            PushButton("取消", IDCANCEL, 110, 60, 50, 14),
        };
        resources.AddDialog(t);
    }

    // Runs the dialog with the field holding `text` and the focus in the other edit.
    void Run(const std::string& text, const std::function<void(CDialogDriver&, CEdit&)>& steps) {
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(Gbk(u8"编辑"), [&](CDialogDriver& d) {
            auto* field = static_cast<CEdit*>(d.Control(kField));
            field->SetWindowText(text.c_str());
            d.Control(kOther)->SetFocus();
            steps(d, *field);
            if (!d.Dialog().StandInHasEnded()) d.Click(IDCANCEL);
        });
        CDialog dlg(kDlgEdit);
        dlg.DoModal();
        EXPECT_EQ(u.Failure(), "");
    }
    // The width of one byte of text in the field's font (a double-byte character is two).
    static int ByteWidth(CEdit& e) { return StandInTextExtent(StandInFontOf(e.m_hWnd), "a").cx; }
    static int MidY(CEdit& e) {
        CRect r;
        e.GetClientRect(&r);
        return r.Height() / 2;
    }
    static std::pair<int, int> SelOf(CEdit& e) {
        int a = -1, b = -1;
        e.GetSel(a, b);
        return {a, b};
    }
    static constexpr int kInset = 3;  // the text's left edge in a bordered edit
};

TEST_F(EditBox, AClickPutsTheCaretAtTheNearestCharacterBoundary) {
    // "ab中文c": bytes a=0, b=1, 中=2-3, 文=4-5, c=6; boundaries 0,1,2,4,6,7.
    const std::string text = "ab" + Gbk(u8"中文") + "c";
    struct Case {
        const char* what;
        double x;  // in byte widths from the text's left edge
        int caret;
    } cases[] = {
        {"left of the text", -0.6, 0},
        {"left half of a", 0.4, 0},
        {"right half of a", 0.6, 1},
        {"left half of a double-byte character", 2.9, 2},
        {"right half of a double-byte character", 3.1, 4},
        {"right half of the second one", 5.6, 6},
        {"right half of the last character", 6.6, 7},
        {"past the end", 40, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(text, [&](CDialogDriver& d, CEdit& e) {
            const int x = kInset + static_cast<int>(c.x * ByteWidth(e));
            d.ClickAt(&e, CPoint(x, MidY(e)));
            EXPECT_EQ(CWnd::GetFocus(), &e);
            EXPECT_EQ(SelOf(e), Sel(c.caret, c.caret));
            EXPECT_EQ(e.CharFromPos(CPoint(x, MidY(e))) & 0xffff, c.caret);
        });
    }
}

TEST_F(EditBox, TheCaretsPixelIsWhereTheTextPutsItsCharacter) {
    const std::string text = "ab" + Gbk(u8"中文") + "c";
    Run(text, [&](CDialogDriver&, CEdit& e) {
        const int w = ByteWidth(e);
        const int lineHeight = StandInTextExtent(StandInFontOf(e.m_hWnd), "").cy;
        CRect r;
        e.GetClientRect(&r);
        const int top = (r.Height() - lineHeight) / 2;
        const std::pair<UINT, int> cases[] = {{0, 0}, {2, 2}, {4, 4}, {7, 7}, {99, 7}};
        for (const auto& [pos, bytes] : cases)
            EXPECT_EQ(e.PosFromChar(pos), CPoint(kInset + bytes * w, top)) << pos;
    });
}

TEST_F(EditBox, ADoubleClickSelectsTheWordUnderThePointer) {
    // "2025-01 北京路  a_b": a number, signs one by one, a run of spaces, double-byte words.
    const std::string text = "2025-01 " + Gbk(u8"北京路") + "  a_b";
    struct Case {
        const char* what;
        double x;
        Sel sel;
    } cases[] = {
        {"a number", 1.5, {0, 4}},
        {"a sign alone", 4.5, {4, 5}},
        {"the digits after it", 5.2, {5, 7}},
        {"double-byte characters", 10.5, {8, 14}},
        {"spaces", 14.8, {14, 16}},
        {"letters and underscores", 17, {16, 19}},
        {"past the end: the last word", 60, {16, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(text, [&](CDialogDriver& d, CEdit& e) {
            d.DoubleClickAt(&e, CPoint(kInset + static_cast<int>(c.x * ByteWidth(e)), MidY(e)));
            EXPECT_EQ(SelOf(e), c.sel);
            // Typing replaces the word.
            d.TypeChars("X");
            EXPECT_EQ(e.GetWindowTextString(), text.substr(0, static_cast<size_t>(c.sel.first)) +
                                                   "X" +
                                                   text.substr(static_cast<size_t>(c.sel.second)));
        });
    }
    Run("", [&](CDialogDriver& d, CEdit& e) {
        d.DoubleClickAt(&e, CPoint(kInset + 5, MidY(e)));
        EXPECT_EQ(SelOf(e), Sel(0, 0));
    });
}

TEST_F(EditBox, ADragWithTheButtonHeldSelectsFromThePressToThePointer) {
    const std::string text = "abcdef";
    struct Case {
        const char* what;
        double from, to;  // byte widths from the text's left edge
        Sel sel;
        int caret;  // where the caret stands: Shift+Right shows it
    } cases[] = {
        {"rightwards", 1, 4, {1, 4}, 4},
        {"leftwards: the caret at the left end", 4, 1, {1, 4}, 1},
        {"out of the box to the left", 3, -20, {0, 3}, 0},
        {"out of the box to the right", 3, 400, {3, 6}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(text, [&](CDialogDriver& d, CEdit& e) {
            const int w = ByteWidth(e), y = MidY(e);
            d.MouseDown(&e, CPoint(kInset + static_cast<int>(c.from * w), y));
            d.Mouse(WM_MOUSEMOVE, &e, CPoint(kInset + static_cast<int>(c.to * w), y), MK_LBUTTON);
            d.MouseUp(&e, CPoint(kInset + static_cast<int>(c.to * w), y));
            EXPECT_EQ(SelOf(e), c.sel);
            // After the release the pointer moves the caret no more.
            d.Mouse(WM_MOUSEMOVE, &e, CPoint(kInset, y), 0);
            EXPECT_EQ(SelOf(e), c.sel);
            EXPECT_EQ(::GetCapture(), nullptr);
            EXPECT_EQ(e.StandInCaretChar(), c.caret);
            d.PressKey(VK_RIGHT, false, true);
            const int anchor = c.caret == c.sel.first ? c.sel.second : c.sel.first;
            const int moved = std::min(c.caret + 1, 6);
            EXPECT_EQ(SelOf(e), Sel(std::min(anchor, moved), std::max(anchor, moved)));
        });
    }
    // The edit holds the mouse while the button is down: a move over the dialog beside it
    // still selects.
    Run(text, [&](CDialogDriver& d, CEdit& e) {
        d.MouseDown(&e, CPoint(kInset + 4 * ByteWidth(e), MidY(e)));
        CPoint left(-5, MidY(e));
        e.ClientToScreen(&left);
        d.Dialog().ScreenToClient(&left);
        d.Mouse(WM_MOUSEMOVE, &d.Dialog(), left, MK_LBUTTON);
        d.MouseUp(&d.Dialog(), left);
        EXPECT_EQ(SelOf(e), Sel(0, 4));
    });
    // Shift held, a click makes the selection reach it from the caret.
    Run(text, [&](CDialogDriver& d, CEdit& e) {
        d.ClickAt(&e, CPoint(kInset + 2 * ByteWidth(e), MidY(e)));
        StandInSetKeyDown(VK_SHIFT, true);
        d.ClickAt(&e, CPoint(kInset + 5 * ByteWidth(e), MidY(e)));
        StandInSetKeyDown(VK_SHIFT, false);
        EXPECT_EQ(SelOf(e), Sel(2, 5));
    });
}

TEST_F(EditBox, KeysMoveAndGrowTheSelectionAndEditsReplaceIt) {
    // "ab中c": a=0, b=1, 中=2-3, c=4.
    const std::string text = "ab" + Gbk(u8"中") + "c";
    struct Key {
        UINT vk;
        bool ctrl, shift;
    };
    constexpr bool S = true, C = true, _ = false;
    struct Case {
        const char* what;
        Sel start;  // SetSel(first, second): the caret at second
        std::vector<Key> keys;
        Sel sel;
        const char* typed;  // then typed (nullptr: nothing)
        std::string after;
    } cases[] = {
        {"Shift+Right steps over a double-byte character",
         {1, 1},
         {{VK_RIGHT, _, S}},
         {1, 2},
         nullptr,
         text},
        {"... and again", {1, 1}, {{VK_RIGHT, _, S}, {VK_RIGHT, _, S}}, {1, 4}, nullptr, text},
        {"Shift+Left shrinks it back",
         {1, 1},
         {{VK_RIGHT, _, S}, {VK_RIGHT, _, S}, {VK_LEFT, _, S}},
         {1, 2},
         nullptr,
         text},
        {"Shift+Left past the anchor",
         {2, 2},
         {{VK_LEFT, _, S}, {VK_LEFT, _, S}},
         {0, 2},
         nullptr,
         text},
        {"Shift+End", {1, 1}, {{VK_END, _, S}}, {1, 5}, nullptr, text},
        {"Shift+Home", {4, 4}, {{VK_HOME, _, S}}, {0, 4}, nullptr, text},
        {"Home without Shift drops the selection",
         {1, 4},
         {{VK_HOME, _, _}},
         {0, 0},
         nullptr,
         text},
        {"Ctrl+A selects everything", {2, 2}, {{'A', C, _}}, {0, 5}, nullptr, text},
        {"typing over everything", {2, 2}, {{'A', C, _}}, {0, 5}, "2025", "2025"},
        {"typing over a part", {1, 4}, {}, {1, 4}, "xy", "axyc"},
        {"a double-byte character over a part",
         {0, 2},
         {},
         {0, 2},
         "\xb1\xb1",
         "\xb1\xb1" + Gbk(u8"中") + "c"},
        {"Backspace removes the selection only", {1, 4}, {{VK_BACK, _, _}}, {1, 1}, nullptr, "ac"},
        {"Delete removes the selection only", {1, 4}, {{VK_DELETE, _, _}}, {1, 1}, nullptr, "ac"},
        {"Backspace without one removes a double-byte character",
         {4, 4},
         {{VK_BACK, _, _}},
         {2, 2},
         nullptr,
         "abc"},
        {"Delete without one removes a double-byte character",
         {2, 2},
         {{VK_DELETE, _, _}},
         {2, 2},
         nullptr,
         "abc"},
        {"a selection made backwards by the program",
         {4, 1},
         {{VK_LEFT, _, S}},
         {0, 4},
         nullptr,
         text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(text, [&](CDialogDriver& d, CEdit& e) {
            e.SetFocus();
            e.SetSel(c.start.first, c.start.second);
            for (const Key& k : c.keys) d.PressKey(k.vk, k.ctrl, k.shift);
            EXPECT_EQ(SelOf(e), c.sel);
            if (c.typed) d.TypeChars(c.typed);
            EXPECT_EQ(e.GetWindowTextString(), c.after);
        });
    }
}

TEST_F(EditBox, AClickInAMultiLineEditFindsTheLineUnderIt) {
    Run("", [&](CDialogDriver& d, CEdit&) {
        CEdit e;
        e.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 60, 120, 120), &d.Dialog(), 902);
        e.SetWindowText("abc\r\ndef\r\ngh");  // lines start at 0, 5 and 10
        const int w = ByteWidth(e), lh = StandInTextExtent(StandInFontOf(e.m_hWnd), "").cy;
        constexpr int kIn = 1;  // no border
        struct Case {
            int line;
            double x;
            int caret;
        } cases[] = {{0, 1.6, 2}, {1, 1.2, 6}, {1, 9, 8}, {2, 0.2, 10}, {5, 9, 12}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line);
            d.ClickAt(&e, CPoint(kIn + static_cast<int>(c.x * w), kIn + c.line * lh + lh / 2));
            EXPECT_EQ(SelOf(e), Sel(c.caret, c.caret));
        }
        EXPECT_EQ(e.PosFromChar(5), CPoint(kIn, kIn + lh));  // a line's start is on it
        EXPECT_EQ(e.PosFromChar(6), CPoint(kIn + w, kIn + lh));
        EXPECT_EQ(e.CharFromPos(CPoint(kIn + w, kIn + lh + 1)), MAKELONG(6, 1));
    });
}

TEST_F(EditBox, TheSelectionIsDrawnHighlightedWhereTheTextIs) {
    const std::string text = "abc" + Gbk(u8"北京");
    Run(text, [&](CDialogDriver& d, CEdit& e) {
        const int w = ByteWidth(e);
        d.DoubleClickAt(&e, CPoint(kInset + 4 * w, MidY(e)));
        ASSERT_EQ(SelOf(e), Sel(3, 7));
        // The field's group in the dialog's picture, and where its client area stands there.
        const std::string all = StandInPictureWindow(d.Dialog().m_hWnd);
        const size_t group = all.find("data-ctrl-id=\"" + std::to_string(kField) + "\"");
        ASSERT_NE(group, std::string::npos);
        const std::string svg = all.substr(group, all.find("</g>", group) - group);
        CRect r;
        e.GetWindowRect(&r);
        d.Dialog().ScreenToClient(&r);
        const int ox = CPicture::kFrameWidth + r.left;
        EXPECT_NE(svg.find("data-selection=\"3,7\""), std::string::npos);
        EXPECT_NE(svg.find("data-caret=\"7\""), std::string::npos);
        // The highlight spans the word's pixels, and the word is drawn in white on it.
        const size_t at = svg.find("fill=\"#0078d7\"");
        ASSERT_NE(at, std::string::npos);
        const size_t rect = svg.rfind("<rect", at);
        const std::string tag = svg.substr(rect, at - rect);
        EXPECT_NE(tag.find("x=\"" + std::to_string(ox + kInset + 3 * w) + "\""), std::string::npos)
            << tag;
        EXPECT_NE(tag.find("width=\"" + std::to_string(4 * w) + "\""), std::string::npos) << tag;
        EXPECT_NE(svg.find("fill=\"#ffffff\">" + GbkToUtf8Lossy(Gbk(u8"北京")) + "<"),
                  std::string::npos);
        // The caret's line stands right of the word (in the middle of its pixel column).
        const std::string caret = "<line x1=\"" + std::to_string(ox + kInset + 7 * w) + ".5\"";
        EXPECT_NE(svg.find(caret), std::string::npos) << svg;
    });
}

}  // namespace
