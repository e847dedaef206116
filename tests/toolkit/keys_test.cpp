// Keys in dialogs: the keyboard navigation asks the focused control what it wants, and a
// multi-line edit in dialog mode acts on Enter, Esc and Tab itself; its lines, first visible
// line and scroll bar.
#include "toolkit/fixture.h"

namespace {

using namespace dlgres;

// Ids of the keyboard dialog, with a template number apart from the fixture's 500 to 502. kTaker
// isn't in the template: it goes to the control that a test creates while the dialog runs.
enum : UINT {
    kDlgKeys = 510,
    kKeysEdit = 200,
    kKeysRadio0 = 210,
    kKeysRadio1 = 211,
    kKeysRadio2 = 212,
    kKeysCheck = 220,
    kTaker = 900,
};

// A control that answers WM_GETDLGCODE with a fixed code and logs what reaches it.
class CKeyTaker : public CWnd {
public:
    UINT m_nCode = 0;
    std::vector<std::string> m_aSeen;

protected:
    UINT OnGetDlgCode() override { return m_nCode; }
    // Neither handler calls the base class, so the log is the only effect of a key that gets here.
    // A key that the navigation uses up leaves no entry.
    void OnKeyDown(UINT nChar, UINT, UINT) override {
        m_aSeen.push_back("keydown " + std::to_string(nChar));
    }
    void OnChar(UINT nChar, UINT, UINT) override {
        m_aSeen.push_back("char " + std::to_string(nChar));
    }
};

class Keys : public ToolkitTest {
protected:
    // The fixture's constructor has run by now, so this template joins the others in the same
    // resource set.
    Keys() {
        CDlgTemplate t;
        t.id = kDlgKeys;
        t.caption = "键盘";
        t.cx = 200;
        t.cy = 120;
        // WS_GROUP starts a group that lasts until the next one: the three radio buttons form one,
        // and the check box opens another that takes in OK, Cancel and whatever a test creates
        // later. The arrow tests depend on this division.
        t.items = {
            EditText(kKeysEdit, 10, 10, 60, 14),
            RadioButton("甲", kKeysRadio0, 10, 30, 40, 10, WS_GROUP | WS_TABSTOP),
            RadioButton("乙", kKeysRadio1, 10, 42, 40, 10),
            RadioButton("丙", kKeysRadio2, 10, 54, 40, 10),
            CheckBox("备注", kKeysCheck, 10, 70, 40, 10, WS_GROUP | WS_TABSTOP),
            DefPushButton("确定", IDOK, 40, 100, 50, 14),
            PushButton("取消", IDCANCEL, 110, 100, 50, 14),
        };
        resources.AddDialog(t);
    }

