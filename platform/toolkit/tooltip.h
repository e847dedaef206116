// Tooltips of the toolkit stand-in ("tooltips_class32").
//
// Implements: tools by window and id with a rectangle, texts given at once or supplied on
// request (LPSTR_TEXTCALLBACK: TTN_NEEDTEXT goes to the tool's window when the tip is
// about to show), RelayEvent (a relayed mouse move over a tool shows its tip, elsewhere
// hides it), activation. The shown text is readable and part of the text rendering.
// Leaves out: delays, balloon tips, tracking tips, multi-line tips.
#pragma once

#include <string>
#include <vector>

#include "toolkit/wnd.h"

#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPTSTR>(static_cast<intptr_t>(-1)))

constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);
constexpr UINT TTN_GETDISPINFO = static_cast<UINT>(-520);
constexpr UINT TTF_IDISHWND = 0x1;

struct NMTTDISPINFO {
    NMHDR hdr;
    LPTSTR lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
using TOOLTIPTEXT = NMTTDISPINFO;

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK,
                 const RECT* lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect);
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const;
    void Activate(BOOL bActivate);
    // Passes a mouse message of a tool's window to the tooltip.
    void RelayEvent(MSG* pMsg);
    // The text shown now ("" when no tip is shown).
    std::string StandInShownText() const;
    // The rectangle of a tool (in its window's client coordinates), for observers that
    // point at it; FALSE when the tooltip has no such tool.
    BOOL StandInToolRect(const CWnd* pWnd, UINT_PTR nIDTool, RECT* pRect) const;
};
