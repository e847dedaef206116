// The window class "SysListView32": report-style list data, geometry, input, painting.
#include "toolkit/controls/listview.h"

#include <algorithm>
#include <cstring>

#include "toolkit/gdi.h"
#include "toolkit/listctrl.h"
#include "toolkit/window/internal.h"

using tk::Alive;

namespace tk {

namespace {
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 18;
// The strip at the left of column 0 that HitTest reports as the state icon. CListCtrl::GetItemRect
// uses the same 4 pixels for its icon and label parts, so the two must change together.
constexpr int kLabelMargin = 4;
// Pixels per horizontal line step; a vertical line step is one row.
constexpr int kLineScroll = 10;
}  // namespace

int ListImpl::HeaderHeight(HWND h) const {
    return (h->style & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight;
}

int ListImpl::RowHeight() const { return kRowHeight; }

// Derived from the window's rectangle and moved to the origin, so all geometry here is in client
// coordinates.
CRect ListImpl::Client(HWND h) const {
    return CRect(0, 0, h->rect.right - h->rect.left, h->rect.bottom - h->rect.top);
}

int ListImpl::TotalWidth() const {
    int w = 0;
    for (const Column& c : cols) w += c.width;
    return w;
}

// Counts rows that fit completely: a height of 205 gives (205 - 20) / 18 = 10. The result can be 0
// in a small window, so callers that page or align by it raise it to 1.
int ListImpl::PerPage(HWND h) const {
    const int n = (Client(h).Height() - HeaderHeight(h)) / kRowHeight;
    return n > 0 ? n : 0;
}

// Sums the widths in display order up to the column. With widths 100, 50, 80 and order {2, 0, 1},
// unscrolled, column 0 starts at 80 and column 1 at 180. A column not found in the order gives the
// right end of them all.
int ListImpl::ColumnLeft(HWND h, int col) const {
    int x = -h->scrollPos[SB_HORZ];
    for (int idx : order) {
        if (idx == col) return x;
        x += cols[static_cast<size_t>(idx)].width;
    }
    return x;
}

// The vertical position counts rows while the horizontal one counts pixels, hence the
// multiplication here and none in ColumnLeft. Rows above the top row get a position above the
// header's lower edge.
int ListImpl::RowTop(HWND h, int item) const {
    return HeaderHeight(h) + (item - h->scrollPos[SB_VERT]) * kRowHeight;
}

CRect ListImpl::CellRect(HWND h, int item, int col) const {
    const int y = RowTop(h, item);
    if (col < 0 || col >= static_cast<int>(cols.size()))
        return CRect(-h->scrollPos[SB_HORZ], y, -h->scrollPos[SB_HORZ], y + kRowHeight);
    const int x = ColumnLeft(h, col);
    return CRect(x, y, x + cols[static_cast<size_t>(col)].width, y + kRowHeight);
}

// Each entry holds a place in the display order, not a column index, with its left and right
// edges. Scrolled by 120 in a client 200 wide, widths 100, 50, 80 in plain order leave place 1 at
// -20 to 30 and place 2 at 30 to 110; place 0 ends at -20 and is dropped.
std::vector<ListImpl::Shown> ListImpl::ShownColumns(HWND h) const {
    std::vector<Shown> shown;
    const int right = Client(h).right;
    int x = -h->scrollPos[SB_HORZ];
    for (size_t pos = 0; pos < order.size() && x < right; ++pos) {
        const int width = cols[static_cast<size_t>(order[pos])].width;
        if (x + width > 0) shown.push_back({static_cast<int>(pos), x, x + width});
        x += width;
    }
    return shown;
}

void ListImpl::HitTest(HWND h, LVHITTESTINFO* info) const {
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    const POINT p = info->pt;
    // Points on the header belong to no row, and leaving here keeps the division below from
    // working on a negative distance.
    if (p.y < HeaderHeight(h) || p.x < 0 || p.y < 0) return;
    // With a header of 20 and top row 3, y 60 gives 3 + 40 / 18 = row 5.
    const int row = h->scrollPos[SB_VERT] + (p.y - HeaderHeight(h)) / kRowHeight;
    if (row >= static_cast<int>(items.size())) {
        info->flags = LVHT_BELOW;
        return;
    }
    int left = -h->scrollPos[SB_HORZ];
    // A column owns its left edge but not its right one, so a shared border belongs to one column.
    // A point right of the last column keeps the -1 values and LVHT_NOWHERE set above, even beside
    // an existing row.
    for (int idx : order) {
        const int right = left + cols[static_cast<size_t>(idx)].width;
        if (p.x >= left && p.x < right) {
            info->iItem = row;
            info->iSubItem = idx;
            info->flags =
                (idx == 0 && p.x < left + kLabelMargin) ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
            return;
        }
        left = right;
    }
}

// Changes one row and tells the owner. LVN_ITEMCHANGING comes first and a nonzero answer refuses
// the change; LVN_ITEMCHANGED follows once the state is stored. Returns true without any notice
// when nothing would change, and false for a bad index or a refusal.
bool ListImpl::SetState(HWND h, int item, UINT state, UINT mask) {
    if (item < 0 || item >= static_cast<int>(items.size())) return false;
    Item& it = items[static_cast<size_t>(item)];
    const UINT old = it.state;
    // Bits outside the mask survive: a selected and focused row given state 0 with mask
    // LVIS_SELECTED stays focused.
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old) return true;
    NMLISTVIEW nm;
    nm.iItem = item;
    nm.uChanged = LVIF_STATE;
    nm.uOldState = old;
    nm.uNewState = now;
    nm.lParam = it.data;
    if (StandInNotify(h, &nm.hdr, LVN_ITEMCHANGING)) return false;
    // The handler may have destroyed the window or removed rows. The row is indexed afresh below,
    // since a reference taken before the notice may no longer be valid.
    if (!Alive(h) || item >= static_cast<int>(items.size())) return false;
    items[static_cast<size_t>(item)].state = now;
    h->invalid = true;
    NMLISTVIEW done = nm;
    StandInNotify(h, &done.hdr, LVN_ITEMCHANGED);
    return true;
}

// Item -1 means all rows and returns true even if the owner refuses some of them. For a single
// row, the others lose their focus or selection first, each through SetState, so the owner hears
// of every row that changes.
bool ListImpl::SetItemState(HWND h, int item, UINT state, UINT mask) {
    if (item == -1) {
        for (int i = 0; i < static_cast<int>(items.size()) && Alive(h); ++i)
            SetState(h, i, state, mask);
        return true;
    }
    if (item < 0 || item >= static_cast<int>(items.size())) return false;
    // One item at most carries the focus mark; a single-selection list selects one item.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        for (int i = 0; i < static_cast<int>(items.size()) && Alive(h); ++i)
            if (i != item && (items[static_cast<size_t>(i)].state & LVIS_FOCUSED))
                SetState(h, i, 0, LVIS_FOCUSED);
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (h->style & LVS_SINGLESEL))
        for (int i = 0; i < static_cast<int>(items.size()) && Alive(h); ++i)
            if (i != item && (items[static_cast<size_t>(i)].state & LVIS_SELECTED))
                SetState(h, i, 0, LVIS_SELECTED);
    return Alive(h) && SetState(h, item, state, mask);
}

