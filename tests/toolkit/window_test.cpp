// Windows: notifications reach the parent first and are then reflected to the control;
// subclassing keeps the class behaviour; focus and its loss; capture; pre-translation of
// keys; painting through an off-screen bitmap; the text metric; destroying a window from
// inside its own handler.
#include "toolkit/window/window.h"

#include <vector>

#include "toolkit/fixture.h"

namespace {

using Window = ToolkitTest;

// One log shared by the dialog and its list, so that the order between them is visible. It lives
// as long as the process, so a test clears it before the part it measures.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

std::string Code(UINT code) {
    switch (code) {
        case NM_CLICK:
            return "NM_CLICK";
        case LVN_ITEMCHANGED:
            return "LVN_ITEMCHANGED";
        case LVN_ITEMCHANGING:
            return "LVN_ITEMCHANGING";
        case LVN_BEGINLABELEDIT:
            return "LVN_BEGINLABELEDIT";
        case NM_SETFOCUS:
            return "NM_SETFOCUS";
        case NM_KILLFOCUS:
            return "NM_KILLFOCUS";
        case NM_CUSTOMDRAW:
            return "NM_CUSTOMDRAW";
        default:
            // Notification codes are small negative numbers kept in an unsigned type. The cast
            // prints NM_DBLCLK, for example, as -3 and not as a ten-digit number.
            return std::to_string(static_cast<int>(code));
    }
}

// A list control of "the module's own": it logs reflected notifications and the keys its
// pre-translation sees.
class CLoggingList : public CListCtrl {
public:
    // The result of pre-translation for key presses. True ends the handling there, so OnKeyDown is
    // not called.
    bool swallowKeys = false;

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*) override {
        if (message == WM_NOTIFY) {
            const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
            // Custom-draw notifications are left out because they depend on when the list repaints
            // and would disturb the expected sequence.
            if (code != NM_CUSTOMDRAW) Log().push_back("control " + Code(code));
        }
        // FALSE means the object merely watched, so the notification is still treated as
        // unhandled.
        return FALSE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) {
            Log().push_back("pretranslate " + std::to_string(pMsg->wParam));
            return swallowKeys;
        }
        return FALSE;
    }
    void OnKeyDown(UINT nChar, UINT, UINT) override {
        Log().push_back("keydown " + std::to_string(nChar));
        // Passes the key on to the list's own behaviour; without it the arrow keys would be logged
        // but would move nothing.
        Default();
    }
};

class CLoggingDlg : public CDataDlg {
public:
    CLoggingList m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Ties m_list to the list control that the dialog already has, so its overrides take
        // effect before the script runs.
        DDX_Control(pDX, kList, m_list);
        CDataDlg::DoDataExchange(pDX);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
        const UINT code = reinterpret_cast<NMHDR*>(lParam)->code;
        if (code != NM_CUSTOMDRAW) Log().push_back("parent " + Code(code));
        // FALSE leaves the notification unhandled, as a parent does that does not answer it
        // itself.
        return FALSE;
    }
};

void FillList(CListCtrl& list) {
    list.InsertColumn(0, "A", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "B", LVCFMT_LEFT, 60);
    list.InsertItem(0, "r0");
    list.InsertItem(1, "r1");
}

