// The combo cell's drop-down list (open by the mouse, take, close, cancel, keys, wheel, its
// scroll bar, its picture over the dialog, below or above the cell), the grid's title tips
// over cut texts and the drag of a column border in the header row.
#include <gtest/gtest.h>

#include <functional>

#include "gridctrl/GridDriver.h"
#include "gridctrl/grid_fixture.h"
#include "gridctrl/InPlaceList.h"
#include "picture/svg_reader.h"
#include "support/testsupport.h"
#include "text/gbk.h"
#include "toolkit/pictures/picture.h"
#include "toolkit/toolkit.h"
#include "toolkit/users/scripted_user.h"
#include "toolkit/window/window.h"

namespace {

constexpr UINT kDlg = 601, kGrid = 16005;
const std::vector<std::string> kChoices = {"a0", "b1", "b2", "c3", "d4",  "e5",
                                           "f6", "g7", "h8", "i9", "j10", "k11"};
constexpr int kDataRows = 12;

// A header row, then 12 rows: column 0 a drop-down list of kChoices holding "b1", column 1
// plain text, column 2 a check box. Notifications are logged.
class CListDlg : public CDialog {
public:
    CListDlg() : CDialog(kDlg) {}
    CGridCtrl m_grid;
    std::vector<std::string> log;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, kGrid, m_grid); }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.SetColumnCount(3);
        m_grid.SetRowCount(kDataRows + 1);
        m_grid.SetFixedRowCount(1);
        m_grid.SetItemText(0, 0, Gbk(u8"组别").c_str());
        m_grid.SetItemText(0, 1, Gbk(u8"名称").c_str());
        m_grid.SetItemText(0, 2, "x");
        m_grid.SetColumnWidth(0, 60);
        for (int r = 1; r <= kDataRows; ++r) {
            m_grid.SetCellType(r, 0, RUNTIME_CLASS(CGridCellCombo));
            auto* combo = static_cast<CGridCellCombo*>(m_grid.GetCell(r, 0));
            combo->SetOptions(kChoices);
            combo->SetStyle(combo->GetStyle() | CBS_DROPDOWNLIST);
            m_grid.SetItemText(r, 0, "b1");
            m_grid.SetCellType(r, 2, RUNTIME_CLASS(CGridCellCheck));
        }
        return TRUE;
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override {
        auto* nm = reinterpret_cast<NM_GRIDVIEW*>(lParam);
        if (nm->hdr.hwndFrom != m_grid.m_hWnd) return FALSE;
        const std::string at = std::to_string(nm->iRow) + "," + std::to_string(nm->iColumn);
        if (nm->hdr.code == GVN_BEGINLABELEDIT) log.push_back("begin " + at);
        if (nm->hdr.code == GVN_ENDLABELEDIT)
            log.push_back("end " + at + " " + m_grid.GetItemText(nm->iRow, nm->iColumn));
        if (nm->hdr.code == NM_CLICK) log.push_back("click " + at);
        return TRUE;
    }
};

class DropList : public gridtest::GridDialogTest {
protected:
    DropList()
        : GridDialogTest({.id = kDlg, .caption = "list", .cx = 300, .cy = 200, .gridId = kGrid, .gridX = 5,
                          .gridY = 5, .gridCx = 290, .gridCy = 150, .cancelX = 160, .cancelY = 180,
                          .okButton = true},
                         "test") {}
    // Runs a dialog of its own with the steps, then cancels it (after an Esc for an editor
    // left open).
    void Run(const std::function<void(CDialogDriver&, CGridDriver&, CListDlg&)>& steps) {
        CListDlg dialog;
        CScriptedUser scripted;
        CUserScope inScope{&scripted};
        RunCancelled(
            scripted, dialog, "list",
            [&](CDialogDriver& d, CListDlg& dl) {
                CGridDriver g(d, kGrid);
                steps(d, g, dl);
            },
            true);
    }
    CListDlg dlg;
};