void ListImpl::InsertColumnAt(int at, const Column& c) {
    at = std::clamp(at, 0, static_cast<int>(cols.size()));
    cols.insert(cols.begin() + at, c);
    // The display order must stay a permutation of the column indices. Existing entries are
    // renumbered before the new one goes in, or it would be raised too. Inserting at 1 into {2, 0,
    // 1} gives {3, 0, 2} and then {3, 1, 0, 2}.
    for (int& o : order)
        if (o >= at) ++o;
    order.insert(order.begin() + std::min(at, static_cast<int>(order.size())), at);
    for (Item& it : items) {
        // Rows whose texts end before the new column stay short; Text reads a missing cell as
        // empty.
        if (static_cast<int>(it.texts.size()) > at)
            it.texts.insert(it.texts.begin() + at, std::string());
    }
}

bool ListImpl::DeleteColumnAt(int at) {
    if (at < 0 || at >= static_cast<int>(cols.size())) return false;
    cols.erase(cols.begin() + at);
    // The deleted index leaves the order before the higher ones close the gap: {3, 1, 0, 2}
    // without 1 is {3, 0, 2}, then {2, 0, 1}.
    order.erase(std::remove(order.begin(), order.end(), at), order.end());
    for (int& o : order)
        if (o > at) --o;
    for (Item& it : items)
        if (static_cast<int>(it.texts.size()) > at) it.texts.erase(it.texts.begin() + at);
    return true;
}