// Three routes are compared: notifications from a real click, one sent through the parent by the
// toolkit, and one sent straight to the control. The log is copied after each and checked once the
// dialog has closed.
TEST_F(Window, NotificationsReachTheParentFirstThenTheControl) {
    Log().clear();
    std::vector<std::string> afterClick, afterSend, afterSelf;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        // The cast holds because the dialog opened below is a CLoggingDlg.
        auto& dlg = static_cast<CLoggingDlg&>(d.Dialog());
        FillList(dlg.m_list);
        // Drops what opening the dialog and filling the list have logged.
        Log().clear();
        d.ClickListCell(kList, 1, 1);
        afterClick = Log();
        Log().clear();
        // The control notifies its parent; the toolkit passes it back to the control.
        NMLVDISPINFO info;
        info.item.iItem = 1;
        StandInNotify(dlg.m_list.m_hWnd, &info.hdr, LVN_BEGINLABELEDIT);
        afterSend = Log();
        Log().clear();
        // A notification a window sends to itself reaches its own reflection as well.
        info.hdr.hwndFrom = dlg.m_list.m_hWnd;
        // Reuses the structure with the code that StandInNotify put into it. The message goes
        // directly to the list, so the dialog's OnNotify has no part in it and no "parent" entry
        // appears.
        dlg.m_list.SendMessage(WM_NOTIFY, kList, reinterpret_cast<LPARAM>(&info));
        afterSelf = Log();
        d.Click(IDCANCEL);
    });
    CLoggingDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    // Six notifications, each logged by the parent and then by the control before the next one is
    // sent.
    const std::vector<std::string> click = {
        "parent NM_SETFOCUS",       "control NM_SETFOCUS",      "parent LVN_ITEMCHANGING",
        "control LVN_ITEMCHANGING", "parent LVN_ITEMCHANGED",   "control LVN_ITEMCHANGED",
        "parent LVN_ITEMCHANGING",  "control LVN_ITEMCHANGING", "parent LVN_ITEMCHANGED",
        "control LVN_ITEMCHANGED",  "parent NM_CLICK",          "control NM_CLICK"};
    EXPECT_EQ(afterClick, click);
    EXPECT_EQ(afterSend, (std::vector<std::string>{"parent LVN_BEGINLABELEDIT",
                                                   "control LVN_BEGINLABELEDIT"}));
    EXPECT_EQ(afterSelf, (std::vector<std::string>{"control LVN_BEGINLABELEDIT"}));
}

// A list that edits its cells as the module's editable list does: a reflected begin edit
// opens an editor child; the editor, losing the focus, sends end edit to the list's parent;
// the reflected end edit takes the text and destroys the editor, still inside its handler.
class CEditingList : public CListCtrl {
public:
    class CCellEditor : public CEdit {
    public:
        // The item being edited. It is kept here because the end notification has to name it.
        int row = 0;
        // Set by Escape, and turned into a null text when the edit ends.
        bool cancelled = false;

    protected:
        // The single way out of an edit: Enter, Escape and a click elsewhere all arrive here as a
        // loss of focus. The list destroys and deletes this editor while SendMessage is running,
        // so that call must stay last and nothing may use the object after it.
        void OnKillFocus(CWnd* pNew) override {
            CEdit::OnKillFocus(pNew);
            // A local copy, since the notification carries a pointer to the text and the editor's
            // window disappears while it is being handled.
            const std::string text = GetWindowTextString();
            NMLVDISPINFO info;
            // The sender named is the list and not the editor, so that the dialog's toolkit code
            // reflects the notification to the list.
            info.hdr.hwndFrom = GetParent()->m_hWnd;
            info.hdr.idFrom = static_cast<UINT_PTR>(GetParent()->GetDlgCtrlID());
            info.hdr.code = LVN_ENDLABELEDIT;
            info.item.iItem = row;
            info.item.pszText = cancelled ? nullptr : const_cast<LPTSTR>(text.c_str());
            GetParent()->GetParent()->SendMessage(WM_NOTIFY, info.hdr.idFrom,
                                                  reinterpret_cast<LPARAM>(&info));
        }
        void OnKeyDown(UINT nChar, UINT nRep, UINT nFlags) override {
            // The flag must be set before the focus moves, because SetFocus runs OnKillFocus at
            // once.
            if (nChar == VK_ESCAPE) cancelled = true;
            if (nChar == VK_ESCAPE || nChar == VK_RETURN) {
                // By the time this returns the editor has been deleted, so the handler leaves
                // without touching it or calling the base class.
                GetParent()->SetFocus();
                return;
            }
            CEdit::OnKeyDown(nChar, nRep, nFlags);
        }
        // Claims all keys, so that the dialog does not take Enter for its default button or Escape
        // for cancel.
        UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }
    };
    // Owned by the list, and null whenever no cell is being edited.
    CCellEditor* editor = nullptr;