CInPlaceEdit* Editor(CListDlg& d) { return dynamic_cast<CInPlaceEdit*>(d.m_grid.GetEditWnd()); }
CInPlaceDropList* ListOf(CListDlg& d) {
    CInPlaceEdit* e = Editor(d);
    return e && e->IsListOpen() ? e->List() : nullptr;
}
// The centre of a choice shown in the list, in the list's client coordinates.
CPoint ChoicePoint(CInPlaceDropList& list, int index) {
    CRect r;
    list.GetClientRect(&r);
    return CPoint(r.Width() / 2 - 8,
                  1 + (index - list.GetTopIndex()) * list.GetRowHeight() + list.GetRowHeight() / 2);
}
void ClickArrow(CDialogDriver& d, CListDlg& dl) {
    CInPlaceEdit* e = Editor(dl);
    ASSERT_NE(e, nullptr);
    d.ClickAt(e, e->DropButtonRect().CenterPoint());
}

// What a person does, and what the cell, the notifications and the list are afterwards.
TEST_F(DropList, OpensByTheMouseTakesByClickOrEnterAndClosesOrCancels) {
    using Steps = std::function<void(CDialogDriver&, CGridDriver&, CListDlg&)>;
    const Steps open = [](CDialogDriver&, CGridDriver& g, CListDlg&) {
        g.ClickCell(1, 0);
        g.ClickCell(1, 0);
    };
    struct Case {
        const char* name;
        Steps steps;
        std::string text;               // the cell's text afterwards
        std::vector<std::string> ends;  // end-of-edit notifications
        bool editing, listOpen;
    } cases[] = {
        {"a click on the focus cell opens it", open, "b1", {}, true, true},
        {"a double click opens it",
         [](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             CRect rc;
             dl.m_grid.GetCellRect(2, 0, &rc);
             g.ClickCell(1, 1);
             d.DoubleClickAt(&dl.m_grid, rc.CenterPoint());
         },
         "b1",
         {},
         true,
         true},
        {"F2 on the focus cell opens the editor only",
         [](CDialogDriver& d, CGridDriver& g, CListDlg&) {
             g.ClickCell(1, 0);
             d.PressKey(VK_F2);
         },
         "b1",
         {},
         true,
         false},
        {"F4 opens it from the keys",
         [](CDialogDriver& d, CGridDriver& g, CListDlg&) {
             g.ClickCell(1, 0);
             d.PressKey(VK_F2);
             d.PressKey(0x73);
         },
         "b1",
         {},
         true,
         true},
        {"a click on a choice takes it",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.ClickAt(ListOf(dl), ChoicePoint(*ListOf(dl), 3));
         },
         "c3",
         {"end 1,0 c3"},
         false,
         false},
        {"a press on a choice released elsewhere takes none",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             CInPlaceDropList* list = ListOf(dl);
             d.MouseDown(list, ChoicePoint(*list, 3));
             d.MouseUp(list, CPoint(-20, -20));
         },
         "b1",
         {},
         true,
         true},
        {"a click outside closes it and does nothing else",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.Click(IDOK);
             EXPECT_FALSE(dl.StandInHasEnded());
         },
         "b1",
         {},
         true,
         false},
        {"a click on the arrow closes it, another opens it",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             ClickArrow(d, dl);
             EXPECT_EQ(ListOf(dl), nullptr);
             ClickArrow(d, dl);
         },
         "b1",
         {},
         true,
         true},
        {"Down and Enter take the next choice",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.PressKey(VK_DOWN);
             EXPECT_EQ(ListOf(dl)->GetCurSel(), 2);
             d.PressKey(VK_RETURN);
         },
         "b2",
         {"end 1,0 b2"},
         false,
         false},
        {"Esc closes it and takes nothing",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.PressKey(VK_DOWN);
             d.PressKey(VK_ESCAPE);
         },
         "b1",
         {},
         false,
         false},
        {"a typed letter goes to the next choice with it, round again",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.TypeChars("B");
             EXPECT_EQ(Editor(dl)->GetWindowTextString(), "b2");
             d.TypeChars("bb");
             d.PressKey(VK_RETURN);
         },
         "b2",
         {"end 1,0 b2"},
         false,
         false},
        {"End and Page Up",
         [open](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
             open(d, g, dl);
             d.PressKey(VK_END);
             EXPECT_EQ(ListOf(dl)->GetTopIndex(), 4);
             d.PressKey(VK_PRIOR);
             d.PressKey(VK_RETURN);
         },
         "c3",
         {"end 1,0 c3"},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListDlg d2;
        CScriptedUser u;
        CUserScope s(&u);
        bool editing = false, listOpen = false;
        std::string text;
        u.Dialog("list", [&](CDialogDriver& d) {
            CGridDriver g(d, kGrid);
            auto& dl = static_cast<CListDlg&>(d.Dialog());
            c.steps(d, g, dl);
            editing = Editor(dl) != nullptr;
            listOpen = ListOf(dl) != nullptr;
            text = dl.m_grid.GetItemText(1, 0);
            if (editing) d.PressKey(VK_ESCAPE);
            EXPECT_FALSE(dl.StandInHasEnded());
            if (!dl.StandInHasEnded()) d.Click(IDCANCEL);
        });
        d2.DoModal();
        EXPECT_EQ(u.Failure(), "");
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(editing, c.editing);
        EXPECT_EQ(listOpen, c.listOpen);
        std::vector<std::string> ends;
        for (const std::string& l : d2.log)
            if (l.rfind("end", 0) == 0) ends.push_back(l);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

// The wheel over the grid scrolls the open list, not the grid; the edit stays open.
TEST_F(DropList, TheWheelScrollsTheOpenList) {
    Run([](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
        g.ClickCell(1, 0);
        g.ClickCell(1, 0);
        ASSERT_NE(ListOf(dl), nullptr);
        EXPECT_EQ(ListOf(dl)->GetShownRows(), CInPlaceDropList::kRows);
        for (int i = 0; i < 6; ++i) d.ScrollControl(kGrid, false, SB_LINEDOWN);
        ASSERT_NE(ListOf(dl), nullptr);
        EXPECT_EQ(ListOf(dl)->GetTopIndex(), 4);  // as far as the last choice
        EXPECT_EQ(dl.m_grid.GetTopRow(), 0);
        d.ScrollControl(kGrid, false, SB_LINEUP);
        EXPECT_EQ(ListOf(dl)->GetTopIndex(), 3);
        d.ClickAt(ListOf(dl), ChoicePoint(*ListOf(dl), 10));
        EXPECT_EQ(dl.m_grid.GetItemText(1, 0), "j10");
    });
}

std::unique_ptr<SvgNode> Picture(CDialog& d) {
    std::string error;
    auto root = ParseSvg(StandInPictureWindow(d.m_hWnd), &error);
    EXPECT_TRUE(root) << error;
    return root;
}

// Opens the list of the first data row with 30 choices "n00".."n29" (none is the cell's text,
// so the list starts at the top) and scrolls it to `top`.
constexpr int kLong = 30;
std::string LongChoice(int i) { return (i < 10 ? "n0" : "n") + std::to_string(i); }
CInPlaceDropList* OpenLong(CGridDriver& g, CListDlg& dl, int top) {
    std::vector<std::string> choices;
    for (int i = 0; i < kLong; ++i) choices.push_back(LongChoice(i));
    static_cast<CGridCellCombo*>(dl.m_grid.GetCell(1, 0))->SetOptions(choices);
    g.ClickCell(1, 0);
    g.ClickCell(1, 0);
    CInPlaceDropList* list = ListOf(dl);
    if (!list) return nullptr;
    list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, top), 0);
    return list;
}

