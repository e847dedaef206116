// Modal dialogs: data exchange (reading stops at the first failing field, with the message
// and the focus there), showing values, OK/Cancel and dialog keys, nested runs, templates
// and the scripted user's failures.
#include "toolkit/fixture.h"

namespace {

using Dialog = ToolkitTest;

// One row of the reading test: the texts typed into the two number fields, then what the reading
// should leave behind. The name field gets "typed" in each row, so a nameAfter of "a", the
// member's initial value, shows that the exchange stopped before reaching it.
struct ReadCase {
    const char* what;
    const char* count;
    const char* length;
    const char8_t* message;  // "" when the reading passes
    UINT focus;              // the field with the focus after the reading
    int countAfter;
    double lengthAfter;
    const char* nameAfter;
};

TEST_F(Dialog, ReadingStopsAtTheFirstFailingField) {
    // Unreached members keep their initial 3, 1.5 and "a". A value that can't be parsed leaves its
    // member alone, but one out of range has been stored before the range check refuses it: "25"
    // gives countAfter 25 while the length stays 1.5, and a length of "20" gives 20.0 after a
    // count of 7.
    const ReadCase cases[] = {
        {"all valid", "7", "2.5", u8"", kEditInt, 7, 2.5, "typed"},
        {"first not an integer", "x", "2.5", u8"请输入一个整数。", kEditInt, 3, 1.5, "a"},
        {"first out of range, value already taken", "25", "2.5",
         u8"请输入一个介于 1 和 20 之间的整数。", kEditInt, 25, 1.5, "a"},
        {"second not a number, first taken", "7", "abc", u8"请输入一个数字。", kEditDouble, 7, 1.5,
         "a"},
        {"second out of range", "7", "20", u8"请输入一个介于 0.1 和 10 之间的数字。", kEditDouble,
         7, 20.0, "a"},
        {"empty is not a number", "", "2.5", u8"请输入一个整数。", kEditInt, 3, 1.5, "a"},
        {"blanks around a number are fine", " 8 ", "2.5", u8"", kEditInt, 8, 2.5, "typed"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        StandInClearMessageBoxes();
        // Each row has its own user, in effect in place of the fixture's, so unanswered
        // expectations of one row can't carry over into the next.
        CScriptedUser u;
        CUserScope scope(&u);
        // Neither TRUE nor FALSE, so the comparison below fails if the steps didn't get as far as
        // UpdateData.
        BOOL result = -1;
        UINT focus = 0;
        // The steps run inside DoModal below and write to these locals by reference, so the locals
        // must outlive the modal run.
        u.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            d.Type(kEditInt, c.count);
            d.Type(kEditDouble, c.length);
            d.Type(kEditName, "typed");
            result = Data(d).UpdateData(TRUE);
            CWnd* f = CWnd::GetFocus();
            focus = f ? static_cast<UINT>(f->GetDlgCtrlID()) : 0;
            // Cancel closes without reading the fields again, so the members checked afterwards
            // are what the single UpdateData left.
            d.Click(IDCANCEL);
        });
        const std::string message = Gbk(c.message);
        // Expectations are queued in the order in which things open. The box opens while the
        // dialog's steps are still running, inside UpdateData, and so comes second.
        if (!message.empty()) u.MessageBox(message, IDOK);
        CDataDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Pending());
        EXPECT_EQ(result, message.empty() ? TRUE : FALSE);
        // A passing row opens no box, and its focus column isn't compared.
        if (!message.empty()) {
            ASSERT_EQ(StandInMessageBoxes().size(), 1u);
            const CMessageBoxInfo& box = StandInMessageBoxes()[0];
            EXPECT_EQ(box.caption, Gbk(u8"测试程序"));
            EXPECT_EQ(box.buttons, MB_OK);
            EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(focus, c.focus);
        }
        EXPECT_EQ(dlg.m_nCount, c.countAfter);
        EXPECT_DOUBLE_EQ(dlg.m_dLength, c.lengthAfter);
        EXPECT_EQ(dlg.m_strName, c.nameAfter);
    }
}

// The first OK reads 0, below the minimum of 1, so the message appears and the dialog stays open.
// Typing 9 over the selected 0 gives 9, not 09 or 90, and the second OK closes with that value.
// Only one message is scripted, so a second refusal would fail the run.
TEST_F(Dialog, OkRefusesToCloseUntilTheFieldsPass) {
    user.Dialog(Gbk(u8"数据"),
                [](CDialogDriver& d) {
                    d.Type(kEditInt, "0");
                    d.Click(IDOK);
                    EXPECT_FALSE(d.Dialog().StandInHasEnded());
                    // The failing field has the focus with its text selected: typing replaces it.
                    d.TypeChars("9");
                    d.Click(IDOK);
                })
        .MessageBox(Gbk(u8"请输入一个介于 1 和 20 之间的整数。"), IDOK);
    CDataDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK) << Failure();
    EXPECT_EQ(dlg.m_nCount, 9);
    EXPECT_TRUE(user.Done());
}

