// The base of the grid kit's test fixtures: a dialog template holding one grid control and a
// Cancel button (a default OK button beside it when asked), registered as a resource, with
// the application and a scripted user in scope, and a run of a dialog that a test's steps
// leave to be cancelled.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

namespace gridtest {

// Where the dialog's parts stand, in dialog units.
struct GridDialogShape {
    UINT id = 0;
    const char* caption = "";  // GBK
    int cx = 0, cy = 0;
    UINT gridId = 0;
    int gridX = 0, gridY = 0, gridCx = 0, gridCy = 0;
    DWORD gridStyle = WS_TABSTOP | WS_BORDER;
    int cancelX = 0, cancelY = 0;
    bool okButton = false;  // a default "OK" 60 units left of "Cancel"
};

inline CDlgTemplate GridDialogTemplate(const GridDialogShape& s) {
    CDlgTemplate t;
    t.id = s.id;
    t.caption = s.caption;
    t.cx = s.cx;
    t.cy = s.cy;
    t.items = {dlgres::Control("", s.gridId, "MFCGridCtrl", s.gridStyle, s.gridX, s.gridY, s.gridCx,
                               s.gridCy)};
    if (s.okButton) t.items.push_back(dlgres::DefPushButton("OK", IDOK, s.cancelX - 60, s.cancelY, 50, 14));
    t.items.push_back(dlgres::PushButton("Cancel", IDCANCEL, s.cancelX, s.cancelY, 50, 14));
    return t;
}

class GridDialogTest : public ::testing::Test {
protected:
    explicit GridDialogTest(const GridDialogShape& shape, const char* appName = "测试") : app{appName} {
        resources.AddDialog(GridDialogTemplate(shape));
    }
    // Runs `dlg` while `u` plays `steps(driver, dlg)` in the dialog captioned `title`; a dialog
    // the steps left open is cancelled, after an Esc for an editor left open when `escFirst`.
    // The dialog must end with IDCANCEL, and `u` must have met no failure.
    template <class Dlg, class Steps>
    static void RunCancelled(CScriptedUser& u, Dlg& dlg, const std::string& title, const Steps& steps,
                             bool escFirst = false) {
        u.Dialog(title, [&](CDialogDriver& d) {
            steps(d, static_cast<Dlg&>(d.Dialog()));
            if (d.Dialog().StandInHasEnded()) return;
            if (escFirst) {
                d.PressKey(VK_ESCAPE);
                if (d.Dialog().StandInHasEnded()) return;
            }
            d.Click(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << GbkToUtf8Lossy(u.Failure());
    }

    CWinApp app;
    CResourceSet resources;
    CResourceGuard guard{&resources};
    CScriptedUser user;
    CUserScope scope{&user};
};

}  // namespace gridtest
