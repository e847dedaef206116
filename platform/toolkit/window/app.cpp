// Application object, pointer position and the out-of-memory report of the toolkit stand-in.
#include "toolkit/app.h"

#include <algorithm>
#include <vector>

#include "toolkit/messages.h"
#include "toolkit/msgbox.h"

namespace {
// Keeps the process-wide state behind the application and cursor functions: a list of living
// CWinApp objects and one cursor position. Constructors add to the list and destructors remove
// from it, and AfxGetApp answers with the newest still alive.
POINT g_cursor;

std::vector<CWinApp*>& Apps() {
    // Built on first use, so global CWinApp objects can register whatever the order of static
    // initialisation.
    static std::vector<CWinApp*> apps;
    return apps;
}
}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : m_pszAppName(nullptr), m_strAppName(pszAppName ? pszAppName : "") {
    m_pszAppName = m_strAppName.c_str();
    Apps().push_back(this);
}

CWinApp::~CWinApp() {
    auto& apps = Apps();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

CWinApp* AfxGetApp() { return Apps().empty() ? nullptr : Apps().back(); }

const char* AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : "";
}

BOOL GetCursorPos(POINT* pPoint) {
    if (!pPoint) return FALSE;
    *pPoint = g_cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    g_cursor = {x, y};
    return TRUE;
}

void StandInSetCursorPos(LONG x, LONG y) { g_cursor = {x, y}; }

void AfxReportOutOfMemory() { AfxMessageBox("内存不足。", MB_OK | MB_ICONSTOP); }

int CMemoryException::ReportError() const {
    AfxReportOutOfMemory();
    return IDOK;
}

[[noreturn]] void AfxThrowMemoryException() { throw CMemoryException(); }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const {
    // Starts at the class itself, so a class counts as derived from itself; CObject's null base
    // ends the walk.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBase) return TRUE;
    return FALSE;
}

const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};
const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