    // Runs the dialog with steps; the result of the run and whether the steps ended it.
    struct Outcome {
        intptr_t result = 0;
        bool endedBySteps = false;
        int focus = 0;
    };
    // Runs the keyboard dialog once with a scripted user of its own. The state is recorded before
    // the closing click, since afterwards the dialog counts as ended and the focus is gone. When
    // endedBySteps is false, the result is merely that of the Cancel pressed here and says nothing
    // about the steps.
    Outcome Run(const std::function<void(CDialogDriver&)>& steps) {
        Outcome out;
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(Gbk(u8"键盘"), [&](CDialogDriver& d) {
            steps(d);
            out.endedBySteps = d.Dialog().StandInHasEnded();
            CWnd* f = CWnd::GetFocus();
            out.focus = f ? f->GetDlgCtrlID() : 0;
            // A dialog still open after its steps is a failure of the scripted user, so it is
            // closed here if the steps didn't do it.
            if (!out.endedBySteps) d.Click(IDCANCEL);
        });
        CDialog dlg(kDlgKeys);
        out.result = dlg.DoModal();
        // Catches a failure that the scripted user noted during the run, so the tests needn't
        // check for it.
        EXPECT_EQ(u.Failure(), "");
        return out;
    }
};

// The navigation decides about the key-down and the character separately, each time by the code
// the control returns. Enter to a control wanting all keys logs both 13s; Tab to one wanting Tab
// logs the key-down 9 but no character; and DLGC_WANTCHARS lets the character 13 through while the
// key-down of Enter still presses the default button.
TEST_F(Keys, NavigationTakesOnlyTheKeysTheFocusedControlDoesNotWant) {
    struct Case {
        const char* what;
        UINT code;
        UINT key;    // pressed (key-down, its character, key-up) unless typed
        bool typed;  // the character alone, as TranslateMessage would make it
        bool shift;
        bool ended;       // the key ended the dialog ...
        intptr_t result;  // ... with this result
        int focus;        // the control with the focus afterwards (when still open)
        std::vector<std::string> seen;
    } cases[] = {
        {"Enter presses the default button", 0, VK_RETURN, false, false, true, IDOK, 0, {}},
        {"Enter to a control wanting all keys",
         DLGC_WANTALLKEYS,
         VK_RETURN,
         false,
         false,
         false,
         0,
         kTaker,
         {"keydown 13", "char 13"}},
        {"Esc cancels", 0, VK_ESCAPE, false, false, true, IDCANCEL, 0, {}},
        {"Esc to a control wanting all keys",
         DLGC_WANTALLKEYS,
         VK_ESCAPE,
         false,
         false,
         false,
         0,
         kTaker,
         {"keydown 27", "char 27"}},
        {"Enter to a control wanting characters still presses the default button",
         DLGC_WANTCHARS,
         VK_RETURN,
         false,
         false,
         true,
         IDOK,
         0,
         {}},
        {"Tab moves to the next tab stop, wrapping",
         0,
         VK_TAB,
         false,
         false,
         false,
         0,
         kKeysEdit,
         {}},
        {"Shift+Tab moves to the previous tab stop",
         0,
         VK_TAB,
         false,
         true,
         false,
         0,
         IDCANCEL,
         {}},
        {"Tab to a control wanting Tab; its character is still swallowed",
         DLGC_WANTTAB,
         VK_TAB,
         false,
         false,
         false,
         0,
         kTaker,
         {"keydown 9"}},
        {"an arrow moves within the group, wrapping",
         0,
         VK_DOWN,
         false,
         false,
         false,
         0,
         kKeysCheck,
         {}},
        {"an arrow to a control wanting arrows",
         DLGC_WANTARROWS,
         VK_DOWN,
         false,
         false,
         false,
         0,
         kTaker,
         {"keydown 40"}},
        {"other keys go to the control",
         0,
         VK_DELETE,
         false,
         false,
         false,
         0,
         kTaker,
         {"keydown 46"}},
        {"the Enter character is swallowed", 0, '\r', true, false, false, 0, kTaker, {}},
        {"the Enter character to a control wanting characters",
         DLGC_WANTCHARS,
         '\r',
         true,
         false,
         false,
         0,
         kTaker,
         {"char 13"}},
        {"other characters go to the control", 0, 'x', true, false, false, 0, kTaker, {"char 120"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives outside the run, so its log can still be read once the dialog and its window are
        // gone.
        CKeyTaker taker;
        taker.m_nCode = c.code;
        const Outcome out = Run([&](CDialogDriver& d) {
            // Created last: in the group of the check box, after the Cancel button.
            taker.Create("", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(300, 10, 350, 30),
                         &d.Dialog(), kTaker);
            // Each row starts from the last tab stop, which is also the last control of the check
            // box's group. Hence Tab wraps to the edit, Shift+Tab goes back to Cancel, and the
            // down arrow wraps to the check box.
            taker.SetFocus();
            if (c.typed)
                d.TypeChars(std::string(1, static_cast<char>(c.key)));
            else
                d.PressKey(c.key, false, c.shift);
        });
        EXPECT_EQ(out.endedBySteps, c.ended);
        // The result counts only if the key ended the dialog; otherwise it comes from the Cancel
        // in Run, and the focus is what tells where the key went.
        if (c.ended) {
            EXPECT_EQ(out.result, c.result);
        } else {
            EXPECT_EQ(out.focus, c.focus);
        }
        EXPECT_EQ(taker.m_aSeen, c.seen);
    }
}

// The arrows move the focus and the check mark together inside the group of three. Up goes from
// the second button to the first, Left wraps from there to the third, and Right would wrap to the
// first again but, with that one disabled, lands on the second.
TEST_F(Keys, ArrowsCheckAutomaticRadiosWithinTheirGroup) {
    const Outcome out = Run([](CDialogDriver& d) {
        d.Control(kKeysRadio1)->SetFocus();
        d.PressKey(VK_UP);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kKeysRadio0));
        EXPECT_EQ(d.Checked(kKeysRadio0), BST_CHECKED);
        d.PressKey(VK_LEFT);  // wraps to the group's last control
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kKeysRadio2));
        EXPECT_EQ(d.Checked(kKeysRadio2), BST_CHECKED);
        EXPECT_EQ(d.Checked(kKeysRadio0), BST_UNCHECKED);
        d.Control(kKeysRadio0)->EnableWindow(FALSE);
        d.PressKey(VK_RIGHT);  // skips the disabled one
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kKeysRadio1));
    });
    EXPECT_FALSE(out.endedBySteps);
}

