// Inside of the list view class: its data and behaviour, for the toolkit's own sources.
#pragma once

#include <string>
#include <vector>

#include "toolkit/controls/scrollbar.h"
#include "toolkit/listctrl.h"
#include "toolkit/window/window.h"

namespace tk {

class ListImpl : public CWndClassImpl {
public:
    struct Column {
        int fmt = LVCFMT_LEFT;
        int width = 0;
        std::string title;
    };
    struct Item {
        std::vector<std::string> texts;  // by column index
        LPARAM data = 0;
        UINT state = 0;
    };

    std::vector<Column> cols;
    std::vector<int> order;  // display position -> column index
    std::vector<Item> items;
    DWORD ex = 0;
    int selMark = -1;

    int HeaderHeight(HWND h) const;
    int RowHeight() const;
    CRect Client(HWND h) const;
    int TotalWidth() const;
    int PerPage(HWND h) const;
    int ColumnLeft(HWND h, int col) const;
    // The top and bottom of an item's row, in client coordinates.
    int RowTop(HWND h, int item) const;
    // A cell's rectangle; for a column that does not exist, an empty one at the left edge of
    // the first column.
    CRect CellRect(HWND h, int item, int col) const;
    // The display positions of the columns that show in the client area, with their left
    // and right edges (scrolled), in display order.
    struct Shown {
        int pos;
        int left, right;
    };
    std::vector<Shown> ShownColumns(HWND h) const;
    void HitTest(HWND h, LVHITTESTINFO* info) const;
    // Changes one item's state with LVN_ITEMCHANGING / LVN_ITEMCHANGED.
    bool SetState(HWND h, int item, UINT state, UINT mask);
    // As SetState, keeping one focused item and, in single selection, one selected item;
    // item -1 means every item.
    bool SetItemState(HWND h, int item, UINT state, UINT mask);
    void InsertColumnAt(int at, const Column& c);
    bool DeleteColumnAt(int at);
    std::string Text(int item, int col) const;
    void SetText(int item, int col, const char* text);
    void ScrollBy(HWND h, int dx, int rows);
    void EnsureVisible(HWND h, int item, bool partialOK);
    bool DragColumn(HWND h, int fromOrder, int toOrder);

    LRESULT Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) override;
    void Render(HWND h, std::string& out, const std::string& indent) const override;
    void Picture(HWND h, CPicture& pic) const override;  // listview_picture.cpp

    // The list's own scroll bars (listview_scroll.cpp), over its right and bottom edge inside
    // the border: vertical in items (a page: PerPage) while they do not all fit, horizontal
    // in pixels while the columns are wider than the list. FALSE when the bar is not shown.
    bool ScrollBar(HWND h, int nBar, CScrollBarLook* pBar) const;
    void DrawScrollBars(HWND h, CPicture& pic) const;
    // A press, drag or release on a bar, turned into the list's scroll messages (TRUE: taken).
    bool ScrollBarMouse(HWND h, UINT m, CPoint pt);

private:
    CScrollBarTracker scrollTracker;
    void Click(HWND h, WPARAM keys, CPoint pt, UINT code);
    void Key(HWND h, UINT vk);
    void Paint(HWND h);
    // rc: the item's, or the cell's, rectangle.
    LRESULT CustomDraw(HWND h, CDC* dc, DWORD stage, int item, int sub, const CRect& rc,
                       NMLVCUSTOMDRAW* io);
};

}  // namespace tk
