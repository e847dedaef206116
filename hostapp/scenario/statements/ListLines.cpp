// Statements on list views: clicks on cells (column 0 on its label or in the margin left
// of it), on the empty space below the rows, header drags, keys, and expectations of texts,
// rows, columns, the selection and focus marks, and of what an editable list reports of
// itself (its current column, modified flag and the cell being edited).
#include "scenario/ScenarioControls.h"
#include "scenario/ScenarioNames.h"
#include "scenario/ScenarioStatements.h"
#include "text/gbk.h"
#include "toolkit/listctrl.h"

namespace {

// Reads the control's name into *pName, which the callers need for their messages, and checks the
// kind before the cast. A control that is no CListCtrl ends in an exception, so callers can use
// the result without a null test.
CListCtrl* FindList(CScenarioReader& r, CDialogDriver& d, ScenarioControlName* pName,
                    const std::string& statement) {
    *pName = r.Control();
    CWnd* w = FindControl(d, *pName);
    RequireKind(w, *pName, statement, {"list"});
    auto* list = dynamic_cast<CListCtrl*>(w);
    if (!list) throw CScenarioError("control " + pName->written + " is not a list view");
    return list;
}

int ColumnCount(CListCtrl* list) { return list->GetHeaderCtrl()->GetItemCount(); }

// Rows and columns count from 0: a list of 3 rows and 2 columns ends at cell 2 1. The error
// carries the list's real size and its description.
void RequireCell(CListCtrl* list, const ScenarioControlName& name, long row, long col) {
    if (row < 0 || row >= list->GetItemCount() || col < 0 || col >= ColumnCount(list))
        throw CScenarioError("list " + name.written + " has no cell " + std::to_string(row) + " " +
                                 std::to_string(col) + ": it has " +
                                 std::to_string(list->GetItemCount()) + " rows and " +
                                 std::to_string(ColumnCount(list)) + " columns",
                             DescribeControl(list));
}

// The header lies along the top of the list's client area, so the bottom of its first item is also
// the y where the rows begin to show. A list without columns gives 0.
int HeaderBottom(CListCtrl* list) {
    CRect r;
    return list->GetHeaderCtrl()->GetItemRect(0, &r) ? r.bottom : 0;
}

// A click on a cell: column 0 on its label, or in the margin left of the label.
void ClickCell(CDialogDriver& d, CListCtrl* list, const ScenarioControlName& name, int row, int col,
               bool margin) {
    // Comes first because the rectangle calls below do not have their results checked and need an
    // existing cell.
    RequireCell(list, name, row, col);
    CRect cell;
    // Column 0 cannot share the other branch: for subitem 0, LVIR_BOUNDS gives the rectangle of
    // the whole row, whose centre may lie in another column.
    if (col == 0)
        list->GetItemRect(row, &cell, static_cast<UINT>(margin ? LVIR_ICON : LVIR_LABEL));
    else
        list->GetSubItemRect(row, col, LVIR_BOUNDS, cell);
    CRect client;
    list->GetClientRect(&client);
    // The click goes to the middle of the rectangle: left 100, right 180, top 20 and bottom 38
    // give the point (140, 29).
    const CPoint pt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    // The header covers the top of the client area, so a row scrolled beneath it can pass PtInRect
    // while the click would land on the header. The second test rules that out.
    if (!client.PtInRect(pt) || pt.y < HeaderBottom(list))
        throw CScenarioError("cell " + std::to_string(row) + " " + std::to_string(col) +
                                 " of list " + name.written + " is out of view (scroll first)",
                             DescribeControl(list));
    d.ClickAt(list, pt);
}

void ClickBelowRows(CDialogDriver& d, CListCtrl* list, const ScenarioControlName& name) {
    CRect client, row;
    list->GetClientRect(&client);
    // With no rows the click goes 2 pixels below the header, otherwise 2 pixels below the last
    // row: a bottom of 120 gives y = 122.
    int y = HeaderBottom(list) + 2;
    if (list->GetItemCount() > 0 &&
        list->GetItemRect(list->GetItemCount() - 1, &row, static_cast<UINT>(LVIR_BOUNDS)))
        y = row.bottom + 2;
    // Reached when the rows fill the view or the last one is scrolled out below it. The bottom
    // edge itself is already outside the client area.
    if (y >= client.bottom)
        throw CScenarioError("list " + name.written + " has no empty space below its rows",
                             DescribeControl(list));
    d.ClickAt(list, CPoint(5, y));
}

// A number an editable list reports of itself.
long Reported(CListCtrl* list, const ScenarioControlName& name, const std::string& key) {
    std::string value;
    // The list answers in text. Not knowing the key and answering with something other than a
    // number are told apart, so the message shows which of them happened.
    if (!list->StandInQuery(key, &value))
        throw CScenarioError("list " + name.written + " does not report " + key +
                             " (only an editable list does)");
    long v = 0;
    if (!ScenarioNumber(value, &v))
        throw CScenarioError("list " + name.written + " reports " + key + " as " +
                             ScenarioQuote(GbkToUtf8Lossy(value)) + ", not a number");
    return v;
}

// Serves the current column as well as rows, since both use a negative number for none.
std::string RowOrNone(long row) { return row < 0 ? "none" : std::to_string(row); }

// Rows whose state has the mark, in order.
std::vector<long> Marked(CListCtrl* list, UINT mark) {
    std::vector<long> rows;
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetItemState(i, mark) & mark) rows.push_back(i);
    return rows;
}