// Doubles are shown with up to fifteen significant digits and without trailing zeros: 5.0 is "5",
// 1.0/3 has fifteen threes, and 1e20 turns to exponent form. The values 1e20 and -2.25 lie outside
// 0.1 to 10, yet no message is scripted, so showing a value must not apply the range check.
TEST_F(Dialog, ShowingWritesEveryMemberIntoItsField) {
    struct Case {
        double value;
        const char* shown;
    } cases[] = {{5.0, "5"},
                 {0.1, "0.1"},
                 {1.0 / 3, "0.333333333333333"},
                 {1e20, "1e+20"},
                 {-2.25, "-2.25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CScriptedUser u;
        CUserScope scope(&u);
        std::string text;
        u.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
            text = d.Control(kEditDouble)->GetWindowTextString();
            d.Click(IDCANCEL);
        });
        CDataDlg dlg;
        // Set before DoModal, because the members are written into the fields as the dialog opens.
        dlg.m_dLength = c.value;
        dlg.DoModal();
        EXPECT_EQ(text, c.shown);
    }
}

// The radio member is an index from kRadio0, not a control id: its initial 1 checks kRadio1, and
// picking kRadio2 reads back as 2. Picking one button must also clear the other, as the second
// BM_GETCHECK confirms.
TEST_F(Dialog, RadiosChecksAndTextsRoundTrip) {
    user.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
        EXPECT_EQ(::SendMessage(d.Control(kRadio1)->m_hWnd, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(d.Control(kEditName)->GetWindowTextString(), "a");
        d.PickRadio(kRadio2);
        EXPECT_EQ(::SendMessage(d.Control(kRadio1)->m_hWnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        d.Tick(kCheck, true);
        d.Type(kEditName, Gbk(u8"队组"));
        d.Click(IDOK);
    });
    CDataDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK) << Failure();
    EXPECT_EQ(dlg.m_nPeriod, 2);
    EXPECT_EQ(dlg.m_bFlag, 1);
    EXPECT_EQ(dlg.m_strName, Gbk(u8"队组"));
}

TEST_F(Dialog, DialogKeysEnterEscAndTab) {
    struct Case {
        const char* what;
        std::function<void(CDialogDriver&)> steps;
        intptr_t result;
    } cases[] = {
        {"Enter in an edit presses the default button",
         [](CDialogDriver& d) {
             d.Type(kEditInt, "4");
             d.PressKey(VK_RETURN);
         },
         IDOK},
        {"Esc cancels", [](CDialogDriver& d) { d.PressKey(VK_ESCAPE); }, IDCANCEL},
        {"Enter on a focused push button presses it",
         [](CDialogDriver& d) {
             // With the focus on Cancel, Enter must press that button and not the default OK,
             // hence the expected IDCANCEL.
             d.Control(IDCANCEL)->SetFocus();
             d.PressKey(VK_RETURN);
         },
         IDCANCEL},
        {"Tab moves to the next tab stop, the close box cancels",
         [](CDialogDriver& d) {
             // The dialog opens with the focus on its first tab stop, the integer field; the Tab
             // that follows relies on that start.
             EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kEditInt));
             d.PressKey(VK_TAB);
             EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), static_cast<int>(kEditDouble));
             d.Dialog().SendMessage(WM_CLOSE);
         },
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUser u;
        CUserScope scope(&u);
        u.Dialog(Gbk(u8"数据"), c.steps);
        CDataDlg dlg;
        EXPECT_EQ(dlg.DoModal(), c.result) << GbkToUtf8Lossy(u.Failure());
    }
}

