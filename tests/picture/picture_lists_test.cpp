// Pictures of lists: the editable list's header, its rows in the colours its custom draw
// gives (blue on light yellow), its current cell, the focus mark; a plain report list's
// header and grid lines.
#include <map>

#include "controls/list_fixture.h"
#include "picture/picture_check.h"
#include "toolkit/pictures/picture.h"

namespace {

class ListPicture : public ListTest, public PictureCheck {};

// How often each fill colour and each text colour appears in a group: "fill #rrggbb" and
// "text #rrggbb WORD".
std::map<std::string, int> Colours(const SvgNode& g) {
    std::map<std::string, int> seen;
    std::vector<const SvgNode*> rects, texts;
    g.FindAll("rect", rects);
    g.FindAll("text", texts);
    for (const SvgNode* r : rects)
        if (r->Attr("fill") != "none") ++seen["fill " + r->Attr("fill")];
    for (const SvgNode* t : texts) ++seen["text " + t->Attr("fill") + " " + t->text];
    return seen;
}

}  // namespace

TEST_F(ListPicture, TheEditableListShowsItsCustomColoursCurrentCellAndFocusMark) {
    std::string svg;
    Run([&](CDialogDriver& d, CListDlg& dl) {
        dl.m_list.SetFocus();
        dl.m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.PressKey(VK_RIGHT);
        svg = StandInPictureWindow(dl.m_hWnd);
    });
    const auto root = Take(svg, "editable-list");
    const SvgNode* list = ControlGroup(*root, kList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Attr("data-focus"), "1");
    EXPECT_EQ(list->Attr("data-focus-item"), "1");
    auto seen = Colours(*list);
    // The header's titles in the button-text colour.
    for (const char* title : {"A", "B", "C"})
        EXPECT_EQ(seen[std::string("text #000000 ") + title], 1);
    // The rows not selected: blue texts on light yellow, one fill per cell.
    for (const char* text : {"a0", "b0", "c0", "a2", "b2", "c2"})
        EXPECT_EQ(seen[std::string("text #0000ff ") + text], 1) << text;
    EXPECT_GE(seen["fill #ffffdc"], 6);
    // The current cell in its own colour, and the dotted focus mark.
    EXPECT_EQ(seen["fill #ffb4ff"], 1);
    std::vector<const SvgNode*> rects;
    list->FindAll("rect", rects);
    int dotted = 0;
    for (const SvgNode* r : rects)
        if (r->Has("stroke-dasharray")) ++dotted;
    EXPECT_EQ(dotted, 1);
}
