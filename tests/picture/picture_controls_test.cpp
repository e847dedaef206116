// Pictures of the grid and the caption bars: the grid's cells with the focus cell and the
// read-only ones, the open in-place editor; the bar replayed from its paint record with the
// strip's own pixels; the tooltip that is showing.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "controls/fixture.h"
#include "picture/picture_check.h"
#include "toolkit/pictures/picture.h"

namespace {

// Changes controls in a running dialog, pictures the dialog as SVG and compares the parsed groups
// with what the live controls reported. Each test passes its steps to PictureAfter, which runs
// them through the fixture's Run, takes the picture in the same callback and hands the text to
// Take for parsing and rendering. Expected rectangles, texts and handles are captured by reference
// within the steps, because the dialog is reached only there. Control rectangles have to be
// brought into the dialog's client coordinates first, since data-rect uses those, while drawn
// shapes use picture coordinates that PictureOrigin works out.
class GridAndBarPicture : public ControlsTest, public PictureCheck {
protected:
    // The second bar, of the base class alone, takes over its button too.
    GridAndBarPicture() {
        // A failed Attach records a fatal failure and leaves this lambda only. ASSERT_TRUE needs a
        // function returning void, so it can stand here but not directly in the constructor.
        dlg.onInit = [](CBarDlg& d) { ASSERT_TRUE(d.m_other.Attach(kOtherBarId, &d)); };
    }

    // The picture taken inside the dialog after `steps`.
    std::unique_ptr<SvgNode> PictureAfter(const Steps& steps, const std::string& name) {
        std::string svg;
        Run([&](CDialogDriver& d, CBarDlg& dlg) {
            steps(d, dlg);
            // Taken after the steps and before the callback returns, so the picture has the state
            // they left. A failed ASSERT inside the steps returns from them alone, and the picture
            // is still taken.
            svg = StandInPictureWindow(dlg.m_hWnd);
        });
        return Take(svg, name);
    }
};

// The picture position of a window's client origin.
CPoint PictureOrigin(const SvgNode& group) {
    // data-rect is relative to the dialog's client area, while shapes are drawn in the whole
    // picture, whose frame and caption push them right and down. A control at (10, 20) therefore
    // starts at x = 10 + kFrameWidth and y = 20 + kFrameWidth + kCaptionHeight.
    const CRect r = ParseRect(group.Attr("data-rect"));
    return CPoint(r.left + CPicture::kFrameWidth,
                  r.top + CPicture::kFrameWidth + CPicture::kCaptionHeight);
}

// A missing attribute reads as an empty text and gives 0, as does a text that doesn't start with a
// number.
long Int(const SvgNode& n, const char* key) { return std::atol(n.Attr(key).c_str()); }

}  // namespace

TEST_F(GridAndBarPicture, TheGridShowsEveryCellWithItsFocusCellAndReadOnlyCells) {
    CRect gridRect;
    std::vector<std::pair<CRect, std::string>> cells;  // by row, then column
    const auto root = PictureAfter(
        [&](CDialogDriver&, CBarDlg& d) {
            d.m_grid.SetFocusCell(1, 2);
            d.m_grid.SetItemState(3, 2, d.m_grid.GetItemState(3, 2) | GVIS_READONLY);
            d.m_grid.GetWindowRect(&gridRect);
            d.ScreenToClient(&gridRect);
            for (int r = 0; r < d.m_grid.GetRowCount(); ++r)
                for (int c = 0; c < d.m_grid.GetColumnCount(); ++c) {
                    CRect rc;
                    d.m_grid.GetCellRect(r, c, &rc);
                    // GetCellRect counts from the grid's own origin; adding the grid's corner
                    // makes the rectangle comparable with data-rect.
                    rc.OffsetRect(gridRect.left, gridRect.top);
                    cells.push_back({rc, d.m_grid.GetCell(r, c)->StandInRenderText()});
                }
        },
        "grid");
    const SvgNode* grid = ControlGroup(*root, kGridId);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Attr("data-kind"), "grid");
    EXPECT_EQ(ParseRect(grid->Attr("data-rect")), gridRect);
    const auto groups = Groups(*grid, "cell");
    // Has to stop here on a mismatch, as the loop reads cells with the index of groups.
    ASSERT_EQ(groups.size(), cells.size());
    std::vector<std::string> focus, readOnly, fixed;
    for (size_t i = 0; i < groups.size(); ++i) {
        const SvgNode& g = *groups[i];
        const std::string at = g.Attr("data-row") + "," + g.Attr("data-col");
        SCOPED_TRACE(at);
        // The grid has three columns and its groups come row by row, so group 5 is row 5 / 3 = 1,
        // column 5 % 3 = 2.
        EXPECT_EQ(at, std::to_string(i / 3) + "," + std::to_string(i % 3));
        EXPECT_EQ(ParseRect(g.Attr("data-rect")), cells[i].first);
        EXPECT_EQ(g.Attr("data-text"), GbkToUtf8Lossy(cells[i].second));
        if (g.Has("data-focus")) focus.push_back(at);
        if (g.Has("data-readonly")) readOnly.push_back(at);
        if (g.Has("data-fixed")) fixed.push_back(at);
    }
    EXPECT_EQ(focus, std::vector<std::string>{"1,2"});
    EXPECT_EQ(readOnly, std::vector<std::string>{"3,2"});
    EXPECT_EQ(fixed, (std::vector<std::string>{"0,0", "0,1", "0,2"}));
    // The read-only cell is greyed, a writable one of the same column is not.
    const SvgNode& ro = *groups[3 * 3 + 2];
    // Index 2 * 3 + 2 = 8 is row 2, column 2; the read-only cell above is 3 * 3 + 2 = 11.
    const SvgNode& rw = *groups[2 * 3 + 2];
    EXPECT_EQ(TextFills(ro), std::vector<std::string>{"#6d6d6d"});
    EXPECT_EQ(TextFills(rw), std::vector<std::string>{"#000000"});
    // The focus cell is framed in the window-text colour.
    std::vector<const SvgNode*> rects;
    groups[1 * 3 + 2]->FindAll("rect", rects);
    bool framed = false;
    for (const SvgNode* r : rects)
        if (r->Attr("fill") == "none" && r->Attr("stroke") == "#000000") framed = true;
    EXPECT_TRUE(framed);
}

