// Shared state of the stand-in window system, for the toolkit's own sources only.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "toolkit/types.h"
#include "toolkit/window/window.h"

namespace tk {

struct WindowSystem {
    std::set<HWND> live;
    std::vector<HWND> order;      // creation order of live windows
    std::vector<HWND> graveyard;  // destroyed, freed when no message is being handled
    int depth = 0;                // messages being handled now
    HWND focus = nullptr;
    HWND capture = nullptr;
    std::deque<MSG> posted;
    std::vector<MSG> current;  // the messages being handled, innermost last
    std::set<int> keysDown;
};

WindowSystem& Sys();
bool Alive(HWND h);
CWnd* Handler(HWND h);
void Collect();  // frees destroyed windows once no message is being handled

// Makes the window (no object attached yet); null for an unknown class.
HWND CreateWindowRaw(const std::string& className, const char* text, DWORD style, DWORD exStyle,
                     const RECT& rect, HWND parent, UINT id);
// Sends WM_CREATE; destroys the window and returns false when it answers -1.
bool FinishCreate(HWND h);
void DestroyWindowRaw(HWND h);
void RegisterBuiltinClasses();
// Offers an input message to PreTranslateMessage from the target up; true when taken.
bool PreTranslateInput(MSG* pMsg);
// Delivers one input message as the message loop does: pre-translation, then translation
// and dispatch.
void PumpInput(MSG msg);
// Client origin of a window on the screen.
POINT ClientOrigin(HWND h);

// Keeps the window system's depth counter while a message is handled.
struct DepthGuard {
    DepthGuard() { ++Sys().depth; }
    ~DepthGuard() {
        --Sys().depth;
        Collect();
    }
};

}  // namespace tk