// The list's scroll bar as every other one: a click on an arrow scrolls a line, on the track
// a page (a double click twice); the list stays open with the mouse and takes nothing.
TEST_F(DropList, ItsScrollBarArrowsAndTrackScrollByLinesAndPages) {
    enum Where { kUp, kDown, kAbove, kBelow };
    struct Case {
        const char* name;
        int top;
        Where where;
        bool twice;  // a double click
        int after;
    } cases[] = {
        {"the down arrow", 0, kDown, false, 1},
        {"the up arrow", 5, kUp, false, 4},
        {"the up arrow at the top", 0, kUp, false, 0},
        {"the down arrow at the end", kLong - CInPlaceDropList::kRows, kDown, false,
         kLong - CInPlaceDropList::kRows},
        {"the track below the thumb", 0, kBelow, false, 8},
        {"the track above the thumb", 17, kAbove, false, 9},
        {"a double click on the down arrow", 3, kDown, true, 5},
        {"a double click on the track below the thumb", 0, kBelow, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
            CInPlaceDropList* list = OpenLong(g, dl, c.top);
            ASSERT_NE(list, nullptr);
            ASSERT_TRUE(list->HasScrollBar());
            ASSERT_EQ(list->GetTopIndex(), c.top);
            const CScrollBarLook bar = list->ScrollBar();
            const CRect thumb = bar.Thumb();
            ASSERT_FALSE(thumb.IsRectEmpty());
            const int x = thumb.CenterPoint().x;
            const CPoint at = c.where == kUp      ? bar.LineUp().CenterPoint()
                              : c.where == kDown  ? bar.LineDown().CenterPoint()
                              : c.where == kAbove ? CPoint(x, bar.Track().top)
                                                  : CPoint(x, bar.Track().bottom - 1);
            ASSERT_EQ(bar.HitTest(at), c.where == kUp      ? SB_LINEUP
                                       : c.where == kDown  ? SB_LINEDOWN
                                       : c.where == kAbove ? SB_PAGEUP
                                                           : SB_PAGEDOWN);
            if (c.twice)
                d.DoubleClickAt(list, at);
            else
                d.ClickAt(list, at);
            ASSERT_EQ(ListOf(dl), list);
            EXPECT_EQ(list->GetTopIndex(), c.after);
            EXPECT_FALSE(list->IsClosing());
            EXPECT_EQ(::GetCapture(), list->m_hWnd);
            EXPECT_EQ(dl.m_grid.GetItemText(1, 0), "b1");
            for (const std::string& l : dl.log) EXPECT_NE(l.rfind("end", 0), 0u) << l;
        });
    }
}

