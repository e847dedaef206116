// Fixture of the control tests: the test dialog "计划编排" (template 700) laid out as the
// top of the plan editor, the grid caption button 16001 over the grid 16004, with a second
// owner-drawn button 16002 for a bar of the tests' own; the module's application object
// for message-box captions; a scripted user; a temporary folder of the test's own for the
// bars' picture file; clean message-box records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/GridTitleBar.h"
#include "controls/grid/GridCellActiveCheck.h"
#include "controls/grid/RowGridCtrl.h"
#include "gridctrl/GridDriver.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

enum : UINT { kDlgBar = 700, kBarId = 16001, kOtherBarId = 16002, kGridId = 16004 };

// A bar of the base class alone: it records its actions as "action N".
class CRecordingBar : public CToolTitleBar {
public:
    BOOL Attach(UINT nID, CWnd* pDialog) { return TakeOver(nID, pDialog); }
    std::vector<std::string> m_aActions;

protected:
    void OnToolButton(int nButton) override {
        m_aActions.push_back("action " + std::to_string(nButton));
    }
};

// The dialog: a grid of three columns ("序号", "分段" with check box cells of the module's
// kind, "名称") and data rows "a", "b", "c" under one fixed row, the grid bar attached.
// Every notification of the grid but clicks and selection changes is logged as
// "CODE ROW,COL", a row inserted or deleted with " modified" when the grid was already
// marked modified, rows swapped with " focus ROW", the focus row at that moment.
class CBarDlg : public CDialog {
public:
    CBarDlg() : CDialog(kDlgBar) {}
    CRowGridCtrl m_grid;
    CGridTitleBar m_bar;
    CRecordingBar m_other;
    std::vector<std::string> m_aLog;
    std::function<void(CBarDlg&)> onInit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;
    using Steps = std::function<void(CDialogDriver&, CBarDlg&)>;
    // A message box the steps make appear (GBK text) and its answer.
    struct Box {
        std::string text;
        int answer;
    };
    // Runs the fixture's dialog, or another one, with the steps, then closes it; the steps
    // show the message boxes given, in order.
    void Run(const Steps& steps) { Run(dlg, steps); }
    void Run(CBarDlg& dialog, const Steps& steps, const std::vector<Box>& boxes = {});
    // A click at the centre of a bar's button.
    static void ClickButton(CDialogDriver& d, CToolTitleBar& bar, int nButton);
    // The grid's data texts of column 2, top to bottom.
    static std::vector<std::string> Names(const CGridCtrl& grid);
    std::string Failure() const { return GbkToUtf8Lossy(user.Failure() + user.Pending()); }

    TempDir tmp;
    CResourceSet resources;
    CScriptedUser user;
    CBarDlg dlg;

private:
    std::string m_oldTmp;
    bool m_bHadTmp = false;
    CResourceGuard m_guard{&resources};
    CUserScope m_scope{&user};
};
