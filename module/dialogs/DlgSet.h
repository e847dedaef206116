// The drawing settings dialog "绘图设置": period, year, months, start day, text heights, row
// spacing, length of one day and the remarks options. "开始绘制" writes them into the plan
// document and keeps them in the settings file beside the host for the next run. The dialog
// also seeds every team's start date and, on request, opens the start-time dialog.
//
// A settings file that is there but cannot be taken whole (it cannot be read, or it holds
// another first string or ends early, empty files aside) is kept before "开始绘制" replaces
// it: its bytes are copied to TracerSet.cfg.damaged (or .damaged.1, ...), and what cannot
// be read is moved there whole. When it cannot be kept, or the settings cannot be written,
// "无法保存绘图设置：" and the path are shown and the dialog ends as it would have; the
// document holds the chosen values either way.
#pragma once

#include <string>

#include "toolkit/dialog.h"

class CChartTracerDoc;

class CDlgSet : public CDialog {
public:
    CDlgSet();

    CChartTracerDoc* m_pDoc = nullptr;  // set by the creator before the run; borrowed
    double m_dCharHeight = 5.0;         // mm, 1 to 20
    double m_dRowSpacing = 6.0;         // mm, 1 to 50
    int m_nPeriod = 2;                  // 0 first half, 1 second half, 2 whole year
    double m_dDayLength = 1.0;          // mm, 0.1 to 10
    int m_nYear = 2006;                 // 2006 to 3006
    int m_nEndMonth = 12;               // 1 to 12
    int m_nStartMonth = 1;              // 1 to 12
    int m_nStartDay = 1;                // 1 to 31
    double m_dNameCharHeight = 5.0;     // mm
    int m_bRemarkColumn = 1;
    int m_bRemarkRow = 1;
    int m_bSeparateStart = 0;  // the separate-start box as the dialog last knew it
    int m_nMonthCount = 0;     // computed by "开始绘制"

    // Days of a month, as the plan document counts them.
    static int DaysInMonth(int year, int month);
    // Every team of the document starts on the period's start month and day.
    void ResetTeamStarts();
    // Writes (bStore) or reads the settings file at `path`. Reading takes the values only
    // after the exact magic, and keeps those read before a file that ends early; it notes
    // whether the file must be kept before it is replaced. A write replaces the old file
    // only when whole (see SettingsFile.h). Shows nothing; TRUE when the file was written,
    // or read whole.
    BOOL SerializeSettings(const std::string& path, int bStore);

    // The settings file's magic string.
    static const char* const kMagic;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnPeriod(int nPeriod);
    void OnSeparateStart();
    // Keeps a damaged file at `path` beside it (see the top); FALSE when it had to be kept
    // and could not be.
    BOOL KeepDamagedFile(const std::string& path);

    BOOL m_bDamaged = FALSE;  // the file read at start-up must be kept before it is replaced
};