// A drag of the thumb scrolls the list as it goes; its release, over a choice or outside
// the list, takes nothing and leaves the list open with the mouse; a click on a choice then
// takes it.
TEST_F(DropList, ItsThumbDraggedScrollsTheListAndItsReleaseTakesNothing) {
    struct Case {
        const char* name;
        int top;
        int by;         // pixels the pointer goes down (up when negative) on the thumb
        bool onChoice;  // released over a choice (else outside the list)
        int middle;     // the top choice half way
        int after;
    } cases[] = {
        {"to the end, let go over a choice", 0, 400, true, 11, kLong - CInPlaceDropList::kRows},
        {"to the start, let go outside the list", kLong - CInPlaceDropList::kRows, -400, false, 11,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run([&](CDialogDriver& d, CGridDriver& g, CListDlg& dl) {
            CInPlaceDropList* list = OpenLong(g, dl, c.top);
            ASSERT_NE(list, nullptr);
            const CScrollBarLook bar = list->ScrollBar();
            const CPoint grab = bar.Thumb().CenterPoint();
            ASSERT_EQ(bar.HitTest(grab), SB_THUMBTRACK);
            // Half way along the thumb's travel.
            const CRect track = bar.Track();
            const int halfway = track.top + (track.Height() - bar.Thumb().Height()) / 2 +
                                (grab.y - bar.Thumb().top);
            d.MouseMove(list, grab);
            d.MouseDown(list, grab);
            d.Mouse(WM_MOUSEMOVE, list, CPoint(grab.x, halfway), MK_LBUTTON);
            EXPECT_EQ(list->GetTopIndex(), c.middle);
            const CPoint end(grab.x, grab.y + c.by);
            d.Mouse(WM_MOUSEMOVE, list, end, MK_LBUTTON);
            EXPECT_EQ(list->GetTopIndex(), c.after);
            CPoint release = CPoint(-20, -20);
            if (c.onChoice) {
                release = ChoicePoint(*list, kLong - 1);
                ASSERT_EQ(list->ItemAt(release), kLong - 1);
            }
            d.MouseUp(list, release);
            ASSERT_EQ(ListOf(dl), list);
            EXPECT_EQ(list->GetTopIndex(), c.after);
            // The picture shows the choices from the first or to the last.
            const auto root = Picture(dl);
            ASSERT_TRUE(root);
            const auto items = Groups(*Groups(*root, "window").back(), "item");
            ASSERT_EQ(items.size(), 8u);
            EXPECT_EQ(items.front()->Attr("data-index"), std::to_string(c.after));
            EXPECT_EQ(items.back()->Attr("data-index"), std::to_string(c.after + 7));
            EXPECT_FALSE(list->IsClosing());
            EXPECT_EQ(::GetCapture(), list->m_hWnd);
            EXPECT_EQ(dl.m_grid.GetItemText(1, 0), "b1");
            for (const std::string& l : dl.log) EXPECT_NE(l.rfind("end", 0), 0u) << l;
            // The list works on as before the drag.
            const int choice = c.after + 2;
            d.ClickAt(list, ChoicePoint(*list, choice));
            EXPECT_EQ(ListOf(dl), nullptr);
            EXPECT_EQ(dl.m_grid.GetItemText(1, 0), LongChoice(choice));
        });
    }
}

// The list stands below its cell, or above the last rows; it is drawn after every other
// window of the dialog, its rows hold the choices in view and the highlighted one.
TEST_F(DropList, ItsPictureIsOverTheDialogBelowOrAboveTheCell) {
    struct Case {
        int row;
        bool below;
    } cases[] = {{1, true}, {kDataRows, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CListDlg d2;
        CScriptedUser u;
        CUserScope s(&u);
        u.Dialog("list", [&](CDialogDriver& d) {
            CGridDriver g(d, kGrid);
            auto& dl = static_cast<CListDlg&>(d.Dialog());
            g.ClickCell(c.row, 0);
            g.ClickCell(c.row, 0);
            const auto root = Picture(dl);
            ASSERT_TRUE(root);
            const auto windows = Groups(*root, "window");
            ASSERT_FALSE(windows.empty());
            const SvgNode* list = windows.back();
            ASSERT_EQ(list->Attr("data-kind"), "droplist");
            EXPECT_EQ(list->Attr("data-count"), "12");
            EXPECT_EQ(list->Attr("data-selected"), "1");
            CRect cell;
            dl.m_grid.GetCellRect(c.row, 0, &cell);
            dl.m_grid.ClientToScreen(&cell);
            dl.ScreenToClient(&cell);
            const CRect r = ParseRect(list->Attr("data-rect"));
            EXPECT_EQ(r.left, cell.left);
            if (c.below)
                EXPECT_EQ(r.top, cell.bottom);
            else
                EXPECT_EQ(r.bottom, cell.top);
            const auto items = Groups(*list, "item");
            ASSERT_EQ(items.size(), 8u);
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i]->Attr("data-text"), kChoices[i]);
                std::vector<const SvgNode*> texts;
                items[i]->FindAll("text", texts);
                ASSERT_EQ(texts.size(), 1u);
                EXPECT_EQ(texts[0]->text, kChoices[i]);
                EXPECT_EQ(items[i]->Has("data-selected"), i == 1);
            }
            // The desktop's scroll bar inside the frame at the right, beside the rows.
            const auto bars = Groups(*list, "scrollbar");
            ASSERT_EQ(bars.size(), 1u);
            const CRect bar = ParseRect(bars[0]->Attr("data-rect"));
            EXPECT_EQ(bar, CRect(r.right - 1 - CScrollBarLook::kSize, r.top + 1, r.right - 1,
                                 r.bottom - 1));
            EXPECT_EQ(ParseRect(items[0]->Attr("data-rect")).right, bar.left);
            EXPECT_EQ(bars[0]->Attr("data-pos"), "0");
            EXPECT_EQ(bars[0]->Attr("data-max"), "11");
            EXPECT_EQ(bars[0]->Attr("data-page"), "8");
            // Two arrows (black triangles of four strokes) and a thumb, on raised faces.
            int strokes = 0, faces = 0;
            for (const auto& part : bars[0]->children) {
                strokes += part->name == "line" && part->Attr("stroke") == "#000000";
                faces += part->name == "rect" && part->Attr("fill") == "#f0f0f0";
            }
            EXPECT_EQ(strokes, 8);
            EXPECT_EQ(faces, 3);
            // The highlighted row is filled in the highlight colour.
            std::vector<const SvgNode*> fills;
            items[1]->FindAll("rect", fills);
            ASSERT_FALSE(fills.empty());
            EXPECT_EQ(fills[0]->Attr("fill"), "#0078d7");
            // Closed, the list is gone from the picture.
            d.PressKey(VK_ESCAPE);
            const auto closed = Picture(dl);
            for (const SvgNode* w : Groups(*closed, "window"))
                EXPECT_NE(w->Attr("data-kind"), "droplist");
            d.Click(IDCANCEL);
        });
        d2.DoModal();
        EXPECT_EQ(u.Failure(), "");
    }
}