// Writes the rows as the statement does: 2 and 5 become "2 5", and an empty list becomes "none".
std::string Rows(const std::vector<long>& rows) {
    if (rows.empty()) return "none";
    std::string s;
    for (long r : rows) {
        if (!s.empty()) s += ' ';
        s += std::to_string(r);
    }
    return s;
}

// ROW ... or none, to the end of the line.
std::vector<long> RowList(CScenarioReader& r) {
    std::vector<long> rows;
    if (r.Take("none")) {
        r.End();
        return rows;
    }
    // The body runs before the first test, so at least one row is asked for and an empty selection
    // has to be written as "none". The loop stops only at the end of the line, so no End() is
    // needed.
    do rows.push_back(r.Number("a row"));
    while (!r.AtEnd());
    return rows;
}

}  // namespace

// In each branch the line is read to its end first, then RequireUsable checks the list, and only
// then is anything clicked, dragged or pressed.
void PlayListAction(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "list CONTROL click ROW COL [margin]\n"
        "list CONTROL click empty\n"
        "list CONTROL drag FROM TO\n"
        "list CONTROL key NAME [ctrl]");
    ScenarioControlName name;
    CListCtrl* list = FindList(r, d, &name, "list");
    const std::string verb = r.OneOf({"click", "drag", "key"}, "an action on a list");
    // When the word is not "empty", the reader is still at ROW and the next branch reads the cell
    // from there.
    if (verb == "click" && r.Take("empty")) {
        r.End();
        RequireUsable(d, list, name);
        ClickBelowRows(d, list, name);
    } else if (verb == "click") {
        const long row = r.Number("ROW"), col = r.Number("COL");
        const bool margin = r.Take("margin");
        r.End();
        // ClickCell looks at the margin flag for column 0 only, so elsewhere the word would be
        // ignored without notice.
        if (margin && col != 0) r.Problem("only column 0 has a margin left of its label");
        RequireUsable(d, list, name);
        ClickCell(d, list, name, static_cast<int>(row), static_cast<int>(col), margin);
    } else if (verb == "drag") {
        const long from = r.Number("FROM"), to = r.Number("TO");
        r.End();
        RequireUsable(d, list, name);
        // FROM and TO are display positions, not column indices: with three columns they run from
        // 0 to 2, whatever order earlier drags have left.
        if (!StandInListDragColumn(list->m_hWnd, static_cast<int>(from), static_cast<int>(to)))
            throw CScenarioError("the header of list " + name.written + " cannot be dragged from " +
                                     std::to_string(from) + " to " + std::to_string(to) +
                                     " (it needs header drag and drop, and display positions 0 "
                                     "to " +
                                     std::to_string(ColumnCount(list) - 1) + ")",
                                 DescribeControl(list));
        // The drag does not go through d, so this branch asks for the settling itself.
        CDialogDriver::Settle();
    } else {
        const std::string key = r.Word("a key");
        UINT code = 0;
        if (!ScenarioKey(key, &code))
            r.Problem("unknown key " + key + "; the keys are " + ScenarioKeyNames());
        const bool ctrl = r.Take("ctrl");
        r.End();
        RequireUsable(d, list, name);
        // PressKey is given no control, so the key is not tied to this list. The focus is checked
        // rather than moved, since otherwise the key could reach another control.
        if (::GetFocus() != list->m_hWnd)
            throw CScenarioError("list " + name.written +
                                     " does not have the keyboard focus; it is on " + FocusOwner(),
                                 DescribeControl(list));
        d.PressKey(code, ctrl);
    }
}

