// Application object and pointer position of the toolkit stand-in.
#include "toolkit/app.h"

namespace {
POINT g_cursor;
}

CWinApp::CWinApp(const char* pszAppName)
    : m_pszAppName(nullptr), m_strAppName(pszAppName ? pszAppName : "") {
    m_pszAppName = m_strAppName.c_str();
}

CWinApp::~CWinApp() = default;

BOOL GetCursorPos(POINT* pPoint) {
    if (!pPoint) return FALSE;
    *pPoint = g_cursor;
    return TRUE;
}

void StandInSetCursorPos(LONG x, LONG y) { g_cursor = {x, y}; }
