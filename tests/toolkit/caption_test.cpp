// The caption bar of a dialog: a drag moves the window as MoveWindow would, held to the
// screen so that the bar never leaves it; the close box closes; a press in the client area
// moves nothing; the bar is where the window's picture draws it.
#include <cstdio>

#include "toolkit/fixture.h"
#include "toolkit/pictures/picture.h"

namespace {

using Caption = ToolkitTest;

struct Moved {
    CRect before, after, checkBefore, checkAfter;
    int checked = -1;
    // The control at the check box's first centre on the screen, and at its new one.
    int atOldPlace = -1, atNewPlace = -1;
};

int ControlAt(CDialog& dialog, CPoint screen) {
    dialog.ScreenToClient(&screen);
    CWnd* w = dialog.ChildWindowFromPoint(screen);
    return w && w != &dialog ? w->GetDlgCtrlID() : 0;
}

// Runs the data dialog at (left, top), does `act`, clicks the check box and cancels.
Moved RunMoved(CScriptedUser& user, CPoint at, const std::function<void(CDialogDriver&)>& act) {
    Moved m;
    user.Dialog(Gbk(u8"数据"), [&](CDialogDriver& d) {
        CRect r;
        d.Dialog().GetWindowRect(&r);
        d.Dialog().SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        d.Dialog().GetWindowRect(&m.before);
        d.Control(kCheck)->GetWindowRect(&m.checkBefore);
        act(d);
        d.Dialog().GetWindowRect(&m.after);
        d.Control(kCheck)->GetWindowRect(&m.checkAfter);
        m.atOldPlace = ControlAt(d.Dialog(), m.checkBefore.CenterPoint());
        m.atNewPlace = ControlAt(d.Dialog(), m.checkAfter.CenterPoint());
        d.Click(kCheck);
        m.checked = d.Checked(kCheck);
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    dlg.DoModal();
    return m;
}

TEST_F(Caption, ADragMovesTheDialogHeldToTheScreen) {
    StandInSetScreenSize(800, 600);
    struct Case {
        const char* what;
        int dx, dy;
        CPoint want;  // the top-left after the drag, from (100, 100)
    } cases[] = {
        {"a plain drag", 120, 45, CPoint(220, 145)},
        {"back and up", -60, -30, CPoint(40, 70)},
        // The grabbed point (6 pixels right of the client area's left, 12 above it) stays on
        // the screen.
        {"far up: the bar stays", 0, -500, CPoint(100, 12)},
        {"far left", -500, 0, CPoint(-6, 100)},
        {"far right", 2000, 0, CPoint(799 - 6, 100)},
        {"far down", 0, 2000, CPoint(100, 599 + 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUser u;
        CUserScope scope(&u);
        const Moved m =
            RunMoved(u, CPoint(100, 100), [&](CDialogDriver& d) { d.DragCaption(c.dx, c.dy); });
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Failure());
        EXPECT_EQ(m.after.TopLeft(), c.want);
        EXPECT_EQ(m.after.Size(), m.before.Size());
        // The controls go with it, and a click reaches them at their new place.
        EXPECT_EQ(m.checkAfter.left - m.checkBefore.left, m.after.left - m.before.left);
        EXPECT_EQ(m.checkAfter.top - m.checkBefore.top, m.after.top - m.before.top);
        EXPECT_EQ(m.checked, 1);
        EXPECT_EQ(m.atNewPlace, static_cast<int>(kCheck));
        EXPECT_NE(m.atOldPlace, static_cast<int>(kCheck));
        // The bar is on the screen still.
        CRect bar(m.after.left - 2, m.after.top - CPicture::kCaptionHeight - 1, m.after.right + 2,
                  m.after.top - 1);
        EXPECT_TRUE(bar.IntersectRect(bar, CRect(0, 0, 800, 600)));
    }
    StandInSetScreenSize(1024, 768);
}

// Only a press on the bar moves the window: one in the client area, on a control or on the
// close box does not, and a move without the button held drags nothing.
TEST_F(Caption, OnlyAPressOnTheBarMoves) {
    struct Case {
        const char* what;
        std::function<void(CDialogDriver&)> act;
    } cases[] = {
        {"a press in the client area",
         [](CDialogDriver& d) {
             d.MouseDown(&d.Dialog(), CPoint(2, 2));
             d.Mouse(WM_MOUSEMOVE, &d.Dialog(), CPoint(80, 60), MK_LBUTTON);
             d.MouseUp(&d.Dialog(), CPoint(80, 60));
         }},
        {"a press on the close box released off it",
         [](CDialogDriver& d) {
             const CRect box(StandInCloseBoxRect(d.Dialog().m_hWnd));
             CPoint p = box.CenterPoint(), q(box.left - 40, box.top);
             d.Dialog().ScreenToClient(&p);
             d.Dialog().ScreenToClient(&q);
             d.MouseDown(&d.Dialog(), p);
             d.Mouse(WM_MOUSEMOVE, &d.Dialog(), q, MK_LBUTTON);
             d.MouseUp(&d.Dialog(), q);
         }},
        {"a move after the release",
         [](CDialogDriver& d) {
             d.DragCaption(10, 0);
             d.Mouse(WM_MOUSEMOVE, &d.Dialog(), CPoint(-100, -100), MK_LBUTTON);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedUser u;
        CUserScope scope(&u);
        const Moved m = RunMoved(u, CPoint(100, 100), c.act);
        EXPECT_TRUE(u.Done()) << GbkToUtf8Lossy(u.Failure());
        const int dx = std::string(c.what) == "a move after the release" ? 10 : 0;
        EXPECT_EQ(m.after.TopLeft(), CPoint(100 + dx, 100));
        EXPECT_EQ(m.checked, 1);
    }
}

TEST_F(Caption, APressAndReleaseOnTheCloseBoxCancels) {
    user.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
        CPoint p = CRect(StandInCloseBoxRect(d.Dialog().m_hWnd)).CenterPoint();
        d.Dialog().ScreenToClient(&p);
        d.ClickAt(&d.Dialog(), p);
    });
    CDataDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << Failure();
    EXPECT_TRUE(user.Done());
}

// The bar and the close box are where the picture draws them, around the client area.
TEST_F(Caption, TheBarIsWhereThePictureDrawsIt) {
    user.Dialog(Gbk(u8"数据"), [](CDialogDriver& d) {
        CRect r;
        d.Dialog().GetWindowRect(&r);
        const std::string svg = StandInPictureWindow(d.Dialog().m_hWnd);
        const size_t at = svg.find("<g class=\"caption\">\n<rect ");
        ASSERT_NE(at, std::string::npos);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_EQ(
            std::sscanf(svg.c_str() + at,
                        "<g class=\"caption\">\n<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\"",
                        &x, &y, &w, &h),
            4);
        // The picture's client area stands at (kFrameWidth, kFrameWidth + kCaptionHeight).
        const CPoint o(r.left - CPicture::kFrameWidth,
                       r.top - CPicture::kFrameWidth - CPicture::kCaptionHeight);
        EXPECT_EQ(CRect(StandInCaptionRect(d.Dialog().m_hWnd)),
                  CRect(o.x + x, o.y + y, o.x + x + w, o.y + y + h));
        const CRect box(StandInCloseBoxRect(d.Dialog().m_hWnd));
        EXPECT_EQ(StandInHitTest(d.Dialog().m_hWnd, box.CenterPoint()), HTCLOSE);
        EXPECT_EQ(StandInHitTest(d.Dialog().m_hWnd, CPoint(o.x + x + 1, o.y + y + 1)), HTCAPTION);
        EXPECT_EQ(StandInHitTest(d.Dialog().m_hWnd, r.TopLeft()), HTCLIENT);
        EXPECT_EQ(StandInHitTest(d.Dialog().m_hWnd, CPoint(r.left - 1, r.bottom)), HTBORDER);
        EXPECT_EQ(StandInHitTest(d.Dialog().m_hWnd, CPoint(r.right + 20, r.top)), HTNOWHERE);
        d.Click(IDCANCEL);
    });
    CDataDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(user.Done()) << Failure();
}

}  // namespace
