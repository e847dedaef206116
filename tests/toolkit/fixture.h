// Fixture of the toolkit tests: an application object, a resource set with test dialogs in
// effect, a scripted user installed, and clean message-box records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"

// Ids of the test dialog "数据" (template 500).
enum : UINT {
    kDlgData = 500,
    kEditInt = 100,
    kEditDouble = 101,
    kRadio0 = 110,
    kRadio1 = 111,
    kRadio2 = 112,
    kCheck = 120,
    kEditName = 130,
    kButtonMore = 140,
    kList = 150,
    kDlgInner = 501,
    kDlgBroken = 502,
};

// A dialog with one field of each kind, exchanged in this order: 100 (int 1..20),
// 101 (double 0.1..10), radio group 110-112, check 120, 130 (text). Button 140 runs onMore.
class CDataDlg : public CDialog {
public:
    CDataDlg() : CDialog(kDlgData) {}
    int m_nCount = 3;
    double m_dLength = 1.5;
    int m_nPeriod = 1;
    int m_bFlag = 0;
    std::string m_strName = "a";
    std::function<void(CDataDlg&)> onMore;
    std::function<void(CDataDlg&)> onInit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
};

class ToolkitTest : public ::testing::Test {
protected:
    ToolkitTest();
    ~ToolkitTest() override;
    // The first failure of the scripted user, as UTF-8 for messages.
    std::string Failure() const { return GbkToUtf8Lossy(user.Failure()); }

    CWinApp app{"测试程序"};
    CResourceSet resources;
    CScriptedUser user;

private:
    CResourceGuard m_guard{&resources};
    CUserScope m_scope{&user};
};

// The data dialog object behind a driver.
inline CDataDlg& Data(CDialogDriver& d) { return static_cast<CDataDlg&>(d.Dialog()); }