protected:
    BOOL OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT*) override {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
        if (message != WM_NOTIFY) return FALSE;
        if (info->hdr.code == LVN_BEGINLABELEDIT) {
            // Removes an editor left from an earlier edit; deleting null does nothing.
            delete editor;
            editor = new CCellEditor;
            editor->row = info->item.iItem;
            CRect r;
            // The editor covers the cell in column 1. The rectangle is in the list's client
            // coordinates, which fit because the list is its parent.
            GetSubItemRect(info->item.iItem, 1, LVIR_BOUNDS, r);
            editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, r, this, 103);
            editor->SetWindowText(GetItemText(info->item.iItem, 1));
            editor->SetFocus();
            // Selects the old text, so that typing replaces it: the second edit starts with "new"
            // and typing "zz" does not append to it.
            editor->SetSel(0, -1);
        } else if (info->hdr.code == LVN_ENDLABELEDIT && editor) {
            // A null text means the edit was cancelled, and the cell keeps its old value.
            if (info->item.pszText) SetItemText(info->item.iItem, 1, info->item.pszText);
            editor->DestroyWindow();
            delete editor;
            // Marks the edit as finished, so that a further end notification is ignored and the
            // next begin does not delete the same object twice.
            editor = nullptr;
        }
        return FALSE;
    }
};

TEST_F(Window, AnEditorOpenedAndClosedThroughReflectedNotifications) {
    class CDlg : public CDataDlg {
    public:
        CEditingList m_list;
        std::vector<std::string> seen;

    protected:
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_Control(pDX, kList, m_list);
            CDataDlg::DoDataExchange(pDX);
        }
        BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
            if (info->hdr.code == LVN_BEGINLABELEDIT) seen.push_back("begin");
            if (info->hdr.code == LVN_ENDLABELEDIT)
                seen.push_back(info->item.pszText ? std::string("end ") + info->item.pszText
                                                  : "end none");
            return FALSE;
        }
    } dlg;
    // Counted before the dialog opens and compared at the end, to show that none of the three
    // editors left a window behind.
    const size_t before = StandInWindowCount();
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        FillList(dlg.m_list);
        auto open = [&] {
            // Starts an edit of row 1 the way the control would, by a notification that goes to
            // the parent and comes back to the list.
            NMLVDISPINFO info;
            info.item.iItem = 1;
            StandInNotify(dlg.m_list.m_hWnd, &info.hdr, LVN_BEGINLABELEDIT);
        };
        open();
        ASSERT_NE(dlg.m_list.editor, nullptr);
        EXPECT_EQ(CWnd::GetFocus(), dlg.m_list.editor);
        d.TypeChars("new");
        d.PressKey(VK_RETURN);  // the multi-line editor takes Enter: the dialog does not close
        // The key press has run the whole chain before it returns: focus to the list, end
        // notification, text stored, editor deleted.
        EXPECT_EQ(dlg.m_list.editor, nullptr);
        EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "new");
        open();
        d.TypeChars("zz");
        d.PressKey(VK_ESCAPE);
        // Escape sent a null text, so "zz" was dropped and the result of the first edit remains.
        EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "new");
        open();
        d.TypeChars("clicked away");
        d.Click(kCheck);  // the focus goes elsewhere: the edit ends with its text
        EXPECT_EQ(dlg.m_list.GetItemText(1, 1), "clicked away");
        d.Click(IDCANCEL);
    });
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    EXPECT_EQ(dlg.seen, (std::vector<std::string>{"begin", "end new", "begin", "end none", "begin",
                                                  "end clicked away"}));
    EXPECT_EQ(StandInWindowCount(), before);
}

