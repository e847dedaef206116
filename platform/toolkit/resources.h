// Module resources of the toolkit stand-in: dialog templates (the controls a resource script
// would list, with ids, captions, classes, styles and positions in dialog units) and bitmaps
// (the bytes of a bitmap file), and the guard that puts one module's resources in effect.
//
// Implements: a resource set per module, lookup by id, a stack of sets in effect.
// Leaves out: string tables, menus, icons, accelerators, language variants.
//
// Choices: dialogs and bitmaps are found only in the set in effect (no search of other
// modules); with no set in effect, nothing is found and DoModal answers -1.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/messages.h"
#include "toolkit/types.h"

// One control of a dialog template.
struct CDlgItemTemplate {
    std::string className;  // "Button", "Edit", "Static", "SysListView32", or a registered one
    UINT id = 0;
    std::string text;  // GBK caption
    DWORD style = 0;   // WS_CHILD | WS_VISIBLE are added when the dialog creates it
    DWORD exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    bool hidden = false;               // created without WS_VISIBLE
};

struct CDlgTemplate {
    UINT id = 0;
    std::string caption;  // GBK
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string fontName = "宋体";
    int pointSize = 10;
    std::vector<CDlgItemTemplate> items;  // in tab and creation order
};

// Shorthands for template controls, after the resource script's statements.
namespace dlgres {
CDlgItemTemplate PushButton(const char* text, UINT id, int x, int y, int cx, int cy,
                            DWORD style = WS_TABSTOP);
CDlgItemTemplate DefPushButton(const char* text, UINT id, int x, int y, int cx, int cy,
                               DWORD style = WS_TABSTOP);
CDlgItemTemplate OwnerDrawButton(const char* text, UINT id, int x, int y, int cx, int cy);
CDlgItemTemplate CheckBox(const char* text, UINT id, int x, int y, int cx, int cy,
                          DWORD style = WS_TABSTOP);  // automatic check box
CDlgItemTemplate RadioButton(const char* text, UINT id, int x, int y, int cx, int cy,
                             DWORD style = 0);  // automatic radio; WS_GROUP starts a group
CDlgItemTemplate GroupBox(const char* text, UINT id, int x, int y, int cx, int cy);
CDlgItemTemplate LText(const char* text, UINT id, int x, int y, int cx, int cy);
CDlgItemTemplate EditText(UINT id, int x, int y, int cx, int cy,
                          DWORD style = ES_AUTOHSCROLL | WS_TABSTOP);
CDlgItemTemplate Control(const char* text, UINT id, const char* className, DWORD style, int x,
                         int y, int cx, int cy, DWORD exStyle = 0);
}  // namespace dlgres

class CResourceSet {
public:
    void AddDialog(const CDlgTemplate& tmpl);
    void AddBitmap(UINT id, const std::string& fileBytes);
    const CDlgTemplate* FindDialog(UINT id) const;
    const std::string* FindBitmap(UINT id) const;

private:
    std::map<UINT, CDlgTemplate> m_dialogs;
    std::map<UINT, std::string> m_bitmaps;
};

// The resources in effect now (null when none).
CResourceSet* AfxGetResourceSet();
// Sets the resources in effect; returns the previous set.
CResourceSet* AfxSetResourceSet(CResourceSet* pSet);

// Puts a module's resources in effect for a scope and restores the previous ones after.
class CResourceGuard {
public:
    explicit CResourceGuard(CResourceSet* pSet) : m_pOld(AfxSetResourceSet(pSet)) {}
    ~CResourceGuard() { AfxSetResourceSet(m_pOld); }
    CResourceGuard(const CResourceGuard&) = delete;
    CResourceGuard& operator=(const CResourceGuard&) = delete;

private:
    CResourceSet* m_pOld;
};