std::string ListImpl::Text(int item, int col) const {
    if (item < 0 || item >= static_cast<int>(items.size()) || col < 0) return "";
    const Item& it = items[static_cast<size_t>(item)];
    return col < static_cast<int>(it.texts.size()) ? it.texts[static_cast<size_t>(col)] : "";
}

// The caller must pass an existing row, a column that is not negative and a text that is not null;
// CListCtrl::SetItem checks these. A short row grows to reach the column.
void ListImpl::SetText(int item, int col, const char* text) {
    Item& it = items[static_cast<size_t>(item)];
    if (static_cast<int>(it.texts.size()) <= col) it.texts.resize(static_cast<size_t>(col) + 1);
    it.texts[static_cast<size_t>(col)] = text;
}

// dx is in pixels and rows in rows, both relative. The limits keep the last page full: 30 rows
// with 10 to a page allow a top of 20 at most, so moving 10 down from 18 stops at 20.
void ListImpl::ScrollBy(HWND h, int dx, int rows) {
    const CRect client = Client(h);
    const int maxX = std::max(0, TotalWidth() - client.Width());
    const int maxTop = std::max(0, static_cast<int>(items.size()) - PerPage(h));
    h->scrollPos[SB_HORZ] = std::clamp(h->scrollPos[SB_HORZ] + dx, 0, maxX);
    h->scrollPos[SB_VERT] = std::clamp(h->scrollPos[SB_VERT] + rows, 0, maxTop);
    h->invalid = true;
}

void ListImpl::EnsureVisible(HWND h, int item, bool partialOK) {
    if (item < 0 || item >= static_cast<int>(items.size())) return;
    int& top = h->scrollPos[SB_VERT];
    const int per = std::max(1, PerPage(h));
    if (item < top) {
        top = item;
    } else if (item >= top + per) {
        // The row just under the last complete one counts as visible if some pixels remain for it.
        // In a height of 205, ten rows end at 200 and the eleventh shows 5 pixels.
        const bool partlyShown = partialOK && item == top + per &&
                                 HeaderHeight(h) + per * kRowHeight < Client(h).Height();
        // Makes the row the last complete one: row 15 with 10 to a page gives top 6.
        if (!partlyShown) top = item - per + 1;
    }
    h->invalid = true;
}

// Updates focus and selection first and sends the click notice last, so the owner's handler sees
// the new selection. A double click leaves the selection alone and just sends its notice.
void ListImpl::Click(HWND h, WPARAM keys, CPoint pt, UINT code) {
    // Taking the focus sends NM_SETFOCUS to the owner, who may close the window, so it is checked
    // before the list is used.
    if (::GetFocus() != h) ::SetFocus(h);
    if (!Alive(h)) return;
    LVHITTESTINFO ht;
    ht.pt = pt;
    HitTest(h, &ht);
    // Control toggles a row where several may be selected; in a single-selection list it acts as a
    // plain click.
    const bool ctrl = (keys & MK_CONTROL) && !(h->style & LVS_SINGLESEL);
    if (code == NM_CLICK || code == NM_RCLICK) {
        if (ht.iItem >= 0) {
            const Item& it = items[static_cast<size_t>(ht.iItem)];
            if (ctrl) {
                SetItemState(h, ht.iItem, (it.state & LVIS_SELECTED) ? 0 : LVIS_SELECTED,
                             LVIS_SELECTED);
            } else {
                for (int i = 0; i < static_cast<int>(items.size()) && Alive(h); ++i)
                    if (i != ht.iItem) SetState(h, i, 0, LVIS_SELECTED);
                SetItemState(h, ht.iItem, LVIS_SELECTED, LVIS_SELECTED);
            }
            if (Alive(h)) SetItemState(h, ht.iItem, LVIS_FOCUSED, LVIS_FOCUSED);
            selMark = ht.iItem;
        } else if (!ctrl) {
            // A plain click away from the rows clears the selection; with Control held it is kept.
            SetItemState(h, -1, 0, LVIS_SELECTED);
        }
    }
    if (!Alive(h)) return;
    NMITEMACTIVATE nm;
    nm.iItem = ht.iItem;
    // A miss is reported as iItem -1 with sub-item 0.
    nm.iSubItem = ht.iSubItem < 0 ? 0 : ht.iSubItem;
    nm.ptAction = pt;
    nm.uKeyFlags = static_cast<UINT>(keys);
    StandInNotify(h, &nm.hdr, code);
}