// Title tips show the whole text of a cut cell only, over the cell, and go when the
// pointer leaves it.
TEST_F(DropList, TitleTipsShowOnlyForCutTexts) {
    Run([](CDialogDriver& d, CGridDriver&, CListDlg& dl) {
        const std::string lng = "a rather long name of a work";
        dl.m_grid.SetItemText(1, 1, lng.c_str());
        dl.m_grid.SetItemText(2, 1, "short");
        dl.m_grid.SetItemText(3, 0, "d4");  // fits the combo cell beside its button
        // Fits the cell's margins but runs under the drop button.
        dl.m_grid.SetItemText(4, 0, "k11 k11");
        dl.m_grid.SetColumnWidth(
            0,
            static_cast<int>(StandInTextExtent(StandInFontOf(dl.m_grid.m_hWnd), "k11 k11").cx) + 8);
        struct Case {
            int row, col;
            std::string tip;
        } cases[] = {{1, 1, lng}, {2, 1, ""}, {3, 0, ""}, {4, 0, "k11 k11"}, {1, 2, ""}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
            CRect rc;
            dl.m_grid.GetCellRect(c.row, c.col, &rc);
            d.MouseMove(&dl.m_grid, rc.CenterPoint());
            EXPECT_EQ(dl.m_grid.StandInTitleTipText(), c.tip);
            EXPECT_EQ(::GetCapture() == dl.m_grid.m_hWnd, !c.tip.empty());
            if (c.tip.empty()) continue;
            const auto root = Picture(dl);
            const SvgNode* tip = Groups(*root, "window").back();
            ASSERT_EQ(tip->Attr("data-kind"), "titletip");
            CRect cell = rc;
            dl.m_grid.ClientToScreen(&cell);
            dl.ScreenToClient(&cell);
            const CRect r = ParseRect(tip->Attr("data-rect"));
            EXPECT_EQ(r.top, cell.top);
            EXPECT_EQ(r.left, cell.left);
            EXPECT_GE(r.Width(), cell.Width());
            std::vector<const SvgNode*> texts;
            tip->FindAll("text", texts);
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0]->text, c.tip);
            // Out of the grid, the tip goes and the grid lets the mouse go.
            d.MouseMove(&dl.m_grid, CPoint(-30, -30));
            EXPECT_EQ(dl.m_grid.StandInTitleTipText(), "");
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        // No tip with title tips off.
        dl.m_grid.EnableTitleTips(FALSE);
        CRect rc;
        dl.m_grid.GetCellRect(1, 1, &rc);
        d.MouseMove(&dl.m_grid, rc.CenterPoint());
        EXPECT_EQ(dl.m_grid.StandInTitleTipText(), "");
    });
}

