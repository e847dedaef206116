// Inside of the stand-in window system: what a window is, the window classes and their
// behaviour. Used by the toolkit's own sources and by control kits that register a class;
// the module never includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/types.h"

class CWnd;
class CDC;
class CPicture;

// A window class's behaviour and the data it keeps per window (a list view's items, an
// edit's selection). Proc handles what the class handles and passes the rest to
// StandInDefaultProc.
class CWndClassImpl {
public:
    virtual ~CWndClassImpl() = default;
    virtual LRESULT Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // One-line state for the text rendering, after the common part (kind, id, caption).
    virtual void Render(HWND hWnd, std::string& out, const std::string& indent) const;
    // Draws the window into a picture (picture.h), in its client coordinates. By default
    // the window's paint record is replayed.
    virtual void Picture(HWND hWnd, CPicture& pic) const;
};

struct WndClassInfo {
    std::string name;
    std::string kind;  // short word for renderings: "button", "edit", ...
    std::function<std::unique_ptr<CWndClassImpl>()> makeImpl;
    std::function<CWnd*()> makeWrapper;  // the wrapper kind for windows without an object
};

// Registers a window class (a later registration of the same name replaces it).
void StandInRegisterClass(const WndClassInfo& info);
const WndClassInfo* StandInFindClass(const std::string& name);

struct HWND__ {
    std::string className;
    const WndClassInfo* pClass = nullptr;
    UINT id = 0;
    std::string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // in the parent's client coordinates; on the screen for top-level windows
    HWND parent = nullptr;
    HWND owner = nullptr;  // top-level windows: the window they belong to
    std::vector<HWND> children;
    CWnd* pWnd = nullptr;            // the attached object; null when none
    std::unique_ptr<CWnd> pWrapper;  // made on demand for windows without an object
    std::unique_ptr<CWndClassImpl> impl;
    HFONT font = nullptr;
    bool dead = false;
    bool invalid = false;
    int scrollPos[2] = {0, 0};
    std::vector<std::string> paint;  // what the last WM_PAINT drew
};

// Delivers a message to the window's object (or wrapper); not recorded in any log.
LRESULT StandInDeliver(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// The window system's default handling (texts, fonts, painting nothing).
LRESULT StandInDefaultProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hWnd);
// The class behaviour of hWnd when it is of type T, else null.
template <typename T>
T* StandInImpl(HWND hWnd) {
    return IsWindow(hWnd) ? dynamic_cast<T*>(hWnd->impl.get()) : nullptr;
}
// Sends WM_COMMAND with the control's id and code to its parent.
void StandInNotifyCommand(HWND hCtrl, WORD code);
// Sends WM_NOTIFY from a control to its parent; fills the header.
LRESULT StandInNotify(HWND hCtrl, NMHDR* pHdr, UINT code);
// The window's font or the default GUI font.
HFONT StandInFontOf(HWND hWnd);
// Quotes a GBK text for renderings: "text" with \" and \n escaped.
std::string StandInQuote(const std::string& text);
