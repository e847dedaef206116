// Pictures of windows as a person would see them, as SVG 1.1 (UTF-8): a top-level window
// with its frame, caption bar and close box and every visible descendant, the tooltips it
// shows; message boxes and file dialogs, which are not windows here, from what they show.
//
// Geometry is the toolkit's own: window rectangles, the text metric of gdi.h, the list and
// grid metrics. The top-level window's client area stands at (kFrameWidth, kFrameWidth +
// kCaptionHeight) of the picture; the frame and the caption bar lie around it.
//
// What the picture holds, for tools and tests that read it:
//  - one group per window drawn, in painting order (a parent before its children, owned
//    tooltips after them), with
//      class="window" data-kind="KIND" (the text rendering's kind; "messagebox" and
//      "filedialog" for those) data-ctrl-id="ID" (child windows) data-rect="L,T,R,B" (in the
//      top-level client coordinates) data-text="TEXT" and data-disabled="1",
//      data-focus="1", data-check="0|1|2", data-default="1"; an edit adds data-selection
//      and, with the focus, data-caret; a tooltip's data-text is the text it shows. Hidden
//      windows and their descendants are not drawn at all;
//  - inside a grid, one group per cell in view: class="cell" data-row data-col data-rect
//    data-text, data-fixed="1", data-readonly="1", data-focus="1", data-check;
//  - bitmap pixels as class="pixels" data-bitmap="SERIAL" groups of 1-pixel-high rectangles,
//    one per run of one colour in a row, at the place the pixels were blitted to.
//  - disabled texts use the grey-text colour.
// Texts are in "宋体", falling back to the Noto CJK fonts; sizes are the fonts' pixel heights.
// The same windows in the same state give the same bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/types.h"
#include "toolkit/users/user.h"

// The SVG being written. Drawing calls take the current element's client coordinates.
class CPicture {
public:
    static constexpr int kFrameWidth = 4;
    static constexpr int kCaptionHeight = 22;

    // What a group stands for; rect is in the top-level client coordinates.
    struct Element {
        std::string cls = "window";  // the group's class
        std::string kind;
        int id = -1;  // -1: no data-ctrl-id
        RECT rect{};
        std::string text;  // GBK
        bool disabled = false;
        bool focus = false;
        bool clip = true;                                        // clipped to rect
        std::vector<std::pair<std::string, std::string>> extra;  // further data-*, UTF-8
    };

    CPicture();

    // ---- elements ----
    // Starts a group; drawing is relative to the element's rect until the matching End.
    void Begin(const Element& element);
    void End();
    // Starts the group of a window of the top-level window being drawn.
    void BeginWindow(HWND hWnd);
    // Sets a data-* attribute (UTF-8 value) of the innermost open element.
    void AddData(const std::string& name, const std::string& value);
    // Moves the innermost element's rectangle (client coordinates of where it is drawn now):
    // for windows shown elsewhere than their rectangle (a tooltip beside its tool).
    void MoveElement(const RECT& rect);
    // The offset of a window's client area from the top-level client area.
    POINT ClientOffset(HWND hWnd) const;
    // Relative drawing moves to another window's client area (a tooltip draws at its tool).
    void DrawAt(HWND hWnd);
    bool Disabled() const;  // the innermost element is greyed
    bool Focused() const;

    // ---- drawing ----
    void Fill(const RECT& r, COLORREF c);
    void Frame(const RECT& r, COLORREF c, bool bDotted = false);  // 1 pixel inside r
    void Line(int x1, int y1, int x2, int y2, COLORREF c, int width = 1);
    void Edge3d(const RECT& r, COLORREF topLeft, COLORREF bottomRight);  // 1 pixel inside r
    void Raised(const RECT& r);                                          // 2-pixel edges
    void Sunken(const RECT& r);
    // One line of text with its top at y; anchor 0 start, 1 middle, 2 end; bold for fonts
    // of weight 700 and more (by their pixel height and face otherwise).
    void Text(int x, int y, const std::string& gbk, COLORREF c, HFONT hFont, int anchor = 0);
    void Text(int x, int y, const std::string& gbk, COLORREF c, int height, bool bBold, int anchor);
    // Text in a rectangle as DrawText would place it (DT_SINGLELINE, DT_VCENTER, DT_CENTER,
    // DT_RIGHT, DT_WORDBREAK, DT_END_ELLIPSIS). Greyed when the element is disabled.
    void DrawText(const std::string& gbk, const RECT& r, COLORREF c, HFONT hFont, UINT fmt);
    // The pixels of a loaded bitmap: w x h from (xs, ys) of the bitmap, to (x, y).
    void Pixels(int x, int y, int w, int h, int serial, int xs, int ys);
    // Replays a paint record (gdi.h): fills, frames, lines, edges, texts, frame controls and
    // blits, with the source bitmap's pixels or its own record.
    void Replay(const std::vector<std::string>& record);

    // ---- looks of the classic controls ----
    void PushButton(const RECT& r, const std::string& text, HFONT hFont, bool bDefault,
                    bool bPressed);
    // state 0 clear, 1 checked, 2 indeterminate.
    void CheckBox(const RECT& box, int state, bool bInactive);
    void RadioMark(const RECT& box, bool bChecked, bool bInactive);
    void DropArrow(const RECT& r, bool bInactive);  // a combo's button
    // Frame, caption bar with title and close box around the current element (top level).
    void WindowFrame(const std::string& title, int clientWidth, int clientHeight);

    // The whole SVG document.
    std::string Svg() const;

private:
    struct Open {
        std::string head;  // "<g ...": attributes so far
        std::string body;
        RECT rect{};  // picture pixels
        bool disabled = false, focus = false, clip = true;
    };
    std::string& Out();
    POINT Origin() const;
    void Grow(const RECT& pictureRect);
    void ReplayLines(const std::vector<std::string>& lines, size_t begin, size_t end, int level,
                     int dx, int dy);

    HWND m_hTop = nullptr;
    std::vector<Open> m_open;
    POINT m_drawOrigin{};  // picture pixels of the current drawing origin
    std::string m_body;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nNextId = 0;
};

// The picture of a top-level window (painting what is invalid first).
std::string StandInPictureWindow(HWND hWnd);
// The pictures of what the user is shown but is not a window.
std::string StandInPictureMessageBox(const CMessageBoxInfo& box);
std::string StandInPictureFileDialog(const CFileDialogInfo& dialog);
