// The picture of a report list: the header's buttons, what the list painted (titles, cells
// in the colours its custom draw gave them), the grid lines, the focus mark and the border.
#include <algorithm>

#include "toolkit/controls/listview.h"
#include "toolkit/gdi.h"
#include "toolkit/listctrl.h"
#include "toolkit/pictures/picture.h"

namespace tk {

void ListImpl::Picture(HWND h, CPicture& pic) const {
    const CRect client = Client(h);
    pic.Fill(client, GetSysColor(COLOR_WINDOW));
    const int header = HeaderHeight(h);
    const int right =
        std::min(static_cast<int>(client.right), -h->scrollPos[SB_HORZ] + TotalWidth());
    const std::vector<Shown> shown = ShownColumns(h);
    if (header > 0) {
        pic.Fill(CRect(0, 0, client.right, header), GetSysColor(COLOR_BTNFACE));
        for (const Shown& c : shown) pic.Raised(CRect(c.left, 0, c.right, header));
    }
    pic.Replay(h->paint);
    if (ex & LVS_EX_GRIDLINES) {
        const COLORREF line = RGB(192, 192, 192);
        for (const Shown& c : shown) pic.Line(c.right - 1, header, c.right - 1, client.bottom, line);
        for (int y = header + RowHeight() - 1; y < client.bottom; y += RowHeight())
            pic.Line(0, y, right, y, line);
    }
    // The focus mark: a dotted frame around the focused row while the list has the focus.
    if (pic.Focused()) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (!(items[i].state & LVIS_FOCUSED)) continue;
            if (order.empty()) break;
            const int firstTop = RowTop(h, static_cast<int>(i));
            const int firstLeft = -h->scrollPos[SB_HORZ];
            const CRect first(firstLeft, firstTop,
                              firstLeft + cols[static_cast<size_t>(order[0])].width,
                              firstTop + RowHeight());
            pic.AddData("focus-item", std::to_string(i));
            if (!cols.empty() && first.top >= header && first.top < client.bottom)
                pic.Frame(CRect(-h->scrollPos[SB_HORZ], first.top,
                                (ex & LVS_EX_FULLROWSELECT) ? right : first.right, first.bottom),
                          0, true);
        }
    }
    DrawScrollBars(h, pic);
    if ((h->style & WS_BORDER) || (h->exStyle & WS_EX_CLIENTEDGE)) pic.Sunken(client);
}

}  // namespace tk