TEST_F(Window, PreTranslationSeesKeysBeforeTheControl) {
    for (bool swallow : {false, true}) {
        SCOPED_TRACE(swallow);
        Log().clear();
        CScriptedUser u;
        // Puts this pass's own script in force, so failures are read from u and not from the
        // fixture's user.
        CUserScope scope(&u);
        u.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            auto& dlg = static_cast<CLoggingDlg&>(d.Dialog());
            dlg.m_list.swallowKeys = swallow;
            // Key presses go to the window with the focus, so the list needs it first. The log is
            // cleared afterwards because the focus change is logged too.
            dlg.m_list.SetFocus();
            Log().clear();
            d.PressKey(VK_DOWN);
            d.Click(IDCANCEL);
        });
        CLoggingDlg dlg;
        ASSERT_EQ(dlg.DoModal(), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
        std::vector<std::string> keys;
        // Keeps the key entries alone, since moving the selection also logs notifications. VK_DOWN
        // is 40.
        for (const std::string& s : Log())
            if (s.rfind("pretranslate", 0) == 0 || s.rfind("keydown", 0) == 0) keys.push_back(s);
        if (swallow)
            EXPECT_EQ(keys, (std::vector<std::string>{"pretranslate 40"}));
        else
            EXPECT_EQ(keys, (std::vector<std::string>{"pretranslate 40", "keydown 40"}));
    }
}

// A check box taken over by an object that logs clicks and still lets the box toggle.
class CLoggingCheck : public CButton {
public:
    int downs = 0;
    std::vector<std::string> focus;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override {
        ++downs;
        // The base handler does the toggling. Without this call the click would be counted but the
        // box would stay unchecked.
        CButton::OnLButtonDown(nFlags, point);
    }
    void OnSetFocus(CWnd* pOld) override {
        // Notes the id of the window on the other side of the focus change, or 0 when there is
        // none.
        focus.push_back("set from " + std::to_string(pOld ? pOld->GetDlgCtrlID() : 0));
        Default();
    }
    void OnKillFocus(CWnd* pNew) override {
        focus.push_back("kill to " + std::to_string(pNew ? pNew->GetDlgCtrlID() : 0));
        Default();
    }
};

TEST_F(Window, SubclassedControlsKeepTheirClassBehaviourAndSeeFocusChanges) {
    CLoggingCheck check;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        // Attaches the object to a check box that the dialog has already created. From here on the
        // handle maps to this object, and its overrides run before the box's own behaviour.
        ASSERT_TRUE(check.SubclassDlgItem(kCheck, &d.Dialog()));
        EXPECT_EQ(CWnd::FromHandle(check.m_hWnd), &check);
        d.Click(kCheck);
        EXPECT_EQ(check.GetCheck(), BST_CHECKED);
        // Typing into another field takes the focus away from the check box, which gives the
        // second focus entry.
        d.Type(kEditName, "n");
        d.Click(IDOK);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK) << Failure();
    EXPECT_EQ(check.downs, 1);
    // The box state reached the dialog's member on OK, so subclassing did not disturb the data
    // exchange.
    EXPECT_EQ(dlg.m_bFlag, 1);
    EXPECT_EQ(check.focus, (std::vector<std::string>{"set from 100", "kill to 130"}));
    EXPECT_EQ(check.m_hWnd, nullptr);  // detached when the dialog went
}

