// The grid's picture: its cells in view, each drawn as it draws itself into a recording
// device context and replayed, with what the painting leaves to the screen's look.
#include "gridctrl/GridCtrl.h"
#include "text/gbk.h"
#include "toolkit/gdi.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/window/window.h"

namespace {

// Paints the grid into a CPicture: the background, the cells in view row by row, then the scroll
// bars and the border on top. Each cell draws into a fresh CDC with its own corner as origin, and
// that record is replayed inside an element carrying the cell's text, position and state. Grid
// lines, fixed-cell edges, drop arrows and the focus frame are added after the replay, so the
// cell's own fill cannot cover them. Read-only cells with the default background pass through
// Greyed first.
constexpr COLORREF kGridLine = RGB(192, 192, 192);
constexpr COLORREF kReadOnlyBack = RGB(240, 240, 240);

// A read-only cell's record with the default colours greyed: the fill and the texts.
std::vector<std::string> Greyed(const std::vector<std::string>& record, COLORREF window,
                                COLORREF text) {
    std::vector<std::string> out;
    const std::string from = StandInColor(window), ink = " color " + StandInColor(text);
    for (std::string line : record) {
        // The size test keeps the subtraction from wrapping on a short line. The comparison relies
        // on StandInColor giving seven characters at the end of the line.
        if (line.rfind("fill ", 0) == 0 && line.size() > 7 &&
            line.compare(line.size() - 7, 7, from) == 0)
            line.replace(line.size() - 7, 7, StandInColor(kReadOnlyBack));
        const size_t at = line.find(ink);
        // Only text in the default colour turns grey; a cell's own text colour stays.
        if (line.rfind("drawtext ", 0) == 0 && at != std::string::npos)
            line.replace(at, ink.size(), " color " + StandInColor(GetSysColor(COLOR_GRAYTEXT)));
        out.push_back(line);
    }
    return out;
}

}  // namespace

void CGridCtrl::StandInPicture(CPicture& pic) const {
    CRect client;
    GetClientRect(&client);
    pic.Fill(client, GetSysColor(COLOR_WINDOW));
    const HFONT font = StandInFontOf(m_hWnd);
    const POINT at = pic.ClientOffset(m_hWnd);
    const bool frameFocus =
        m_bFrameFocus && IsValid(m_idFocus) && !IsScrolledOut(m_idFocus.row, m_idFocus.col);
    pic.AddData("rows", std::to_string(GetRowCount()));
    pic.AddData("cols", std::to_string(GetColumnCount()));
    // Only the rows and columns in view are visited: rows shown lie one below the other,
    // columns one beside the other, so the first one past the view ends the walk.
    for (int r = FirstRowInView(); r < GetRowCount(); r = NextRowInView(r)) {
        CRect rcRow;
        GetCellRect(r, 0, &rcRow);
        // A row cut by the lower edge is still drawn: in a client 100 high, a row starting at 96
        // is painted and one starting at 100 ends the walk.
        if (rcRow.top >= client.bottom) break;
        for (int c = FirstColInView(); c < GetColumnCount(); c = NextColInView(c)) {
            CRect rc;
            GetCellRect(r, c, &rc);
            if (rc.left >= client.right) break;
            CGridCellBase* cell = GetCell(r, c);
            CPicture::Element e;
            e.cls = "cell";
            // Element rectangles are shifted by the grid's offset: with an offset of 10,20 a cell
            // at 0,0 to 50,18 becomes 10,20 to 60,38.
            e.rect = CRect(at.x + rc.left, at.y + rc.top, at.x + rc.right, at.y + rc.bottom);
            e.text = cell->StandInRenderText();
            e.focus = frameFocus && m_idFocus.row == r && m_idFocus.col == c;
            e.extra.push_back({"row", std::to_string(r)});
            e.extra.push_back({"col", std::to_string(c)});
            const bool fixed = cell->IsFixed() != FALSE;
            // Fixed takes precedence, so a fixed cell is never marked or greyed as read-only.
            const bool readOnly = !fixed && cell->IsReadOnly();
            if (fixed) e.extra.push_back({"fixed", "1"});
            if (readOnly) e.extra.push_back({"readonly", "1"});
            const auto* check = dynamic_cast<const CGridCellCheck*>(cell);
            if (check) {
                e.extra.push_back({"check", check->GetCheck() ? "1" : "0"});
                if (check->IsDrawnInactive()) e.extra.push_back({"inactive", "1"});
            }
            const bool combo = dynamic_cast<const CGridCellCombo*>(cell) != nullptr;
            if (combo) e.extra.push_back({"combo", "1"});
            pic.Begin(e);
            const CRect own(0, 0, rc.Width(), rc.Height());
            CDC dc;
            dc.SelectObject(CFont::FromHandle(font));
            cell->Draw(&dc, r, c, own, TRUE);
            // A read-only cell with its own background keeps all its recorded colours.
            const bool defaultBack = cell->GetBackClr() == CLR_DEFAULT;
            pic.Replay(readOnly && defaultBack
                           ? Greyed(dc.StandInRecord(), GetSysColor(COLOR_WINDOW),
                                    GetSysColor(COLOR_WINDOWTEXT))
                           : dc.StandInRecord());
            // A cell that passes both casts gets no arrow. The arrow leaves the last pixel free
            // for the grid line: in a cell 80 wide it spans 63 to 79.
            if (combo && !check)
                pic.DropArrow(CRect(own.right - 17, 1, own.right - 1, own.bottom - 1), readOnly);
            if (fixed) {
                pic.Edge3d(own, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
            } else {
                // Only the right and bottom lines are drawn, since the neighbours above and to the
                // left supply the others.
                pic.Line(own.right - 1, 0, own.right - 1, own.bottom, kGridLine);
                pic.Line(0, own.bottom - 1, own.right, own.bottom - 1, kGridLine);
            }
            // Two nested frames make a border two pixels thick; drawn last, it covers the grid
            // lines.
            if (e.focus) {
                pic.Frame(own, GetSysColor(COLOR_WINDOWTEXT));
                pic.Frame(CRect(1, 1, own.right - 1, own.bottom - 1),
                          GetSysColor(COLOR_WINDOWTEXT));
            }
            pic.End();
        }
    }
    // The walk above runs to the client edge, not to the bars, so the bars must be painted over
    // the cells.
    DrawScrollBars(pic);
    if (GetStyle() & WS_BORDER) pic.Frame(client, RGB(105, 105, 105));
}