// A multi-line edit in the dialog, or in a plain window that stands in the dialog.
class MultiLineEdit : public Keys {
protected:
    // Fixture members, so a test can ask for their windows after a key has closed them. The rows
    // of a test share both objects: the windows go with the dialog at the end of a run, and the
    // next row creates them anew.
    CEdit edit;
    CWnd holder;
    // With inHolder the edit's parent is a plain window and not the dialog, which tells apart what
    // the edit does to its parent from what the dialog does by itself. The extra styles are added
    // to those of a multi-line edit, and the edit ends up with the focus.
    void Make(CDialogDriver& d, DWORD extra, bool inHolder) {
        CWnd* parent = &d.Dialog();
        if (inHolder) {
            holder.Create("", "", WS_CHILD | WS_VISIBLE, CRect(200, 0, 400, 100), parent, 901);
            parent = &holder;
        }
        edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | extra, CRect(0, 0, 120, 40),
                    parent, kTaker);
        edit.SetFocus();
    }
};

// In dialog mode the edit acts on its direct parent. Esc closes that parent: a dialog takes this
// as Cancel, while a plain holder is destroyed and the dialog stays open. Enter looks for a
// default button in the parent, so in the holder it does nothing, unless ES_WANTRETURN turns it
// into a line break.
TEST_F(MultiLineEdit, InDialogModeActsOnEnterEscAndTabForItsParent) {
    struct Case {
        const char* what;
        DWORD style;
        bool inHolder;
        UINT key;
        bool ended;
        intptr_t result;
        bool holderAlive;
        std::string text;
    } cases[] = {
        {"Enter presses the parent's default button", 0, false, VK_RETURN, true, IDOK, true, "ab"},
        {"Enter with ES_WANTRETURN is a new line", ES_WANTRETURN, false, VK_RETURN, false, 0, true,
         "ab\r\n"},
        {"Esc closes the parent dialog: it cancels", 0, false, VK_ESCAPE, true, IDCANCEL, true,
         "ab"},
        {"Esc closes a parent that is not the dialog", 0, true, VK_ESCAPE, false, 0, false, ""},
        {"Enter finds no default button in a parent that is not the dialog", 0, true, VK_RETURN,
         false, 0, true, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEdit* pEdit = &edit;
        CWnd* pHolder = &holder;
        bool holderAlive = false;
        std::string text;
        const Outcome out = Run([&](CDialogDriver& d) {
            Make(d, c.style, c.inHolder);
            d.TypeChars("ab");  // the navigation asks the edit: dialog mode from now on
            d.PressKey(c.key);
            // Without a holder there is nothing to lose, so the flag is simply true.
            holderAlive = !c.inHolder || ::IsWindow(pHolder->m_hWnd);
            // Closing the holder destroys the edit inside it, so the text may be read only while
            // the window exists; the row where Esc closes the holder therefore expects an empty
            // text.
            text = ::IsWindow(pEdit->m_hWnd) ? pEdit->GetWindowTextString() : "";
        });
        EXPECT_EQ(out.endedBySteps, c.ended);
        if (c.ended) {
            EXPECT_EQ(out.result, c.result);
        }
        EXPECT_EQ(holderAlive, c.holderAlive);
        EXPECT_EQ(text, c.text);
    }
}

// The edit is created last and is the final tab stop, so Tab wraps to the first field and
// Shift+Tab goes back to Cancel.
TEST_F(MultiLineEdit, TabInDialogModeMovesTheDialogsFocus) {
    Run([&](CDialogDriver& d) {
        Make(d, 0, false);
        d.PressKey(VK_TAB);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kKeysEdit));
        // The first Tab moved the focus away; the backward step has to start from the edit again.
        edit.SetFocus();
        d.PressKey(VK_TAB, false, true);
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(IDCANCEL));
    });
}

