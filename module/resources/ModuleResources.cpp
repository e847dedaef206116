// The module's dialog templates. Positions and sizes are dialog units; every dialog uses
// the font "宋体" 10 pt.
#include "resources/ModuleResources.h"

#include "resources/ResourceIds.h"
#include "toolkit/listctrl.h"

using namespace dlgres;

namespace {

// Builds the module's four dialog templates, one function each, and collects them in a single
// resource set. Each function fills in the id, caption and size, then lists the controls with
// their positions inside that size. ModuleResources runs the four functions on its first call and
// hands out the same set afterwards. Control ids need to be unique only within one dialog: 16001
// is an edit box in the drawing settings, a list in two other dialogs and the title bar in the
// plan editor.
CDlgTemplate DrawingSettings() {
    CDlgTemplate t;
    t.id = IDD_DLG_SET;
    t.caption = "绘图设置";
    t.cx = 255;
    t.cy = 210;
    // The order of the items matters: in a Windows dialog it is the tab order, and a radio group
    // runs from one WS_GROUP control to the next. The first radio button opens the group and the
    // year box closes it, so a control with WS_GROUP put between the three buttons would split
    // their choice.
    t.items = {
        GroupBox("计划设置", IDC_STATIC, 7, 11, 114, 152),
        RadioButton("上半年", IDC_SET_FIRST_HALF, 15, 26, 60, 10, WS_GROUP | WS_TABSTOP),
        RadioButton("下半年", IDC_SET_SECOND_HALF, 15, 41, 60, 10),
        RadioButton("全年计划", IDC_SET_WHOLE_YEAR, 15, 58, 60, 10),
        LText("年份", IDC_STATIC, 13, 77, 17, 8),
        EditText(IDC_SET_YEAR, 32, 74, 40, 14, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP),
        LText("起始月份", IDC_STATIC, 11, 94, 35, 8),
        EditText(IDC_SET_START_MONTH, 11, 105, 40, 14),
        LText("——", IDC_STATIC, 55, 108, 16, 8),
        LText("终止月份", IDC_STATIC, 74, 93, 35, 8),
        EditText(IDC_SET_END_MONTH, 74, 104, 40, 14),
        EditText(IDC_SET_START_DAY, 10, 125, 40, 14),
        LText("日", IDC_STATIC, 53, 128, 10, 8),
        CheckBox("分别设置起始时间", IDC_SET_SEPARATE_START, 13, 145, 75, 10),
        LText("字符高度", IDC_STATIC, 150, 17, 34, 8),
        EditText(IDC_SET_CHAR_HEIGHT, 186, 14, 40, 14),
        LText("(mm)", IDC_STATIC, 229, 17, 18, 8),
        LText("工程名称字符高度", IDC_STATIC, 123, 36, 63, 8),
        EditText(IDC_SET_NAME_HEIGHT, 187, 33, 40, 14),
        LText("(mm)", IDC_STATIC, 229, 36, 18, 8),
        GroupBox("表格设置", IDC_STATIC, 137, 61, 109, 83),
        LText("行间距", IDC_STATIC, 150, 87, 30, 8),
        EditText(IDC_SET_ROW_SPACING, 184, 84, 40, 14),
        LText("(mm)", IDC_STATIC, 226, 87, 18, 8),
        LText("每天的长度", IDC_STATIC, 142, 119, 40, 8),
        EditText(IDC_SET_DAY_LENGTH, 184, 116, 40, 14),
        LText("(mm)", IDC_STATIC, 226, 119, 18, 8),
        CheckBox("添加备注列", IDC_SET_REMARK_COLUMN, 74, 169, 55, 10),
        CheckBox("添加备注行", IDC_SET_REMARK_ROW, 141, 169, 55, 10),
        DefPushButton("开始绘制", IDOK, 69, 189, 50, 14),
        PushButton("取消", IDCANCEL, 146, 189, 50, 14),
    };
    return t;
}

CDlgTemplate StartTimes() {
    CDlgTemplate t;
    t.id = IDD_DLG_TIME_SET;
    t.caption = "起始时间设置";
    t.cx = 187;
    t.cy = 141;
    // LVS_SHOWSELALWAYS keeps the selected row marked while the focus is in the month or day box.
    t.items = {
        LText("单独设定各组的起始日期", IDC_STATIC, 7, 7, 120, 8),
        Control("", IDC_TIME_LIST, "SysListView32",
                LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 20, 173, 64),
        EditText(IDC_TIME_MONTH, 7, 94, 40, 14),
        LText("月", IDC_STATIC, 50, 97, 10, 8),
        EditText(IDC_TIME_DAY, 61, 92, 40, 14),
        LText("日", IDC_STATIC, 104, 95, 10, 8),
        PushButton("设置为当前", IDC_TIME_SET_CURRENT, 117, 91, 50, 14),
        DefPushButton("确定", IDOK, 45, 120, 50, 14),
        PushButton("取消", IDCANCEL, 116, 120, 50, 14),
    };
    return t;
}

CDlgTemplate PlanEditor() {
    CDlgTemplate t;
    t.id = IDD_DLG_INFO_PLAN;
    t.caption = "计划编排";
    t.cx = 363;
    t.cy = 325;
    // Save and load roadways start disabled and stay so until code enables them. The grid names
    // its own window class, which Windows needs registered before it can create the dialog. The
    // blocks are stacked without overlap: the grid ends at 57 + 192 = 249 and the totals list
    // starts at 257, so a taller grid means moving everything below it.
    t.items = {
        PushButton("编辑队组", IDC_PLAN_EDIT_TEAMS, 7, 7, 50, 14),
        PushButton("新建计划", IDC_PLAN_NEW, 95, 7, 41, 14),
        PushButton("打开计划", IDC_PLAN_OPEN, 168, 7, 41, 14),
        PushButton("保存", IDC_PLAN_SAVE, 241, 7, 41, 14, WS_TABSTOP | WS_DISABLED),
        PushButton("保存为...", IDC_PLAN_SAVE_AS, 314, 7, 41, 14),
        PushButton("载入巷道", IDC_PLAN_LOAD_ROADWAYS, 95, 26, 41, 14, WS_TABSTOP | WS_DISABLED),
        PushButton("追加巷道信息", IDC_PLAN_APPEND_ROADWAYS, 164, 25, 50, 14),
        OwnerDrawButton("接续计划", IDC_PLAN_TITLE_BAR, 7, 44, 349, 11),
        Control("", IDC_PLAN_GRID, "MFCGridCtrl", WS_TABSTOP | WS_BORDER, 7, 57, 349, 192),
        Control("", IDC_PLAN_TEAM_TOTALS, "SysListView32",
                LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 257, 349, 40),
        DefPushButton("准备绘图", IDOK, 75, 304, 50, 14),
        PushButton("关闭", IDCANCEL, 179, 304, 50, 14),
    };
    return t;
}

CDlgTemplate TeamManagement() {
    CDlgTemplate t;
    t.id = IDD_DLG_GROUP;
    t.caption = "队别管理";
    t.cx = 187;
    t.cy = 155;
    // Unlike the lists of the other dialogs, this one has LVS_SINGLESEL, so at most one team row
    // is selected at a time. The bar above it is owner-drawn: its look comes from the drawing
    // code, not from the button itself.
    t.items = {
        OwnerDrawButton("组别管理", IDC_GROUP_BAR, 7, 7, 173, 13),
        Control("", IDC_GROUP_LIST, "SysListView32",
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 21, 173,
                104),
        DefPushButton("保存", IDOK, 26, 134, 50, 14),
        PushButton("取消", IDCANCEL, 101, 134, 50, 14),
    };
    return t;
}

}  // namespace

// Made on first use and destroyed with the module, so that unloading it frees the templates.
CResourceSet& ModuleResources() {
    // The initializer of a local static runs once, even when threads make the first call together.
    // Callers share this one object, so a change made through the reference is seen by all of
    // them.
    static CResourceSet set = [] {
        CResourceSet s;
        s.AddDialog(DrawingSettings());
        s.AddDialog(StartTimes());
        s.AddDialog(PlanEditor());
        s.AddDialog(TeamManagement());
        return s;
    }();
    return set;
}
