// The drop-down list of a combo cell's in-place editor: a popup window of class "ComboLBox"
// owned by the grid's dialog, so that it stands over every control of the dialog. It lies
// below the cell, or above it when the dialog has no room below; it is as wide as the cell or
// as its widest choice, and shows at most kRows choices, scrolling through the rest (the
// desktop's scroll bar at its right, toolkit/controls/scrollbar.h). The choice that is the
// editor's text is highlighted and kept in view.
//
// While open it holds the mouse:
//  - a press on a choice highlights it, and the release on a choice takes that choice: the
//    editor ends with it, as Enter ends it;
//  - a press anywhere else closes the list (a press on the cell's drop button too); the
//    editor stays open, and the press and its release go no further;
//  - the scroll bar scrolls as everywhere: a press on an arrow by a line, on the track by a
//    page, a drag of the thumb to where it is let go; neither the press nor its release
//    closes the list or takes a choice. WM_VSCROLL (the wheel) scrolls by lines.
// The editor's keys go on working while it is open (see InPlaceEdit.h).
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/scrollbar.h"
#include "toolkit/wnd.h"

class CInPlaceEdit;

class CInPlaceDropList : public CWnd {
public:
    static constexpr int kRows = 8;  // choices shown at most
    // Opens the list of the editor's choices under (or over) its cell; null when it has none.
    static CInPlaceDropList* Open(CInPlaceEdit* pEdit);
    static BOOL RegisterWindowClass();

    // The highlight moves to the choice with this text (none when there is none), scrolled
    // into view.
    void Follow(const std::string& text);
    int GetCount() const;
    int GetTopIndex() const { return m_nTop; }
    int GetCurSel() const { return m_nSel; }
    int GetShownRows() const { return m_nRows; }
    int GetRowHeight() const { return m_nRowHeight; }
    // The choice at a client point, -1 when none.
    int ItemAt(CPoint point) const;
    // The middle of a choice's row (client coordinates); (-1, -1) when it is not in view.
    CPoint ItemPoint(int index) const;
    // Whether it has more choices than rows, and so a scroll bar inside its frame at the
    // right, in positions of choices (client coordinates).
    bool HasScrollBar() const { return GetCount() > m_nRows; }
    CScrollBarLook ScrollBar() const;
    // Whether the list is on its way out (a press outside it, until the release).
    bool IsClosing() const { return m_bClosing; }
    // The editor has gone: the list no longer reports to it.
    void Detach() { m_pEdit = nullptr; }

    void StandInRender(std::string& out, const std::string& indent) const override;
    void StandInPicture(CPicture& pic) const override;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    CInPlaceDropList() = default;
    const std::vector<std::string>& Options() const;
    void SetTop(int nTop);
    void CloseFromList();  // asks the editor to close the list

    CInPlaceEdit* m_pEdit = nullptr;
    int m_nTop = 0;       // first choice shown
    int m_nSel = -1;      // highlighted choice
    int m_nPressed = -1;  // the choice under a press made in the list (-1: none)
    bool m_bPressed = false;
    bool m_bClosing = false;
    CScrollBarTracker m_scrollTracker;
    bool m_bKeepCapture = false;  // set while the tracker lets the mouse go after a drag
    int m_nRows = 0;
    int m_nRowHeight = 16;
};
