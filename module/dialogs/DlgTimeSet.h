// The start-time dialog "起始时间设置": lists every team with its start date and sets the
// date of the selected team, never before the period's start. Each setting goes straight
// into the plan document's per-team start arrays.
#pragma once

#include "toolkit/dialog.h"
#include "toolkit/listctrl.h"

class CChartTracerDoc;

class CDlgTimeSet : public CDialog {
public:
    explicit CDlgTimeSet(CWnd* pParent = nullptr);

    CListCtrl m_list;                   // the teams with their start dates
    int m_nDay = 0;                     // 1 to 31
    int m_nMonth = 0;                   // 1 to 12
    CChartTracerDoc* m_pDoc = nullptr;  // set by the creator; borrowed
    int m_nMinMonth = 0;                // the period's start month
    int m_nMinDay = 0;                  // the period's start day
    int m_nSelTeam = -1;                // the row last clicked, or -1

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnSetCurrent();
};
