// The window classes the toolkit brings along, registered on first use.
#include "toolkit/controls/button.h"
#include "toolkit/dialog.h"
#include "toolkit/edit.h"
#include "toolkit/listctrl.h"
#include "toolkit/tooltip.h"
#include "toolkit/window/internal.h"

namespace tk {

// Ties built-in class names to the factories that make their behaviour and their CWnd objects. The
// Make functions are declared here and passed on as pointers, so they run later, when
// CreateWindowRaw builds a window of that class.
std::unique_ptr<CWndClassImpl> MakeButtonImpl();
std::unique_ptr<CWndClassImpl> MakeStaticImpl();
std::unique_ptr<CWndClassImpl> MakeEditImpl();
std::unique_ptr<CWndClassImpl> MakeListImpl();
std::unique_ptr<CWndClassImpl> MakeTipImpl();

void RegisterBuiltinClasses() {
    static bool done = false;
    // Repeated calls return at once, so callers need not know whether the classes exist yet.
    if (done) return;
    done = true;
    // With no implementation factory, messages that reach DefWindowProc go on to
    // StandInDefaultProc.
    StandInRegisterClass({"", "window", nullptr, nullptr});
    StandInRegisterClass({"#32770", "dialog", nullptr, nullptr});
    StandInRegisterClass(
        {"Button", "button", &MakeButtonImpl, [] { return static_cast<CWnd*>(new CButton); }});
    StandInRegisterClass(
        {"Static", "static", &MakeStaticImpl, [] { return static_cast<CWnd*>(new CStatic); }});
    StandInRegisterClass(
        {"Edit", "edit", &MakeEditImpl, [] { return static_cast<CWnd*>(new CEdit); }});
    StandInRegisterClass(
        {"SysListView32", "list", &MakeListImpl, [] { return static_cast<CWnd*>(new CListCtrl); }});
    StandInRegisterClass({"tooltips_class32", "tooltip", &MakeTipImpl,
                          [] { return static_cast<CWnd*>(new CToolTipCtrl); }});
}

}  // namespace tk