// The bar takes the capture on button down and gives it up on button up. In between, mouse
// messages belong to it wherever the pointer is.
TEST_F(Window, CaptureSendsTheMouseToTheCapturingWindow) {
    class CCapturing : public CWnd {
    public:
        std::vector<CPoint> moves;
        int changed = 0;

    protected:
        void OnLButtonDown(UINT, CPoint) override { SetCapture(); }
        void OnMouseMove(UINT, CPoint p) override { moves.push_back(p); }
        void OnLButtonUp(UINT, CPoint) override { ReleaseCapture(); }
        void OnCaptureChanged(CWnd*) override { ++changed; }
    } bar;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        ASSERT_TRUE(
            bar.Create("", "bar", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &d.Dialog(), 900));
        d.MouseDown(&bar, CPoint(5, 5));
        EXPECT_EQ(CWnd::GetCapture(), &bar);
        // Over another control, the move still goes to the bar, in its coordinates.
        d.MouseMove(d.Control(kEditInt), CPoint(1, 1));
        d.MouseUp(&bar, CPoint(5, 5));
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    // Asserted first, because back() on an empty vector is undefined.
    ASSERT_FALSE(bar.moves.empty());
    // Point (1,1) of the edit control, which sits at (20,20) in the dialog, is (21,21) there. Less
    // the bar's origin (10,10) this gives (11,11).
    EXPECT_EQ(bar.moves.back(), CPoint(20 + 1 - 10, 20 + 1 - 10));
    // The one change comes from the release; taking the capture does not notify the window that
    // gains it.
    EXPECT_EQ(bar.changed, 1);
}

TEST_F(Window, PaintingThroughAnOffScreenBitmapIsRecorded) {
    class CBar : public CWnd {
    protected:
        // Draws into a bitmap in memory and copies the result to the window in one step, which
        // avoids flicker.
        void OnPaint() override {
            CPaintDC dc(this);
            CRect r;
            GetClientRect(&r);
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            CBitmap bmp;
            bmp.CreateCompatibleBitmap(&dc, r.Width(), r.Height());
            // The previous bitmap is kept and selected back at the end. bmp is destroyed before
            // mem, and a bitmap should not be deleted while a device context still holds it.
            CBitmap* old = mem.SelectObject(&bmp);
            mem.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
            mem.SelectObject(static_cast<CFont*>(
                CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))));
            CRect t = r;
            // The 2 pixels of left margin show up in the record as "drawtext 2,0,100,22".
            t.left += 2;
            mem.DrawText(Gbk(u8"接续计划"), &t, DT_SINGLELINE | DT_VCENTER);
            dc.BitBlt(0, 0, r.Width(), r.Height(), &mem, 0, 0, SRCCOPY);
            mem.SelectObject(old);
        }
    } bar;
    std::vector<std::string> record;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        bar.Create("", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 22), &d.Dialog(), 901);
        // Marks the bar as needing paint, and UpdateWindow then paints at once, so the record is
        // ready on the next line.
        bar.Invalidate();
        bar.UpdateWindow();
        record = StandInPaintRecord(bar.m_hWnd);
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    // One blit, followed by the two operations that filled its source bitmap, marked with "> ".
    ASSERT_EQ(record.size(), 3u);
    // Compares the first 24 characters, so the part of the line that identifies the bitmap may
    // vary.
    EXPECT_EQ(record[0].substr(0, 24), "blit 0,0,100,22 from bit");
    EXPECT_EQ(record[1], "> fill 0,0,100,22 #f0f0f0");
    // The text starts at y 5: a font of height 12 centred in 22 pixels leaves (22 - 12) / 2 above
    // it.
    std::string text("> drawtext 2,0,100,22 at 2,5 vcenter ");
    text.append(Gbk(u8"\"接续计划\" color #000000 font 宋体/12"));
    EXPECT_EQ(record[2], text);
}

