// Application object and process-wide services of the toolkit stand-in.
//
// Implements: the application object with its title (the last one constructed is the
// current one, as there is one per loaded module), the pointer's screen position, which the
// host program or a test sets, and the out-of-memory report.
#pragma once

#include <string>

#include "toolkit/object.h"
#include "toolkit/types.h"

class CWinApp {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up and shut-down of the module; the stand-in host calls neither.
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    const char* m_pszAppName;  // GBK title; message boxes without a caption use it

private:
    std::string m_strAppName;
};

// The current application object (null when none exists).
CWinApp* AfxGetApp();
// Its title, or "" when there is none.
const char* AfxGetAppName();

// The pointer's current screen position.
BOOL GetCursorPos(POINT* pPoint);
BOOL SetCursorPos(int x, int y);

// Stand-in control: where the pointer is on the screen.
void StandInSetCursorPos(LONG x, LONG y);

// The standard out-of-memory report: a message box "内存不足。" with the error icon.
void AfxReportOutOfMemory();
