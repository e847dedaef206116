// Windows of the toolkit stand-in.
//
// Implements: a window with a screen rectangle, sent messages recorded in order and handed
// to WindowProc, screen-to-client conversion, and the automation object of a control window.
// Leaves out (for now): parents and children, painting, focus, dialogs and controls.
#pragma once

#include <vector>

#include "automation/automation.h"
#include "toolkit/types.h"

class CWnd {
public:
    struct SentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Where the window stands on the screen, in pixels. The client area is the whole window.
    void SetWindowRect(const RECT& screen) { m_rcScreen = screen; }
    void GetWindowRect(RECT* pRect) const;
    void ScreenToClient(POINT* pPoint) const;

    // Sends a message: recorded in the message log, then handled by WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    const std::vector<SentMessage>& MessageLog() const { return m_log; }
    void ClearMessageLog() { m_log.clear(); }

    // The automation object of a control window (null for other windows); borrowed.
    IDispatch* GetControlDispatch() const { return m_pControl; }
    void SetControlDispatch(IDispatch* pControl);  // adds a reference, releases the old one

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

private:
    RECT m_rcScreen{};
    std::vector<SentMessage> m_log;
    IDispatch* m_pControl = nullptr;
};
