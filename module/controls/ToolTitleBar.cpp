// The caption bar with four tool buttons: strip, geometry, tooltips, painting and mouse.
#include "controls/ToolTitleBar.h"

#include <fstream>

#include "controls/TitleBarStrip.h"
#include "toolkit/files.h"

// Turns a dialog's button into a bar whose layout, hit testing, painting and tooltips all work
// from the one rectangle array filled by LayOutButtons. TakeOver must come first: it attaches the
// window, loads the pictures, lays out the buttons and registers the tips. Mouse handlers change
// only the hot index and the pressed flag and invalidate what changed; OnPaint then draws that
// state. A release over the button that was pressed leads to the derived class's OnToolButton.
IMPLEMENT_DYNAMIC(CToolTitleBar, CWnd)

CToolTitleBar::CToolTitleBar() = default;

CToolTitleBar::~CToolTitleBar() = default;

BOOL CToolTitleBar::TakeOver(UINT nID, CWnd* pDialog) {
    // On failure nothing below has run, so the bar's state is unchanged.
    if (!pDialog || !SubclassDlgItem(nID, pDialog)) return FALSE;
    m_nHot = kNoButton;
    m_bPressed = FALSE;
    // The old strip goes first, because LoadStrip attaches a new handle to the same object.
    m_bmStrip.DeleteObject();
    LoadStrip();
    // The rectangles must be ready before the tools are added, since AddTool is given them. On a
    // first take-over the tip window does not exist yet, so LayOutButtons skips its own tooltip
    // update.
    LayOutButtons();
    if (!m_wndToolTip.m_hWnd && m_wndToolTip.Create(this))
        for (int i = 0; i < kButtonCount; ++i)
            m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACK, &m_aButtons[i],
                                 static_cast<UINT_PTR>(i + 1));
    Invalidate();
    return TRUE;
}

BOOL CToolTitleBar::LoadStrip() {
    char folder[MAX_PATH];
    char path[MAX_PATH];
    const DWORD n = GetTempPath(MAX_PATH, folder);
    // GetTempPath returns the size it needs when the buffer is too small, hence the test against
    // MAX_PATH. With 0 as its number GetTempFileName creates the file itself, so from here on it
    // has to be deleted.
    if (n == 0 || n >= MAX_PATH || GetTempFileName(folder, "bar", 0, path) == 0) return FALSE;
    const std::string_view bytes = TitleBarStripFile();
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test makes a failed flush count as a failed write, and leaves the
        // file free for LoadImage.
        out.close();
        written = !out.fail();
    }
    HGDIOBJ bitmap = written ? LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION)
                             : nullptr;
    // Reached after a failed write or load too, so no temporary file is left by those paths.
    DeleteFile(path);
    return bitmap && m_bmStrip.Attach(bitmap);
}

CRect CToolTitleBar::GetButtonRect(int nButton) const {
    return nButton >= 0 && nButton < kButtonCount ? m_aButtons[nButton] : CRect();
}

// PtInRect leaves out the right and bottom edges, so a point on the border of two neighbours
// belongs to the right one alone.
int CToolTitleBar::ButtonFromPoint(CPoint point) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (m_aButtons[i].PtInRect(point)) return i;
    return kNoButton;
}

void CToolTitleBar::LayOutButtons() {
    CRect client;
    GetClientRect(&client);
    // For a client area of 300 x 24, top is 2 and the lefts are 212, 234, 256 and 278, the last
    // button ending at 300. In an area lower than 20 pixels top becomes negative and the buttons
    // are cut evenly.
    const int top = client.top + (client.Height() - kButtonHeight) / 2;
    for (int i = 0; i < kButtonCount; ++i) {
        const int left = client.right - (kButtonCount - i) * kButtonWidth;
        m_aButtons[i] = CRect(left, top, left + kButtonWidth, top + kButtonHeight);
        if (m_wndToolTip.m_hWnd)
            m_wndToolTip.SetToolRect(this, static_cast<UINT_PTR>(i + 1), &m_aButtons[i]);
    }
}

const char* CToolTitleBar::GetToolTipText(int nButton) const {
    static const char* const texts[kButtonCount] = {"新增", "删除", "上移", "下移"};
    return nButton >= 0 && nButton < kButtonCount ? texts[nButton] : "";
}

bool CToolTitleBar::StandInQuery(const std::string& name, std::string* pValue) const {
    if (name == "hot_button") {
        *pValue = std::to_string(m_nHot);
        return true;
    }
    if (name == "pressed") {
        *pValue = std::to_string(m_bPressed ? 1 : 0);
        return true;
    }
    return CWnd::StandInQuery(name, pValue);
}

// ---- painting ----

void CToolTitleBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* pOldBitmap = mem.SelectObject(&canvas);
    mem.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));

    CFont* pOldFont =
        mem.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    mem.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    mem.SetBkMode(TRANSPARENT);
    // The caption may use the whole width; the strip is drawn later and covers a text that reaches
    // the buttons.
    CRect text = client;
    text.left += 2;
    mem.DrawText(GetWindowTextString(), &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    mem.SelectObject(pOldFont);

    if (m_bmStrip.GetSafeHandle()) {
        CDC strip;
        strip.CreateCompatibleDC(&dc);
        CBitmap* pOldStrip = strip.SelectObject(&m_bmStrip);
        // One copy serves all four pictures because the button rectangles adjoin in strip order.
        mem.BitBlt(m_aButtons[0].left, m_aButtons[0].top, kButtonCount * kButtonWidth,
                   kButtonHeight, &strip, 0, 0, SRCCOPY);
        strip.SelectObject(pOldStrip);
    }
    if (m_nHot != kNoButton) {
        CRect edge = m_aButtons[m_nHot];
        mem.DrawEdge(&edge, m_bPressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // The canvas is destroyed before the memory DC, being declared after it, and a bitmap still
    // selected into a DC cannot be deleted.
    mem.SelectObject(pOldBitmap);
}

BOOL CToolTitleBar::OnEraseBkgnd(CDC*) { return TRUE; }  // the painting covers everything

void CToolTitleBar::OnSize(UINT, int, int) {
    LayOutButtons();
    Invalidate();
}

void CToolTitleBar::RedrawButton(int nButton) {
    // The range test lets SetHot pass kNoButton for the old or the new button without checking.
    if (nButton >= 0 && nButton < kButtonCount) InvalidateRect(&m_aButtons[nButton]);
}

void CToolTitleBar::SetHot(int nButton) {
    // Without this return every mouse move within a button would repaint it.
    if (nButton == m_nHot) return;
    const int old = m_nHot;
    m_nHot = nButton;
    RedrawButton(old);
    RedrawButton(m_nHot);
}

// ---- mouse ----

void CToolTitleBar::OnMouseMove(UINT, CPoint point) {
    // While pressed the hot button stays frozen; OnLButtonUp relies on it to know where the press
    // began.
    if (!m_bPressed) SetHot(ButtonFromPoint(point));
}

void CToolTitleBar::OnNcMouseMove(UINT, CPoint point) {
    if (m_bPressed) return;
    // Non-client mouse messages carry screen coordinates, while the rectangles are in client ones.
    ScreenToClient(&point);
    SetHot(ButtonFromPoint(point));
}

void CToolTitleBar::OnLButtonDown(UINT, CPoint point) {
    // Captured even for a press beside the buttons; the release gives it back in both cases.
    SetCapture();
    const int button = ButtonFromPoint(point);
    SetHot(button);
    if (button == kNoButton) return;
    m_bPressed = TRUE;
    RedrawButton(button);
    UpdateWindow();
}

// A second press in quick succession is a press as well.
void CToolTitleBar::OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }

void CToolTitleBar::OnLButtonUp(UINT, CPoint point) {
    // The action may destroy the window. The handle is kept in a local so that, once the window is
    // gone, the test returns without reading a member.
    HWND h = m_hWnd;
    const int button = ButtonFromPoint(point);
    if (m_bPressed && button != kNoButton && button == m_nHot) {
        OnToolButton(button);
        if (!IsWindow(h) || m_hWnd != h) return;
    }
    // Cleared before ReleaseCapture, whose capture-changed message then finds no press to end.
    m_bPressed = FALSE;
    Invalidate();
    SetHot(ButtonFromPoint(point));
    if (GetCapture() == this) ReleaseCapture();
}

// Losing the capture while pressed (to another window) ends the press without an action.
void CToolTitleBar::OnCaptureChanged(CWnd*) {
    if (!m_bPressed) return;
    m_bPressed = FALSE;
    Invalidate();
}

// ---- tooltips ----

BOOL CToolTitleBar::PreTranslateMessage(MSG* pMsg) {
    // The tip control learns of mouse movement over the bar only through the messages relayed
    // here.
    if (m_wndToolTip.m_hWnd) m_wndToolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CToolTitleBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (info && info->hdr.code == TTN_NEEDTEXT && info->hdr.hwndFrom == m_wndToolTip.m_hWnd &&
        info->hdr.idFrom >= 1 && info->hdr.idFrom <= static_cast<UINT_PTR>(kButtonCount)) {
        // The tip receives the pointer itself, so the text must outlive this call. Tool ids start
        // at 1, so id 3 asks for button 2.
        info->lpszText = const_cast<LPTSTR>(GetToolTipText(static_cast<int>(info->hdr.idFrom) - 1));
        *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}