TEST_F(GridAndBarPicture, TheOpenInPlaceEditorStandsOverItsCell) {
    CRect cell;
    const auto root = PictureAfter(
        [&](CDialogDriver&, CBarDlg& d) {
            d.m_grid.SetFocusCell(1, 2);
            d.m_grid.OnEditCell(1, 2, CPoint(), 0);
            ASSERT_NE(d.m_grid.GetEditWnd(), nullptr);
            d.m_grid.GetCellRect(1, 2, &cell);
            CRect grid;
            d.m_grid.GetWindowRect(&grid);
            d.ScreenToClient(&grid);
            cell.OffsetRect(grid.left, grid.top);
        },
        "editor");
    std::vector<const SvgNode*> edits;
    for (const SvgNode* g : Groups(*root, "window"))
        if (g->Attr("data-kind") == "edit") edits.push_back(g);
    ASSERT_EQ(edits.size(), 1u);
    const CRect r = ParseRect(edits[0]->Attr("data-rect"));
    // The editor may be inset from the cell's edges, so only its top left corner must lie in the
    // cell; PtInRect leaves out the right and bottom edges.
    EXPECT_TRUE(cell.PtInRect(r.TopLeft())) << r.left << "," << r.top;
    EXPECT_EQ(edits[0]->Attr("data-text"), "a");
    EXPECT_EQ(edits[0]->Attr("data-focus"), "1");
}

TEST_F(GridAndBarPicture, TheBarsStripIsDrawnFromTheBitmapsPixels) {
    HBITMAP strip = nullptr;
    const auto root =
        PictureAfter([&](CDialogDriver&, CBarDlg& d) { strip = d.m_bar.GetStrip(); }, "strip");
    ASSERT_NE(strip, nullptr);
    const SvgNode* bar = ControlGroup(*root, kBarId);
    ASSERT_NE(bar, nullptr);
    const auto pixels = Groups(*bar, "pixels");
    ASSERT_EQ(pixels.size(), 1u);
    // Where the strip's pixel (0, 0) stands in the picture.
    const CRect place = ParseRect(pixels[0]->Attr("data-rect"));
    EXPECT_EQ(place.Width(), 88);
    EXPECT_EQ(place.Height(), 20);
    // place is relative to the bar's client area, so the bar's picture origin is added to get
    // where pixel (0, 0) is drawn.
    const CPoint o(PictureOrigin(*bar).x + place.left, PictureOrigin(*bar).y + place.top);
    std::vector<int> covered(88 * 20, 0);
    std::vector<const SvgNode*> runs;
    pixels[0]->FindAll("rect", runs);
    for (const SvgNode* run : runs) {
        const long x = Int(*run, "x") - o.x, y = Int(*run, "y") - o.y, w = Int(*run, "width");
        ASSERT_EQ(run->Attr("height"), "1");
        // Keeps the index into covered within its 1760 entries; a run outside the strip ends the
        // test.
        ASSERT_TRUE(y >= 0 && y < 20 && x >= 0 && x + w <= 88) << x << "," << y;
        for (long k = x; k < x + w; ++k) {
            // Row by row, so pixel (5, 2) is counted at 2 * 88 + 5 = 181.
            ++covered[static_cast<size_t>(y * 88 + k)];
            EXPECT_EQ(run->Attr("fill"), StandInColor(StandInBitmapPixel(strip, static_cast<int>(k),
                                                                         static_cast<int>(y))))
                << k << "," << y;
        }
    }
    // A count of 0 would be a gap and 2 an overlap, so every pixel has to be painted exactly once.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 88 * 20);
    // The caption replayed beside it.
    std::vector<const SvgNode*> texts;
    bar->FindAll("text", texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, Utf8(u8"接续计划"));
}