// The click on kButtonMore runs onMore, which holds the inner modal run, so Click returns to the
// outer steps only once the inner dialog has ended. That is why the inner steps see two modal
// dialogs and the outer steps, after the click, see one.
TEST_F(Dialog, NestedRunsEndInnermostFirst) {
    intptr_t innerResult = 0;
    user.Dialog(Gbk(u8"数据"),
                [](CDialogDriver& d) {
                    d.Click(kButtonMore);
                    EXPECT_EQ(StandInModalDialogs().size(), 1u);
                    d.Click(IDOK);
                })
        .Dialog(Gbk(u8"内层"),
                [](CDialogDriver& d) {
                    EXPECT_EQ(StandInModalDialogs().size(), 2u);
                    // Opened from within a step, this box is answered by the third expectation,
                    // while both dialogs are still running.
                    EXPECT_EQ(AfxMessageBox("x", MB_YESNO), IDNO);
                    d.Click(IDOK);
                })
        .MessageBox("x", IDNO);
    CDataDlg dlg;
    // The inner dialog gets the outer one as its parent, and its result is kept apart to show that
    // each run returns its own.
    dlg.onMore = [&](CDataDlg& outer) {
        CDialog inner(kDlgInner, &outer);
        innerResult = inner.DoModal();
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << Failure();
    EXPECT_EQ(innerResult, IDOK);
    ASSERT_EQ(user.Seen().size(), 3u);
    EXPECT_EQ(user.Seen()[1], Gbk(u8"dialog \"内层\""));
    EXPECT_TRUE(StandInModalDialogs().empty());
}

// One dialog unit is two pixels in both directions. The template's 200 by 150 gives a client area
// of 400 by 300, and the button at 80,10 with size 40 by 14 runs from 160,20 to 160+80=240,
// 20+28=48.
TEST_F(Dialog, TemplateControlsStandAtTwicePositionsInDialogUnits) {
    user.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
        CRect dialog;
        d.Dialog().GetClientRect(&dialog);
        EXPECT_EQ(dialog, CRect(0, 0, 400, 300));
        CRect r;
        d.Control(kButtonMore)->GetWindowRect(&r);
        // GetWindowRect answers in screen coordinates; they have to be made relative to the dialog
        // before they compare with template positions.
        d.Dialog().ScreenToClient(&r);
        EXPECT_EQ(r, CRect(160, 20, 240, 48));
        CRect du(10, 10, 50, 24);
        d.Dialog().MapDialogRect(&du);
        EXPECT_EQ(du, CRect(20, 20, 100, 48));
        EXPECT_EQ(d.Control(kEditInt)->GetFont()->GetSafeHandle(),
                  d.Dialog().GetFont()->GetSafeHandle());
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
}

// Three causes of -1: an id without a template, a template naming an unknown control class, and no
// resource set in effect. The window count must return to its start, so a dialog given up halfway
// may leave no window behind, and the user must not have been asked for anything.
TEST_F(Dialog, MissingTemplatesAndUnknownClassesGiveMinusOne) {
    const size_t before = StandInWindowCount();
    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
    CDialog broken(kDlgBroken);
    EXPECT_EQ(broken.DoModal(), -1);
    {
        // Hides the fixture's resources until the end of this block, so even the valid data dialog
        // can't be found.
        CResourceGuard none(nullptr);
        CDataDlg dlg;
        EXPECT_EQ(dlg.DoModal(), -1);
    }
    EXPECT_EQ(StandInWindowCount(), before);
    EXPECT_TRUE(user.Seen().empty());
}

// Each script disagrees with what the data dialog does, and the failure has to leave DoModal as an
// exception. The windows and the list of modal dialogs are checked as well, since the exception
// cuts the modal run short and both must still be cleaned up.
TEST_F(Dialog, ScriptedUserFailsAtOnceOnWhatItDidNotExpect) {
    struct Case {
        const char* what;
        std::function<void(CScriptedUser&)> script;
        const char8_t* failureStart;
    } cases[] = {
        {"nothing expected", [](CScriptedUser&) {}, u8"unexpected dialog \"数据\""},
        {"another dialog expected", [](CScriptedUser& u) { u.Dialog(Gbk(u8"绘图设置"), nullptr); },
         u8"unexpected dialog \"数据\" (expected dialog \"绘图设置\")"},
        {"a message box expected", [](CScriptedUser& u) { u.MessageBox("x", IDOK); },
         u8"unexpected dialog \"数据\" (expected message \"x\")"},
        {"dialog left open", [](CScriptedUser& u) { u.Dialog(Gbk(u8"数据"), nullptr); },
         u8"dialog \"数据\" is still open after its steps"},
        {"a message box with another text",
         [](CScriptedUser& u) {
             u.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
                  // 99 is above the maximum of 20, so OK opens the range message, which differs
                  // from the scripted text.
                  d.Type(kEditInt, "99");
                  d.Click(IDOK);
              }).MessageBox(Gbk(u8"别的"), IDOK);
         },
         u8"unexpected message \"请输入一个介于 1 和 20 之间的整数。\""},
        {"a disabled button",
         [](CScriptedUser& u) {
             u.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
                 d.Control(IDOK)->EnableWindow(FALSE);
                 d.Click(IDOK);
             });
         },
         u8"click 1: control 1 is disabled"},
    };
    const size_t before = StandInWindowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUser u;
        CUserScope scope(&u);
        c.script(u);
        CDataDlg dlg;
        EXPECT_THROW(dlg.DoModal(), CUserFailure);
        const std::string start = Gbk(c.failureStart);
        // Only the start is compared, so the failure text may go on with further details.
        EXPECT_EQ(u.Failure().substr(0, start.size()), start) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(StandInWindowCount(), before);
        EXPECT_TRUE(StandInModalDialogs().empty());
    }
}

TEST_F(Dialog, NobodyAnswersWithAFailureInsteadOfWaiting) {
    CUserScope nobody(nullptr);
    CDataDlg dlg;
    // A try block, not EXPECT_THROW, because the text of the exception is checked too.
    try {
        dlg.DoModal();
        ADD_FAILURE() << "the modal run returned";
    } catch (const CUserFailure& e) {
        EXPECT_EQ(std::string(e.what()), Gbk(u8"no user to answer the dialog \"数据\""));
    }
    EXPECT_THROW(AfxMessageBox("x"), CUserFailure);
}

// Ending the dialog during its initialisation must skip the wait for input. With no user
// installed, a request for one would throw, so getting 77 back proves that none was made.
TEST_F(Dialog, EndingInOnInitDialogNeedsNoUser) {
    CUserScope nobody(nullptr);
    CDataDlg dlg;
    dlg.onInit = [](CDataDlg& d) { d.EndDialog(77); };
    EXPECT_EQ(dlg.DoModal(), 77);
}

}  // namespace