TEST_F(MultiLineEdit, OutsideDialogModeKeysAreItsOwn) {
    Run([&](CDialogDriver& d) {
        // The edit stands in a holder, so a wrongly handled Esc would show as a destroyed holder
        // window.
        Make(d, 0, true);
        // Delivered straight to the edit: no navigation has asked it, so Esc closes nothing.
        ::SendMessage(edit.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        d.Settle();
        EXPECT_TRUE(::IsWindow(holder.m_hWnd));
        // A single-line edit never acts on Esc, even when asked with a message.
        CEdit single;
        // Put into the same holder, so the same check tells whether this edit closed its parent.
        single.Create(WS_CHILD | WS_VISIBLE, CRect(0, 50, 100, 70), &holder, 902);
        // WM_GETDLGCODE carries a pointer to the message being asked about, as dialog navigation
        // sends it. This is the question that would put a multi-line edit into dialog mode.
        MSG msg{single.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1};
        ::SendMessage(single.m_hWnd, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&msg));
        ::SendMessage(single.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
        d.Settle();
        EXPECT_TRUE(::IsWindow(holder.m_hWnd));
    });
}

TEST_F(MultiLineEdit, LinesWrapAndAutoVerticalScrollFollowsTheCaret) {
    for (bool autoScroll : {false, true}) {
        SCOPED_TRACE(autoScroll);
        CEdit e;
        Run([&](CDialogDriver& d) {
            // 60 x 26 pixels in a 13-pixel font: ten characters a line, two lines shown.
            e.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | (autoScroll ? ES_AUTOVSCROLL : 0),
                     CRect(0, 0, 60, 26), &d.Dialog(), kTaker);
            e.SetFont(d.Dialog().GetFont());
            e.SetFocus();
            d.TypeChars(std::string(35, 'a'));
            EXPECT_EQ(e.GetLineCount(), 4);
            EXPECT_EQ(e.GetFirstVisibleLine(), autoScroll ? 2 : 0);
            d.PressKey(VK_HOME);
            EXPECT_EQ(e.GetFirstVisibleLine(), 0);
            d.PressKey(VK_END);
            // Forces the pending paint, so the last record shows the present scroll position.
            e.UpdateWindow();
            const auto& paint = StandInPaintRecord(e.m_hWnd);
            ASSERT_FALSE(paint.empty());
            // The lines above the first visible one stand above the client area.
            EXPECT_EQ(
                paint.back().rfind(autoScroll ? "drawtext 0,-26,60,26 " : "drawtext 0,0,60,26 ", 0),
                0u)
                << paint.back();
            ::SendMessage(e.m_hWnd, WM_VSCROLL, SB_LINEUP, 0);
            // One line up from 2 is 1; without automatic scrolling the view is at 0 already and
            // must stay there.
            EXPECT_EQ(e.GetFirstVisibleLine(), autoScroll ? 1 : 0);
            e.LineScroll(10);  // no further than the last line shown at the bottom
            EXPECT_EQ(e.GetFirstVisibleLine(), 2);
            e.SetWindowText("x");
            EXPECT_EQ(e.GetFirstVisibleLine(), 0);
            EXPECT_EQ(e.GetLineCount(), 1);
        });
    }
}

// Showing or hiding the bar must change both the window style and the rendered text, so each state
// is checked in both places.
TEST_F(MultiLineEdit, TheVerticalScrollBarIsAStyleShownInTheRendering) {
    Run([&](CDialogDriver& d) {
        Make(d, ES_AUTOVSCROLL, false);
        edit.ShowScrollBar(SB_VERT, TRUE);
        EXPECT_TRUE(edit.GetStyle() & WS_VSCROLL);
        EXPECT_NE(d.Render().find("multiline vscroll"), std::string::npos) << d.Render();
        edit.ShowScrollBar(SB_VERT, FALSE);
        EXPECT_FALSE(edit.GetStyle() & WS_VSCROLL);
        // Searches for the bare word, so a scroll bar left anywhere in the rendering of the dialog
        // is noticed.
        EXPECT_EQ(d.Render().find("vscroll"), std::string::npos);
    });
}

}  // namespace