TEST_F(GridAndBarPicture, ATooltipShowsBelowItsToolOnlyWhileShowing) {
    CRect tool;
    const auto shown = PictureAfter(
        [&](CDialogDriver& dr, CBarDlg& d) {
            tool = d.m_other.GetButtonRect(1);
            // The move takes a point in the bar's client coordinates, so it has to come before
            // tool is converted below.
            dr.MouseMove(&d.m_other, tool.CenterPoint());
            d.m_other.ClientToScreen(&tool);
            d.ScreenToClient(&tool);
        },
        "tooltip");
    std::vector<const SvgNode*> tips;
    for (const SvgNode* g : Groups(*shown, "window"))
        if (g->Attr("data-kind") == "tooltip") tips.push_back(g);
    ASSERT_EQ(tips.size(), 1u);
    const CRect r = ParseRect(tips[0]->Attr("data-rect"));
    EXPECT_EQ(r.left, tool.left);
    EXPECT_EQ(r.top, tool.bottom + 2);
    EXPECT_EQ(tips[0]->Attr("data-text"), Utf8(u8"删除"));
    std::vector<const SvgNode*> texts;
    tips[0]->FindAll("text", texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, Utf8(u8"删除"));

    const auto hidden = PictureAfter(
        [&](CDialogDriver& dr, CBarDlg& d) {
            dr.MouseMove(&d.m_other, d.m_other.GetButtonRect(1).CenterPoint());
            // Moving on to (10, 10) must take the tooltip away again, leaving no group of that
            // kind.
            dr.MouseMove(&d.m_other, CPoint(10, 10));
        },
        "no-tooltip");
    for (const SvgNode* g : Groups(*hidden, "window")) EXPECT_NE(g->Attr("data-kind"), "tooltip");
}

TEST_F(GridAndBarPicture, CheckCellsShowTheirStateAndInactiveLookAndComboCellsTheirButton) {
    const auto root = PictureAfter(
        [](CDialogDriver&, CBarDlg& d) {
            static_cast<CGridCellCheck*>(d.m_grid.GetCell(1, 1))->SetCheck(TRUE);
            static_cast<CGridCellActiveCheck*>(d.m_grid.GetCell(2, 1))->SetActive(FALSE);
            d.m_grid.SetCellType(3, 2, RUNTIME_CLASS(CGridCellCombo));
        },
        "grid-kinds");
    std::map<std::string, const SvgNode*> at;
    for (const SvgNode* g : Groups(*root, "cell"))
        at[g->Attr("data-row") + "," + g->Attr("data-col")] = g;
    const struct {
        const char* cell;
        const char* check;
        bool inactive;
    } checks[] = {{"1,1", "1", false}, {"2,1", "0", true}, {"3,1", "0", false}};
    for (const auto& c : checks) {
        SCOPED_TRACE(c.cell);
        // Without this, operator[] below would insert a null pointer for an absent cell and the
        // test would dereference it.
        ASSERT_TRUE(at.count(c.cell));
        EXPECT_EQ(at[c.cell]->Attr("data-check"), c.check);
        EXPECT_EQ(at[c.cell]->Has("data-inactive"), c.inactive);
        // An inactive box is drawn on the face colour, an active one on white.
        std::vector<const SvgNode*> rects;
        at[c.cell]->FindAll("rect", rects);
        bool face = false;
        for (const SvgNode* r : rects)
            if (r->Attr("fill") == "#f0f0f0") face = true;
        EXPECT_EQ(face, c.inactive);
    }
    // The combo cell has its drop button: a raised square and a triangle of four lines.
    EXPECT_EQ(at["3,2"]->Attr("data-combo"), "1");
    EXPECT_FALSE(at["2,2"]->Has("data-combo"));
    std::vector<const SvgNode*> lines;
    at["3,2"]->FindAll("line", lines);
    EXPECT_GE(lines.size(), 4u + 8u);
}
