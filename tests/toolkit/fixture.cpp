// Fixture of the toolkit tests.
#include "toolkit/fixture.h"

using namespace dlgres;

// Serves both directions, showing and reading. Each range check directly follows the exchange of
// its own field, because a failed check reports on the field exchanged last and puts the focus
// there.
void CDataDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kEditInt, m_nCount);
    DDV_MinMaxInt(pDX, m_nCount, 1, 20);
    DDX_Text(pDX, kEditDouble, m_dLength);
    DDV_MinMaxDouble(pDX, m_dLength, 0.1, 10.0);
    DDX_Radio(pDX, kRadio0, m_nPeriod);
    DDX_Check(pDX, kCheck, m_bFlag);
    DDX_Text(pDX, kEditName, m_strName);
}

// The low word is the control's id and the high word its notification. Everything but the click on
// this button must reach the base class, which handles OK and Cancel.
BOOL CDataDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kButtonMore && HIWORD(wParam) == BN_CLICKED) {
        if (onMore) onMore(*this);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The base class goes first, as it writes the members into the fields; onInit then meets a filled
// dialog. Returning TRUE leaves the initial focus to the dialog.
BOOL CDataDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (onInit) onInit(*this);
    return TRUE;
}

// Members are built before this body, so the resource set is already in effect and the user
// installed when the templates are added.
ToolkitTest::ToolkitTest() {
    StandInClearMessageBoxes();
    CDlgTemplate data;
    data.id = kDlgData;
    data.caption = "数据";
    data.cx = 200;
    data.cy = 150;
    // The order of the items is the tab order. The radio buttons stand in one group in the order
    // of their ids, so the exchanged index runs from 0 to 2.
    data.items = {
        EditText(kEditInt, 10, 10, 40, 14),
        EditText(kEditDouble, 10, 30, 40, 14),
        RadioButton("上半年", kRadio0, 10, 50, 50, 10, WS_GROUP | WS_TABSTOP),
        RadioButton("下半年", kRadio1, 10, 62, 50, 10),
        RadioButton("全年计划", kRadio2, 10, 74, 50, 10),
        CheckBox("添加备注列", kCheck, 10, 90, 60, 10),
        EditText(kEditName, 10, 104, 60, 14),
        PushButton("更多", kButtonMore, 80, 10, 40, 14),
        Control("", kList, "SysListView32", LVS_REPORT | WS_BORDER | WS_TABSTOP, 80, 30, 110, 60),
        DefPushButton("确定", IDOK, 40, 128, 50, 14),
        PushButton("取消", IDCANCEL, 110, 128, 50, 14),
    };
    resources.AddDialog(data);
    CDlgTemplate inner;
    inner.id = kDlgInner;
    inner.caption = "内层";
    inner.cx = 100;
    inner.cy = 60;
    inner.items = {DefPushButton("确定", IDOK, 10, 40, 40, 14),
                   PushButton("取消", IDCANCEL, 55, 40, 40, 14)};
    resources.AddDialog(inner);
    CDlgTemplate broken;
    broken.id = kDlgBroken;
    broken.caption = "坏的";
    // The template itself is found, but no such window class exists, so creating the dialog fails
    // at this control.
    broken.items = {Control("", 1, "NoSuchClass", 0, 0, 0, 10, 10)};
    resources.AddDialog(broken);
}

ToolkitTest::~ToolkitTest() { StandInClearMessageBoxes(); }