TEST_F(Window, TextExtentAndWrapping) {
    CFont font;
    // The size is in tenths of a point. 10 points at 96 pixels per inch are 13.3 pixels, rounded
    // to 13, and the negative sign marks a character height and not a cell height.
    font.CreatePointFont(100, "宋体");
    LOGFONT lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -13);
    CDC dc;
    dc.SelectObject(&font);
    // A Latin letter is 6 pixels wide and a Chinese character 12, so two of each give 12 and 24.
    EXPECT_EQ(dc.GetTextExtent("ab"), CSize(12, 13));
    EXPECT_EQ(dc.GetTextExtent(Gbk(u8"队组")), CSize(24, 13));
    // With 6 pixels a character and 13 a line, "abc def" is 7 * 6 = 42 wide. In 30 pixels five
    // characters fit, so it breaks into two lines of 3 * 6 = 18 by 26, and the ten letters without
    // a space break into two lines of five.
    struct Case {
        const char* text;
        int width;
        CRect expected;
    } cases[] = {
        {"abc def", 1000, CRect(0, 0, 42, 13)},   // the rectangle takes the widest line
        {"abc def", 30, CRect(0, 0, 18, 26)},     // breaks at the space
        {"abcdefghij", 30, CRect(0, 0, 30, 26)},  // no space: breaks between characters
        {"a\nb", 1000, CRect(0, 0, 6, 26)},
        {"ab", 4, CRect(0, 0, 6, 26)},  // a character alone wider than the rectangle widens it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CRect r(0, 0, c.width, 0);
        // DT_CALCRECT draws nothing and writes the needed size back into the rectangle, which is
        // why its starting height can be 0.
        dc.DrawText(c.text, &r, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(r, c.expected);
    }
    CRect single(0, 0, 5, 0);
    // A single line ignores the given width of 5 and grows to 3 * 6 = 18.
    dc.DrawText("abc", &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single, CRect(0, 0, 18, 13));
}

TEST_F(Window, AHandlerMayDestroyItsOwnWindow) {
    class CSelfDestroying : public CEdit {
    protected:
        // The window goes away while one of its own messages is still being handled. The C++
        // object stays, and the test deletes it after the dialog.
        void OnKillFocus(CWnd*) override { DestroyWindow(); }
    };
    auto* edit = new CSelfDestroying;
    // Taken before the edit exists, so the final comparison covers both the edit and the dialog.
    const size_t before = StandInWindowCount();
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        edit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &d.Dialog(), 902);
        // The edit must hold the focus first, or the click below would not reach its OnKillFocus.
        edit->SetFocus();
        d.Click(kCheck);  // takes the focus away: the edit destroys itself in its kill focus
        EXPECT_EQ(d.Dialog().GetDlgItem(902), nullptr);
        // The focus still arrives at the check box although the window that lost it vanished on
        // the way.
        EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kCheck));
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    delete edit;
    EXPECT_EQ(StandInWindowCount(), before);
}

TEST_F(Window, AFreedWindowIsNoLongerAWindow) {
    CWnd w;
    ASSERT_TRUE(w.Create("", "", WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    // Kept aside because destroying the window clears m_hWnd.
    HWND h = w.m_hWnd;
    w.DestroyWindow();  // no message is being handled: the window is freed at once
    EXPECT_FALSE(IsWindow(h));
    // The map from handles to objects has dropped the entry too, so an old handle does not lead
    // back to w.
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
    EXPECT_EQ(w.m_hWnd, nullptr);
}

TEST_F(Window, StandaloneWindowsKeepTheirMessageLogAndScreenRectangle) {
    // Create is never called here: the object still has a rectangle, converts points and logs
    // messages.
    CWnd w;
    w.SetWindowRect({100, 50, 900, 650});
    RECT r;
    w.GetWindowRect(&r);
    EXPECT_EQ(CRect(r), CRect(100, 50, 900, 650));
    POINT p{130, 70};
    // Subtracts the window's origin: 130 - 100 = 30 and 70 - 50 = 20.
    w.ScreenToClient(&p);
    EXPECT_EQ(CPoint(p), CPoint(30, 20));
    w.SendMessage(WM_SETCURSOR, 0, 0);
    // The size is asserted before the first entry is read, and it shows that the calls above
    // logged nothing themselves.
    ASSERT_EQ(w.MessageLog().size(), 1u);
    EXPECT_EQ(w.MessageLog()[0].message, WM_SETCURSOR);
    w.ClearMessageLog();
    EXPECT_TRUE(w.MessageLog().empty());
}

}  // namespace
