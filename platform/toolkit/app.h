// Application object and process-wide services of the toolkit stand-in.
//
// Implements: the application object with its title, and the pointer's screen position,
// which the host program or a test sets.
#pragma once

#include <string>

#include "toolkit/types.h"

class CWinApp {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    const char* m_pszAppName;  // GBK title; message boxes without a caption use it

private:
    std::string m_strAppName;
};

// The pointer's current screen position.
BOOL GetCursorPos(POINT* pPoint);

// Stand-in control: where the pointer is on the screen.
void StandInSetCursorPos(LONG x, LONG y);