void ListImpl::Key(HWND h, UINT vk) {
    NMLVKEYDOWN kd;
    kd.wVKey = static_cast<WORD>(vk);
    // The owner hears of each key first, including those the list does not handle, and may change
    // or close the list, so the rows are read after the notice.
    StandInNotify(h, &kd.hdr, LVN_KEYDOWN);
    if (!Alive(h) || items.empty()) return;
    int focus = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (items[static_cast<size_t>(i)].state & LVIS_FOCUSED) focus = i;
    int next = focus;
    const int last = static_cast<int>(items.size()) - 1;
    switch (vk) {
        case VK_UP:
            // Without a focused row (-1), Up and Down both go to row 0. At either end the row
            // stays where it is.
            next = focus <= 0 ? 0 : focus - 1;
            break;
        case VK_DOWN:
            next = focus < 0 ? 0 : std::min(focus + 1, last);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = last;
            break;
        default:
            return;
    }
    // Moving by key replaces the selection. If handlers remove rows meanwhile, SetState turns down
    // the indices that no longer exist.
    for (int i = 0; i <= last && Alive(h); ++i)
        if (i != next) SetState(h, i, 0, LVIS_SELECTED);
    // Both bits go in one call, so the new row gets one pair of change notices rather than two.
    if (Alive(h)) SetItemState(h, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (Alive(h)) EnsureVisible(h, next, false);
    selMark = next;
}

// Sends one NM_CUSTOMDRAW notice on a copy of io and writes the copy back, so colours and state
// flags set by the owner reach Paint. The owner's answer is returned and decides which later
// notices are sent. Item -1 stands for the whole control and goes out as item 0 without item data.
LRESULT ListImpl::CustomDraw(HWND h, CDC* dc, DWORD stage, int item, int sub, const CRect& rc,
                             NMLVCUSTOMDRAW* io) {
    NMLVCUSTOMDRAW cd = *io;
    cd.nmcd.dwDrawStage = stage;
    cd.nmcd.hdc = dc;
    cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item < 0 ? 0 : item);
    cd.iSubItem = sub;
    if (item >= 0 && item < static_cast<int>(items.size()))
        cd.nmcd.lItemlParam = items[static_cast<size_t>(item)].data;
    cd.nmcd.rc = rc;
    const LRESULT r = StandInNotify(h, &cd.nmcd.hdr, NM_CUSTOMDRAW);
    *io = cd;
    return r;
}