// Only reads the list, so RequireUsable is not called here. A mismatch throws with the actual
// state, mostly in the wording of the statement.
void PlayListExpect(CScenarioReader& r, CDialogDriver& d) {
    r.SetUsage(
        "expect list CONTROL ROW COL \"TEXT\"\n"
        "expect list CONTROL rows N\n"
        "expect list CONTROL columns \"TITLE\" ...\n"
        "expect list CONTROL selected ROW ...|none\n"
        "expect list CONTROL focused ROW|none\n"
        "expect list CONTROL column N|none\n"
        "expect list CONTROL modified|unmodified\n"
        "expect list CONTROL editing ROW COL|none");
    ScenarioControlName name;
    CListCtrl* list = FindList(r, d, &name, "expect list");
    // A number straight after the control's name means a cell; the other forms start with a word.
    if (r.PeekNumber()) {
        const long row = r.Number("ROW"), col = r.Number("COL");
        const std::string text = r.GbkText("the cell's text");
        r.End();
        // The range is checked while the numbers are still long, before they are narrowed to int
        // for GetItemText.
        RequireCell(list, name, row, col);
        const std::string actual = list->GetItemText(static_cast<int>(row), static_cast<int>(col));
        // Both sides are compared as GBK bytes; the conversion to UTF-8 is only for the message.
        if (actual != text)
            throw CScenarioError("the cell differs", ScenarioQuote(GbkToUtf8Lossy(actual)));
        return;
    }
    const std::string what = r.OneOf(
        {"rows", "columns", "selected", "focused", "column", "modified", "unmodified", "editing"},
        "an expectation of a list");
    if (what == "rows") {
        const long n = r.Number("the number of rows");
        r.End();
        if (list->GetItemCount() != n)
            throw CScenarioError("the number of rows differs",
                                 std::to_string(list->GetItemCount()) + " rows");
    } else if (what == "columns") {
        std::vector<std::string> titles;
        while (!r.AtEnd()) titles.push_back(r.GbkText("a column title"));
        // Holds the column indices from left to right as displayed. If A, B and C have been
        // dragged into the order B, C, A, it is 1, 2, 0 and the statement must list "B" "C" "A".
        std::vector<int> order(static_cast<size_t>(ColumnCount(list)));
        // An empty vector has no storage to pass, so a list without columns skips the call and
        // matches "columns" with no titles.
        if (!order.empty()) list->GetColumnOrderArray(order.data(), static_cast<int>(order.size()));
        std::vector<std::string> actual;
        std::string shown = "columns";
        for (int idx : order) {
            // Zeroed for each column, so a title that cannot be fetched counts as empty. At most
            // 259 bytes fit before the terminator, and a longer title is cut there.
            char buf[260] = {};
            LVCOLUMN c;
            c.mask = LVCF_TEXT;
            c.pszText = buf;
            c.cchTextMax = sizeof buf;
            list->GetColumn(idx, &c);
            actual.emplace_back(buf);
            shown.append(" ").append(ScenarioQuote(GbkToUtf8Lossy(buf)));
        }
        if (actual != titles) throw CScenarioError("the columns differ", shown);
    } else if (what == "selected") {
        const std::vector<long> rows = RowList(r);
        const std::vector<long> actual = Marked(list, LVIS_SELECTED);
        // Marked goes through the rows upwards and the vectors are compared in order, so rows 2
        // and 4 match "2 4" but not "4 2".
        if (actual != rows)
            throw CScenarioError("the selection differs", "selected " + Rows(actual));
    } else if (what == "focused") {
        const long row = r.Take("none") ? -1 : r.Number("a row");
        r.End();
        const std::vector<long> actual = Marked(list, LVIS_FOCUSED);
        // A list view has at most one focused item, so the first is enough; -1 stands for none on
        // both sides of the comparison.
        const long focused = actual.empty() ? -1 : actual[0];
        if (focused != row)
            throw CScenarioError("the focus mark differs", "focused " + RowOrNone(focused));
    } else if (what == "column") {
        const long col = r.Take("none") ? -1 : r.Number("a display position");
        r.End();
        const long actual = Reported(list, name, "current_column");
        // Any negative report counts as none, so a reported -3 is folded to -1 before comparing.
        if ((actual < 0 ? -1 : actual) != col)
            throw CScenarioError("the current column differs", "column " + RowOrNone(actual));
    } else if (what == "modified" || what == "unmodified") {
        r.End();
        const bool modified = Reported(list, name, "modified") != 0;
        if (modified != (what == "modified"))
            throw CScenarioError("the modified flag differs", modified ? "modified" : "unmodified");
    } else {
        // Stays at -1 when the line says "none", which the test below relies on.
        long row = -1, col = -1;
        if (!r.Take("none")) {
            row = r.Number("ROW");
            col = r.Number("COL");
        }
        r.End();
        const long actualRow = Reported(list, name, "edit_row");
        const long actualCol = Reported(list, name, "edit_column");
        const bool none = actualRow < 0 && actualCol < 0;
        // With no cell being edited, only an expected row of 0 or more is a mismatch. Otherwise
        // both numbers must agree: a report of 2 3 against an expected 2 4 fails and shows
        // "editing 2 3".
        if (none ? row >= 0 : (actualRow != row || actualCol != col))
            throw CScenarioError(
                "the cell being edited differs",
                none ? "editing none"
                     : "editing " + std::to_string(actualRow) + " " + std::to_string(actualCol));
    }
}