// A drag of a header border sets the width, never below 10 pixels; nothing is clicked or
// sorted; a double click sizes the column to its cells; without column resizing the press
// is a header click.
TEST_F(DropList, AHeaderBorderDragResizesTheColumnWithinItsMinimum) {
    Run([](CDialogDriver& d, CGridDriver&, CListDlg& dl) {
        CGridCtrl& grid = dl.m_grid;
        grid.SetHeaderSort(TRUE);
        CRect head;
        grid.GetCellRect(0, 1, &head);
        const int y = head.CenterPoint().y;
        struct Case {
            int dx;
            int width;
        } cases[] = {{40, 120}, {-200, 10}, {-68, 12}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.dx);
            grid.SetColumnWidth(1, 80);
            grid.GetCellRect(0, 1, &head);
            dl.log.clear();
            d.MouseMove(&grid, CPoint(head.right - 2, y));
            d.MouseDown(&grid, CPoint(head.right - 2, y));
            d.Mouse(WM_MOUSEMOVE, &grid, CPoint(head.right - 2 + c.dx / 2, y), MK_LBUTTON);
            d.Mouse(WM_MOUSEMOVE, &grid, CPoint(head.right + c.dx, y), MK_LBUTTON);
            d.MouseUp(&grid, CPoint(head.right + c.dx, y));
            EXPECT_EQ(grid.GetColumnWidth(1), c.width);
            EXPECT_EQ(grid.GetSortColumn(), -1);
            EXPECT_TRUE(dl.log.empty());
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        grid.GetCellRect(0, 1, &head);
        grid.SetItemText(5, 1, "a rather long name of a work");
        d.DoubleClickAt(&grid, CPoint(head.right, y));
        CDC dc;
        dc.SelectObject(CFont::FromHandle(StandInFontOf(grid.m_hWnd)));
        EXPECT_EQ(grid.GetColumnWidth(1), dc.GetTextExtent("a rather long name of a work").cx + 6);
        grid.SetColumnResize(FALSE);
        grid.GetCellRect(0, 1, &head);
        const int before = grid.GetColumnWidth(1);
        d.MouseMove(&grid, CPoint(head.right - 2, y));
        d.MouseDown(&grid, CPoint(head.right - 2, y));
        d.Mouse(WM_MOUSEMOVE, &grid, CPoint(head.right + 30, y), MK_LBUTTON);
        d.MouseUp(&grid, CPoint(head.right - 2, y));
        EXPECT_EQ(grid.GetColumnWidth(1), before);
        EXPECT_EQ(grid.GetSortColumn(), 1);
    });
}

}  // namespace

namespace {

// A press elsewhere while the grid holds the mouse for its tip reaches the window pressed:
// the OK button, pressed with no move before, ends the dialog.
TEST_F(DropList, APressOutsideTheGridWhileItsTipShowsGoesToTheWindowPressed) {
    user.Dialog("list", [&](CDialogDriver& d) {
        auto& dl = static_cast<CListDlg&>(d.Dialog());
        dl.m_grid.SetItemText(1, 1, "a rather long name of a work");
        CRect rc;
        dl.m_grid.GetCellRect(1, 1, &rc);
        d.MouseMove(&dl.m_grid, rc.CenterPoint());
        ASSERT_NE(dl.m_grid.StandInTitleTipText(), "");
        CWnd* ok = d.Control(IDOK);
        CRect r;
        ok->GetClientRect(&r);
        d.MouseDown(ok, r.CenterPoint());
        EXPECT_EQ(dl.m_grid.StandInTitleTipText(), "");
        d.MouseUp(ok, r.CenterPoint());
    });
    EXPECT_EQ(dlg.DoModal(), IDOK) << GbkToUtf8Lossy(user.Failure());
}

}  // namespace