// Only the columns that show are drawn, each cell's place taken from one pass over the
// columns: a paint costs the columns once, not once per cell.
void ListImpl::Paint(HWND h) {
    CPaintDC dc(CWnd::FromHandle(h));
    const CRect client = Client(h);
    const std::vector<Shown> shown = ShownColumns(h);
    const int rowLeft = -h->scrollPos[SB_HORZ];
    const int rowRight = rowLeft + TotalWidth();
    NMLVCUSTOMDRAW cd;
    const LRESULT pre = CustomDraw(h, &dc, CDDS_PREPAINT, -1, 0, client, &cd);
    if (!Alive(h)) return;
    if (HeaderHeight(h) > 0)
        for (const Shown& c : shown) {
            CRect r(c.left, 0, c.right, HeaderHeight(h));
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText(cols[static_cast<size_t>(order[static_cast<size_t>(c.pos)])].title, &r,
                        DT_SINGLELINE | DT_VCENTER);
        }
    // Selected rows are highlighted while the list has the focus, or at any time with
    // LVS_SHOWSELALWAYS.
    const bool showSel = ::GetFocus() == h || (h->style & LVS_SHOWSELALWAYS);
    for (int i = h->scrollPos[SB_VERT]; i < static_cast<int>(items.size()) && Alive(h); ++i) {
        const int top = RowTop(h, i);
        if (top >= client.bottom) break;
        const Item& it = items[static_cast<size_t>(i)];
        NMLVCUSTOMDRAW row;
        row.clrText = GetSysColor(COLOR_WINDOWTEXT);
        row.clrTextBk = GetSysColor(COLOR_WINDOW);
        row.nmcd.uItemState = ((it.state & LVIS_SELECTED) && showSel ? CDIS_SELECTED : 0) |
                              ((it.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
        const CRect rowRect(rowLeft, top, rowRight, top + kRowHeight);
        LRESULT itemRes = CDRF_DODEFAULT;
        // Notices are asked for level by level: the answer for the control enables those for rows,
        // and a row's answer enables those for its cells.
        if (pre & CDRF_NOTIFYITEMDRAW)
            itemRes = CustomDraw(h, &dc, CDDS_ITEMPREPAINT, i, 0, rowRect, &row);
        if (!Alive(h) || i >= static_cast<int>(items.size())) return;
        // The owner has drawn the row itself, so its cells and its post-paint notice are both
        // passed over.
        if (itemRes & CDRF_SKIPDEFAULT) continue;
        for (const Shown& c : shown) {
            // The columns may have changed under a notification: what is gone is not drawn.
            if (c.pos >= static_cast<int>(order.size())) break;
            const int idx = order[static_cast<size_t>(c.pos)];
            const CRect r(c.left, top, c.right, top + kRowHeight);
            // Each cell starts from the row's colours, so what the owner sets for one cell does
            // not carry over to the next.
            NMLVCUSTOMDRAW cell = row;
            LRESULT subRes = CDRF_DODEFAULT;
            if (itemRes & CDRF_NOTIFYSUBITEMDRAW)
                subRes = CustomDraw(h, &dc, CDDS_ITEMPREPAINT | CDDS_SUBITEM, i, idx, r, &cell);
            if (!Alive(h) || i >= static_cast<int>(items.size())) return;
            if (idx >= static_cast<int>(cols.size())) break;
            if (!(subRes & CDRF_SKIPDEFAULT)) {
                // Read after the notice, so an owner that clears CDIS_SELECTED gets its own
                // colours even on a selected row.
                const bool selected = (cell.nmcd.uItemState & CDIS_SELECTED) != 0;
                const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : cell.clrText;
                const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : cell.clrTextBk;
                CRect fill = r;
                dc.FillSolidRect(&fill, back);
                dc.SetTextColor(text);
                const int fmt = cols[static_cast<size_t>(idx)].fmt & LVCFMT_JUSTIFYMASK;
                CRect tr = r;
                // Keeps the text 6 pixels off both cell edges; the background above fills the full
                // cell.
                tr.DeflateRect(6, 0);
                dc.DrawText(
                    Text(i, idx), &tr,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                        (fmt == LVCFMT_RIGHT ? DT_RIGHT : (fmt == LVCFMT_CENTER ? DT_CENTER : 0)));
            }
            if (subRes & CDRF_NOTIFYPOSTPAINT)
                CustomDraw(h, &dc, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, i, idx, r, &cell);
            if (!Alive(h) || i >= static_cast<int>(items.size())) return;
        }
        if (itemRes & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(h, &dc, CDDS_ITEMPOSTPAINT, i, 0, rowRect, &row);
    }
    if (Alive(h) && (ex & LVS_EX_GRIDLINES))
        dc.Draw3dRect(&client, RGB(192, 192, 192), RGB(192, 192, 192));
}

LRESULT ListImpl::Proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    const CPoint pt(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    // The scroll bars get the message first, so a press on them does not select a row.
    if (ScrollBarMouse(h, m, pt)) return 0;
    switch (m) {
        case WM_LBUTTONDOWN:
            Click(h, wp, pt, NM_CLICK);
            return 0;
        case WM_RBUTTONDOWN:
            Click(h, wp, pt, NM_RCLICK);
            return 0;
        case WM_LBUTTONDBLCLK:
            Click(h, wp, pt, NM_DBLCLK);
            return 0;
        case WM_KEYDOWN:
            Key(h, static_cast<UINT>(wp));
            return 0;
        case WM_HSCROLL:
        case WM_VSCROLL: {
            const bool horz = m == WM_HSCROLL;
            const int line = horz ? kLineScroll : 1;
            // A page is the client width in pixels across, and at least one row down, so paging
            // still moves when no complete row fits.
            const int page = horz ? Client(h).Width() : std::max(1, PerPage(h));
            const int pos = h->scrollPos[horz ? SB_HORZ : SB_VERT];
            int delta = 0;
            switch (LOWORD(wp)) {
                case SB_LINEUP:
                    delta = -line;
                    break;
                case SB_LINEDOWN:
                    delta = line;
                    break;
                case SB_PAGEUP:
                    delta = -page;
                    break;
                case SB_PAGEDOWN:
                    delta = page;
                    break;
                case SB_THUMBPOSITION:
                case SB_THUMBTRACK:
                    // The thumb gives an absolute position while ScrollBy takes a step: thumb 12
                    // from position 5 is a step of 7.
                    delta = HIWORD(wp) - pos;
                    break;
                default:
                    break;
            }
            horz ? ScrollBy(h, delta, 0) : ScrollBy(h, 0, delta);
            return 0;
        }
        case WM_SETFOCUS: {
            NMHDR nm;
            // The highlight depends on the focus, so a repaint is needed. It is marked before the
            // notice, whose handler may destroy the window.
            h->invalid = true;
            StandInNotify(h, &nm, NM_SETFOCUS);
            return 0;
        }
        case WM_KILLFOCUS: {
            NMHDR nm;
            h->invalid = true;
            StandInNotify(h, &nm, NM_KILLFOCUS);
            return 0;
        }
        case WM_GETDLGCODE:
            // Asks a dialog to leave arrow keys and characters to the list instead of using them
            // to move between controls.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_PAINT:
            Paint(h);
            return 0;
        default:
            return StandInDefaultProc(h, m, wp, lp);
    }
}

// Appends the list's state as text, with titles and cells in display order like "| Name | Size |".
// All rows are written, not just those scrolled into view; without columns none are.
void ListImpl::Render(HWND h, std::string& out, const std::string& indent) const {
    if (ex & LVS_EX_GRIDLINES) out += " gridlines";
    if (ex & LVS_EX_FULLROWSELECT) out += " fullrow";
    if (h->scrollPos[SB_HORZ] || h->scrollPos[SB_VERT])
        out += " scroll " + std::to_string(h->scrollPos[SB_HORZ]) + "," +
               std::to_string(h->scrollPos[SB_VERT]);
    if (cols.empty()) return;
    std::string head;
    head.append("\n").append(indent).append("  |");
    for (int idx : order)
        head.append(" ").append(cols[static_cast<size_t>(idx)].title).append(" |");
    out += head;
    for (size_t i = 0; i < items.size(); ++i) {
        std::string row;
        row.append("\n").append(indent).append("  |");
        for (int idx : order) row.append(" ").append(Text(static_cast<int>(i), idx)).append(" |");
        if (items[i].state & LVIS_SELECTED) row += " selected";
        if (items[i].state & LVIS_FOCUSED) row += " focused";
        out += row;
    }
}

// Moves a column on screen without touching its index or the rows' texts. toOrder is its final
// place, counted after it is taken out: in {0, 1, 2, 3}, moving 0 to 2 gives {1, 2, 0, 3}. Refused
// unless LVS_EX_HEADERDRAGDROP is set.
bool ListImpl::DragColumn(HWND h, int fromOrder, int toOrder) {
    if (!(ex & LVS_EX_HEADERDRAGDROP)) return false;
    const int n = static_cast<int>(order.size());
    if (fromOrder < 0 || fromOrder >= n || toOrder < 0 || toOrder >= n) return false;
    const int idx = order[static_cast<size_t>(fromOrder)];
    order.erase(order.begin() + fromOrder);
    order.insert(order.begin() + toOrder, idx);
    h->invalid = true;
    return true;
}

// The caller owns the new list object.
std::unique_ptr<CWndClassImpl> MakeListImpl() { return std::make_unique<ListImpl>(); }

}  // namespace tk

// Lets code outside the class move a column by handle; FALSE also covers a handle without a list.
BOOL StandInListDragColumn(HWND hList, int fromOrder, int toOrder) {
    auto* impl = StandInImpl<tk::ListImpl>(hList);
    return impl && impl->DragColumn(hList, fromOrder, toOrder);
}
