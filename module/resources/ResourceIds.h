// Ids of the module's resources: dialog templates and their controls.
#pragma once

#include "toolkit/types.h"

constexpr UINT IDC_STATIC = static_cast<UINT>(-1);

// Drawing settings dialog "绘图设置".
constexpr UINT IDD_DLG_SET = 16012;
constexpr UINT IDC_SET_NAME_HEIGHT = 16001;
constexpr UINT IDC_SET_REMARK_COLUMN = 16002;
constexpr UINT IDC_SET_REMARK_ROW = 16003;
constexpr UINT IDC_SET_SEPARATE_START = 16004;
constexpr UINT IDC_SET_CHAR_HEIGHT = 16015;
constexpr UINT IDC_SET_ROW_SPACING = 16016;
constexpr UINT IDC_SET_DAY_LENGTH = 16017;
constexpr UINT IDC_SET_FIRST_HALF = 16020;
constexpr UINT IDC_SET_SECOND_HALF = 16021;
constexpr UINT IDC_SET_WHOLE_YEAR = 16022;
constexpr UINT IDC_SET_YEAR = 16023;
constexpr UINT IDC_SET_START_MONTH = 16024;
constexpr UINT IDC_SET_END_MONTH = 16025;
constexpr UINT IDC_SET_START_DAY = 16028;

// Start-time dialog "起始时间设置".
constexpr UINT IDD_DLG_TIME_SET = 16002;
constexpr UINT IDC_TIME_LIST = 16001;
constexpr UINT IDC_TIME_MONTH = 16007;
constexpr UINT IDC_TIME_SET_CURRENT = 16009;
constexpr UINT IDC_TIME_DAY = 16028;

// Plan editor "计划编排".
constexpr UINT IDD_DLG_INFO_PLAN = 16001;
constexpr UINT IDC_PLAN_APPEND_ROADWAYS = 16000;
constexpr UINT IDC_PLAN_TITLE_BAR = 16001;
constexpr UINT IDC_PLAN_GRID = 16004;
constexpr UINT IDC_PLAN_SAVE_AS = 16006;
constexpr UINT IDC_PLAN_SAVE = 16007;
constexpr UINT IDC_PLAN_OPEN = 16008;
constexpr UINT IDC_PLAN_NEW = 16009;
constexpr UINT IDC_PLAN_LOAD_ROADWAYS = 16010;
constexpr UINT IDC_PLAN_TEAM_TOTALS = 16026;
constexpr UINT IDC_PLAN_EDIT_TEAMS = 16027;
// The editor's hidden team list, created at run time (the roadway list: kRoadwayListId).
constexpr UINT IDC_PLAN_TEAM_LIST = 2;
// Team management dialog "队别管理".
constexpr UINT IDD_DLG_GROUP = 16003;
constexpr UINT IDC_GROUP_BAR = 16000;
constexpr UINT IDC_GROUP_LIST = 16001;
